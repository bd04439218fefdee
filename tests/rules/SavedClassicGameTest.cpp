/*
 * Checks how an unfinished classic game is kept between launches: settings keys hold its numbers,
 * and three board files hold the play grid, the answer and the pencil marks. Typically a test
 * saves a sample game through the fixture's profile, alters the store or the files, and loads it
 * again. A load gives nothing when no game is saved; otherwise it gives a game whose problem text
 * is empty when usable and names the reason when it was dropped. A restart before the load makes
 * the outcome depend on what reached the disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "TestSupport.h"
#include "base/FileUtils.h"
#include "base/SettingsStore.h"
#include "model/DataUtils.h"
#include "model/SudokuData.h"
#include "rules/BoardSession.h"
#include "rules/ClassicGame.h"
#include "rules/SavedClassicGame.h"

namespace {

const char* const kSolved = gvtest::kSolvedGrid;

using SavedClassicGameTest = gvtest::RulesTest;

// The sound sample that the tests start from and damage one piece at a time. Its values must stay
// inside the ranges load accepts, and the board needs at least one blank, since a full board is
// dropped. The three blanks are cells 0 to 2, the start of the top row; the other 78 cells agree
// with the answer.
SavedClassicGame aGame() {
    SavedClassicGame g;
    g.chapter = 1;
    g.level = 2;
    g.elapsed = 42.5;
    g.digit = 6;
    g.findCount = 2;
    g.errorCount = 1;
    g.usedPencil = true;
    for (size_t i = 0; i < 81; ++i) g.play[i] = g.answer[i] = kSolved[i] - '0';
    g.play[0] = g.play[1] = g.play[2] = 0;
    return g;
}

// Reads the raw keys as well as the loaded game, because a key renamed on both the save and the
// load side would still survive a plain round trip while games already on disk would be lost.
TEST_F(SavedClassicGameTest, WrittenAndReadBack) {
    EXPECT_FALSE(SavedClassicGame::load(*profile));
    BoardFiles::Marks marks{};
    marks[BoardFiles::markIndex(4, 7, 7)] = 1;
    aGame().save(*profile, marks);
    auto& store = gv::SettingsStore::shared();
    EXPECT_TRUE(store.getBoolForKey("OldGameKey"));
    EXPECT_EQ(store.getIntegerForKey("mChapter"), 1);
    EXPECT_EQ(store.getIntegerForKey("mLevel"), 2);
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("mTimepast"), 42.5);
    EXPECT_EQ(store.getIntegerForKey("CurrentDigital"), 6);
    EXPECT_EQ(store.getIntegerForKey("mLeftFindCount"), 2);
    EXPECT_EQ(store.getIntegerForKey("mErrorCount"), 1);
    EXPECT_TRUE(store.getBoolForKey("mHasUsedPencil"));
    EXPECT_EQ((*BoardFiles::loadMarks(
                  SavedClassicGame::fileName(*profile, "OldGameAlterKey")))[BoardFiles::markIndex(4, 7, 7)],
              1);
    // The chapter can be read without loading the boards.
    EXPECT_EQ(SavedClassicGame::savedChapter(*profile), 1);

    auto back = SavedClassicGame::load(*profile);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->problem, "");
    EXPECT_EQ(back->play, aGame().play);
    EXPECT_EQ(back->answer, aGame().answer);
    EXPECT_EQ(back->findCount, 2);
    // After a clear, load gives an empty optional again, not a game with a problem text.
    SavedClassicGame::clear(*profile);
    EXPECT_FALSE(SavedClassicGame::exists(*profile));
    EXPECT_FALSE(SavedClassicGame::load(*profile));
}

TEST_F(SavedClassicGameTest, TakenFromTheGameInPlay) {
    // Three blanks; one of them committed with its digit still in flight, which a resume shows.
    SavedClassicGame expected = aGame();
    // The session's givens are built from the board while it still has its three blanks; the
    // expected board gets the committed digit only after the save.
    SudokuData* givens = DataUtils::convertData(expected.play.data());
    SudokuData* answer = DataUtils::convertData(expected.answer.data());
    BoardSession session;
    session.setAnswer(answer->getData());
    session.start(givens->getData(), true);
    // Puts the right digit for row 0, column 1 on the board. Nothing here lets its flight end, so
    // the save has to take the committed value rather than wait for a landing.
    ASSERT_TRUE(session.commit(expected.answer[1], 0, 1));
    session.select(6);
    session.setMark(4, 0, 2, true);
    ClassicGame game(session.phase());
    // Same chapter, level, time and counters as the sample game, so the loaded values can be
    // compared with it.
    game.restore(1, 2, 42.5f, 2, 1, true);

    // The numbers come from the game and the grids from the session. The marks are passed
    // separately, limited to blank cells; the mark set above is on row 0, column 2, which is still
    // blank, so it must come back.
    SavedClassicGame::of(game, session).save(*profile, session.marksOnBlanks());
    auto back = SavedClassicGame::load(*profile);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->problem, "");
    expected.play[1] = expected.answer[1];
    EXPECT_EQ(back->play, expected.play);
    EXPECT_EQ(back->answer, expected.answer);
    EXPECT_EQ(back->digit, 6);
    EXPECT_EQ(back->chapter, 1);
    EXPECT_EQ(back->level, 2);
    EXPECT_EQ(back->errorCount, 1);
    EXPECT_EQ(back->marks[BoardFiles::markIndex(4, 0, 2)], 1);
}

// Each round saves a game with one kind of damage and expects load to name it. Damage to the
// values is done before the save, and a missing file is made after it, since the file must first
// be written.
TEST_F(SavedClassicGameTest, DamagedGamesAreDroppedWithTheirReason) {
    struct Case {
        const char* damage;
        const char* problem;
    };
    const Case cases[] = {
        {"no board", "a board file is missing or unreadable"},
        {"no answer", "a board file is missing or unreadable"},
        {"answer not solved", "the answer is not a solved grid"},
        {"board disagrees", "the board disagrees with its answer"},
        {"level 10", "its level is out of range"},
        {"chapter 7", "its level is out of range"},
        {"board full", "its board is already full"},
    };
    for (const Case& c : cases) {
        std::string damage = c.damage;
        SavedClassicGame g = aGame();
        // Swapping two answers within the top row leaves that row complete but breaks columns 0
        // and 1. Both cells are blank on the board, so the board does not contradict the answer
        // and the grid check has to catch it.
        if (damage == "answer not solved")
            std::swap(g.answer[0], g.answer[1]), std::swap(g.play[3], g.answer[3]);
        // The last cell stays filled with a digit from 1 to 9 but never the right one: 4 becomes
        // 5, and 9 wraps round to 1.
        if (damage == "board disagrees") g.play[80] = g.answer[80] % 9 + 1;
        if (damage == "level 10") g.level = 10;
        if (damage == "chapter 7") g.chapter = 7;
        if (damage == "board full") g.play = g.answer;
        g.save(*profile, BoardFiles::Marks{});
        // The name is asked for after the save because it depends on the generation of the set
        // just written.
        if (damage == "no board")
            std::remove(BoardFiles::pathFor(SavedClassicGame::fileName(*profile, "OldGameDataKey")).c_str());
        if (damage == "no answer")
            std::remove(
                BoardFiles::pathFor(SavedClassicGame::fileName(*profile, "OldGameAnswerKey")).c_str());
        auto back = SavedClassicGame::load(*profile);
        ASSERT_TRUE(back) << damage;
        EXPECT_EQ(back->problem, c.problem) << damage;
        // A dropped game still carries its chapter, even the out-of-range 7.
        EXPECT_EQ(back->chapter, g.chapter);
        // Load itself forgets a game it finds damaged, so a second load would not meet it again.
        EXPECT_FALSE(SavedClassicGame::exists(*profile)) << damage;
    }
}

TEST_F(SavedClassicGameTest, TimesAndCountersOutsideTheirRangeDropTheGame) {
    struct Case {
        const char* key;
        double value;  // stored as a real for "mTimepast", as an integer otherwise
        const char* problem;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"mTimepast", 1e10, "its time is unreadable"},
        {"mTimepast", nan, "its time is unreadable"},
        {"mTimepast", -1e6, "its time is unreadable"},
        {"mTimepast", -0.5, "its time is unreadable"},
        {"mTimepast", 86400.5, "its time is unreadable"},
        {"mTimepast", 86400, ""},
        {"mTimepast", 0, ""},
        {"mLeftFindCount", 2147483647, "its hint count is out of range"},
        {"mLeftFindCount", -1, "its hint count is out of range"},
        {"mLeftFindCount", 4, "its hint count is out of range"},
        {"mLeftFindCount", 0, ""},
        {"mLeftFindCount", 3, ""},
        {"mErrorCount", -1, "its miss count is out of range"},
        {"mErrorCount", 4, "its miss count is out of range"},
        {"mErrorCount", 3, ""},  // chapter 1 allows 2 misses, and continues go on to 3
        {"CurrentDigital", 10, "its digit is out of range"},
        {"CurrentDigital", -1, "its digit is out of range"},
        {"CurrentDigital", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.value);
        // Saving a sound game first means that the single key overwritten below is the only thing
        // wrong with it.
        aGame().save(*profile, BoardFiles::Marks{});
        auto& store = gv::SettingsStore::shared();
        if (std::string(c.key) == "mTimepast")
            store.setDoubleForKey(c.key, c.value);
        else
            store.setIntegerForKey(c.key, static_cast<int>(c.value));
        store.flush();
        logs.clear();
        auto back = SavedClassicGame::load(*profile);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->problem, c.problem);
        EXPECT_EQ(SavedClassicGame::exists(*profile), std::string(c.problem).empty());
        // A dropped game is already gone from the store, so a clear is needed just for the rows
        // that load cleanly.
        if (back->problem.empty()) SavedClassicGame::clear(*profile);
    }
}

// Thrown by the write hook to stop a save where a kill would.
struct Killed {};

// Sorted, because a directory is listed in no fixed order and the names appear in the failure
// message.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Saves game b over game a and stops one write later in each round, until a round lets the save
// finish. Whatever the stopping point, the next launch must find all of a or all of b. The count
// of four at the end is the settings file plus one set of play, answer and marks files.
TEST_F(SavedClassicGameTest, ASaveStoppedAtAnyWriteLeavesThePreviousGameWhole) {
    BoardFiles::Marks marksA{}, marksB{};
    marksA[BoardFiles::markIndex(4, 0, 0)] = 1;
    marksB[BoardFiles::markIndex(5, 0, 1)] = 1;
    SavedClassicGame a = aGame();
    a.save(*profile, marksA);
    SavedClassicGame b = aGame();
    b.level = 7;
    b.elapsed = 99;
    // Moving every digit up by one, with 9 becoming 1, only relabels the grid, so it stays solved.
    // Level, time, boards and marks all differ between the two games, so a mixture of old and new
    // parts shows up in one of the comparisons.
    for (size_t i = 0; i < 81; ++i) b.answer[i] = b.play[i] = a.answer[i] % 9 + 1;  // another solved grid
    b.play[80] = b.play[79] = 0;

    for (int writes = 0;; ++writes) {
        SCOPED_TRACE(testing::Message() << "stopped before write " << writes + 1);
        int seen = 0;
        gv::FileUtils::setWriteHook([&](const std::string&) {
            // The hook runs before a write, and the counter is compared before it grows. With
            // writes at 2, calls 0 and 1 pass and the third throws, so two writes are done.
            if (seen++ == writes) throw Killed{};
        });
        bool stopped = false;
        try {
            b.save(*profile, marksB);
        } catch (const Killed&) {
            stopped = true;
        }
        // The hook refers to this round's locals and would throw again, so it has to be off before
        // the restart and before game a is saved anew outside the try block.
        gv::FileUtils::setWriteHook(nullptr);
        restart();  // as at the next launch: what was not flushed is gone
        auto back = SavedClassicGame::load(*profile);
        ASSERT_TRUE(back);
        ASSERT_EQ(back->problem, "");
        // A save that threw must leave the old game, even when the stop came at its last write.
        const SavedClassicGame& expected = stopped ? a : b;
        EXPECT_EQ(back->level, expected.level);
        EXPECT_EQ(back->elapsed, expected.elapsed);
        EXPECT_EQ(back->play, expected.play);
        EXPECT_EQ(back->answer, expected.answer);
        EXPECT_EQ(back->marks, stopped ? marksA : marksB);
        if (!stopped) break;
        a.save(*profile, marksA);  // the next round starts from game a saved whole
    }
    // Only the set in use is left.
    EXPECT_EQ(filesIn(dir.path()).size(), 4u) << testing::PrintToString(filesIn(dir.path()));
}

TEST_F(SavedClassicGameTest, AGameSavedUnderThePlainFileNamesStillLoads) {
    // As the game wrote it before the files had generations.
    SavedClassicGame g = aGame();
    // The keys are set by hand, without mSavedGeneration, CurrentDigital or mHasUsedPencil. Load
    // must accept their absence and fall back to the plain file names.
    auto& store = gv::SettingsStore::shared();
    store.setIntegerForKey("mChapter", g.chapter);
    store.setIntegerForKey("mLevel", g.level);
    store.setDoubleForKey("mTimepast", g.elapsed);
    store.setIntegerForKey("mLeftFindCount", g.findCount);
    store.setIntegerForKey("mErrorCount", g.errorCount);
    store.setBoolForKey("OldGameKey", true);
    store.flush();
    BoardFiles::Marks marks{};
    marks[BoardFiles::markIndex(2, 0, 2)] = 1;
    ASSERT_TRUE(BoardFiles::saveBoard("OldGameDataKey", g.play));
    ASSERT_TRUE(BoardFiles::saveBoard("OldGameAnswerKey", g.answer));
    ASSERT_TRUE(BoardFiles::saveMarks("OldGameAlterKey", marks));
    restart();
    auto back = SavedClassicGame::load(*profile);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->problem, "");
    EXPECT_EQ(back->play, g.play);
    EXPECT_EQ(back->answer, g.answer);
    EXPECT_EQ(back->marks, marks);

    // Saved again, it takes a generation and the plain files go.
    back->save(*profile, marks);
    EXPECT_FALSE(gv::FileUtils::isFileExist(BoardFiles::pathFor("OldGameDataKey")));
    auto again = SavedClassicGame::load(*profile);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->problem, "");
    EXPECT_EQ(again->play, g.play);
}

// Each bad grid differs from the solved one in a single way: two cells swapped, or the centre cell
// set to 0 or 10, the values just outside 1 to 9.
TEST_F(SavedClassicGameTest, ASolvedGridHoldsEachDigitOncePerUnit) {
    BoardFiles::Cells cells{};
    for (size_t i = 0; i < 81; ++i) cells[i] = kSolved[i] - '0';
    EXPECT_TRUE(SavedClassicGame::isSolvedGrid(cells));
    BoardFiles::Cells swappedInRow = cells;  // rows still hold 1..9, columns do not
    std::swap(swappedInRow[0], swappedInRow[1]);
    EXPECT_FALSE(SavedClassicGame::isSolvedGrid(swappedInRow));
    BoardFiles::Cells blank = cells;
    blank[40] = 0;
    EXPECT_FALSE(SavedClassicGame::isSolvedGrid(blank));
    BoardFiles::Cells outOfRange = cells;
    outOfRange[40] = 10;
    EXPECT_FALSE(SavedClassicGame::isSolvedGrid(outOfRange));
}

}  // namespace

namespace {

// A settings file cut short loses the keys after the cut, the board set's generation among them;
// the set on disk is found, so the intact board is resumed, not dropped.
TEST_F(SavedClassicGameTest, ASettingsFileCutBeforeTheGenerationKeepsTheGame) {
    BoardFiles::Marks marks{};
    marks[BoardFiles::markIndex(3, 0, 1)] = 1;
    aGame().save(*profile, marks);
    // This moves the set in use to generation 2, the number that the log line and the later save
    // are checked against.
    aGame().save(*profile, marks);  // a second generation, so the first is gone
    std::string path = dir.path() + "settings.plist";
    auto bytes = gv::FileUtils::readFile(path);
    ASSERT_TRUE(bytes);
    std::string text(bytes->begin(), bytes->end());
    // Cut just after the key: its value and every later key ("mTimepast") are lost.
    size_t cut = text.find("<key>mSavedGeneration</key>");
    ASSERT_NE(cut, std::string::npos);
    // Keeps the key and cuts off its value, so the file ends in the middle of an entry. The level
    // lies before the cut and survives; the time lies after it and reads as 0.
    cut += std::string("<key>mSavedGeneration</key>").size();
    {
        // The inner block closes the stream, so the shortened text is on disk before the restart
        // reads it.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text.substr(0, cut);
    }
    restart();
    auto back = SavedClassicGame::load(*profile);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->problem, "");
    EXPECT_EQ(back->level, 2);
    EXPECT_EQ(back->play, aGame().play);
    EXPECT_EQ(back->answer, aGame().answer);
    EXPECT_EQ(back->marks, marks);
    EXPECT_EQ(back->elapsed, 0) << "a lost time reads as none";
    EXPECT_TRUE(logs.contains("saved board: mSavedGeneration lost, set 2 found"));
    // Saved again, it goes on from there and keeps one set.
    back->save(*profile, marks);
    // Numbering continues from the set found on disk: 2 was recovered, so the new one is 3.
    EXPECT_EQ(gv::SettingsStore::shared().getIntegerForKey("mSavedGeneration"), 3);
    EXPECT_TRUE(SavedClassicGame::load(*profile));
}

// A saved game dropped for its board files keeps them aside, where the next save leaves them;
// one dropped for its keys or a full board leaves its files to be replaced.
TEST_F(SavedClassicGameTest, ADamagedBoardIsKeptAsideThroughTheNextSave) {
    struct Case {
        const char* damage;
        bool keptAside;
    };
    const Case cases[] = {
        {"answer not solved", true}, {"no board", true}, {"level lost", true}, {"hint count", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // The folder is emptied before the restart, so that the new profile reads no records or
        // set-aside files from the round before.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove_all(entry.path());
        restart();
        SavedClassicGame g = aGame();
        std::string damage = c.damage;
        if (damage == "answer not solved") std::swap(g.answer[0], g.answer[1]);
        g.save(*profile, BoardFiles::Marks{});
        // Taken now, while this set is current: after the next save the same call would name a
        // different file.
        std::string answer = SavedClassicGame::fileName(*profile, "OldGameAnswerKey");
        if (damage == "no board")
            std::remove(BoardFiles::pathFor(SavedClassicGame::fileName(*profile, "OldGameDataKey")).c_str());
        if (damage == "level lost") {
            gv::SettingsStore::shared().removeKey("mLevel");
            gv::SettingsStore::shared().flush();
        }
        if (damage == "hint count") {
            // Nine hints is above the limit of 3, but the board files themselves are intact, so
            // this is the case in which nothing is set aside.
            gv::SettingsStore::shared().setIntegerForKey("mLeftFindCount", 9);
            gv::SettingsStore::shared().flush();
        }
        auto dropped = SavedClassicGame::load(*profile);
        ASSERT_TRUE(dropped);
        EXPECT_NE(dropped->problem, "");
        aGame().save(*profile, BoardFiles::Marks{});
        EXPECT_EQ(gv::FileUtils::isFileExist(BoardFiles::pathFor(answer + ".corrupt-1")), c.keptAside);
        // The old name must be free in every case, whether the file was renamed or replaced, which
        // also shows that the new game uses a different name.
        EXPECT_FALSE(gv::FileUtils::isFileExist(BoardFiles::pathFor(answer)));
        auto next = SavedClassicGame::load(*profile);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->problem, "") << "the new game is read, not the one kept aside";
    }
}

// The clock stops at the longest time a saved game keeps, so a game played past a day is saved
// and resumed like any other.
TEST_F(SavedClassicGameTest, AGamePlayedPastADayIsStillResumed) {
    ClassicGame game;
    game.reset(1, 2);
    game.setBlankCount(40);
    // Thirty hours would be 108000 seconds; the clock stays at 86400 from the 24th hour on.
    // Without that stop the saved time would be out of range and load would drop the game.
    for (int hour = 0; hour < 30; ++hour) game.addTime(3600);
    game.takeHint();
    SavedClassicGame g = aGame();
    g.elapsed = game.elapsed();
    g.save(*profile, BoardFiles::Marks{});
    auto back = SavedClassicGame::load(*profile);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->problem, "");
    EXPECT_DOUBLE_EQ(back->elapsed, 86400);
}

}  // namespace
