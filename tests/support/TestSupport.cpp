/*
 * Holds scoped replacements for process-wide game state, and runs a child process up to a chosen
 * file write. The recorders and the clock install a callback in their constructor and null in
 * their destructor, so a nested one of the same kind does not bring the outer one back. Their
 * callbacks capture `this`, so the object must stay where it was built. killWriterAtWrite drives
 * its child through the pipes spawnPiped returns.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "base/Clock.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"

extern char** environ;  // the environment a spawned child inherits

namespace gvtest {

TempDataDir::TempDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "gridvane-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a mutable string.
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl + "/";
    gv::FileUtils::setWritablePath(path_);
    gv::FileUtils::forgetUnreadable();
    gv::SettingsStore::purgeShared();
}

TempDataDir::~TempDataDir() {
    gv::SettingsStore::purgeShared();
    gv::FileUtils::forgetUnreadable();
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void TempDataDir::reopenSettings() const {
    gv::SettingsStore::purgeShared();
}

MessageBoxRecorder::MessageBoxRecorder() {
    gv::setMessageBoxPresenter([this](const std::string& title, const std::string& text) {
        boxes_.push_back({title, text});
    });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    gv::setMessageBoxPresenter(nullptr);
}

LogRecorder::LogRecorder() {
    gv::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogRecorder::~LogRecorder() {
    gv::setLogSink(nullptr);
}

bool LogRecorder::contains(const std::string& fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

SteppingSystemClock::SteppingSystemClock(double step) : step_(step) {
    gv::Clock::setSystemSource([this] {
        // The time is taken before the step: the first read gives 1.7e9, the second 1.7e9 + step.
        gv::TimeValue t = gv::TimeValue::fromSeconds(now_);
        now_ += step_;
        return t;
    });
}

SteppingSystemClock::~SteppingSystemClock() {
    gv::Clock::setSystemSource(nullptr);
}

PipedChild spawnPiped(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into `words`, which must not grow or go away before the spawn.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    int in[2], out[2];
    if (pipe(in) != 0) return {};
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The actions run in the order added, so the duplicates exist before the originals close. A
    // child still holding in[1] would never see its own input end.
    for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = -1;
    bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (!started) {
        close(in[1]);
        close(out[0]);
        return {};
    }
    return {pid, in[1], out[0]};
}

bool killWriterAtWrite(const std::string& program, const std::vector<std::string>& args, int writes) {
    PipedChild child = spawnPiped(program, args);
    EXPECT_NE(child.pid, -1);
    // All go-aheads are sent at once. With writes = 2 the child reports, takes a byte, twice over,
    // then reports a third time and blocks; the loop stops at reached = 3.
    std::string go(static_cast<size_t>(writes), '.');
    EXPECT_EQ(write(child.input, go.data(), go.size()), static_cast<ssize_t>(go.size()));
    // It reports each write as it reaches it: after writes + 1 reports it waits before that write.
    int reached = 0;
    bool finished = false;
    for (char ch; reached <= writes && !finished && read(child.output, &ch, 1) == 1;) {
        if (ch == 'E')
            finished = true;
        else
            ++reached;
    }
    kill(child.pid, SIGKILL);
    close(child.input);
    close(child.output);
    int status = 0;
    waitpid(child.pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";
    return !finished;
}

}  // namespace gvtest
