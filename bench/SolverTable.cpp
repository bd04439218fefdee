// Prints a table of fillAll(120) times per puzzle (median, 99th percentile, maximum) for puzzle
// collections beside QQwing's own per-puzzle times (best of the runs for each puzzle, both
// alternating), and the peak memory of the process; with --compare FILE, also times
// `gridvane-cli solve --tsv FILE` against `qqwing --solve --one-line < FILE` as whole processes,
// alternating, several runs each.
//
//   solver_table [--runs N] [--compare FILE] [FILE...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PuzzleSet.h"

namespace {

struct ProcessRun {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long maxRssKiB = 0;
    int status = -1;
};

// Runs argv with stdin from inputPath (when given) and stdout/stderr to /dev/null.
ProcessRun runProcess(const std::vector<std::string>& argv, const std::string& inputPath) {
    ProcessRun run;
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (!inputPath.empty()) {
            int in = open(inputPath.c_str(), O_RDONLY);
            if (in < 0) _exit(126);
            dup2(in, 0);
        }
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.maxRssKiB = usage.ru_maxrss;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string baseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void compare(const std::string& file, int runs) {
    std::vector<ProcessRun> ours, theirs;
    for (int i = 0; i < runs; ++i) {
        ours.push_back(runProcess({GV_CLI_PATH, "solve", "--tsv", file}, ""));
        theirs.push_back(runProcess({"qqwing", "--solve", "--one-line"}, file));
    }
    auto report = [&](const char* name, std::vector<ProcessRun> r) {
        std::sort(r.begin(), r.end(), [](auto& a, auto& b) { return a.wallSeconds < b.wallSeconds; });
        long rss = 0;
        for (auto& x : r) rss = std::max(rss, x.maxRssKiB);
        std::printf("| %s | %s | %d | %.3f | %.3f | %.3f | %ld | %d |\n", name, baseName(file).c_str(), runs,
                    r.front().wallSeconds, r[r.size() / 2].wallSeconds, r[r.size() / 2].cpuSeconds,
                    rss / 1024, r.front().status);
    };
    std::printf(
        "\n| process | file | runs | best wall s | median wall s | median cpu s | peak RSS MiB | exit |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    report("gridvane-cli solve --tsv", ours);
    report("qqwing --solve --one-line", theirs);
}

// QQwing's own per-puzzle solve times ("Time: X milliseconds" after each puzzle) for a file, in
// puzzle order; empty when qqwing could not be run.
std::vector<double> qqwingTimes(const std::string& file) {
    std::vector<double> ms;
    std::string command = "qqwing --solve --timer --one-line < '" + file + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return ms;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        double t = 0;
        if (std::sscanf(line, "Time: %lf milliseconds", &t) == 1) ms.push_back(t);
    }
    pclose(out);
    return ms;
}

// Per puzzle, the smaller of a and b (b may be empty: a is taken as it is).
void keepSmaller(std::vector<double>& a, const std::vector<double>& b) {
    if (a.empty()) {
        a = b;
        return;
    }
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] = std::min(a[i], b[i]);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::vector<std::string> files, comparisons;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--compare") && i + 1 < argc) {
            comparisons.push_back(argv[++i]);
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty() && comparisons.empty()) {
        files = {bench::dataPath("hardest.txt"), bench::dataPath("counts.txt"),
                 bench::benchPath("hard_cases.txt")};
        comparisons = {bench::dataPath("hardest.txt")};
    }

    if (!files.empty()) {
        std::printf(
            "| file | puzzles | median ms | p99 ms | max ms | total s |\n|---|---|---|---|---|---|\n");
        // Ours against QQwing's in the same runs: the moving reference on a machine whose speed
        // drifts.
        std::vector<std::string> ratios;
        for (const std::string& file : files) {
            std::vector<bench::Puzzle> puzzles = bench::loadPuzzles(file);
            if (puzzles.empty()) {
                std::printf("| %s | no puzzles read | | | | |\n", baseName(file).c_str());
                continue;
            }
            // Ours and QQwing's (its own timer) alternately, each puzzle's best time of the runs,
            // so that a loaded machine disturbs both alike.
            std::vector<double> ms, theirs;
            for (int r = 0; r < runs; ++r) {
                keepSmaller(ms, bench::solveTimes(puzzles, 120.0f));
                keepSmaller(theirs, qqwingTimes(file));
            }
            double total = 0;
            for (double t : ms) total += t;
            std::printf("| %s | %zu | %.3f | %.3f | %.3f | %.3f |\n", baseName(file).c_str(), puzzles.size(),
                        bench::quantile(ms, 0.5), bench::quantile(ms, 0.99), bench::quantile(ms, 1.0),
                        total / 1000);
            if (!theirs.empty()) {  // QQwing prints no time for a puzzle it rejects
                double sum = 0;
                for (double t : theirs) sum += t;
                std::printf("| %s (qqwing --solve, its timer) | %zu | %.3f | %.3f | %.3f | %.3f |\n",
                            baseName(file).c_str(), theirs.size(), bench::quantile(theirs, 0.5),
                            bench::quantile(theirs, 0.99), bench::quantile(theirs, 1.0), sum / 1000);
                char row[256];
                std::snprintf(row, sizeof row, "| %s | %.3f | %.3f |\n", baseName(file).c_str(),
                              bench::quantile(ms, 0.5) / bench::quantile(theirs, 0.5),
                              bench::quantile(ms, 0.99) / bench::quantile(theirs, 0.99));
                ratios.push_back(row);
            }
        }
        if (!ratios.empty()) {
            std::printf("\n| file | median, ours / QQwing | p99, ours / QQwing |\n|---|---|---|\n");
            for (const std::string& row : ratios) std::printf("%s", row.c_str());
        }
        // The work behind the times: per puzzle, technique passes run, trials tried, and trials
        // answered from a record (medians and 99th percentiles).
        std::printf("\n| file | passes median | p99 | trials median | p99 | replayed median | p99 |\n");
        std::printf("|---|---|---|---|---|---|---|\n");
        for (const std::string& file : files) {
            std::vector<bench::Work> work = bench::solveWork(bench::loadPuzzles(file), 120.0f);
            std::vector<double> passes, trials, replayed;
            for (const bench::Work& w : work) {
                passes.push_back(w.passes);
                trials.push_back(w.trials);
                replayed.push_back(w.replayed);
            }
            std::printf("| %s | %.0f | %.0f | %.0f | %.0f | %.0f | %.0f |\n", baseName(file).c_str(),
                        bench::quantile(passes, 0.5), bench::quantile(passes, 0.99),
                        bench::quantile(trials, 0.5), bench::quantile(trials, 0.99),
                        bench::quantile(replayed, 0.5), bench::quantile(replayed, 0.99));
        }
        std::printf("\npeak RSS of this process: %.1f MiB\n",
                    static_cast<double>(bench::peakRssKiB()) / 1024);
    }
    for (const std::string& file : comparisons) compare(file, runs);
    return 0;
}
