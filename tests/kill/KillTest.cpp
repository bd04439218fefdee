// The kill test: the real game is run headlessly over a flow of play, once to count the renames
// that make its writes durable, then once per N with SIGKILL right after rename N (the preloaded
// RenameKill shim), relaunched on the same data folder each time. After every kill the saved files
// must be whole, nothing may be paid twice, records and totals must agree, and a game in progress
// must come back with at most the move in flight lost.
//
// GV_KILL_ALL=1 kills after every rename (by default a spread of them, every step's end among
// them); GV_KILL_SEEDS="1 2 3" runs each flow with those seeds (default 1); GV_KILL_FLOWS=a,b runs
// only the flows named, the ones kept out of the default set included.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameStateTest.h"
#include "TestSupport.h"
#include "base/FileUtils.h"
#include "base/SettingsStore.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "records/BonusChapterProducts.h"
#include "records/DiamondStore.h"
#include "records/MarathonMissions.h"
#include "records/PellinGameCenter.h"
#include "records/Profile.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"
#include "rules/BoardFiles.h"
#include "rules/BonusRules.h"
#include "rules/MarathonRun.h"
#include "rules/SavedClassicGame.h"

namespace fs = std::filesystem;

namespace {

const char* const kSolved = gvtest::kSolvedGrid;

int solvedAt(int cell) {
    return kSolved[cell] - '0';
}

// --- what the data folder holds ---

// Everything a kill could tear or pay twice, read with the game's own loaders.
struct Disk {
    std::map<std::string, double> numbers;  // settings that count what was paid or played
    std::vector<uint8_t> chapter;           // the classic record of chapter 1
    std::vector<uint8_t> achievements;
    std::vector<uint8_t> products;  // the bonus chapters bought
    std::vector<uint8_t> bonus;     // the record of bonus chapter 0
    std::optional<SavedClassicGame> game;
    std::optional<MarathonRun> run;
    BoardFiles::Cells runBoard{};
    std::vector<std::string> damaged;  // files kept aside as unreadable

