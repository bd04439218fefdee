// gridvane-catalogue: builds the puzzle catalogue with the game's generator and rating.
// The parent plans rounds of batches, runs each batch in a worker process (this program again,
// with --worker and the batch's own seed: the generator draws from the process-wide lrand48) and
// merges the results in batch order, so the same seed builds the same catalogue.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "catalogue/Selection.h"
#include "catalogue/TableWriter.h"
#include "catalogue/Worker.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"

using namespace catalogue;

namespace {

// A kind of batch: how candidates are made, how many per batch, and a fixed cost estimate per
// candidate in seconds (fixed, not measured, so that planning stays deterministic).
struct Kind {
    // Serves only as a label in the progress lines.
    const char* name;
    bool scatter;
    // Passed as text to the worker, which gets both bounds even when they are equal, as in
    // carve-min.
    int givensLow, givensHigh;
    int count;
    // Planning divides by count * cost, the estimated seconds of a whole batch: 150 * 0.25 = 37.5
    // for easy-carve, 300 * 0.05 = 15 for carve-40.
    double cost;
};

// The position in this table is the kind's number: round 0 names kinds by it, and hits and made
// are keyed by it. Reordering the rows changes what a seed builds unless the round 0 list is
// changed along with them.
const Kind kKinds[] = {
    {"easy-carve", false, 60, 78, 150, 0.25},  // chapter 0
    {"carve-40", false, 34, 46, 300, 0.05},    // 1.x
    {"carve-30", false, 27, 33, 150, 0.12},    // 2.x, 3.x
    {"carve-min", false, 0, 0, 100, 0.25},     // 3.x, 4.x
    {"scatter-22", true, 22, 23, 100, 0.3},    // 4.x, 5.x and chapter 6
};
constexpr int kKindCount = sizeof kKinds / sizeof kKinds[0];

// kind indexes kKinds. out stays empty until runBatches has read the worker's output to its end.
struct Batch {
    int kind;
    long seed;
    std::vector<Candidate> out;
};

// Seconds on the steady clock, so setting the system time cannot stretch or cut the budget. Only
// differences between two calls mean anything.
double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The buckets of missing() a candidate counts for.
std::vector<int> bucketsOf(const Candidate& c) {
    // The numbers have to agree with the keys of missing(), because the planner looks up hits
    // under those keys. One candidate can count several times: rating 5.2 with 23 givens and
    // rating10 5.1 gives 50, 60 and 61.
    std::vector<int> b;
    if (c.givens > 50) {
        // More than 50 givens counts for chapter 0 or for nothing; a negative level means that no
        // level takes this number of blanks.
        if (int l = chapterZeroLevel(c.blanks()); l >= 0) b.push_back(100 + l);
        return b;
    }
    // No sudoku with fewer than 17 givens has a single solution, so there is no bucket for one.
    if (c.givens < 17) return b;
    const bool hard = c.rating >= 5.0f;
    b.push_back(hard ? 50 : shownTenths(c.rating));
    // Exactly 21 or 23 givens; a hard puzzle with 22 gets no bucket 60.
    if (hard && (c.givens == 21 || c.givens == 23)) b.push_back(60);
    if (hard && c.rating10 >= 5.0f) b.push_back(61);
    return b;
}

// Runs the batches, `workers` processes at a time, printing progress.
void runBatches(std::vector<Batch>& batches, int workers, const char* self, double start, double budget,
                size_t poolSize) {
    // A live worker: its process, the read end of the pipe on its standard output, its index in
    // batches and the text received so far.
    struct Running {
        pid_t pid;
        int fd;
        size_t batch;
        std::string buffer;
    };
    std::vector<Running> running;
    // next is the first batch not yet started, done the number finished. Workers may finish in any
    // order, but each result goes into its own batch, so the caller can still merge in batch
    // order.
    size_t next = 0, done = 0;
    while (done < batches.size()) {
        // Refills free places before every wait. workers must be at least 1, which main ensures;
        // with 0 nothing would start and the poll below would wait on nothing.
        while (next < batches.size() && static_cast<int>(running.size()) < workers) {
            const Batch& b = batches[next];
            const Kind& k = kKinds[b.kind];
            int fds[2];
            if (pipe(fds) != 0) {
                std::perror("pipe");
                std::exit(1);
            }
            // The order main reads back as argv[1] to argv[6]; with self in front these make the
            // seven arguments it insists on.
            std::string args[] = {"--worker",
                                  k.scatter ? "scatter" : "carve",
                                  std::to_string(k.givensLow),
                                  std::to_string(k.givensHigh),
                                  std::to_string(k.count),
                                  std::to_string(b.seed)};
            pid_t pid = fork();
            if (pid == 0) {
                // The worker writes its lines to standard output, so that descriptor becomes the
                // pipe. The two original descriptors are then no longer needed in the child.
                dup2(fds[1], 1);
                close(fds[0]);
                close(fds[1]);
                std::vector<char*> argv = {const_cast<char*>(self)};
                for (auto& a : args) argv.push_back(a.data());
                argv.push_back(nullptr);
                // On Linux this path names the running executable itself, so the worker is the
                // same program whatever argv[0] or the current directory is.
                execv("/proc/self/exe", argv.data());
                // Reached only when execv fails. _exit skips the flushing of stdio buffers copied
                // by fork, which would otherwise send the parent's pending progress text into the
                // pipe.
                _exit(127);
            }
            // The parent has to drop its write end before the next fork: while it or a later child
            // held one, read would never report the end of this worker's output.
            close(fds[1]);
            running.push_back({pid, fds[0], next++, {}});
        }
        // Rebuilt on each pass in the order of running, so p[i] and running[i] belong to the same
        // worker.
        std::vector<pollfd> p;
        for (auto& r : running) p.push_back({r.fd, POLLIN, 0});
        poll(p.data(), p.size(), -1);
        // i moves on only when the entry stays; erasing a finished worker brings the next one to
        // the same index.
        for (size_t i = 0; i < running.size();) {
            char buf[65536];
            // -2 means nothing to read for this worker. POLLHUP is included because a closed pipe
            // may report it without POLLIN, and only a read that returns 0 shows the end.
            ssize_t n = (p[i].revents & (POLLIN | POLLHUP)) ? read(running[i].fd, buf, sizeof buf) : -2;
            // Takes one chunk per worker and pass. Collecting output while the workers run keeps a
            // full pipe from blocking them.
            if (n > 0) {
                running[i].buffer.append(buf, static_cast<size_t>(n));
                ++i;
                continue;
            }
            if (n == -2 || (n < 0 && errno == EINTR)) {
                ++i;
                continue;
            }
            // Here the output has ended or the read has failed. Waiting for the process also
            // removes its entry from the system's process table.
            close(running[i].fd);
            int status = 0;
            waitpid(running[i].pid, &status, 0);
            Batch& b = batches[running[i].batch];
            size_t at = 0;
            // Only lines closed by a newline are parsed, so a last line cut short is dropped
            // rather than read as a puzzle.
            while (at < running[i].buffer.size()) {
                size_t end = running[i].buffer.find('\n', at);
                if (end == std::string::npos) break;
                Candidate c;
                if (parseCandidate(running[i].buffer.substr(at, end - at), c)) b.out.push_back(c);
                at = end + 1;
            }
            ++done;
            // A local copy for the progress line. It includes repeats, so it can exceed the pool
            // that main keeps without duplicates.
            poolSize += b.out.size();
            const double elapsed = now() - start;
            std::printf(
                "  batch %zu/%zu (%s, seed %ld): %zu puzzles rated; %zu candidates so far; %.0f s "
                "elapsed, %.0f s of the budget left\n",
                done, batches.size(), kKinds[b.kind].name, b.seed, b.out.size(), poolSize, elapsed,
                budget - elapsed);
            std::fflush(stdout);
            // Both vectors lose the same index, or the remaining workers would be matched with the
            // wrong poll results.
            running.erase(running.begin() + static_cast<long>(i));
            p.erase(p.begin() + static_cast<long>(i));
        }
    }
}

// Returns the 81 digits of the answer row by row, or an empty string when there is no board, the
// result is not unique or the filled board is not valid. The text is built before the scope
// closes, so the caller needs nothing from the board.
std::string solve(const std::string& puzzle) {
    gv::AutoreleaseScope scope;
    int** grid = DataUtils::createData();
    for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = puzzle[i] == '.' ? 0 : puzzle[i] - '0';
    Sudoku* board = Sudoku::createWithOnlyData(grid, 0);
    DataUtils::destroyData(grid);
    std::string s;
    if (!board || board->fillAll(120.0f) != Sudoku::RESULT_UNIQUE || !board->isValid()) return s;
    for (int i = 0; i < 81; ++i) s += static_cast<char>('0' + board->getData()[i / 9][i % 9]);
    return s;
}

void usage() {
    std::fprintf(
        stderr,
        "usage: gridvane-catalogue [--seed S] [--workers N] [--minutes M | --rounds R] [--pool FILE]\n"
        "                          [--from-pool FILE] [--out FILE]\n"
        "  Generates, rates and arranges the 1453 puzzles of the catalogue and writes\n"
        "  the tables as C++ source (default Classes/data/generated/PuzzlesTables.cpp).\n"
        "  When the budget (default 45 minutes) or round limit passes, levels still short\n"
        "  take puzzles of the next rating up. --pool saves the candidates, --from-pool\n"
        "  arranges saved ones again without generating.\n");
}

}  // namespace

