/* Preloaded into the game (LD_PRELOAD) by the kill test: it counts the successful renames of the
 * process and, with GV_KILL_AFTER_RENAME=N above 0, sends SIGKILL to the process right after the
 * Nth, the moment a durable write has just become visible. With GV_KILL_RENAME_LOG=FILE each
 * successful rename appends "<count> <new path>" to FILE, so a run with N=0 reports how many
 * renames it made and of which files. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef int (*rename_fn)(const char*, const char*);

static long renames;

static void note(long count, const char* path) {
    const char* log = getenv("GV_KILL_RENAME_LOG");
    if (!log || !*log) return;
    int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char line[4096];
    int n = snprintf(line, sizeof line, "%ld %s\n", count, path);
    if (n > 0) {
        size_t len = (size_t)n < sizeof line ? (size_t)n : sizeof line - 1;
        ssize_t w = write(fd, line, len);
        (void)w;
    }
    close(fd);
}

int rename(const char* from, const char* to) {
    static rename_fn real;
    if (!real) real = (rename_fn)dlsym(RTLD_NEXT, "rename");
    if (!real) return -1;
    int result = real(from, to);
    if (result != 0) return result;
    long count = ++renames;
    note(count, to);
    const char* after = getenv("GV_KILL_AFTER_RENAME");
    if (after && atol(after) == count) kill(getpid(), SIGKILL);
    return result;
}
