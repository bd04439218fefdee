// Runs the writer steps on a data directory: records-writer <dir> <steps>. Before each step it
// waits for one byte on standard input (the go-ahead), after each step it writes one byte to
// standard output, and after the last step it waits for its input to end. So a watcher decides
// when each step starts and knows when it has finished, whatever the machine's speed, and a kill
// it sends always lands before the writer ends. The end of the input stops the writer at once.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "WriterSteps.h"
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
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    gv::setLogSink([](const std::string&) {});
    gv::setMessageBoxPresenter([](const std::string&, const std::string&) { std::abort(); });
    gv::FileUtils::setResourceRoot(argv[1]);
    // The records live in this profile and are freed with it, so a leak check at exit finds nothing.
    Profile profile(argv[1]);
    Profile::makeCurrent(&profile);
    int steps = std::atoi(argv[2]);
    int status = 0;
    for (int i = 0; i < steps && awaitGoAhead(); ++i) {
        gvtest::runWriterStep(i);
        const char done = '.';
        if (::write(STDOUT_FILENO, &done, 1) != 1) {
            status = 3;
            break;
        }
    }
    while (status == 0 && awaitGoAhead()) {
    }
    return status;
}
