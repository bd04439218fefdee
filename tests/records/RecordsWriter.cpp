// Runs the writer steps on a data directory: records-writer <dir> <steps>. After each step it
// writes one byte to standard output, so a watcher can time its kill by progress, not by clock.
#include <unistd.h>

#include <cstdlib>

#include "WriterSteps.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MessageBox.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    gv::setLogSink([](const std::string&) {});
    gv::setMessageBoxPresenter([](const std::string&, const std::string&) { std::abort(); });
    gv::FileUtils::setWritablePath(argv[1]);
    gv::FileUtils::setResourceRoot(argv[1]);
    int steps = std::atoi(argv[2]);
    for (int i = 0; i < steps; ++i) {
        gvtest::runWriterStep(i);
        const char done = '.';
        if (::write(STDOUT_FILENO, &done, 1) != 1) return 3;
    }
    return 0;
}