    // What a payout changes: balances, records, totals, achievements.
    bool samePaid(const Disk& o) const {
        return numbers == o.numbers && chapter == o.chapter && achievements == o.achievements &&
               products == o.products && bonus == o.bonus;
    }
    // The game in progress as saved.
    bool sameGame(const Disk& o) const {
        auto games = [](const std::optional<SavedClassicGame>& a, const std::optional<SavedClassicGame>& b) {
            if (a.has_value() != b.has_value()) return false;
            if (!a) return true;
            return a->chapter == b->chapter && a->level == b->level && a->elapsed == b->elapsed &&
                   a->digit == b->digit && a->findCount == b->findCount && a->errorCount == b->errorCount &&
                   a->usedPencil == b->usedPencil && a->play == b->play && a->marks == b->marks;
        };
        auto runs = [&](const Disk& x, const Disk& y) {
            if (x.run.has_value() != y.run.has_value()) return false;
            if (!x.run) return true;
            const MarathonRun &a = *x.run, &b = *y.run;
            return a.streak == b.streak && a.elapsed == b.elapsed && a.score == b.score &&
                   a.chain.fillCount == b.chain.fillCount && a.chain.chainCount == b.chain.chainCount &&
                   a.errorCount == b.errorCount && x.runBoard == y.runBoard;
        };
        return games(game, o.game) && runs(*this, o);
    }
    // Which of the paid parts differ from o's.
    std::string paidDifference(const Disk& o) const {
        std::string out;
        for (const auto& [key, value] : numbers)
            if (o.numbers.at(key) != value) out += " " + key;
        if (chapter != o.chapter) out += " the chapter record";
        if (achievements != o.achievements) out += " the achievements";
        if (products != o.products) out += " the bonus chapters bought";
        if (bonus != o.bonus) out += " the bonus record";
        return out.empty() ? " nothing" : out;
    }
    std::string describe() const {
        std::ostringstream out;
        for (const auto& [key, value] : numbers) out << key << "=" << value << " ";
        if (game)
            out << "| saved game: time " << game->elapsed << ", misses " << game->errorCount
                << ", hints left " << game->findCount;
        else
            out << "| no saved game";
        if (run)
            out << " | saved run: streak " << run->streak << ", fills " << run->chain.fillCount << ", score "
                << run->score;
        else
            out << " | no saved run";
        return out.str();
    }
};

const char* const kCountedKeys[] = {"gDiamondCount",       "gTotalCompleteCount", "gTotalDiamondsAwarded",
                                    "gTotalGameTime",      "gMaxRating",          "2-5FullStarCount",
                                    "NewRecordAwardCount", "gTotalFilled",        "gTotalFilledWithNoError",
                                    "gCurrentMission",     "TipsLevel",           "PencilLevel",
                                    "ShieldLevel",         "AutoFillLevel",       "TheMasterLevel"};

// Points the game's loaders at dir, as a fresh process would see it.
void useFolder(const std::string& dir) {
    gv::FileUtils::setWritablePath(dir);
    gv::FileUtils::forgetUnreadable();
    gv::SettingsStore::purgeShared();
    gvtest::resetGameState();
}

Disk readDisk(const std::string& dir) {
    useFolder(dir);
    Disk d;
    gv::SettingsStore settings(dir + "settings.plist");
    for (const char* key : kCountedKeys) d.numbers[key] = settings.getDoubleForKey(key, 0);
    d.chapter = gv::FileUtils::readFile(dir + "KeyChapterData-1").value_or(std::vector<uint8_t>{});
    d.achievements = gv::FileUtils::readFile(dir + "ACHIEVEMENT_DATA").value_or(std::vector<uint8_t>{});
    d.products = gv::FileUtils::readFile(dir + "gChapterProductsFlags").value_or(std::vector<uint8_t>{});
    d.bonus = gv::FileUtils::readFile(dir + "KeyChapterBonusData-0").value_or(std::vector<uint8_t>{});
    // A record written with nothing in it (a screen creates it on first look) holds what no file does.
    if (std::all_of(d.bonus.begin(), d.bonus.end(), [](uint8_t b) { return b == 0; })) d.bonus.clear();
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            d.damaged.push_back(entry.path().filename().string());
    d.game = SavedClassicGame::load(Profile::current());
    if (MarathonRun::hasSavedRun(Profile::current())) {
        MarathonRun run;
        std::string problem =
            run.load(Profile::current(), {"QuarterTimer:mTimepast", "QuarterTimer:mPeriod",
                                          "MarathonClickTimePie:mTimepast", "MarathonClickTimePie:mPeriod"});
        SavedBoardSet::Files files = MarathonRun::loadBoards(Profile::current());
        if (!problem.empty() || !files.play || !files.answer) {
            d.damaged.push_back("the saved run: " + (problem.empty() ? std::string("its boards") : problem));
        } else {
            d.run = run;
            d.runBoard = *files.play;
        }
    }
    if (d.game && !d.game->problem.empty()) d.damaged.push_back("the saved game: " + d.game->problem);
    useFolder(dir);
    return d;
}

// --- running the game ---

struct GameRun {
    int status = -1;  // exit status, or -signal
    std::string output;
};

GameRun runGame(const std::string& dir, const std::vector<std::string>& args, const std::string& script,
                long killAfter, const std::string& renameLog) {
    std::string scriptFile = dir + "../flow.script";
    std::ofstream(scriptFile) << script;
    std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=verify_asan_link_order=0:"
        "detect_leaks=1 LD_PRELOAD='" GV_RENAME_KILL "' GV_KILL_AFTER_RENAME=" +
        std::to_string(killAfter) + " GV_KILL_RENAME_LOG='" + renameLog +
        "' '" GV_GRIDVANE "' --headless --data-dir '" + dir +
        "' --resources '" GV_RESOURCES "' --language en";
    for (const std::string& a : args) command += " " + a;
    command += " --script '" + scriptFile + "' 2>&1";
    GameRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[1024];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    int raw = pclose(pipe);
    if (WIFEXITED(raw)) {
        r.status = WEXITSTATUS(raw);
        // The shell reports a child killed by a signal as 128 + the signal.
        if (r.status == 128 + SIGKILL) r.status = -SIGKILL;
    } else if (WIFSIGNALED(raw)) {
        r.status = -WTERMSIG(raw);
    }
    return r;
}

// The renamed paths of a run, in order, from the shim's log.
std::vector<std::string> renamesIn(const std::string& log) {
    std::vector<std::string> out;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        size_t space = line.find(' ');
        if (space != std::string::npos) out.push_back(line.substr(space + 1));
    }
    return out;
}

// --- the flows ---

// One step of a flow: script lines played, then the step's end is marked (a dump, itself a
// rename), and what the disk must hold once the step is over.
struct Step {
    const char* what;
    std::string script;
    std::function<void(const Disk& now, const Disk& previous)> check;
};

