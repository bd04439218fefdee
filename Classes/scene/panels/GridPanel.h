#pragma once

#include <vector>

#include "base/Color.h"
#include "base/controls/SpriteTouched.h"

class IGridListener;
class LabelShadow;
class SmartDigital;
namespace gv {
class Texture2D;
}

// The 9 x 9 board: the empty board image with, as children, one item per cell (a digit glyph or
// a magnet), up to nine pencil marks per cell, shield items, the highlight cover under the
// finger, twinkling covers and hints. It turns touches into cell taps for its listener and keeps
// no rules of its own. Row 0 is the lowest row, column 0 the leftmost.
class GridPanel : public SpriteTouched {
  public:
    // Tags of the children by kind (a digit glyph's tag is its digit).
    static constexpr int kTagAlternative = -1;
    static constexpr int kTagCover = -2;  // shield items, twinkling and highlight covers
    static constexpr int kTagHint = -3;   // row, column and box hints
    static constexpr int kTagCellHint = -4;
    static constexpr int kTagMagnet = -5;
    // Depths of the children by kind.
    static constexpr int kZShield = 1;
    static constexpr int kZItem = 2;  // digits, magnets
    static constexpr int kZTwinkle = 3;
    static constexpr int kZHighlight = 4;
    static constexpr int kZHint = 5;
    static constexpr int kZMark = 6;  // pencil marks, over the cursor's and the hints' covers
    // The inside of a cell, where its marks stand, as a share of the cell's picture, and the share
    // of a third of it that a mark's digit stands tall.
    static constexpr float kCellInside = 0.94f;
    static constexpr float kMarkHeight = 0.7f;
    static constexpr const char* kCoverImage = "digital_cover.png";
    static constexpr const char* kShieldImage = "digital_shield.png";
    static constexpr const char* kCellHintImage = "digital_hint_cell.png";
    static constexpr const char* kRowHintImage = "digital_hint_row.png";
    static constexpr const char* kGridHintImage = "digital_hint_grid.png";
    static constexpr uint8_t kMagnetOpacity = 150;
    static constexpr uint8_t kTwinkleOpacity = 200;
    static constexpr float kAlternativeFadeSeconds = 0.2f;

    // A board on image (touches enabled); nullptr when an image is missing.
    static GridPanel* create(const char* image) { return gv::createObject<GridPanel>(image); }
    bool init(const char* image);
    ~GridPanel() override;

    // --- set-up ---
    void setListener(IGridListener* listener) { listener_ = listener; }
    IGridListener* getListener() const { return listener_; }
    // Shows the digits of grid (int[9][9] as rows); pencil marks of blank cells stay.
    void setSudokuData(int** grid);
    void refreshView(int** grid);

    // --- geometry (own coordinates, origin lower left) ---
    // Border width B of the board image for the current screen configuration.
    static float borderWidth();
    // Centre of cell column i across, and of cell row i upward.
    float axisForPosition(int i) const;
    // Cell index of one touch coordinate, or -1 off the cells.
    int cellIndex(float v) const;
    virtual float getDigitalCellSize() const { return cellSize_; }
    float getGap() const { return gap_; }
    float getBorder() const { return border_; }
    gv::Point cellCenter(int row, int column) const {
        return gv::Point(axisForPosition(column), axisForPosition(row));
    }

    // --- digits ---
    // Draws digit in the cell (replacing its item) and removes the cell's pencil marks.
    void addDigital(int row, int column, int digit);
    void removeItem(int row, int column);
    // Takes the cell's item off the board without destroying it (autoreleased, actions kept, its
    // position still in the board's coordinates), so a screen can re-parent it and fly it
    // elsewhere; nullptr for an empty cell.
    gv::Node* takeItem(int row, int column);
    // The cell's item (a SmartDigital or a magnet), or nullptr.
    gv::Node* digitalItem(int row, int column) const { return items_[row * 9 + column]; }
    // The cell's digit glyph, or nullptr (also while only a magnet stands there).
    SmartDigital* digitalAt(int row, int column) const;
    void showAllDigitals(float duration);
    void hideAllDigitals(float duration);
    // Highlights every glyph of digit and returns the previous one to normal.
    void highlightDigitals(int digit);
    void highlightNone();
    // Every glyph back to normal; the highlighted digit is kept.
    void recoverDigitalsColor();
    int highlightedDigital() const { return highlighted_; }

