/*
 * Drives sudoku boards, menus and dialogs through a test harness and checks that keys do what the
 * matching taps do. Board tests call startPlaying, which builds a new harness and runs a fixed
 * puzzle, then send keys or taps and read the outcome with effectsOf. Menu tests start a shell of
 * a given size, run a screen and follow its key focus. The helpers share one harness, so scene
 * pointers must not be used after startPlaying or a reset has replaced it. Tests advance the
 * harness between input and check so that transitions can finish.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "BoardTaps.h"
#include "ShellFixture.h"
#include "TestSupport.h"
#include "base/controls/DlgKeyHelp.h"
#include "base/controls/DlgModal.h"
#include "base/controls/KeyFocus.h"
#include "base/controls/PagesControl.h"
#include "base/controls/PellinSwitch.h"
#include "base/controls/SimpleLayerCover.h"
#include "core/Director.h"
#include "core/KeyPress.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "records/PuzzlesData.h"
#include "scene/ScreenRouter.h"
#include "scene/bonus/SceneGameplayBonus.h"
#include "scene/bonus/SceneLevelsBonus.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/gameplay/SceneGameBase.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/shop/SceneShop.h"
#include "text/LocalizedString.h"

namespace {

// Position i in this string holds the digit of cell i. Throughout the tests cell i means row i / 9
// and column i % 9, so cell 10 is row 1, column 1 and cell 40 is the middle.
const char* const kSolved = gvtest::kSolvedGrid;

// Row 0 (the bottom row) has three blanks, row 1 one (cell 10), the middle one (cell 40).
const std::vector<int> kBlanks = {0, 1, 2, 10, 40, 80};

int answerAt(int index) {
    return kSolved[index] - '0';
}

// The classic screen on the fixed puzzle.
class FixedBoard : public GameplayScene {
  public:
    // Ignores both int arguments, so each call gives the same puzzle. The return value is the
    // board with its blanks and answer receives the full solution.
    SudokuData* takePuzzle(int, int, SudokuData** answer) override {
        int flat[81], solved[81];
        for (int i = 0; i < 81; ++i) flat[i] = solved[i] = answerAt(i);
        // A 0 marks an empty cell. This has to follow the copy loop, which writes a digit into
        // each of the 81 cells; solved keeps them all.
        for (int i : kBlanks) flat[i] = 0;
        *answer = DataUtils::convertData(solved);
        return DataUtils::convertData(flat);
    }
};

// What a player can see of a board after some input.
struct Effects {
    // Boards are flattened to 81 entries in cell order. A pencil mark is stored as cell * 10 +
    // digit, so a 7 in cell 10 is 107.
    std::vector<int> play, shown, marks;
    int errors = 0, finds = 0, selected = 0;
    bool menuOpen = false, digitMode = true;
    // A field added to Effects must be compared here too, or a key and its tap could differ in it
    // and the tests would still pass.
    bool operator==(const Effects& o) const {
        return play == o.play && shown == o.shown && marks == o.marks && errors == o.errors &&
               finds == o.finds && selected == o.selected && menuOpen == o.menuOpen &&
               digitMode == o.digitMode;
    }
};

// Lets gtest print both sides of a failed comparison. The two boards come out as 81 digits each,
// the marks only as a count.
std::ostream& operator<<(std::ostream& out, const Effects& e) {
    auto cells = [&out](const std::vector<int>& v) {
        for (int x : v) out << x;
        out << ' ';
    };
    cells(e.play);
    cells(e.shown);
    out << "marks " << e.marks.size() << " errors " << e.errors << " finds " << e.finds << " selected "
        << e.selected << " menu " << e.menuOpen << " digit mode " << e.digitMode;
    return out;
}

// Fixture for the board and menu tests. The tap helpers aim at the picker, the grid or a button
// and keys sends named keys, so one action can be played both ways and compared.
class KeyboardTest : public gvtest::ShellTest {
  public:
    // A chapter 0 game of the fixed board with pencil marks bought, running and playing.
    GameplayScene* startPlaying() {
        // The shop is cleared before the purchase so that upgrades from an earlier test don't
        // carry over into this game.
        SceneShop::resetAllData();
        SceneShop::upgradeItem(1);
        // Seeded anew for each game: the tap run and the key run must begin with the same digit
        // picked, or their Effects would differ for no reason of the input.
        srand48(19);  // the digit picked when play begins
        harness.reset();
        start(gv::Size(360, 640));
        auto* scene = gv::createObject<FixedBoard>();
        scene->reset(0, 0);
        harness->run(scene);
        // Waits for play to begin, but gives up after 600 steps so that a board stuck in pause
        // fails the check below instead of hanging. That check is an EXPECT because a gtest ASSERT
        // can't be used in a function that returns a value.
        for (int i = 0; i < 600 && scene->isPaused(); ++i) harness->step();
        EXPECT_FALSE(scene->isPaused());
        harness->advance(0.2);
        return scene;
    }
    void tapDigit(GameplayScene* s, int digit) {
        harness->tap(gvtest::pickerPoint(s->getDigitalsPanel(), digit));
    }
    void tapCell(GameplayScene* s, int index) {
        harness->tap(gvtest::cellPoint(s->getGridPanel(), index / 9, index % 9));
    }
    void tapThumb(GameplayScene* s) { harness->tapNode(s->getDigitalsPanel()->thumbSwitch()); }
    void tapButton(const gv::Node* button) { harness->tapNode(button); }
    void keys(const std::vector<std::string>& names) {
        // ASSERT leaves only this helper when a key is refused: the remaining keys are not sent,
        // but the calling test goes on.
        for (const std::string& k : names) ASSERT_TRUE(harness->pressKey(k.c_str())) << k;
    }
    Effects effectsOf(GameplayScene* s) {
        // Reading the board also moves its time on by 1.5, so that the results of the last input
        // have settled. Compare two boards only when both were read through this method.
        harness->advance(1.5);
        Effects e;
        int** play = s->getPlaySudoku()->getData();
        int** shown = s->getShownSudoku()->getData();
        for (int i = 0; i < 81; ++i) {
            e.play.push_back(play[i / 9][i % 9]);
            e.shown.push_back(shown[i / 9][i % 9]);
            // Cells and digits are visited in ascending order, so the list is sorted and the order
            // in which the marks were made can't affect a comparison.
            for (int d = 1; d <= 9; ++d)
                if (s->getGridPanel()->hasAlternative(d, i / 9, i % 9)) e.marks.push_back(i * 10 + d);
        }
        e.errors = s->getErrorCount();
        e.finds = s->getFindCount();
        e.selected = s->getDigitalsPanel()->digital();
        e.menuOpen = s->getGame().isMenuOpen();
        e.digitMode = s->getDigitalsPanel()->getDigitalMode();
        return e;
    }
};

// A wrong digit for a cell that still has glyphs in the picker.
int wrongFor(int index) {
    // Stays within 1 to 9 and never equals the answer: 4 gives 5, while 9 gives 8 because 10 is no
    // digit.
    return answerAt(index) == 9 ? 8 : answerAt(index) + 1;
}

TEST_F(KeyboardTest, EveryKeyHasTheEffectOfItsTaps) {
    // The cursor starts on the top-left cell (row 8); the first key shows it without moving it.
    // "up" from the top row wraps to row 0.
    struct Case {
        const char* what;
        std::function<void(KeyboardTest&, GameplayScene*)> taps;
        std::vector<std::string> keys;
        // Whether the input should leave the board different from its start. It stops a case from
        // passing merely because neither the taps nor the keys did anything.
        bool changes = true;
    };
    const Case cases[] = {
        {"placement",
         [](KeyboardTest& t, GameplayScene* s) { t.tapDigit(s, answerAt(0)), t.tapCell(s, 0); },
         {"up", "up", std::to_string(answerAt(0))}},
        {"miss",
         [](KeyboardTest& t, GameplayScene* s) { t.tapDigit(s, wrongFor(1)), t.tapCell(s, 1); },
         {"k", "k", "l", std::to_string(wrongFor(1))}},
        {"pencil toggle",
         [](KeyboardTest& t, GameplayScene* s) {
             // The second tap with 4 takes that mark off again, so cell 10 goes from {4} to {4, 7}
             // to {7}, and marks ends as 107 alone. In the keys, the first "up" only shows the
             // cursor, the next two lead to rows 0 and 1, and "right" reaches cell 10.
             t.tapThumb(s), t.tapDigit(s, 4), t.tapCell(s, 10), t.tapDigit(s, 7), t.tapCell(s, 10);
             t.tapDigit(s, 4), t.tapCell(s, 10);
         },
         {"space", "up", "up", "up", "right", "4", "7", "4"}},
        {"pencil marks cleared",
         [](KeyboardTest& t, GameplayScene* s) {
             // Taps need one toggle per mark to empty the cell, where a single backspace does it
             // for the keys. The marks end empty as at the start, but the switch to pencil mode
             // still counts as a change.
             t.tapThumb(s), t.tapDigit(s, 4), t.tapCell(s, 10), t.tapDigit(s, 7), t.tapCell(s, 10);
             t.tapDigit(s, 4), t.tapCell(s, 10), t.tapDigit(s, 7), t.tapCell(s, 10);
         },
         {"p", "up", "up", "up", "right", "4", "7", "backspace"}},
        {"a filled cell cleared does what its tap does",
         [](KeyboardTest& t, GameplayScene* s) { t.tapCell(s, 3); },
         {"up", "up", "right", "right", "right", "delete", "0"},
         false},
        {"hint", [](KeyboardTest& t, GameplayScene* s) { t.tapButton(s->getFindItem()); }, {"f"}},
        {"pause", [](KeyboardTest& t, GameplayScene* s) { t.tapButton(s->getPauseItem()); }, {"escape"}},
    };
    // Each case plays two separate games, one by taps and one by keys, and compares their end
    // states.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameplayScene* byTaps = startPlaying();
        Effects start = effectsOf(byTaps);
        c.taps(*this, byTaps);
        Effects tapped = effectsOf(byTaps);
        EXPECT_EQ(!(tapped == start), c.changes);
        // Taken now, along with the tapped snapshot, because the next startPlaying replaces the
        // harness and byTaps must not be touched after that.
        int tapSounds = effectCount("fill_error.mp3") + effectCount("alternative.mp3");

        GameplayScene* byKeys = startPlaying();
        keys(c.keys);
        EXPECT_EQ(effectsOf(byKeys), tapped);
        EXPECT_EQ(effectCount("fill_error.mp3") + effectCount("alternative.mp3"), tapSounds);
        EXPECT_TRUE(byKeys->validate());
    }
}

TEST_F(KeyboardTest, TheCursorWrapsAtEveryEdgeAndFollowsATap) {
    GameplayScene* s = startPlaying();
    GridPanel* g = s->getGridPanel();
    EXPECT_FALSE(g->isCursorShown());
    EXPECT_EQ(g->getHighlightCover(), nullptr) << "no cursor is drawn before a key";
    struct Step {
        const char* key;
        int row, column;
    };
    // The first "left" only shows the cursor at (8, 0); the second wraps column 0 to 8. "up" adds
    // to the row, so 8 wraps to 0, and "j" from row 0 wraps back to 8. The letters h, j, k and l
    // act as left, down, up and right.
    const Step steps[] = {{"left", 8, 0}, {"left", 8, 8}, {"up", 0, 8}, {"l", 0, 0},
                          {"j", 8, 0},    {"k", 0, 0},    {"h", 0, 8},  {"down", 8, 8}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        ASSERT_TRUE(harness->pressKey(step.key));
        EXPECT_EQ(g->cursorRow(), step.row);
        EXPECT_EQ(g->cursorColumn(), step.column);
        ASSERT_NE(g->getHighlightCover(), nullptr);
        EXPECT_EQ(g->getHighlightCover()->getPosition(), g->cellCenter(step.row, step.column));
    }
    // Enter on the board presses nothing: no button holds a focus there.
    harness->pressKey("enter");
    EXPECT_EQ(s->keyFocus().focused(), nullptr);
    EXPECT_FALSE(s->getGame().isMenuOpen());
    // A tap moves it; the next key goes on from there.
    tapCell(s, 40);
    EXPECT_EQ(g->cursorRow(), 4);
    EXPECT_EQ(g->cursorColumn(), 4);
    ASSERT_NE(g->getHighlightCover(), nullptr) << "the cursor stays drawn after the tap";
    harness->pressKey("right");
    EXPECT_EQ(g->getHighlightCover()->getPosition(), g->cellCenter(4, 5));
    EXPECT_TRUE(g->validate());
}

TEST_F(KeyboardTest, WhileADialogIsUpOnlyItsOwnKeysAct) {
    GameplayScene* s = startPlaying();
    harness->pressKey("up");  // the cursor shown on the top-left cell
    ASSERT_TRUE(harness->pressKey("escape"));
    ASSERT_TRUE(s->getGame().isMenuOpen());
    // Taken with the menu already open, so the comparison below tests the board keys alone and not
    // the pause itself.
    Effects paused = effectsOf(s);
    GridPanel* g = s->getGridPanel();
    EXPECT_EQ(g->getHighlightCover(), nullptr) << "the cursor goes with the digits under the menu";
    // Board keys do nothing under the pause menu.
    keys({"up", std::to_string(answerAt(0)), "f", "space", "p", "backspace", "h"});
    EXPECT_EQ(effectsOf(s), paused);
    EXPECT_EQ(g->cursorRow(), 8);
    EXPECT_EQ(g->cursorColumn(), 0);
    // The arrows move a focus among the menu's own buttons only, drawn with the pressed tint.
    KeyFocus& focus = s->keyFocus();
    // Keeps the focused button after each key, so that the first two can be compared once the walk
    // is over.
    std::vector<gv::MenuItem*> seen;
    for (const char* k : {"up", "down", "down", "left", "right", "up"}) {
        harness->pressKey(k);
        ASSERT_NE(focus.focused(), nullptr) << k;
        EXPECT_TRUE(focus.focused()->isSelected());
        EXPECT_TRUE(KeyFocus::isTappable(focus.focused(), s->getCover())) << "under the menu's cover";
        seen.push_back(focus.focused());
    }
    EXPECT_NE(seen.front(), seen[1]) << "the focus moves";
    // Escape closes the menu as its play button does, and the board takes keys again.
    harness->pressKey("escape");
    EXPECT_FALSE(s->getGame().isMenuOpen());
    EXPECT_EQ(s->getCover(), nullptr);
    EXPECT_FALSE(s->isPaused());
    ASSERT_NE(g->getHighlightCover(), nullptr) << "the cursor is back where it was";
    EXPECT_EQ(g->getHighlightCover()->getPosition(), g->cellCenter(8, 0));
    harness->pressKey("up");
    EXPECT_EQ(g->cursorRow(), 0);
}

TEST_F(KeyboardTest, TheCursorStaysHiddenUnderTheResultAndTheGameOver) {
    // Both endings put a cover over the board, and each needs a game of its own.
    for (bool solve : {true, false}) {
        SCOPED_TRACE(solve ? "result" : "game over");
        GameplayScene* s = startPlaying();
        GridPanel* g = s->getGridPanel();
        harness->pressKey("up");  // the cursor shown
        ASSERT_NE(g->getHighlightCover(), nullptr);
        for (int index : kBlanks) {
            // Right digits fill all the blanks and finish the puzzle. Wrong ones go to a different
            // blank each time, for up to six misses, until the game ends.
            tapDigit(s, solve ? answerAt(index) : wrongFor(index));
            tapCell(s, index);  // the cursor follows the tap
            harness->advance(1);
            // Once a cover is up the game has ended, and further taps would land on the cover
            // instead of the board.
            if (s->getCover()) break;
        }
        harness->advance(4);
        ASSERT_NE(s->getCover(), nullptr);
        ASSERT_EQ(s->isGameOver(), !solve);
        EXPECT_EQ(g->getHighlightCover(), nullptr) << "no cursor through the cover";
        harness.reset();
    }
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonOfTheDialog) {
    GameplayScene* s = startPlaying();
    harness->pressKey("escape");
    ASSERT_NE(s->getCover(), nullptr);
    harness->advance(1);  // the buttons have come in
    // Walk the focus to the play button (the menu's upper button) and press it.
    std::vector<gv::MenuItem*> buttons = KeyFocus::buttons(s->getCover());
    ASSERT_GE(buttons.size(), 2u);
    gv::MenuItem* play = s->getCover()->getBackItem();
    // The focus is checked before each key, so the walk stops as soon as it reaches the play
    // button. Four tries up are followed by four down, in case the first direction doesn't reach
    // it.
    for (int i = 0; i < 8 && s->keyFocus().focused() != play; ++i) harness->pressKey(i < 4 ? "up" : "down");
    ASSERT_EQ(s->keyFocus().focused(), play);
    harness->pressKey("enter");
    EXPECT_FALSE(s->getGame().isMenuOpen());
    EXPECT_EQ(effectCount("button.mp3") > 0, true);
}

class RecordingCallback : public ModalCallback {
  public:
    // Keeps the answers in order, so a test can tell one answer from none or from a repeated one.
    // The dialog is given a pointer to this object, which therefore has to outlive the dialog's
    // answer.
    void onModalButton(int button, int) override { buttons.push_back(button); }
    std::vector<int> buttons;
};

TEST_F(KeyboardTest, MenusMoveAFocusBetweenButtonsAndAConfirmationAnswersEscape) {
    start(gv::Size(720, 1280));
    harness->run(ScreenRouter::mainMenu());
    gv::Scene* menu = gv::Director::sharedDirector()->getRunningScene();
    // The key focus is reached through SceneAdSupport, so the running scene has to be cast before
    // its focus can be read.
    auto* base = dynamic_cast<SceneAdSupport*>(menu);
    ASSERT_NE(base, nullptr);
    std::vector<gv::MenuItem*> all = KeyFocus::buttons(menu);
    ASSERT_GE(all.size(), 3u);
    harness->pressKey("down");
    gv::MenuItem* first = base->keyFocus().focused();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isSelected()) << "drawn with the pressed tint";
    harness->pressKey("down");
    harness->pressKey("right");
    EXPECT_NE(base->keyFocus().focused(), first);
    EXPECT_FALSE(first->isSelected()) << "the old button is drawn as before";

    // A confirmation dialog takes the keys: Escape is its Cancel, and the screen stays.
    RecordingCallback answer;
    DlgModal* dlg = DlgModal::showModal(menu, "?", &answer, 3);
    harness->advance(0.6);
    harness->pressKey("right");
    ASSERT_NE(base->keyFocus().focused(), nullptr);
    EXPECT_TRUE(KeyFocus::isTappable(base->keyFocus().focused(), dlg)) << "only the dialog's buttons";
    harness->pressKey("escape");
    EXPECT_EQ(answer.buttons, std::vector<int>{DlgModal::kButtonCancel});
    harness->advance(1);
    // An Escape that also reached the screen below could leave the menu, so the same scene must
    // still be running.
    EXPECT_EQ(gv::Director::sharedDirector()->getRunningScene(), menu);

    // The key help comes and goes with F1 and Escape.
    harness->pressKey("f1");
    ASSERT_NE(DlgKeyHelp::shownOn(menu), nullptr);
    EXPECT_TRUE(harness->findLabel(localizedString("Key Help Title")));
    harness->pressKey("escape");
    EXPECT_EQ(DlgKeyHelp::shownOn(menu), nullptr);
    EXPECT_EQ(gv::Director::sharedDirector()->getRunningScene(), menu);
    harness->pressKey("?");
    ASSERT_NE(DlgKeyHelp::shownOn(menu), nullptr);
    harness->pressKey("f1");
    EXPECT_EQ(DlgKeyHelp::shownOn(menu), nullptr);
}

// Every key the game acts on has its row in the key list, and the back key (Escape) too.
TEST(KeyListTest, TellsOfEveryKeyTheGameTakes) {
    // A set, because several key names may stand for the same code: an arrow and its letter, for
    // instance, need only one entry.
    std::set<gv::KeyCode> listed;
    bool back = false;
    for (const DlgKeyHelp::Row& row : DlgKeyHelp::rows())
        for (const char* name : row.keyNames) {
            gv::KeyPress press;
            // Escape is noted by name and skipped before the lookup, since it is checked as the
            // back key and not as a KeyCode.
            if (std::string(name) == "escape") {
                back = true;
                continue;
            }
            ASSERT_TRUE(gv::keyPressNamed(name, press)) << row.keys << ": " << name;
            listed.insert(press.code);
        }
    // Walks the enum by number, which relies on its values running from 0 without gaps and on
    // WheelDown being the last. A code added after WheelDown would not be checked until this bound
    // is moved.
    for (int code = 0; code <= static_cast<int>(gv::KeyCode::WheelDown); ++code)
        EXPECT_EQ(listed.count(static_cast<gv::KeyCode>(code)), 1u)
            << "key code " << code << " is not listed";
    EXPECT_TRUE(back);
}

TEST_F(KeyboardTest, EnterOnAMenuButtonLeadsWhereItsTapLeads) {
    start(gv::Size(720, 1280));
    harness->run(ScreenRouter::mainMenu());
    gv::Scene* menu = gv::Director::sharedDirector()->getRunningScene();
    harness->pressKey("down");
    auto* base = dynamic_cast<SceneAdSupport*>(menu);
    std::vector<gv::MenuItem*> all = KeyFocus::buttons(menu);
    // The button is remembered by its position, as the pointer means nothing on the second menu.
    // If no button has the focus, index ends at all.size() and the assertion below stops the test.
    size_t index = 0;
    while (index < all.size() && all[index] != base->keyFocus().focused()) ++index;
    ASSERT_LT(index, all.size());
    harness->pressKey("enter");
    harness->advance(1.5);
    gv::Scene* byKey = gv::Director::sharedDirector()->getRunningScene();
    ASSERT_NE(byKey, menu);
    // Keeping a reference is fine although the scene is replaced next: type_info objects last
    // until the program ends.
    const std::type_info& keyed = typeid(*byKey);

    harness->run(ScreenRouter::mainMenu());
    gv::Scene* again = gv::Director::sharedDirector()->getRunningScene();
    std::vector<gv::MenuItem*> same = KeyFocus::buttons(again);
    // An equal count is needed before same[index] can stand for the button that Enter pressed.
    ASSERT_EQ(same.size(), all.size());
    harness->tapNode(same[index]);
    harness->advance(1.5);
    gv::Scene* byTap = gv::Director::sharedDirector()->getRunningScene();
    EXPECT_EQ(typeid(*byTap), keyed);
}

// The picture a button shows.
std::string imageOf(const gv::Node* node) {
    // A toggle is followed to its selected item and a sprite item to its normal image, each by
    // calling this function again, until a sprite gives its name. Other nodes, and null, give an
    // empty string.
    if (auto* toggle = dynamic_cast<const gv::MenuItemToggle*>(node)) return imageOf(toggle->selectedItem());
    if (auto* item = dynamic_cast<const gv::MenuItemSprite*>(node)) return imageOf(item->getNormalImage());
    if (auto* sprite = dynamic_cast<const gv::Sprite*>(node)) return sprite->getImageName();
    return std::string();
}

TEST_F(KeyboardTest, FromTheMainMenuToABoardByKeysAlone) {
    start(gv::Size(720, 1280));
    harness->run(ScreenRouter::mainMenu());
    auto running = [] {
        return dynamic_cast<SceneAdSupport*>(gv::Director::sharedDirector()->getRunningScene());
    };
    // Walks the focus over the screen's buttons until one shows a picture named like part.
    auto focusOn = [&](const std::string& part) {
        // Buttons already tried, so that the walk can tell new ground from going round in a
        // circle.
        std::vector<gv::MenuItem*> visited;
        for (int i = 0; i < 60; ++i) {
            gv::MenuItem* at = running()->keyFocus().focused();
            if (at && imageOf(at).find(part) != std::string::npos) return true;
            if (at) visited.push_back(at);
            bool moved = false;
            // A key that lands on a visited button is not undone; the next direction is tried from
            // there. The search gives up when all four in a row reach nothing new, or after 60
            // rounds.
            for (const char* k : {"down", "right", "up", "left"}) {
                harness->pressKey(k);
                gv::MenuItem* now = running()->keyFocus().focused();
                if (std::find(visited.begin(), visited.end(), now) == visited.end()) {
                    moved = true;
                    break;
                }
            }
            if (!moved) return false;
        }
        return false;
    };
    ASSERT_TRUE(focusOn("classic"));
    harness->pressKey("enter");
    harness->advance(1.5);
    // Compares the classes of the two scenes, not the objects: chapters() is called here only to
    // learn which class to expect.
    ASSERT_EQ(typeid(*running()), typeid(*ScreenRouter::chapters())) << "the chapters";
    // The chapter pages turn with the arrows and Enter opens the page shown.
    auto* pages = dynamic_cast<PagesControl*>(
        harness->findIf([](gv::Node* n) { return dynamic_cast<PagesControl*>(n) != nullptr; }));
    ASSERT_NE(pages, nullptr);
    harness->pressKey("right");
    harness->advance(1.5);
    EXPECT_EQ(pages->getCurrentPage(), 1);
    // Turns back to page 0 so that Enter opens the first chapter, which is what levels(0) is
    // compared with below.
    harness->pressKey("left");
    harness->advance(1.5);
    EXPECT_EQ(pages->getCurrentPage(), 0);
    harness->pressKey("enter");
    harness->advance(1.5);
    ASSERT_EQ(typeid(*running()), typeid(*ScreenRouter::levels(0))) << "the levels of chapter 1";
    ASSERT_TRUE(focusOn("level"));
    harness->pressKey("enter");
    harness->advance(1.5);
    EXPECT_NE(dynamic_cast<SceneGameBase*>(running()), nullptr) << "a board";
}

TEST_F(KeyboardTest, ABonusLevelIsChosenByKeysAsByATap) {
    start(gv::Size(360, 640));
    harness->run(SceneLevelsBonus::create(0));
    auto* screen = dynamic_cast<SceneLevelsBonus*>(gv::Director::sharedDirector()->getRunningScene());
    ASSERT_NE(screen, nullptr);
    // The first arrow focuses level 1; then right, down, left lead to level 5 (row 2, column 1).
    keys({"down", "right", "down", "left"});
    // Slots count from 0, so level 5 is slot 4. The path is 0, then 1, then 5 one row down, then
    // 4, with four levels to a row.
    EXPECT_EQ(screen->keySlot(), 4);
    // The pressed tint lowers the red part of the color; an untouched panel keeps the full 255.
    EXPECT_NE(screen->levelPanel(4)->getColor().r, 255) << "drawn with the pressed tint";
    EXPECT_EQ(screen->levelPanel(1)->getColor().r, 255) << "the levels passed over are as before";
    harness->pressKey("enter");
    harness->advance(1.5);
    // Exactly one sound: the four arrows before it make none, and Enter presses the level once.
    EXPECT_EQ(effectCount("button.mp3"), 1);
    auto* bonus = dynamic_cast<SceneGameplayBonus*>(gv::Director::sharedDirector()->getRunningScene());
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->getLevel(), 4);
}

}  // namespace
