#pragma once

#include <string>

#include "scene/gameplay/SceneGameBase.h"

class GridPanel;
class LabelShadow;
class SimpleLayerCover;
class Sudoku;
namespace gv {
class MenuItem;
class Sprite;
}  // namespace gv

// The puzzle solver: the player types any puzzle into the board (every digit may go anywhere),
// then solves it from the pause menu. The solve answers no solution, a valid puzzle (rated, its
// solution filled in), several solutions (two shown one above the other, differences marked),
// timeout or an unexpected result; below Solver level 2 a solve costs 5 diamonds. The typed
// puzzle is kept in "SupercomputeData" and can be played as a custom game. Puzzles also come in
// and go out as text: Ctrl+V pastes, Ctrl+C copies; on the board's shared key map a digit typed
// at the cursor replaces the cell's digit and moves the cursor on in reading order.
class SceneSupercomputer : public SceneGameBase {
  public:
    static constexpr int kCoverDepth = 1000;

    static SceneSupercomputer* create() { return gv::createObject<SceneSupercomputer>(); }
    ~SceneSupercomputer() override;
    // Whether the screen has ever been built ("SupercomputerEntered").
    static bool hasEntered();
    // Marks the screen as seen.
    static void confirmEntered();

    // --- replaced operations ---
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    bool init() override;
    void buildUI() override;
    void onSaveBeforeSleep() override { saveData(); }
    void onClick(int row, int col) override;
    void effectsDetect(int row, int col) override;
    void onSelectDigital(int row, int col, int digit) override;
    void onEmail(gv::Object*) override {}
    std::string weiboText(int kind) override;
    void buildBottomMenusPanel(SimpleLayerCover* cover) override;
    // The board's keys, and typing as a puzzle line reads: '.', '0' and Space leave the cursor's
    // cell blank (taking back a digit there) and move on in reading order; the right arrow at a
    // row's end goes on to the start of the next row.
    void onKey(const gv::KeyPress& key) override;
    // A digit typed at the cursor: the cell's old digit is taken back (a tap on it), the new one
    // goes in as a tap would, and the cursor moves on in reading order.
    void onDigitKey(int digit) override;
    // A blank typed at the cursor: a digit there is taken back, and the cursor moves on.
    void onBlankKey();
    void onPasteKey() override { pasteFromClipboard(); }
    void onCopyKey() override { copyToClipboard(); }
    gv::MenuItem* pauseButton() const override { return pauseItem_; }

    // --- added operations ---
    // Custom play of the board; a board repeating a digit in a row, column or box says so and
    // stays.
    virtual void onPlay(gv::Object* item);
    virtual void onMenu(gv::Object* item);

    // --- menu handlers and scheduled steps ---
    void onSolver(gv::Object* item);
    void onRestart(gv::Object* item);
    void onClear(gv::Object* item);
    void onCancel(gv::Object* item);
    void onFillAll();
    void onRating();

    // --- helpers ---
    void loadData();
    void saveData();
    void setMsg(const std::string& key);
    void showErrorMsg(const std::string& key);
    void showSuccessMsg(const std::string& key);
    const char* resultString() const;
    // Places grid's digit in every cell blank in the solver board's puzzle, as if typed.
    void showResultForData(int** grid);
    void showResultSingle();
    void showResultMulti();
    // Givens grey; any other digit normal, marked where a and b differ.
    void changeDigitalsColorForDiff(GridPanel* view, int** a, int** b);
    // A new solver screen (it loads the saved puzzle).
    void refreshScene();
    void reportSudokuData(const std::string&) {}

    // --- text in and out ---
    // Fills the board from the clipboard's text; a text that is not a puzzle is refused with a
    // notice and leaves the board as it was. After a solve the pasted puzzle replaces the solved
    // board on a fresh screen, as Replay does (a notice asks to wait while the solution is still
    // landing). False when refused or not possible now.
    bool pasteFromClipboard();
    // Puts the board on the clipboard as 81 characters ('.' for a blank).
    void copyToClipboard();
    // The board as text in reading order (the top row of the view first).
    std::string boardText() const;
    // The keyboard cursor (row and column of the board, row 0 at the bottom).
    int cursorRow() const;
    int cursorColumn() const;

    // --- state ---
    bool isSolved() const { return solved_; }
    // Digits taken back whose glyph is still on its way to the picker.
    int getPendingMoves() const;
    Sudoku* getSolverSudoku() const { return solver_; }
    int getOutcome() const { return outcome_; }
    float getRating() const { return rating_; }
    GridPanel* getSecondGridPanel() const { return secondView_; }
    SimpleLayerCover* getMenuCover() const { return menuCover_; }
    LabelShadow* getMessageLabel() const { return message_; }
    gv::MenuItem* getPauseItem() const { return pauseItem_; }
    gv::MenuItem* getSolveItem() const { return solveItem_; }

  private:
    void removeMenuCover();
    // The cursor one cell on in reading order (right, then the start of the row below).
    void cursorToNextCell();
    void arrangeTwoSolutions();
    // Whether the boards are still (no digit on its way in or back) so the board may be replaced.
    bool boardsAtRest() const;

    bool solved_ = false;
    LabelShadow* message_ = nullptr;  // child of the content layer
    Sudoku* solver_ = nullptr;        // retained
    int outcome_ = -1;
    float rating_ = 0;
    bool twoSolutionsArranged_ = false;
    GridPanel* secondView_ = nullptr;        // child of the content layer
    SimpleLayerCover* menuCover_ = nullptr;  // child of the screen while shown
    gv::MenuItem* pauseItem_ = nullptr;
    gv::MenuItem* solveItem_ = nullptr;
};
