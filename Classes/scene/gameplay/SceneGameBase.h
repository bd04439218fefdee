#pragma once

#include <string>

#include "rules/BoardFiles.h"
#include "rules/BoardSession.h"
#include "rules/Shield.h"
#include "rules/ToolLevels.h"
#include "scene/SceneAdSupport.h"
#include "scene/panels/IDigitalListener.h"
#include "scene/panels/IGridListener.h"

class DigitalsPanel;
class GridPanel;
class SimpleLayerCover;
class SmartDigital;
class Sudoku;
class SudokuData;
namespace gv {
class LabelTTF;
class Layer;
class MenuItem;
class Node;
class Object;
}  // namespace gv

// The base of every screen that shows a board: the board view and the digit picker, the board
// session (the one owner of the play board, the shown board and the rest of the game in
// progress; the screen keeps no copy of them), the rules that turn taps into digits and pencil
// marks, the flights of glyphs into their cells, completion effects, the three tools by level,
// the forced-answer search, the menu panels with the diamond display, and the board and
// pencil-mark files. Mode screens change behaviour only through the virtual operations.
class SceneGameBase : public SceneAdSupport, public IGridListener, public IDigitalListener {
  public:
    static constexpr int kBlackLayerDepth = -99;
    static constexpr uint8_t kBlackLayerAlpha = 65;
    static constexpr int kShieldFadeOutTag = 0x5d1e;

    ~SceneGameBase() override;

    bool init() override;
    // Builds the panels; board screens replace it and run it within their own.
    void buildUI() override;
    // The screen base's background plus a black layer of alpha 65 behind everything.
    void buildBackground() override;

    // --- tool levels ---
    virtual int getPencilLevel() const { return pencilLevel_; }
    virtual void setPencilLevel(int level) { pencilLevel_ = level; }
    virtual int getAutoFillLevel() const { return autoFillLevel_; }
    virtual void setAutoFillLevel(int level) { autoFillLevel_ = level; }
    virtual int getShieldLevel() const { return shieldLevel_; }
    virtual void setShieldLevel(int level) { shieldLevel_ = level; }

    // A tap on a cell of the board view.
    void onClick(int row, int column) override;
    // Builds and places both panels.
    virtual void loadPanels();
    // The picker's selection changed: highlight it on the board, then refresh the shield.
    void onDigitalChange(int digit) override;
    // The picker changed mode; nothing here.
    void onSwichBase(bool digitalMode) override;
    // The picker shows digitalMode now: the session's mode follows.
    void onModeShown(bool digitalMode) override;
    // Selects the digit in the picker, then as onDigitalChange.
    virtual void highlightDigital(int digit);
    // Completion effects after a digit landed in the cell.
    virtual void effectsDetect(int row, int column);
    // The board's digits are hidden (a menu covers the board): a landing digit is drawn hidden and
    // the shield stays down. Never here.
    virtual bool isBoardHidden() const { return false; }
    // A tap on a filled cell whose digit still has glyphs; nothing here.
    virtual void onSelectDigital(int row, int column, int digit);
    // Toggles the pencil mark.
    virtual void onFillAlternative(int digit, int row, int column);
    // A digit has landed; nothing here.
    virtual void onFinishMove(int digit, int row, int column);
    // The shown board is full; nothing here.
    virtual void onAllFilled();
    // 1.5 s after the board became full; nothing here.
    virtual void onAllFilledAnimationFinished();
    // "milestone.mp3", at most once per 0.1 s.
    virtual void onPlayMilestoneAudio();
    // Whether digit may go in the cell; always here.
    virtual bool canBeAdded(int digit, int row, int column);
    // A digit was refused; nothing here.
    virtual void onError(int digit, int row, int column);
    // The game in progress changed by a move (a digit committed, a mark set or taken away);
    // nothing here. Modes that keep their game save it.
    virtual void onBoardChanged() {}
    // Starts the flight of the play board's digit into the cell.
    virtual void addDigitalToFill(int row, int column);
    // Commits a digit to the play board and starts its flight; false when refused.
    virtual bool addDigital(int digit, int row, int column);
    // The same, with the flight starting after delay.
    virtual bool addDigitalWithDelay(float delay, int digit, int row, int column);
    virtual void onEmail(gv::Object* sender);
    // The text for sharing a result; none here (raises the assertion message).
    virtual std::string weiboText(int kind);
    virtual void buildTopMenusPanel(SimpleLayerCover* cover);
    // The diamond balance in node, with the hidden "Not Enough Diamond" label above it.
    virtual void buildDiamondInfo(gv::Node* node);
    virtual void buildBottomMenusPanel(SimpleLayerCover* cover);