struct Flow {
    const char* name;
    bool byDefault;                   // in the default set (CI); the others only when named
    std::function<void()> prepare;    // writes the data folder in-process (useFolder done)
    std::vector<std::string> launch;  // options of the flow's run
    // The steps, for a seed and the prepared data folder (a flow may first look at the board the
    // game deals there).
    std::function<std::vector<Step>(int seed, const std::string& prepared)> steps;
    std::vector<std::string> relaunch;  // options of the launch after a kill
    // What must agree on any disk of the flow: as the kill left it, after the relaunch.
    std::function<void(const Disk& killed, const Disk& d, const Disk& before)> agrees;
};

// A classic game of chapter 1, level 0, saved 30 s in: the answer is the fixture's grid, blanks
// where the cells list says. With the first pencil level bought.
void prepareClassic(const std::vector<int>& blanks) {
    DiamondStore::diamondChange(20);
    DiamondStore::upgradeItem(1);
    PuzzlesData::create(1)->unlock();
    PellinGameCenter::sharedInstance();
    SavedClassicGame g;
    g.chapter = 1;
    g.level = 0;
    g.elapsed = 30;
    g.digit = 1;
    for (int i = 0; i < 81; ++i)
        g.play[static_cast<size_t>(i)] = g.answer[static_cast<size_t>(i)] = solvedAt(i);
    for (int i : blanks) g.play[static_cast<size_t>(i)] = 0;
    g.save(Profile::current(), BoardFiles::Marks{});
    gv::SettingsStore::shared().flush();
}

std::vector<int> lastRows() {
    std::vector<int> cells;
    for (int i = 63; i < 81; ++i) cells.push_back(i);
    return cells;
}

// The cursor starts on the top-left cell, row 8 of the board, column 0 (cell 72).
std::vector<Step> classicInPlay(int, const std::string&) {
    return {
        {"a placement", "wait 2\nkey " + std::to_string(solvedAt(72)) + "\nwait 1\n",
         [](const Disk& d, const Disk&) {
             ASSERT_TRUE(d.game);
             EXPECT_EQ(d.game->play[72], solvedAt(72));
         }},
        {"a miss", "key right\nkey " + std::to_string(solvedAt(74)) + "\nwait 1\n",
         [](const Disk& d, const Disk&) {
             ASSERT_TRUE(d.game);
             EXPECT_EQ(d.game->errorCount, 1);
             EXPECT_EQ(d.game->play[73], 0);
         }},
        {"a mark", "key space\nkey 7\nkey space\nwait 1\n",
         [](const Disk& d, const Disk&) {
             ASSERT_TRUE(d.game);
             EXPECT_EQ(d.game->marks[BoardFiles::markIndex(7, 8, 1)], 1);
             EXPECT_TRUE(d.game->usedPencil);
         }},
        {"a hint", "key f\nwait 1\n",
         [](const Disk& d, const Disk&) {
             ASSERT_TRUE(d.game);
             EXPECT_EQ(d.game->findCount, 2);
         }},
        {"the pause menu", "key escape\nwait 1\n",
         [](const Disk& d, const Disk& previous) {
             ASSERT_TRUE(d.game);
             ASSERT_TRUE(previous.game);
             EXPECT_GT(d.game->elapsed, previous.game->elapsed + 0.5) << "the clock as the menu opened";
         }},
    };
}

std::vector<Step> classicResult(int, const std::string&) {
    return {
        {"the last digit and its result", "wait 2\nkey " + std::to_string(solvedAt(72)) + "\nwait 8\n",
         [](const Disk& d, const Disk& previous) {
             EXPECT_FALSE(d.game) << "a solved game is not resumed";
             EXPECT_GT(d.numbers.at("gDiamondCount"), previous.numbers.at("gDiamondCount"));
             EXPECT_EQ(d.numbers.at("gTotalCompleteCount"), previous.numbers.at("gTotalCompleteCount") + 1);
         }},
    };
}

// Whatever was paid, the chapter's record, the lifetime totals and the balance moved together.
void classicAgrees(const Disk& killed, const Disk& d, const Disk& before) {
    auto level0 = [](const std::vector<uint8_t>& bytes, int field) {
        return bytes.size() >= 24 ? gvtest::int32At(bytes, static_cast<size_t>(field) * 4) : 0;
    };
    int solves = level0(d.chapter, 1) - level0(before.chapter, 1);
    int paid = level0(d.chapter, 2) - level0(before.chapter, 2);
    EXPECT_EQ(d.numbers.at("gTotalCompleteCount") - before.numbers.at("gTotalCompleteCount"), solves);
    EXPECT_EQ(d.numbers.at("gTotalDiamondsAwarded") - before.numbers.at("gTotalDiamondsAwarded"), paid);
    EXPECT_EQ(d.numbers.at("gDiamondCount") - before.numbers.at("gDiamondCount"), paid);
    EXPECT_LE(solves, 1);
    if (solves == 1) {
        EXPECT_FALSE(killed.game) << "a recorded solve is not resumed";
    }
}

