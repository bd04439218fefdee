// gridvane-cli's input layer: only regular files are opened, and a line is never held whole when
// it is longer than any puzzle text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/AutoreleasePool.h"
#include "cli/Command.h"
#include "cli/PuzzleReader.h"

namespace {
// Constant-initialised, so allocations made before main can already update it.
std::atomic<size_t> gLargestAllocation{0};
}  // namespace

// The largest block this test program asks for: shows whether a line was held whole.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    // Keeps a running maximum without a lock. A failed exchange reloads seen, so the loop ends
    // once the stored value is at least size, even if another thread raised it meanwhile.
    size_t seen = gLargestAllocation.load();
    while (size > seen && !gLargestAllocation.compare_exchange_weak(seen, size)) {
    }
    // malloc(0) may return null, which would look like a failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both delete forms must hand it to
// free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

const char* const kHard = "4...3.......6..8..........1....5..9..8....6...7.2........1.27..5.3....4.9........";

struct CommandRun {
    int code;
    std::string out, err;
};

using Runner = int (*)(const std::vector<std::string>&, std::istream&, std::ostream&, std::ostream&);

// The result strings are built before the locals are destroyed, and scope, declared first, ends
// after the streams.
CommandRun run(Runner command, const std::vector<std::string>& args, std::istream& in) {
    gv::AutoreleaseScope scope;
    std::ostringstream out, err;
    int code = command(args, in, out, err);
    return {code, out.str(), err.str()};
}

TEST(CliInputTest, FilesThatAreNotRegularAreRefusedWithStatusTwo) {
    gvtest::TempDataDir dir;
    const std::string fifo = dir.path() + "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        Runner command;
        std::string path;
    };
    // Opening a fifo for reading normally blocks until a writer appears, and /dev/zero never ends
    // or yields a newline. A command that read either would hang here instead of failing.
    const Case cases[] = {
        {"solve on a directory", cli::runSolve, dir.path()},
        {"rate on a directory", cli::runRate, dir.path()},
        {"solve on a fifo", cli::runSolve, fifo},
        {"solve on a device", cli::runSolve, "/dev/zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream none;
        CommandRun r = run(c.command, {c.path}, none);
        EXPECT_EQ(r.code, cli::kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    }
    std::istringstream none;
    EXPECT_EQ(run(cli::runSolve, {dir.path() + "missing"}, none).code, cli::kExitUsage);
}

TEST(CliInputTest, OverlongLineIsRefusedWithoutBeingHeldWhole) {
    std::string input(16u << 20, '1');  // one 16 MB line, then a puzzle
    input += "\n";
    input += std::string(3u << 20, '#') + "\n";  // an overlong comment is still a comment
    input += std::string(kHard) + "\n";
    std::istringstream in(input);
    cli::PuzzleReader reader(in);
    cli::PuzzleLine line;
    // Building the input has itself allocated more than 16 MB, so the maximum is reset just before
    // reading starts.
    gLargestAllocation = 0;
    ASSERT_TRUE(reader.next(line));
    EXPECT_LT(gLargestAllocation.load(), size_t{1} << 20) << "the line was held whole";
    EXPECT_EQ(line.lineNumber, 1);
    EXPECT_FALSE(line.ok);
    EXPECT_NE(line.reason.find("longer than"), std::string::npos) << line.reason;
    ASSERT_TRUE(reader.next(line));
    EXPECT_EQ(line.lineNumber, 3);
    EXPECT_TRUE(line.ok) << line.reason;
    EXPECT_EQ(line.cells[0], 4);
    EXPECT_FALSE(reader.next(line));
    // The maximum was not reset between reads, so this also covers the 3 MB comment, which is
    // skipped without a result of its own.
    EXPECT_LT(gLargestAllocation.load(), size_t{1} << 20);

    // The last line may end without a newline; CRLF and trailing blanks are still tolerated.
    std::istringstream tail(std::string(kHard) + " \r\n" + kHard);
    cli::PuzzleReader tailReader(tail);
    ASSERT_TRUE(tailReader.next(line));
    EXPECT_TRUE(line.ok) << line.reason;
    ASSERT_TRUE(tailReader.next(line));
    EXPECT_TRUE(line.ok) << line.reason;
    EXPECT_EQ(line.lineNumber, 2);
    EXPECT_FALSE(tailReader.next(line));
}

}  // namespace