    // --- boards ---
    // The play board from data; the shown board a copy; both panels show it.
    void setSudoku(SudokuData* data);
    // The play board from data; the shown board and both panels start empty.
    void setSudokuWithoutFill(SudokuData* data);
    // The selected digit's pencil marks are highlighted (pencil level 2 and up).
    bool alternativeHighlight() const { return ToolLevels::highlightsMarks(getPencilLevel()); }
    // A landing clears its digit's marks around it (pencil level 3 and up).
    bool alternativeAutoClear() const { return ToolLevels::clearsMarksOnLanding(getPencilLevel()); }

    // --- flights ---
    // The flight, then "fill_ok.mp3" at most once per 0.1 s.
    void addDigitalDirectly(int digit, int row, int column);
    // Takes a glyph of digit out of the picker and flies it into the cell.
    void addDigitalDirectlyWithoutSound(int digit, int row, int column);
    // Seconds a flight over distance lasts on a content layer of width.
    static float flightDuration(float distance, float width);
    // Where a cell's centre lies in the coordinates of node's parent.
    gv::Point cellTargetFor(gv::Node* node, int row, int column) const;

    // --- forced answers, autofill, fill help ---
    bool getUniqueAnswer(int* digit, int* row, int* column);
    bool getUniqueAnswerForGrid(int* digit, int* row, int* column);
    bool getUniqueAnswerForRow(int* digit, int* row, int* column);
    bool getUniqueAnswerForColumn(int* digit, int* row, int* column);
    bool getUniqueAnswerForLastDigital(int* digit, int* row, int* column);
    // autoFillAll unless an action runs on the board view itself.
    void autoFill();
    // Places every answer forced now; their flights start together 0.1 s later.
    void autoFillAll();
    // Blinks a box, row or column with a single blank cell; false when there is none.
    bool showFillHelp();
    void hideFillhelp();

    // --- shield ---
    // Shows the shield over the cells it covers for the selected digit; the rest fade out.
    void updateShield();
    // Covers the cell and shows (or brings back) its shield item.
    void showShield(int row, int column);
    // The session's shield covers the cell.
    bool shieldWorking(int row, int column) const;
    // Shows the shield on every covered cell.
    void showShields(const Shield::Cover& cover);
    // The shield on the blank cells of the box of (row, column) / of a row / of a column.
    void updateShieldForGrid(int** grid, int row, int column);
    void updateShieldForRow(int** grid, int row);
    void updateShieldForColumn(int** grid, int column);
    void clearAllShield();

    // --- menu panels ---
    void buildDefaultTopMenusPanel(SimpleLayerCover* cover);
    void showTopMenuPanel(float delay);
    void buildDefaultBottomMenusPanel(SimpleLayerCover* cover);
    // Adds a board's pause button to the content layer: its right edge on the board's, its top one
    // padding below the layer's top. Returns it.
    gv::MenuItem* addPauseButton(gv::MenuItem* pause);
    // Two buttons in the bottom panel's lower corners, one padding in, taking touches under cover.
    void addBottomCornerButtons(SimpleLayerCover* cover, gv::MenuItem* left, gv::MenuItem* right);
    // Slides the bottom panel in after delay; then asks the host for a full-screen advertisement.
    void showBottomMenusPanel(float delay);
    // A full-screen advertisement from the host, once enough has been played (canShowAd).
    static void askFullAd();
    // The shop once classic chapter 0 is completed; a tip before that.
    void onShop(gv::Object* item);
    // Shows the pulsing red label when the balance is below price, hides it otherwise.
    void updateNotEnoughDiamond(int price);

    // --- board files ---
    // The board file name, or nullptr when it is missing or unreadable.
    SudokuData* loadDataForKey(const char* name);
    void saveDataForKey(int** grid, const char* name);
    // Applies the pencil marks of the file to the board view.
    void loadAlterForKey(const char* name);
    // Shows the pencil marks that stand on blank cells of the play board.
    void showAlternatives(BoardFiles::Marks marks);
    void saveAlterForKey(const char* name);
    // The session's pencil marks as a table.
    BoardFiles::Marks currentAlternatives() const;