    // --- pencil marks ---
    // Toggles the mark (fading 0.2 s), highlighted or black; plays "alternative.mp3".
    void addOrRemoveAlternative(int digit, int row, int column, bool highlighted);
    // Fades the mark out if present.
    void removeAlternative(int digit, int row, int column);
    void clearAllAlternatives(int digit);
    void clearAllAlternatives();
    // Removes at once the mark of digit in the row, column and box of the cell.
    void clearAlternativesForDigital(int row, int column, int digit);
    // Animated add and remove (tutorials): grows to scale, then settles or vanishes.
    void addAlternative(int digit, int row, int column, float scale, float duration);
    void removeAlternative(int digit, int row, int column, float scale, float duration);
    // Tints the marks of digit to the highlight colour and every other to black over 0.2 s.
    void highlightAlternatives(int digit);
    void showAllAlternatives(float duration);
    void hideAllAlternatives(float duration);
    // The cell's ten mark slots (index 1..9 used).
    LabelShadow** alterItems(int row, int column) { return alters_[row * 9 + column]; }
    LabelShadow* alternative(int digit, int row, int column) const;
    bool hasAlternative(int digit, int row, int column) const { return alternative(digit, row, column); }
    // Where the mark of digit sits in the cell.
    gv::Point alternativePosition(int digit, int row, int column) const;
    // The marks' font size: a mark's digit as tall as its third of the cell's inside allows.
    float alternativeFontSize() const;
    static void markPlainly(LabelShadow* mark);

    // --- effects ---
    // A yellow cover in the empty item slot of a cell whose digit is on its way.
    void addMagnet(int row, int column);
    void clearAllMagnets();
    // A white cover fading to 200 and back over duration, after delay.
    void twinkCover(float delay, float duration, int row, int column);
    // The cell's shield item, made hidden at opacity 0 on first use.
    gv::Sprite* addShieldItem(int row, int column);
    gv::Sprite* shieldItem(int row, int column) const { return shields_[row * 9 + column]; }
    // A yellow cover on the selected cell, stronger on an empty cell.
    void highlightCover(bool emptyCell);
    // The highlight cover follows the finger to the selected cell.
    void moveHighlightCover(bool emptyCell);
    void clearHighlightCover();
    gv::Sprite* getHighlightCover() const { return highlightCover_; }
    int selectedRow() const { return selRow_; }
    int selectedColumn() const { return selColumn_; }

    // --- keyboard cursor, drawn with the highlight cover once shown; a tap on a cell moves it ---
    // Moves the cursor to the cell (wrapping at the edges) and draws it there.
    void showCursor(int row, int column);
    // Stops drawing the cursor; it keeps its cell.
    void hideCursor();
    bool isCursorShown() const { return cursorShown_; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }

    // --- hints ---
    gv::Sprite* showCellHint(int row, int column, const gv::Color3B& color, float duration);
    gv::Sprite* showCellHintM(int row, int column, const gv::Color3B& color, int opacity, float duration);
    gv::Sprite* showHintForRow(int row, int column, float duration);
    gv::Sprite* showHintForColumn(int row, int column, float duration);
    gv::Sprite* showHintForGrid(int row, int column, float duration);
    void clearCellHint(int row, int column, float duration);
    // Fades out every row, column and box hint (cell hints stay).
    void clearAllHints(float duration);
    // The hint blinking for ever (1 s in, 1 s out).
    gv::Sprite* showHelpHintForRow(int row, int column);
    gv::Sprite* showHelpHintForColumn(int row, int column);
    gv::Sprite* showHelpHintForGrid(int row, int column);
    // Every hint of any kind fades out over 1 s.
    void clearHelpHints();

    // --- touches ---
    bool onTouchBegan(gv::Touch* t) override;
    void onTouchMoved(gv::Touch* t) override;
    void onTouchEnded(gv::Touch* t) override;
    void onTouchCancelled(gv::Touch* t) override;

    // Debug check: slots hold children of the view with the right tags.
    bool validate() const;

  private:
    gv::Sprite* makeCover(const gv::Color3B& color, uint8_t opacity);
    gv::Sprite* showHint(const char* image, int tag, const gv::Point& at, float rotation, float duration);
    gv::Sprite* blink(gv::Sprite* hint);
    bool cellOf(gv::Touch* t, int& row, int& column) const;
    bool isCellEmpty(int row, int column) const { return items_[row * 9 + column] == nullptr; }
    void forgetAlternative(int digit, int row, int column, bool animated);
    std::vector<gv::Node*> childrenTagged(int tag) const;

    IGridListener* listener_ = nullptr;
    gv::Texture2D* coverTexture_ = nullptr;   // retained
    gv::Texture2D* shieldTexture_ = nullptr;  // retained
    float cellSize_ = 0;
    float gap_ = 0;
    float border_ = 0;
    gv::Node* items_[81] = {};
    LabelShadow* alters_[81][10] = {};
    gv::Sprite* shields_[81] = {};
    gv::Sprite* highlightCover_ = nullptr;
    // Draws the cursor with the highlight cover when shown and no finger is on the board.
    void drawCursor();
    void cellChanged(int row, int column);

    int selRow_ = -1;
    int selColumn_ = -1;
    int cursorRow_ = 8;  // the top-left cell
    int cursorColumn_ = 0;
    bool cursorShown_ = false;
    bool touching_ = false;
    int highlighted_ = -1;
};