// A marathon run saved with nine fills of its first puzzle: the tenth ends it. The fixture's grid
// with 45 cells blank, nine of them filled since; the cursor's cell is open.
void prepareMarathon() {
    std::vector<int> blanks;
    for (int i = 0; i < 81 && blanks.size() < 45; ++i) blanks.push_back((i * 7 + 72) % 81);
    MarathonRun run;
    run.streak = 0;
    run.elapsed = 40;
    run.score = 90;
    for (int i = 0; i < 9; ++i) run.countFill();
    run.chain.chainCount = 0;
    run.chain.fever = false;
    run.chain.currentFever = 0;
    run.score = 90;
    run.currentDigit = 1;
    BoardFiles::Cells play{}, answer{};
    for (int i = 0; i < 81; ++i) play[static_cast<size_t>(i)] = answer[static_cast<size_t>(i)] = solvedAt(i);
    for (size_t i = 0; i + 9 < blanks.size(); ++i) play[static_cast<size_t>(blanks[i])] = 0;
    gv::SettingsStore& store = gv::SettingsStore::shared();
    store.setIntegerForKey("gTotalFilled", 9);
    store.setIntegerForKey("gTotalFilledWithNoError", 9);
    run.saveWithBoards(Profile::current(), play, answer, BoardFiles::Marks{}, [&] {
        store.setIntegerForKey("QuarterTimer:mState", 2);
        store.setDoubleForKey("QuarterTimer:mTimepast", 30);
        store.setDoubleForKey("QuarterTimer:mPeriod", 120);
        store.setDoubleForKey("MarathonClickTimePie:mTimepast", 15);
        store.setDoubleForKey("MarathonClickTimePie:mPeriod", 15);
    });
    store.flush();
}

std::vector<Step> marathonTransition(int, const std::string&) {
    return {
        {"the tenth fill", "wait 1.5\nkey " + std::to_string(solvedAt(72)) + "\nwait 1\n",
         [](const Disk& d, const Disk&) {
             ASSERT_TRUE(d.run) << "the run is kept";
             EXPECT_EQ(d.run->chain.fillCount, 10);
         }},
        {"the next puzzle and the pause menu", "wait 5\nkey escape\nwait 1\n",
         [](const Disk& d, const Disk&) {
             ASSERT_TRUE(d.run) << "the run is kept";
             EXPECT_EQ(d.run->streak, 1);
         }},
    };
}

// The fill totals on disk are those of the saved run (nine fills before the flow's own).
void marathonAgrees(const Disk&, const Disk& d, const Disk&) {
    if (!d.run) return;
    EXPECT_EQ(d.numbers.at("gTotalFilled"), d.run->chain.fillCount);
    EXPECT_EQ(d.numbers.at("gTotalFilledWithNoError"), d.run->chain.fillCount);
}

// The shop with diamonds enough for any first level: the first upgrade button buys one.
std::vector<Step> shopPurchase(int, const std::string&) {
    return {
        {"a purchase", "wait 1.5\ntap-node image=upgrade.png\nwait 1\n",
         [](const Disk& d, const Disk& previous) {
             EXPECT_LT(d.numbers.at("gDiamondCount"), previous.numbers.at("gDiamondCount"));
         }},
    };
}

// Diamonds spent only with a level gained.
void shopAgrees(const Disk&, const Disk& d, const Disk& before) {
    double levels = 0;
    for (const char* key : {"TipsLevel", "PencilLevel", "ShieldLevel", "AutoFillLevel", "TheMasterLevel"})
        levels += d.numbers.at(key) - before.numbers.at(key);
    bool spent = d.numbers.at("gDiamondCount") < before.numbers.at("gDiamondCount");
    EXPECT_EQ(spent, levels > 0) << "diamonds spent " << spent << ", levels gained " << levels;
}

// The start screen of the marathon with the first mission's three tasks done: it pays the mission
// and moves to the next.
int gMissionPrize = 0;

void prepareMission() {
    MarathonMissions* missions = MarathonMissions::create();
    for (int i = 0; i < MarathonMissions::kTaskCount; ++i) missions->completeTask(i);
    gMissionPrize = missions->getDiamonds();
    DiamondStore::diamondChange(5);
    gv::SettingsStore::shared().flush();
}