    // The game in progress.
    BoardSession& getSession() { return session_; }
    const BoardSession& getSession() const { return session_; }
    GridPanel* getGridPanel() const { return gridPanel_; }
    DigitalsPanel* getDigitalsPanel() const { return digitalsPanel_; }
    // The session's play and shown boards (nullptr before the first board).
    Sudoku* getPlaySudoku() const { return session_.playBoard(); }
    Sudoku* getShownSudoku() const { return session_.shownBoard(); }
    gv::Layer* getTopPanel() const { return topPanel_; }
    gv::Layer* getBottomPanel() const { return bottomPanel_; }
    gv::LabelTTF* getNotEnoughDiamondLabel() const { return notEnoughDiamond_; }
    gv::LabelTTF* getDiamondCountLabel() const { return diamondCount_; }
    gv::Node* getShopItem() const { return shopItem_; }
    float getTopPanelHeight() const { return topPanelHeight_; }

    // --- keys: one map for every board screen; each key goes the way the equivalent tap goes ---
    // Board keys while the board takes taps and no dialog is up: digits, 0, Backspace and Delete
    // act on the cursor's cell, the arrows and h j k l move the cursor (wrapping), Space or p flip
    // the picker's switch, f presses the find button; the rest as on every screen.
    void onKey(const gv::KeyPress& key) override;
    // Escape with no dialog up presses the pause button where there is one, else goes back.
    void onScreenBackKey() override;
    // Whether the board takes taps now (so its keys act).
    bool boardTakesKeys() const;
    // Moves the cursor by rows and columns (row 0 at the bottom), wrapping, and shows it.
    void moveCursor(int dRow, int dColumn);
    // A digit key: the digit is tapped in the picker, then the cursor's cell is tapped.
    virtual void onDigitKey(int digit);
    // 0, Backspace or Delete: what a tap on the cursor's cell does when it holds a digit; in pencil
    // mode on an empty cell, each of its marks is tapped away.
    virtual void onClearKey();
    // Ctrl+V and Ctrl+C; nothing here.
    virtual void onPasteKey() {}
    virtual void onCopyKey() {}
    // The buttons the pause and find keys press; none here.
    virtual gv::MenuItem* pauseButton() const { return nullptr; }
    virtual gv::MenuItem* findButton() const { return nullptr; }

    // Play board ahead of or equal to the shown board; panels the same width.
    bool validate() const;

  protected:
    // Called when a flight lands (action call-back).
    void onNodeFinishMove(gv::Node* glyph, int row, int column);
    // Called by a delayed flight's helper label.
    void onAddDigital(gv::Node* helper, int row, int column);
    // Runs fn after delay on an invisible helper label that then removes itself.
    void runAfter(float delay, std::function<void()> fn);
    // Shows the tip in the middle of the screen.
    void showCentreTip(const std::string& text, const gv::Color3B& colour, float seconds);
    // A new session on the data's grid; the panels show its shown board.
    void startSession(SudokuData* data, bool shownAtOnce);
    // The shield items follow the session's cover.
    void showShieldCover();
    // Shows (or brings back) the cell's shield item, as the picture of a covered cell.
    void showShieldItem(int row, int column);

    BoardSession session_;            // the game in progress
    GridPanel* gridPanel_ = nullptr;  // children of the content layer
    DigitalsPanel* digitalsPanel_ = nullptr;
    gv::LabelTTF* notEnoughDiamond_ = nullptr;
    gv::LabelTTF* diamondCount_ = nullptr;
    gv::Node* shopItem_ = nullptr;
    gv::Layer* topPanel_ = nullptr;
    gv::Layer* bottomPanel_ = nullptr;
    float topPanelHeight_ = 0;

  private:
    // Fades a shield item out from its opacity (0.3 s from full), then hides it.
    void fadeOutShield(gv::Sprite* item);
    void slidePanel(gv::Node* panel, float offset, float delay, std::function<void()> then = nullptr);

    int pencilLevel_ = 0;
    int autoFillLevel_ = 0;
    int shieldLevel_ = 0;
};
