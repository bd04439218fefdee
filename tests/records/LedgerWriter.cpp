// Makes one ledger step on a data directory prepared by the test: ledger-writer <dir> <step>.
// It steps every write for its watcher (WriterProtocol.h), so a test can kill it just before any
// chosen write, whatever the machine's speed.
#include <cstdlib>

#include "LedgerSteps.h"
#include "WriterProtocol.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "records/Profile.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const gvtest::LedgerCase* step = gvtest::ledgerCase(argv[2]);
    if (!step) return 2;
    gv::setLogSink([](const std::string&) {});
    gv::setMessageBoxPresenter([](const std::string&, const std::string&) { std::abort(); });
    gv::FileUtils::setResourceRoot(argv[1]);
    // The records live in this profile and are freed with it, so a leak check at exit finds nothing.
    Profile profile(argv[1]);
    Profile::makeCurrent(&profile);
    gvtest::stepEveryWrite();
    step->make();
    int status = gvtest::reportDoneAndWait();
    return status;
}