std::vector<Step> missionAdvance(int, const std::string&) {
    return {
        {"the mission paid", "wait 6\n",
         [](const Disk& d, const Disk& previous) {
             EXPECT_EQ(d.numbers.at("gCurrentMission"), previous.numbers.at("gCurrentMission") + 1);
         }},
    };
}

// The balance grew by the prize of each mission passed, once.
void missionAgrees(const Disk&, const Disk& d, const Disk& before) {
    double passed = d.numbers.at("gCurrentMission") - before.numbers.at("gCurrentMission");
    EXPECT_EQ(d.numbers.at("gDiamondCount") - before.numbers.at("gDiamondCount"), passed * gMissionPrize);
}

// Progress to reset: a solved classic level, a tool level, an achievement under way.
void prepareReset() {
    DiamondStore::diamondChange(20);
    DiamondStore::upgradeItem(1);
    PuzzlesData* chapter = PuzzlesData::create(1);
    chapter->unlock();
    chapter->passPuzzle(0, 40, 3, 30);
    PellinGameCenter::sharedInstance()->reportAchievement(2, 10);
    gv::SettingsStore::shared().flush();
}

// The reset page is the one after the seven chapters; its dialog's OK resets.
std::vector<Step> resetAll(int, const std::string&) {
    std::string keys = "wait 1.5\n";
    for (int i = 0; i < 7; ++i) keys += "key right\nwait 1\n";
    return {
        {"the reset", keys + "key enter\nwait 1\ntap-node text=OK\nwait 2\n",
         [](const Disk& d, const Disk& previous) {
             EXPECT_EQ(d.numbers.at("PencilLevel"), 0);
             EXPECT_NE(d.chapter, previous.chapter);
             EXPECT_NE(d.achievements, previous.achievements);
         }},
    };
}

// The lifetime totals outlive a reset.
void resetAgrees(const Disk&, const Disk& d, const Disk& before) {
    for (const char* key : {"gTotalCompleteCount", "gTotalDiamondsAwarded", "gTotalGameTime"})
        EXPECT_EQ(d.numbers.at(key), before.numbers.at(key)) << key;
}

// The bonus chapters with diamonds enough for the second: Right and Enter buy it.
void prepareChapterPurchase() {
    DiamondStore::diamondChange(200);
    BonusChapterProducts::isPurchased(0);
    gv::SettingsStore::shared().flush();
}

std::vector<Step> chapterPurchase(int, const std::string&) {
    return {
        {"the second chapter bought",
         "wait 1.5\nkey right\nwait 1\nkey enter\nwait 1\ntap-node text=OK\nwait 2\n",
         [](const Disk& d, const Disk& previous) {
             EXPECT_NE(d.products, previous.products);
             EXPECT_EQ(d.numbers.at("gDiamondCount"),
                       previous.numbers.at("gDiamondCount") - BonusRules::price(1));
         }},
    };
}

// Diamonds spent only with the chapter bought.
void chapterAgrees(const Disk&, const Disk& d, const Disk& before) {
    bool bought = d.products != before.products;
    EXPECT_EQ(d.numbers.at("gDiamondCount"),
              before.numbers.at("gDiamondCount") - (bought ? BonusRules::price(1) : 0));
}

