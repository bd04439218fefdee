#include <memory>

#include "DemoApplication.h"
#include "Launcher.h"

int main(int argc, char** argv) {
    return gv::launch(argc, argv, [] { return std::make_unique<gv::DemoApplication>(); });
}
