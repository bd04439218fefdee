#pragma once

#include <string>
#include <vector>

namespace gvtest {

// A solved grid, row by row (the one many puzzle collections start from); tests blank cells out
// of it.
inline constexpr const char* kSolvedGrid =
    "534678912"
    "672195348"
    "198342567"
    "859761423"
    "426853791"
    "713924856"
    "961537284"
    "287419635"
    "345286179";

// A fresh writable directory for one test: the game's files and settings store go there, and
// it is removed afterwards.
class TempDataDir {
  public:
    TempDataDir();
    ~TempDataDir();
    const std::string& path() const { return path_; }  // ends with '/'
    // Drops the shared settings store so the next use reads the file again, as after a restart.
    void reopenSettings() const;

  private:
    std::string path_;
};

// Records every message box raised while it lives, instead of showing it.
class MessageBoxRecorder {
  public:
    struct Box {
        std::string title;
        std::string text;
    };
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    const std::vector<Box>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }

  private:
    std::vector<Box> boxes_;
};

// Records log lines while it lives.
class LogRecorder {
  public:
    LogRecorder();
    ~LogRecorder();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
};

// Replaces the real time the solver's limits read (gv::Clock::systemNow) while it lives: every
// read moves it on by `step` seconds, so a limit is reached after a known number of reads, however
// fast the machine runs (a step of 0 stops it).
class SteppingSystemClock {
  public:
    explicit SteppingSystemClock(double step);
    ~SteppingSystemClock();

  private:
    double now_ = 1.7e9;
    double step_;
};

// A child process started with its standard input and output on pipes of ours: `input` is the
// write end of its standard input, `output` the read end of its standard output. pid is -1 when
// it could not be started.
struct PipedChild {
    int pid = -1;
    int input = -1;
    int output = -1;
};
// Starts program with args (argv[0] is program itself).
PipedChild spawnPiped(const std::string& program, const std::vector<std::string>& args);

// Runs a stepping writer (one that reports a byte before each file write, waits for a go-ahead
// byte, and reports "E" when its work is done; WriterProtocol.h), lets it make `writes` writes and
// kills it at the next one. False when it finished its work within those writes.
bool killWriterAtWrite(const std::string& program, const std::vector<std::string>& args, int writes);

}  // namespace gvtest