// The board a bonus level deals with this seed on this data folder: the digits shown once they
// have flown in, read from a node dump (each glyph's tag is its digit; the columns and rows are the
// ranks of the glyphs' x and y, row 0 at the bottom), solved with the game's solver.
std::optional<std::pair<BoardFiles::Cells, BoardFiles::Cells>> dealtBonusBoard(int seed,
                                                                               const std::string& prepared,
                                                                               const std::string& screen) {
    std::string look = prepared + "../look/";
    fs::remove_all(look);
    fs::copy(prepared, look, fs::copy_options::recursive);
    std::string dump = prepared + "../look.json";
    GameRun r = runGame(look, {"--seed", std::to_string(seed), "--screen", screen},
                        "wait 4\ndump " + dump + "\nquit\n", 0, prepared + "../look.log");
    if (r.status != 0) return std::nullopt;
    std::ifstream in(dump);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::regex glyph(
        "\"class\": \"SmartDigital\", \"tag\": ([0-9]+), \"position\": \\[[-0-9.]+, [-0-9.]+\\], "
        "\"box\": \\[([-0-9.]+), ([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\]");
    struct Glyph {
        int digit;
        float x, y;
    };
    // Only the board's glyphs, not the picker's.
    std::smatch grid;
    std::regex gridBox(
        "\"class\": \"GridPanel\", \"tag\": [-0-9]+, \"position\": \\[[-0-9.]+, [-0-9.]+\\], "
        "\"box\": \\[([-0-9.]+), ([-0-9.]+), ([-0-9.]+), ([-0-9.]+)\\]");
    if (!std::regex_search(text, grid, gridBox)) return std::nullopt;
    float left = std::stof(grid[1]), bottom = std::stof(grid[2]);
    float right = left + std::stof(grid[3]), top = bottom + std::stof(grid[4]);
    std::vector<Glyph> glyphs;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), glyph); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        float x = std::stof(m[2]) + std::stof(m[4]) / 2, y = std::stof(m[3]) + std::stof(m[5]) / 2;
        if (x > left && x < right && y > bottom && y < top) glyphs.push_back({std::stoi(m[1]), x, y});
    }
    auto ranks = [&](auto of) {
        std::vector<float> v;
        for (const Glyph& g : glyphs) v.push_back(of(g));
        std::sort(v.begin(), v.end());
        std::vector<float> distinct;
        for (float x : v)
            if (distinct.empty() || x - distinct.back() > 8) distinct.push_back(x);
        return distinct;
    };
    std::vector<float> xs = ranks([](const Glyph& g) { return g.x; });
    std::vector<float> ys = ranks([](const Glyph& g) { return g.y; });
    if (xs.size() != 9 || ys.size() != 9) return std::nullopt;
    auto rank = [](const std::vector<float>& v, float x) {
        size_t i = 0;
        while (i + 1 < v.size() && x - v[i] > 8) ++i;
        return static_cast<int>(i);
    };
    int flat[81] = {};
    for (const Glyph& g : glyphs)
        if (g.digit >= 1 && g.digit <= 9) flat[rank(ys, g.y) * 9 + rank(xs, g.x)] = g.digit;
    SudokuData* data = DataUtils::convertData(flat);
    Sudoku* solver = Sudoku::createWithOnlyData(data->getData(), 0);
    if (solver->fillAll(60) != 1) return std::nullopt;
    std::pair<BoardFiles::Cells, BoardFiles::Cells> out;
    for (int i = 0; i < 81; ++i) {
        out.first[static_cast<size_t>(i)] = flat[i];
        out.second[static_cast<size_t>(i)] = solver->getData()[i / 9][i % 9];
    }
    return out;
}

// Keys that place the answer in every blank, the cursor walking from the top-left cell.
std::string keysToSolve(const BoardFiles::Cells& board, const BoardFiles::Cells& answer) {
    std::string keys = "key up\n";  // the first arrow shows the cursor where it stands
    int row = 8, column = 0;
    for (int i = 0; i < 81; ++i) {
        if (board[static_cast<size_t>(i)] != 0) continue;
        int r = i / 9, c = i % 9;
        for (; row < r; ++row) keys += "key up\n";
        for (; row > r; --row) keys += "key down\n";
        for (; column < c; ++column) keys += "key right\n";
        for (; column > c; --column) keys += "key left\n";
        keys += "key " + std::to_string(answer[static_cast<size_t>(i)]) + "\nwait 0.05\n";
    }
    return keys;
}

// The free bonus chapter's records as its screens make them, and a few diamonds.
void prepareBonus() {
    DiamondStore::diamondChange(5);
    PuzzlesBonusData::create(0);
    BonusChapterProducts::isPurchased(0);
    gv::SettingsStore::shared().flush();
}

// The first level of the free bonus chapter, solved by keys against its countdown.
std::vector<Step> bonusSolve(int seed, const std::string& prepared) {
    auto dealt = dealtBonusBoard(seed, prepared, "bonus:0,0");
    if (!dealt) {
        ADD_FAILURE() << "the bonus board could not be read";
        return {};
    }
    return {
        {"the bonus level solved", "wait 4\n" + keysToSolve(dealt->first, dealt->second) + "wait 8\n",
         [](const Disk& d, const Disk& previous) {
             EXPECT_NE(d.bonus, previous.bonus);
             EXPECT_EQ(d.numbers.at("gDiamondCount"), previous.numbers.at("gDiamondCount") + 1)
                 << "a first solve pays one diamond";
         }},
    };
}

// The diamond comes with the record of the solve.
void bonusAgrees(const Disk&, const Disk& d, const Disk& before) {
    bool recorded = d.bonus != before.bonus;
    EXPECT_EQ(d.numbers.at("gDiamondCount"), before.numbers.at("gDiamondCount") + (recorded ? 1 : 0));
}

