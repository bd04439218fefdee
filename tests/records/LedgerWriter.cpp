// Makes one ledger step on a data directory prepared by the test: ledger-writer <dir> <step>.
// Before every file write it reports one byte on standard output and waits for one go-ahead byte
// on standard input; after the step it reports "E" and waits for its input to end. So the watcher
// can kill it just before any chosen write, whatever the machine's speed.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "LedgerSteps.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "records/Profile.h"

namespace {
bool awaitGoAhead() {
    char go;
    ssize_t n;
    do n = ::read(STDIN_FILENO, &go, 1);
    while (n < 0 && errno == EINTR);
    return n == 1;
}

bool report(char what) {
    return ::write(STDOUT_FILENO, &what, 1) == 1;
}
}  // namespace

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
    gv::FileUtils::setWriteHook([](const std::string&) {
        if (!report('.') || !awaitGoAhead()) std::_Exit(3);
    });
    step->make();
    gv::FileUtils::setWriteHook(nullptr);
    int status = report('E') ? 0 : 3;
    while (status == 0 && awaitGoAhead()) {
    }
    return status;
}
