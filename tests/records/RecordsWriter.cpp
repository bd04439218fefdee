// Runs the writer steps on a data directory: records-writer <dir> <steps>.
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
    for (int i = 0; i < steps; ++i) gvtest::runWriterStep(i);
    return 0;
}