// Worker mode is decided before the options are read, since the option loop would reject --worker.
// Bad arguments give 2; an empty saved pool, a failed answer check, an incomplete catalogue or a
// failed write gives 1.
int main(int argc, char** argv) {
    if (argc >= 2 && !std::strcmp(argv[1], "--worker")) {
        if (argc != 7) return 2;
        WorkerJob job;
        job.scatter = !std::strcmp(argv[2], "scatter");
        job.givensLow = std::atoi(argv[3]);
        job.givensHigh = std::atoi(argv[4]);
        job.count = std::atoi(argv[5]);
        job.seed = std::atol(argv[6]);
        int rc = runWorker(job, stdout);
        gv::AutoreleasePool::frame().drain();
        return rc;
    }
    long seed = 1;
    int workers = 8;
    double minutes = 45;
    // Negative means no round limit. Once --rounds is given, the clock is no longer consulted and
    // --minutes has no effect.
    int maxRounds = -1;
    std::string out = "Classes/data/generated/PuzzlesTables.cpp", poolFile, fromPool;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that comes last without its value matches no branch and ends in the usage
        // text.
        bool value = i + 1 < argc;
        if (a == "--seed" && value)
            seed = std::atol(argv[++i]);
        else if (a == "--workers" && value)
            workers = std::max(1, std::atoi(argv[++i]));
        else if (a == "--minutes" && value)
            minutes = std::atof(argv[++i]);
        else if (a == "--rounds" && value)
            maxRounds = std::atoi(argv[++i]);
        else if (a == "--pool" && value)
            poolFile = argv[++i];
        else if (a == "--from-pool" && value)
            fromPool = argv[++i];
        else if (a == "--out" && value)
            out = argv[++i];
        else {
            usage();
            return 2;
        }
    }
    const double start = now(), budget = minutes * 60;
    std::vector<Candidate> pool;
    std::set<std::string> seen;
    // Counted before duplicates are removed, so hits[k][b] / made[k] estimates how often a kind
    // produces a candidate for a bucket.
    std::map<int, std::map<int, int>> hits;  // kind -> bucket -> candidates
    std::map<int, int> made;                 // kind -> candidates
    // Runs on across rounds, so each batch gets its own seed: with --seed 1 they are 100003,
    // 100004 and so on, with --seed 2 they start at 200006.
    long batchNumber = 0;
    int rounds = 0;
    bool budgetSpent = false;
    if (!fromPool.empty()) {
        // Arrange a pool saved by an earlier run (its rounds are not rerun).
        std::ifstream in(fromPool);
        std::string line;
        // Unreadable lines are skipped, and of repeated puzzles the first stays.
        while (std::getline(in, line)) {
            Candidate c;
            if (parseCandidate(line, c) && seen.insert(c.puzzle).second) pool.push_back(c);
        }
        if (pool.empty()) {
            std::fprintf(stderr, "no candidates in %s\n", fromPool.c_str());
            return 1;
        }
    }
    for (int round = 0;; ++round) {
        if (!fromPool.empty()) {
            // --rounds then only names the run that saved the pool, for the header.
            rounds = std::max(0, maxRounds);
            budgetSpent = maxRounds >= 0;
            break;
        }
        auto need = missing(pool);
        // With --rounds 3, rounds 0, 1 and 2 run and the loop stops at 3. The clock is looked at
        // only between rounds, so a round that has begun is finished even past the budget.
        if (need.empty()) break;
        // Rounds are the unit of the budget, so that --rounds replays a run the clock stopped.
        if (maxRounds >= 0 ? round >= maxRounds : now() - start > budget) {
            std::printf(
                "%s after %d rounds; arranging what there is, short levels take the next "
                "rating up\n",
                maxRounds >= 0 ? "round limit reached" : "time budget spent", round);
            budgetSpent = true;
            break;
        }
        rounds = round + 1;
        std::printf("round %d: %zu buckets short:", round, need.size());
        for (auto [b, n] : need) std::printf(" %d:%d", b, n);
        std::printf("\n");
        std::vector<Batch> batches;
        // Nothing has been measured yet, so the first round is a fixed mix of ten batches,
        // whatever the number of workers: one each of kinds 0, 1 and 2, two of kind 3 and five of
        // kind 4.
        if (round == 0) {
            for (int k : {0, 1, 2, 3, 3, 4, 4, 4, 4, 4})
                batches.push_back({k, seed * 100003 + batchNumber++, {}});
        } else {
            // Copied as double, because the expected yields subtracted below are fractions.
            std::map<int, double> deficit(need.begin(), need.end());
            // Greedy choice: each slot takes the kind with the most expected useful candidates per
            // estimated second, then lowers the deficits so that the next slot aims at what is
            // left. The plan depends on the number of workers, so a replay needs the same
            // --workers.
            for (int slot = 0; slot < workers; ++slot) {
                int best = -1;
                double bestScore = 0;
                for (int k = 0; k < kKindCount; ++k) {
                    // The 0.1 and 10 keep an untried kind at a rate of 0.01 instead of dividing by
                    // zero. With 300 made and 30 hits, carve-40 is expected to give 300 * 30.1 /
                    // 310, about 29; a deficit of 12 caps the gain at 12, and 12 / 15 seconds
                    // scores 0.8.
                    double gain = 0;
                    for (auto [b, d] : deficit)
                        if (d > 0)
                            gain += std::min(d, kKinds[k].count * (hits[k][b] + 0.1) / (made[k] + 10.0));
                    double score = gain / (kKinds[k].count * kKinds[k].cost);
                    // Strictly greater, so a tie goes to the lower kind and the plan stays
                    // repeatable.
                    if (score > bestScore) bestScore = score, best = k;
                }
                // The batches already planned are expected to cover every deficit, so the round
                // may use fewer slots than workers.
                if (best < 0) break;
                // Not capped, so a deficit can fall below zero; the d > 0 test above then ignores
                // it.
                for (auto& [b, d] : deficit)
                    d -= kKinds[best].count * (hits[best][b] + 0.1) / (made[best] + 10.0);
                batches.push_back({best, seed * 100003 + batchNumber++, {}});
            }
        }
        runBatches(batches, workers, argv[0], start, budget, pool.size());
        // Merging by batch rather than by finishing time keeps the pool's order, and which copy of
        // a duplicate stays, independent of how fast the workers ran.
        for (const Batch& b : batches)
            for (const Candidate& c : b.out) {
                ++made[b.kind];
                for (int bucket : bucketsOf(c)) ++hits[b.kind][bucket];
                if (seen.insert(c.puzzle).second) pool.push_back(c);
            }
    }

    if (!poolFile.empty()) {
        std::ofstream f(poolFile, std::ios::trunc);
        // Room for 81 cells and two ratings of at most 15 characters each with their separators.
        // Nine significant digits restore a float exactly, so --from-pool arranges with the same
        // ratings.
        char line[128];
        for (const Candidate& c : pool) {
            std::snprintf(line, sizeof line, "%s %.9g %.9g\n", c.puzzle.c_str(),
                          static_cast<double>(c.rating), static_cast<double>(c.rating10));
            f << line;
        }
    }
    std::printf("arranging %zu distinct candidates\n", pool.size());
    Arranged a = arrange(pool);
    for (const auto& n : a.notes) std::printf("note: %s\n", n.c_str());
    std::printf("\nfirst view per level (built / table):\n");
    for (int c = 0; c < 7; ++c) {
        std::printf("  chapter %d:", c);
        for (int l = 0; l < 10; ++l) std::printf(" %zu/%d", a.view[0][c][l].size(), kFirstViewCounts[c][l]);
        std::printf("\n");
    }
    // One answer per chapter 6 entry of the first view, by level and then by place in the level;
    // writeTables gets them in that order.
    std::vector<std::string> answers;
    for (int l = 0; l < 10; ++l)
        for (int id : a.view[0][6][l]) {
            std::string s = solve(a.puzzles[id].puzzle);
            // The answer must repeat every given. A mismatch empties s, which ends the loop and
            // leads to the error below.
            for (int i = 0; i < 81 && !s.empty(); ++i)
                if (a.puzzles[id].puzzle[i] != '.' && a.puzzles[id].puzzle[i] != s[i]) s.clear();
            if (s.empty()) {
                std::fprintf(stderr, "chapter 6 puzzle without a checked answer: %s\n",
                             a.puzzles[id].puzzle.c_str());
                return 1;
            }
            answers.push_back(s);
        }
    std::printf("\nsecond view per level (built / reference table):\n");
    for (int c = 0; c < 7; ++c) {
        std::printf("  chapter %d:", c);
        for (int l = 0; l < 10; ++l)
            std::printf(" %zu/%d", a.view[1][c][l].size(), kSecondViewReference[c][l]);
        std::printf("\n");
    }
    std::printf("\nrating range per chapter (first view | second view):\n");
    for (int c = 0; c < 7; ++c) {
        // Starting values outside the expected ratings; a chapter without puzzles prints as
        // 100.00-0.00.
        float lo[2] = {100, 100}, hi[2] = {0, 0};
        for (int v = 0; v < 2; ++v)
            for (int l = 0; l < 10; ++l)
                for (int id : a.view[v][c][l]) {
                    float r = v == 0 ? a.puzzles[id].rating : a.puzzles[id].rating10;
                    lo[v] = std::min(lo[v], r), hi[v] = std::max(hi[v], r);
                }
        std::printf("  chapter %d: %.2f-%.2f | %.2f-%.2f\n", c, lo[0], hi[0], lo[1], hi[1]);
    }
    // Tested after the reports, so an incomplete run still shows which levels are short.
    if (!a.complete) {
        std::fprintf(stderr, "the catalogue is incomplete (%zu puzzles); nothing written\n",
                     a.puzzles.size());
        return 1;
    }
    // The text continues on a second line that brings its own comment marker, so it has to be
    // written inside a // comment. --rounds is added only when a limit ended the run. Minutes are
    // rounded: 90 seconds gives 1.5 + 0.5, shown as 2.
    std::string command =
        "cmake --build build --target gridvane-catalogue && build/tools/gridvane-catalogue --seed " +
        std::to_string(seed) + " --workers " + std::to_string(workers) +
        (budgetSpent ? " --rounds " + std::to_string(rounds) : std::string()) + "\n// (" +
        std::to_string(rounds) + " rounds, " + std::to_string(pool.size()) + " distinct candidates, " +
        std::to_string(static_cast<int>((now() - start) / 60 + 0.5)) + " minutes)";
    if (!writeTables(a, answers, command, out)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s in %.0f s\n", out.c_str(), now() - start);
    return 0;
}