const std::vector<Flow>& flows() {
    static const std::vector<Flow> all = {
        {"classic-play",
         true,
         [] { prepareClassic(lastRows()); },
         {"--resume"},
         classicInPlay,
         {"--resume"},
         classicAgrees},
        {"classic-result",
         true,
         [] { prepareClassic({72}); },
         {"--resume"},
         classicResult,
         {"--resume"},
         classicAgrees},
        {"marathon-transition",
         true,
         prepareMarathon,
         {"--screen", "marathon-play"},
         marathonTransition,
         {"--screen", "marathon-play"},
         marathonAgrees},
        {"shop-purchase",
         true,
         [] {
             PuzzlesData::create(0);
             DiamondStore::diamondChange(100);
         },
         {"--screen", "shop"},
         shopPurchase,
         {"--screen", "shop"},
         shopAgrees},
        {"mission-advance",
         true,
         prepareMission,
         {"--screen", "marathon"},
         missionAdvance,
         {"--screen", "marathon"},
         missionAgrees},
        {"reset-all",
         true,
         prepareReset,
         {"--screen", "chapters"},
         resetAll,
         {"--screen", "chapters"},
         resetAgrees},
        {"chapter-purchase",
         true,
         prepareChapterPurchase,
         {"--screen", "bonus-chapters"},
         chapterPurchase,
         {"--screen", "bonus-chapters"},
         chapterAgrees},
        {"bonus-solve",
         true,
         prepareBonus,
         {"--screen", "bonus:0,0"},
         bonusSolve,
         {"--screen", "bonus-chapters"},
         bonusAgrees},
    };
    return all;
}

// --- the driver ---

std::vector<int> seeds() {
    std::vector<int> out;
    if (const char* s = std::getenv("GV_KILL_SEEDS")) {
        std::istringstream in(s);
        for (int seed; in >> seed;) out.push_back(seed);
    }
    if (out.empty()) out.push_back(1);
    return out;
}

bool wanted(const Flow& flow) {
    const char* named = std::getenv("GV_KILL_FLOWS");
    if (!named || !*named) return flow.byDefault;
    std::string list = std::string(",") + named + ",";
    return list.find(std::string(",") + flow.name + ",") != std::string::npos;
}

// The kill points: every one when asked, else the ends of the steps, the first and last rename
// and a spread of the others, at most kSpread more.
std::vector<long> killPoints(long renames, const std::vector<long>& stepEnds) {
    std::set<long> points(stepEnds.begin(), stepEnds.end());
    const char* all = std::getenv("GV_KILL_ALL");
    if (all && std::string(all) == "1") {
        for (long n = 1; n <= renames; ++n) points.insert(n);
    } else {
        constexpr long kSpread = 10;
        points.insert(1);
        points.insert(renames);
        for (long i = 1; i <= kSpread; ++i) points.insert(std::max(1L, renames * i / (kSpread + 1)));
    }
    return std::vector<long>(points.begin(), points.end());
}

class KillTest : public ::testing::TestWithParam<Flow> {
  protected:
    gvtest::TempDataDir scratch;
    std::string data = scratch.path() + "data/";
    std::string marks = scratch.path() + "marks/";
    std::string prepared = scratch.path() + "prepared/";
    std::string renameLog = scratch.path() + "renames.log";

    // The flow's script: each step, then its mark (a dump in the marks folder), then quit.
    std::string script(const std::vector<Step>& steps) const {
        std::string s;
        for (size_t i = 0; i < steps.size(); ++i)
            s += steps[i].script + "dump " + marks + "step-" + std::to_string(i + 1) + ".json\n";
        return s + "quit\n";
    }
    void fresh() {
        fs::remove_all(data);
        fs::copy(prepared, data, fs::copy_options::recursive);
        fs::remove(renameLog);
        fs::remove_all(marks);
        fs::create_directories(marks);
    }
    // Runs the flow killed after rename n (0: to its end), then reads the disk as the kill left
    // it; then relaunches, which must come up cleanly, and reads the disk again.
    std::pair<Disk, Disk> killAt(const Flow& flow, int seed, const std::string& text, long n) {
        fresh();
        std::vector<std::string> args = flow.launch;
        args.insert(args.begin(), {"--seed", std::to_string(seed)});
        GameRun r = runGame(data, args, text, n, renameLog);
        if (n > 0) {
            EXPECT_EQ(r.status, -SIGKILL) << "killed after rename " << n << "\n" << r.output;
        } else {
            EXPECT_EQ(r.status, 0) << r.output;
        }
        Disk killed = readDisk(data);
        std::vector<std::string> again = flow.relaunch;
        again.insert(again.begin(), {"--seed", std::to_string(seed)});
        GameRun relaunched = runGame(data, again, "wait 3\nquit\n", 0, scratch.path() + "relaunch.log");
        EXPECT_EQ(relaunched.status, 0) << relaunched.output;
        // A step the ledger finds unfinished and drops is a step that never happened: not a fault.
        for (const char* fault :
             {"saved game dropped", "saved marathon run dropped", "result of an interrupted",
              "of unknown kind", "Assert error", "cannot be", "corrupt"})
            EXPECT_EQ(relaunched.output.find(fault), std::string::npos) << fault << "\n" << relaunched.output;
        Disk after = readDisk(data);
        EXPECT_TRUE(killed.damaged.empty()) << killed.damaged.front();
        EXPECT_TRUE(after.damaged.empty()) << after.damaged.front();
        for (const auto& entry : fs::directory_iterator(data))
            EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos)
                << "left by the kill and not cleared at launch: " << entry.path();
        return {killed, after};
    }
};

