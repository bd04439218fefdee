// Plays one classic result on a data directory prepared by the test: result-writer <dir>.
// It steps every write for its watcher (WriterProtocol.h), so a test can kill it just before any
// chosen write, whatever the machine's speed.
#include <cstdlib>

#include "ResultSteps.h"
#include "WriterProtocol.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "records/Profile.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    gv::setLogSink([](const std::string&) {});
    gv::setMessageBoxPresenter([](const std::string&, const std::string&) { std::abort(); });
    gv::FileUtils::setWritablePath(argv[1]);
    Profile profile{std::string(argv[1])};
    gvtest::stepEveryWrite();
    gvtest::finishResult(profile);
    return gvtest::reportDoneAndWait();
}
