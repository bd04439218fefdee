#pragma once

#include <string>

#include "base/controls/DlgModal.h"
#include "scene/gameplay/GameplayScene.h"

class Sudoku;

// A puzzle typed into the solver, played like a classic game: the clock runs and the tools work
// at the levels owned, but any digit may be placed and the full grid is judged by validity alone
// ("Custom Success", or "Custom Failed" and play goes on). No result screen, prize, record or
// saved game; restart goes back to the givens, back to the solver screen.
class ScenePlayCustom : public GameplayScene, public ModalCallback {
  public:
    static constexpr float kNoticeSeconds = 2.5f;

    static ScenePlayCustom* create() { return gv::createObject<ScenePlayCustom>(); }
    bool init() override;
    ~ScenePlayCustom() override;
    // The puzzle to play (a Grid); call before the screen is shown.
    void resetData(int** puzzle);

    // --- replaced operations ---
    void onEnterTransitionDidFinish() override;
    // Back to the solver; with digits placed (and the puzzle not solved) a dialog asks first.
    void onBack() override;
    // OK in that dialog goes back.
    void onModalButton(int button, int value) override;
    void buildUI() override;
    void onClick(int row, int col) override;
    void onSelectDigital(int row, int col, int digit) override;
    void onAllFilled() override;
    void onAllFilledAnimationFinished() override;
    bool canBeAdded(int, int, int) override { return true; }
    void onEmail(gv::Object*) override {}
    std::string weiboText(int kind) override;
    void buildTopMenusPanel(SimpleLayerCover* cover) override;
    void buildBottomMenusPanel(SimpleLayerCover* cover) override;
    void loadBanner() override;
    bool loadGame() override;
    // Without a saved game, the typed puzzle is the game.
    void resetGame(int level) override;
    void saveGame() override {}
    void recordGameOverOnLeaving() override {}
    void recordSolve() override {}  // nothing is recorded; the full grid is judged on resuming
    void onMenu(gv::Object* item) override;

    // --- handlers ---
    void onHome(gv::Object* item);
    void onRestart(gv::Object* item);
    void onCancel(gv::Object* item);

    // The puzzle is solved (the session's phase).
    bool isCompleted() const { return session_.isCompleted(); }
    Sudoku* getPuzzleSudoku() const { return puzzle_; }
    // A full board that is no solution: its rows, columns and boxes that repeat a digit are lit
    // until a digit is taken back.
    bool showsBrokenUnits() const { return brokenShown_; }

  private:
    void showBrokenUnits();
    void clearBrokenUnits();

    // The boards and views from the puzzle, the pencil level, the givens marked.
    void setUpPuzzle();

    Sudoku* puzzle_ = nullptr;  // retained
    bool puzzleSetUp_ = false;
    bool brokenShown_ = false;
};