TEST_P(KillTest, AKillAfterAnyRenameLosesAtMostTheMoveInFlightAndPaysOnce) {
    const Flow& flow = GetParam();
    if (!wanted(flow)) GTEST_SKIP() << "not in the default set; GV_KILL_FLOWS=" << flow.name << " runs it";
    for (int seed : seeds()) {
        SCOPED_TRACE(testing::Message() << flow.name << ", seed " << seed);
        fs::remove_all(prepared);
        fs::create_directories(prepared);
        useFolder(prepared);
        flow.prepare();
        gv::SettingsStore::purgeShared();
        const Disk before = readDisk(prepared);
        std::vector<Step> steps = flow.steps(seed, prepared);
        ASSERT_FALSE(steps.empty());
        std::string text = script(steps);

        // The whole flow, counting its renames; each step's end is the rename of its mark.
        auto [end, endRelaunched] = killAt(flow, seed, text, 0);
        std::vector<std::string> renames = renamesIn(renameLog);
        std::vector<long> stepEnds;
        for (size_t i = 0; i < renames.size(); ++i)
            if (renames[i].rfind(marks, 0) == 0) stepEnds.push_back(static_cast<long>(i + 1));
        ASSERT_EQ(stepEnds.size(), steps.size()) << "every step's mark is written";
        const long total = static_cast<long>(renames.size());
        flow.agrees(end, endRelaunched, before);

        // The disk at each step's end: what the step must have kept.
        std::vector<Disk> atStep = {before};
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(steps[i].what);
            Disk d = killAt(flow, seed, text, stepEnds[i]).first;
            steps[i].check(d, atStep.back());
            atStep.push_back(d);
        }

        int kills = 0;
        for (long n : killPoints(total, stepEnds)) {
            SCOPED_TRACE(testing::Message() << "killed after rename " << n << " of " << total << " ("
                                            << renames[static_cast<size_t>(n - 1)] << ")");
            auto [killed, relaunched] = killAt(flow, seed, text, n);
            ++kills;
            // The game in progress is that of the last step done or of the step in flight.
            size_t done = static_cast<size_t>(
                std::count_if(stepEnds.begin(), stepEnds.end(), [n](long e) { return e <= n; }));
            const Disk& last = atStep[done];
            const Disk& next = atStep[std::min(done + 1, atStep.size() - 1)];
            EXPECT_TRUE(killed.sameGame(last) || killed.sameGame(next))
                << "found " << killed.describe() << "\nlast step " << last.describe() << "\nin flight "
                << next.describe();
            // Paid before the flow or after it, never in part, never twice.
            EXPECT_TRUE(relaunched.samePaid(before) || relaunched.samePaid(endRelaunched))
                << "found " << relaunched.describe() << "\nbefore " << before.describe() << "\nafter "
                << endRelaunched.describe() << "\nunlike before:" << relaunched.paidDifference(before)
                << "\nunlike after:" << relaunched.paidDifference(endRelaunched);
            flow.agrees(killed, relaunched, before);
            if (HasFailure()) break;
        }
        std::printf("%s, seed %d: %ld renames, %d kills\n", flow.name, seed, total, kills);
    }
}

void PrintTo(const Flow& flow, std::ostream* out) {
    *out << flow.name;
}

INSTANTIATE_TEST_SUITE_P(Flows, KillTest, testing::ValuesIn(flows()),
                         [](const testing::TestParamInfo<Flow>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
