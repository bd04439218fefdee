#pragma once

// The writer's side of a kill test (gvtest::killWriterAtWrite is the watcher's): before every file
// write the writer reports one byte on standard output and waits for one go-ahead byte on standard
// input; when its work is done it reports "E" and waits for its input to end. So the watcher can
// kill it just before any chosen write, whatever the machine's speed.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/FileUtils.h"

namespace gvtest {

// Waits for the watcher's go-ahead; false when its input has ended.
inline bool awaitGoAhead() {
    char go;
    ssize_t n;
    do n = ::read(STDIN_FILENO, &go, 1);
    while (n < 0 && errno == EINTR);
    return n == 1;
}

inline bool reportToWatcher(char what) {
    return ::write(STDOUT_FILENO, &what, 1) == 1;
}

// Every file write first reports and waits; a watcher that has gone ends the writer (status 3).
inline void stepEveryWrite() {
    gv::FileUtils::setWriteHook([](const std::string&) {
        if (!reportToWatcher('.') || !awaitGoAhead()) std::_Exit(3);
    });
}

// The work is done: says so and waits until the watcher kills it or lets it go.
inline int reportDoneAndWait() {
    gv::FileUtils::setWriteHook(nullptr);
    if (!reportToWatcher('E')) return 3;
    while (awaitGoAhead()) {
    }
    return 0;
}

}  // namespace gvtest
