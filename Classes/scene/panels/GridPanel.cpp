#include "scene/panels/GridPanel.h"

#include <cmath>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/controls/LabelShadow.h"
#include "core/Director.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/panels/IGridListener.h"
#include "scene/panels/SmartDigital.h"
#include "services/AudioUtility.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"

namespace {

const char* const kSourcePath = "jni/../../Classes/scene/gameplay/GridPanel";
constexpr gv::Color3B kYellow{255, 255, 0};
constexpr gv::Color3B kWhite{255, 255, 255};
constexpr gv::Color3B kBlack{0, 0, 0};
constexpr float kHelpBlinkSeconds = 1.0f;
// Also the time scale for the highlight cover, whose fade is shortened in proportion to its
// opacity.
constexpr float kHighlightFadeSeconds = 0.2f;
// A hint on its way out: no longer found by the clearing calls.
constexpr int kTagLeaving = -6;

// Fades node out over seconds and removes it.
void fadeAndRemove(gv::Node* node, float seconds) {
    // Actions already running on node go on beside this sequence, so callers whose node may still
    // be fading in stop those first.
    node->runAction(gv::Sequence::create(gv::FadeTo::create(seconds, 0), gv::RemoveSelf::create()));
}

}  // namespace

bool GridPanel::init(const char* image) {
    if (!gv::Sprite::init(image)) return false;
    gv::TextureCache& cache = gv::TextureCache::sharedTextureCache();
    gv::Texture2D* cover = cache.addImage(kCoverImage);
    gv::Texture2D* shield = cache.addImage(kShieldImage);
    cellSize_ = SmartDigital::digitalSize();
    // The checks come before anything is retained, so a failed init leaves both texture members
    // null.
    if (!cover || !shield || cellSize_ <= 0) return false;
    gv::assignRetained(coverTexture_, cover);
    gv::assignRetained(shieldTexture_, shield);
    // The geometry below depends on these values, so positions are meaningful only after init has
    // succeeded.
    gap_ = 2 * GameConfig::sharedConfig()->getScaleBasediPhone();
    border_ = borderWidth();
    setIsTouchEnabled(true);
    return true;
}

GridPanel::~GridPanel() {
    gv::releaseAndClear(coverTexture_);
    gv::releaseAndClear(shieldTexture_);
}

void GridPanel::setSudokuData(int** grid) {
    refreshView(grid);
}

void GridPanel::refreshView(int** grid) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            removeItem(r, c);
            // A null grid clears the whole board, and any value outside 1 to 9 leaves the cell
            // blank.
            if (grid && grid[r][c] >= 1 && grid[r][c] <= 9) addDigital(r, c, grid[r][c]);
        }
    }
}

// --- geometry ---

float GridPanel::borderWidth() {
    GameConfig* config = GameConfig::sharedConfig();
    const int base = 19 + (config->getDeviceScale() == 2 ? 1 : 0);
    // The result is in the board's own units: pixels of the image divided by the director's
    // content scale. For example, base 19 with retina scale 2 and content scale 2 gives 19.
    return config->getRetinaScale() * base / gv::Director::sharedDirector()->getContentScaleFactor();
}

float GridPanel::axisForPosition(int i) const {
    // Neighbouring cells are one gap apart, and each box boundary adds two more, which the integer
    // division i / 3 counts. With border 10, cell 30 and gap 2, cell 4 is centred at 10 + 15 + 4 *
    // 32 + 4 = 157.
    return border_ + cellSize_ / 2 + i * (cellSize_ + gap_) + 2 * gap_ * (i / 3);
}

int GridPanel::cellIndex(float v) const {
    // The width is that of the square board, so the same function serves both x and y.
    const float inner = getContentSize().width - 2 * border_;
    const float x = v - border_;
    if (x < 0 || x > inner) return -1;
    // A first guess from the average pitch. It can be one cell off near a boundary, because box
    // gaps are wider than the others, and the tests below correct it.
    int b = static_cast<int>(x / (inner / 9));
    if (b > 8) b = 8;  // the far edge itself
    const float edge = axisForPosition(b) - border_ - cellSize_ / 2;
    // The space between two cells is split at its middle, so a touch in a gap goes to the nearer
    // cell. With cell 30, gap 2 and an inner width of 294, x = 97.5 guesses cell 2, which ends at
    // 94; half the box gap is 3, so 97.5 > 97 moves it to cell 3.
    const float before = gap_ + (b % 3 == 0 ? 2 * gap_ : 0);
    const float after = gap_ + ((b + 1) % 3 == 0 ? 2 * gap_ : 0);
    // This cannot yield -1: for cell 0 the edge is 0 and x is not negative here.
    if (x < edge - before / 2) return b - 1;
    if (x > edge + cellSize_ + after / 2) return b + 1 > 8 ? 8 : b + 1;
    return b;
}

// --- digits ---

void GridPanel::addDigital(int row, int column, int digit) {
    // Row and column are not checked here or in removeItem, so they must be 0 to 8. The old item
    // goes first; if no glyph can be made, the cell stays empty and keeps its pencil marks.
    removeItem(row, column);
    SmartDigital* glyph = SmartDigital::digital(digit);
    if (!glyph) return;
    // A glyph that arrives while its digit is highlighted must match those already on the board.
    if (digit == highlighted_) glyph->setNormalState(false);
    glyph->setPosition(cellCenter(row, column));
    addChild(glyph, kZItem, digit);
    items_[row * 9 + column] = glyph;
    for (int d = 1; d <= 9; ++d) forgetAlternative(d, row, column, false);
    // Last, so that the cursor is redrawn for a filled cell; removeItem may already have redrawn
    // it for an empty one.
    cellChanged(row, column);
}

void GridPanel::removeItem(int row, int column) {
    // A reference to the slot, so that clearing it below changes the array itself.
    gv::Node*& slot = items_[row * 9 + column];
    if (!slot) return;
    slot->removeFromParent(true);
    slot = nullptr;
    cellChanged(row, column);
}

gv::Node* GridPanel::takeItem(int row, int column) {
    if (row < 0 || row > 8 || column < 0 || column > 8) return nullptr;
    gv::Node*& slot = items_[row * 9 + column];
    gv::Node* item = slot;
    if (!item) return nullptr;
    // The board may hold the only reference, so the item is retained before it is detached; the
    // autorelease hands that reference on, and a caller that wants to keep the item must attach or
    // retain it soon.
    item->retain();
    item->autorelease();
    item->removeFromParent(false);
    slot = nullptr;
    cellChanged(row, column);
    return item;
}

SmartDigital* GridPanel::digitalAt(int row, int column) const {
    // The cast tells a glyph from a magnet, which shares the same slots, and gives null for an
    // empty slot too.
    return dynamic_cast<SmartDigital*>(items_[row * 9 + column]);
}

void GridPanel::showAllDigitals(float duration) {
    for (int i = 0; i < 81; ++i)
        if (auto* glyph = dynamic_cast<SmartDigital*>(items_[i])) glyph->fadeWithAnimation(true, duration);
}

void GridPanel::hideAllDigitals(float duration) {
    for (int i = 0; i < 81; ++i)
        if (auto* glyph = dynamic_cast<SmartDigital*>(items_[i])) glyph->fadeWithAnimation(false, duration);
}

void GridPanel::highlightDigitals(int digit) {
    // Saved before it is overwritten, since the loop needs both digits. Going from 5 to 7 lights
    // the 7s and resets the 5s; asking for the same digit again keeps it lit, because the new
    // digit is tested first.
    const int old = highlighted_;
    highlighted_ = digit;
    for (int i = 0; i < 81; ++i) {
        auto* glyph = dynamic_cast<SmartDigital*>(items_[i]);
        if (!glyph) continue;
        if (glyph->getNumber() == digit)
            glyph->setNormalState(false);
        else if (glyph->getNumber() == old)
            glyph->setNormalState(true);
    }
}

void GridPanel::highlightNone() {
    // No glyph carries -1, so this only resets the old digit and stops addDigital from lighting
    // new glyphs.
    highlightDigitals(-1);
}

void GridPanel::recoverDigitalsColor() {
    for (int i = 0; i < 81; ++i)
        if (auto* glyph = dynamic_cast<SmartDigital*>(items_[i])) glyph->setNormalState(true);
}

// --- pencil marks ---

gv::Point GridPanel::alternativePosition(int digit, int row, int column) const {
    // Marks form a 3 x 3 block with 1 at the top left. Digit 6 gives (5 % 3 - 1) = 1 and (5 / 3 -
    // 1) = 0, so it sits right of the centre on the middle line; the row term is subtracted
    // because y grows upward.
    const float third = cellSize_ / 3;
    return gv::Point(axisForPosition(column) + third * ((digit - 1) % 3 - 1),
                     axisForPosition(row) - third * ((digit - 1) / 3 - 1));
}

void GridPanel::markPlainly(LabelShadow* mark) {
    // Small dark digits on the light cell read best without a shadow blurring their strokes.
    if (gv::Sprite* shadow = mark->getShadow()) shadow->setVisible(false);
}

float GridPanel::alternativeFontSize() const {
    // A mark's digit fills kMarkHeight of its third of the cell's inside; the bold face's digits
    // stand kDigitHeight of the font size tall.
    constexpr float kDigitHeight = 0.68f;
    return cellSize_ * kCellInside / 3 * kMarkHeight / kDigitHeight;
}

LabelShadow* GridPanel::alternative(int digit, int row, int column) const {
    // The range check makes this usable with any arguments, unlike forgetAlternative, which
    // indexes the array directly.
    if (digit < 1 || digit > 9 || row < 0 || row > 8 || column < 0 || column > 8) return nullptr;
    return alters_[row * 9 + column][digit];
}

void GridPanel::forgetAlternative(int digit, int row, int column, bool animated) {
    LabelShadow*& slot = alters_[row * 9 + column][digit];
    if (!slot) return;
    LabelShadow* mark = slot;
    // Cleared before the fade starts, so the same digit can be marked again while the old mark is
    // still on its way out.
    slot = nullptr;
    if (animated) {
        // A mark toggled off soon after it was added may still be fading in, and the two fades
        // would work against each other.
        mark->stopAllActions();
        fadeAndRemove(mark, kAlternativeFadeSeconds);
    } else {
        mark->removeFromParent(true);
    }
}

void GridPanel::addOrRemoveAlternative(int digit, int row, int column, bool highlighted) {
    if (digit < 1 || digit > 9 || row < 0 || row > 8 || column < 0 || column > 8) return;
    if (alternative(digit, row, column)) {
        forgetAlternative(digit, row, column, true);
    } else {
        LabelShadow* mark =
            LabelShadow::create(gv::format("%d", digit), GameConfig::fontNameBold(), alternativeFontSize());
        if (!mark) return;
        markPlainly(mark);
        mark->setColor(highlighted ? COLOR_HIGHLIGHT_ALTER : kBlack);
        mark->setPosition(alternativePosition(digit, row, column));
        mark->setOpacity(0);
        addChild(mark, kZMark, kTagAlternative);
        alters_[row * 9 + column][digit] = mark;
        mark->runAction(gv::FadeTo::create(kAlternativeFadeSeconds, 255));
    }
    AudioUtility::sharedAudio()->playIfExpired(AUDIO_ALTERNATIVE, 0.1f);
}

void GridPanel::removeAlternative(int digit, int row, int column) {
    if (alternative(digit, row, column)) forgetAlternative(digit, row, column, true);
}

void GridPanel::clearAllAlternatives(int digit) {
    if (digit < 1 || digit > 9) return;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) removeAlternative(digit, r, c);
}

void GridPanel::clearAllAlternatives() {
    for (int d = 1; d <= 9; ++d) clearAllAlternatives(d);
}

void GridPanel::clearAlternativesForDigital(int row, int column, int digit) {
    if (digit < 1 || digit > 9 || row < 0 || row > 8 || column < 0 || column > 8) return;
    // One loop covers the three units. For row 4, column 7 the box starts at row 3, column 6, and
    // i = 5 gives row 4, column 8. Cells shared by two units are visited more than once, which is
    // harmless because an empty slot is skipped.
    for (int i = 0; i < 9; ++i) {
        forgetAlternative(digit, row, i, false);
        forgetAlternative(digit, i, column, false);
        forgetAlternative(digit, row / 3 * 3 + i / 3, column / 3 * 3 + i % 3, false);
    }
}

void GridPanel::addAlternative(int digit, int row, int column, float scale, float duration) {
    if (digit < 1 || digit > 9 || row < 0 || row > 8 || column < 0 || column > 8) return;
    if (alternative(digit, row, column)) return;
    LabelShadow* mark =
        LabelShadow::create(gv::format("%d", digit), GameConfig::fontNameBold(), alternativeFontSize());
    if (!mark) return;
    markPlainly(mark);
    mark->setColor(COLOR_HIGHLIGHT_ALTER);
    mark->setPosition(alternativePosition(digit, row, column));
    mark->setOpacity(0);
    mark->setScale(0);
    addChild(mark, kZMark, kTagAlternative);
    alters_[row * 9 + column][digit] = mark;
    mark->runAction(gv::Sequence::create(
        gv::ScaleTo::create(duration / 2, scale),
        gv::Spawn::create(gv::ScaleTo::create(duration / 2, 1), gv::FadeTo::create(duration / 2, 255))));
}

void GridPanel::removeAlternative(int digit, int row, int column, float scale, float duration) {
    LabelShadow* mark = alternative(digit, row, column);
    if (!mark) return;
    // The slot is freed at once; from here the node belongs to its own sequence, which ends by
    // removing it from the board.
    alters_[row * 9 + column][digit] = nullptr;
    mark->stopAllActions();
    mark->runAction(gv::Sequence::create(
        gv::ScaleTo::create(duration / 2, scale),
        gv::Spawn::create(gv::FadeTo::create(duration / 2, 0), gv::ScaleTo::create(duration / 2, 0.01f)),
        gv::RemoveSelf::create()));
}

void GridPanel::highlightAlternatives(int digit) {
    for (int i = 0; i < 81; ++i) {
        for (int d = 1; d <= 9; ++d) {
            LabelShadow* mark = alters_[i][d];
            if (!mark) continue;
            // A mark still fading in keeps its fade; one at rest drops earlier tints.
            if (mark->getOpacity() == 255) mark->stopAllActions();
            // A digit outside 1 to 9 matches no mark and so turns them all black.
            const gv::Color3B& to = d == digit ? COLOR_HIGHLIGHT_ALTER : kBlack;
            mark->runAction(gv::TintTo::create(kHighlightFadeSeconds, to.r, to.g, to.b));
        }
    }
}

void GridPanel::showAllAlternatives(float duration) {
    for (int i = 0; i < 81; ++i) {
        for (int d = 1; d <= 9; ++d) {
            LabelShadow* mark = alters_[i][d];
            if (!mark) continue;
            // Besides old fades, this drops a hide sequence still under way, whose last step would
            // make the mark invisible again.
            mark->stopAllActions();
            mark->setVisible(true);
            mark->runAction(gv::FadeTo::create(duration, 255));
        }
    }
}

void GridPanel::hideAllAlternatives(float duration) {
    for (int i = 0; i < 81; ++i) {
        for (int d = 1; d <= 9; ++d) {
            LabelShadow* mark = alters_[i][d];
            if (!mark) continue;
            mark->stopAllActions();
            // The marks keep their slots while hidden, so alternative() still finds them and they
            // can still be toggled off.
            mark->runAction(gv::Sequence::create(gv::FadeTo::create(duration, 0), gv::Hide::create()));
        }
    }
}

// --- effects ---

gv::Sprite* GridPanel::makeCover(const gv::Color3B& color, uint8_t opacity) {
    // The cover is neither placed nor attached here; that is left to the caller.
    gv::Sprite* cover = gv::Sprite::createWithTexture(coverTexture_);
    cover->setColor(color);
    cover->setOpacity(opacity);
    return cover;
}

void GridPanel::addMagnet(int row, int column) {
    if (row < 0 || row > 8 || column < 0 || column > 8) return;
    gv::Node*& slot = items_[row * 9 + column];
    if (slot) {
        gv::assertBox(kSourcePath, "addMagnet", __LINE__);
        // The magnet takes the slot anyway; the old item goes so no node is left unowned.
        slot->removeFromParent(true);
        slot = nullptr;
    }
    gv::Sprite* magnet = makeCover(kYellow, 0);
    magnet->setPosition(cellCenter(row, column));
    addChild(magnet, kZItem, kTagMagnet);
    magnet->runAction(gv::FadeTo::create(0.1f, kMagnetOpacity));
    // With the magnet in the slot the cell counts as filled, though digitalAt still returns null.
    // A later addDigital removes the magnet as it would any other item.
    slot = magnet;
    cellChanged(row, column);
}

void GridPanel::clearAllMagnets() {
    for (int i = 0; i < 81; ++i) {
        // Digit glyphs carry tags 1 to 9, so the negative magnet tag cannot match one.
        if (items_[i] && items_[i]->getTag() == kTagMagnet) {
            items_[i]->removeFromParent(true);
            items_[i] = nullptr;
        }
    }
}

void GridPanel::twinkCover(float delay, float duration, int row, int column) {
    gv::Sprite* cover = makeCover(kWhite, 0);
    cover->setPosition(cellCenter(row, column));
    addChild(cover, kZTwinkle, kTagCover);
    std::vector<gv::FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(gv::DelayTime::create(delay));
    steps.push_back(gv::FadeTo::create(duration / 2, kTwinkleOpacity));
    steps.push_back(gv::FadeTo::create(duration / 2, 0));
    steps.push_back(gv::RemoveSelf::create());
    cover->runAction(gv::Sequence::create(steps));
}

gv::Sprite* GridPanel::addShieldItem(int row, int column) {
    if (row < 0 || row > 8 || column < 0 || column > 8) return nullptr;
    gv::Sprite*& slot = shields_[row * 9 + column];
    if (!slot) {
        slot = gv::Sprite::createWithTexture(shieldTexture_);
        slot->setPosition(cellCenter(row, column));
        slot->setOpacity(0);
        // Later calls return the same sprite in whatever state it was left; a caller has to make
        // it visible and raise its opacity to show it.
        slot->setVisible(false);
        addChild(slot, kZShield, kTagCover);
    }
    return slot;
}

void GridPanel::highlightCover(bool emptyCell) {
    // The old cover fades out on its own while a new one is made, so the two may overlap briefly.
    // With no selected cell the call amounts to clearing.
    clearHighlightCover();
    if (selRow_ < 0 || selColumn_ < 0) return;
    highlightCover_ = makeCover(kYellow, emptyCell ? 150 : 100);
    highlightCover_->setPosition(cellCenter(selRow_, selColumn_));
    addChild(highlightCover_, kZHighlight, kTagCover);
}

void GridPanel::moveHighlightCover(bool emptyCell) {
    // Needs an existing cover and a selected cell on the board; the callers here test for both
    // beforehand.
    highlightCover_->stopAllActions();
    highlightCover_->setOpacity(emptyCell ? 150 : 100);
    highlightCover_->setPosition(cellCenter(selRow_, selColumn_));
}

void GridPanel::clearHighlightCover() {
    if (!highlightCover_) return;
    // The fade runs at a constant rate: opacity 150 takes 150 * 0.2 / 255, about 0.12 s, and 100
    // about 0.08 s.
    fadeAndRemove(highlightCover_, highlightCover_->getOpacity() * kHighlightFadeSeconds / 255);
    highlightCover_ = nullptr;
}

// --- keyboard cursor ---

void GridPanel::showCursor(int row, int column) {
    // The remainder of a negative number is negative in C++, hence the added 9: -1 becomes 8 and 9
    // becomes 0.
    cursorRow_ = (row % 9 + 9) % 9;
    cursorColumn_ = (column % 9 + 9) % 9;
    cursorShown_ = true;
    drawCursor();
}

void GridPanel::hideCursor() {
    cursorShown_ = false;
    // During a touch the cover belongs to the finger and stays; the end of the touch then removes
    // it, since the cursor is no longer shown.
    if (!touching_) clearHighlightCover();
}

void GridPanel::cellChanged(int row, int column) {
    // The cursor's cover is stronger on an empty cell, as the finger's is.
    if (cursorShown_ && row == cursorRow_ && column == cursorColumn_) drawCursor();
}

void GridPanel::drawCursor() {
    // A cursor moved during a touch only records its cell. The touch handlers call this again once
    // the finger is gone.
    if (!cursorShown_ || touching_) return;
    // Both cover methods read the selected cell, so it must be set before either is called.
    selRow_ = cursorRow_;
    selColumn_ = cursorColumn_;
    if (highlightCover_)
        moveHighlightCover(isCellEmpty(selRow_, selColumn_));
    else
        highlightCover(isCellEmpty(selRow_, selColumn_));
}

// --- hints ---

gv::Sprite* GridPanel::showHint(const char* image, int tag, const gv::Point& at, float rotation,
                                float duration) {
    gv::Sprite* hint = gv::Sprite::create(image);
    // The callers pass this null on, so each show method can return null when its image cannot be
    // loaded.
    if (!hint) return nullptr;
    hint->setPosition(at);
    hint->setRotation(rotation);
    hint->setOpacity(0);
    addChild(hint, kZHint, tag);
    hint->runAction(gv::FadeTo::create(duration, 255));
    return hint;
}

gv::Sprite* GridPanel::showCellHint(int row, int column, const gv::Color3B& color, float duration) {
    gv::Sprite* hint = showHint(kCellHintImage, kTagCellHint, cellCenter(row, column), 0, duration);
    if (hint) hint->setColor(color);
    return hint;
}

gv::Sprite* GridPanel::showCellHintM(int row, int column, const gv::Color3B& color, int opacity,
                                     float duration) {
    gv::Sprite* hint = showHint(kCoverImage, kTagCellHint, cellCenter(row, column), 0, duration);
    if (!hint) return nullptr;
    hint->setColor(color);
    // showHint has started a fade to 255, which must go before the fade to the requested opacity
    // starts.
    hint->stopAllActions();
    // Clamped before the narrowing cast, which would otherwise wrap: 300 would become 44 instead
    // of 255.
    hint->runAction(gv::FadeTo::create(duration, static_cast<uint8_t>(opacity < 0     ? 0
                                                                      : opacity > 255 ? 255
                                                                                      : opacity)));
    return hint;
}

gv::Sprite* GridPanel::showHintForRow(int row, int /*column*/, float duration) {
    // Centred on the middle cell, because the image spans the whole row.
    return showHint(kRowHintImage, kTagHint, cellCenter(row, 4), 0, duration);
}

gv::Sprite* GridPanel::showHintForColumn(int /*row*/, int column, float duration) {
    // The row image turned by 90 degrees serves for columns.
    return showHint(kRowHintImage, kTagHint, cellCenter(4, column), 90, duration);
}

gv::Sprite* GridPanel::showHintForGrid(int row, int column, float duration) {
    // The middle cell of the box: row 5 gives 5 / 3 * 3 + 1 = 4.
    return showHint(kGridHintImage, kTagHint, cellCenter(row / 3 * 3 + 1, column / 3 * 3 + 1), 0, duration);
}

std::vector<gv::Node*> GridPanel::childrenTagged(int tag) const {
    // Returns a separate list, so callers do not walk the live child list while they work on the
    // nodes.
    std::vector<gv::Node*> out;
    for (gv::Node* child : getChildren())
        if (child->getTag() == tag) out.push_back(child);
    return out;
}

void GridPanel::clearCellHint(int row, int column, float duration) {
    const gv::Point at = cellCenter(row, column);
    for (gv::Node* hint : childrenTagged(kTagCellHint)) {
        // Exact comparison works because the hint was placed with the same cellCenter computation.
        // A hint that has since been moved is not matched.
        if (hint->getPosition() != at) continue;
        hint->setTag(kTagLeaving);  // leaving: no longer a hint of the cell
        hint->stopAllActions();
        fadeAndRemove(hint, duration);
    }
}

void GridPanel::clearAllHints(float duration) {
    for (gv::Node* hint : childrenTagged(kTagHint)) {
        // Without the new tag, a second call during the fade would find the hint again and restart
        // its fade.
        hint->setTag(kTagLeaving);
        hint->stopAllActions();
        fadeAndRemove(hint, duration);
    }
}

gv::Sprite* GridPanel::blink(gv::Sprite* hint) {
    if (!hint) return nullptr;
    // Replaces the fade-in begun by showHint; the hint is still at opacity 0, so the first half of
    // the blink brings it in instead.
    hint->stopAllActions();
    hint->runAction(gv::RepeatForever::create(gv::Sequence::create(
        gv::FadeTo::create(kHelpBlinkSeconds, 255), gv::FadeTo::create(kHelpBlinkSeconds, 0))));
    return hint;
}

gv::Sprite* GridPanel::showHelpHintForRow(int row, int column) {
    return blink(showHintForRow(row, column, kHelpBlinkSeconds));
}

gv::Sprite* GridPanel::showHelpHintForColumn(int row, int column) {
    return blink(showHintForColumn(row, column, kHelpBlinkSeconds));
}

gv::Sprite* GridPanel::showHelpHintForGrid(int row, int column) {
    return blink(showHintForGrid(row, column, kHelpBlinkSeconds));
}

void GridPanel::clearHelpHints() {
    for (int tag : {kTagCellHint, kTagHint}) {
        for (gv::Node* hint : childrenTagged(tag)) {
            hint->setTag(kTagLeaving);
            // The endless blink has to be stopped, or it would keep raising the opacity against
            // the fade.
            hint->stopAllActions();
            fadeAndRemove(hint, kHelpBlinkSeconds);
        }
    }
}

// --- touches ---

bool GridPanel::cellOf(gv::Touch* t, int& row, int& column) const {
    const gv::Point p = convertTouchToNodeSpace(t);
    column = cellIndex(p.x);
    row = cellIndex(p.y);
    // One of the two may be -1 while the other is valid, so callers must not use them when this
    // returns false.
    return row >= 0 && column >= 0;
}

bool GridPanel::onTouchBegan(gv::Touch* t) {
    int row, column;
    if (!cellOf(t, row, column)) return false;
    // The selection is stored first because highlightCover draws on the selected cell. A touch
    // that misses the cells returns above and changes nothing.
    selRow_ = row;
    selColumn_ = column;
    touching_ = true;
    highlightCover(isCellEmpty(row, column));
    return true;
}

void GridPanel::onTouchMoved(gv::Touch* t) {
    int row, column;
    const bool on = cellOf(t, row, column);
    // A finger off the cells is one single state, -1 and -1, so further moves out there end at the
    // comparison below.
    if (!on) row = column = -1;
    if (row == selRow_ && column == selColumn_) return;
    selRow_ = row;
    selColumn_ = column;
    if (!on)
        clearHighlightCover();
    else if (highlightCover_)
        moveHighlightCover(isCellEmpty(row, column));
    else
        highlightCover(isCellEmpty(row, column));
}

void GridPanel::onTouchEnded(gv::Touch* t) {
    int row, column;
    const bool on = cellOf(t, row, column);
    // Must precede drawCursor, which does nothing while a touch is on. The cursor's cell follows a
    // tap even when the cursor is not shown.
    touching_ = false;
    if (on) {
        cursorRow_ = row;
        cursorColumn_ = column;
    }
    if (cursorShown_ && on && highlightCover_)
        drawCursor();  // the cover under the finger stays as the cursor
    else {
        // Reached when the cursor is hidden or the finger left the cells; in the second case a
        // shown cursor gets a new cover at its old cell.
        clearHighlightCover();
        drawCursor();
    }
    // The listener is told last, when the touch state and the cover are settled, so it may call
    // back into the board.
    if (on && listener_) listener_->onClick(row, column);
}

void GridPanel::onTouchCancelled(gv::Touch*) {
    touching_ = false;
    clearHighlightCover();
    // The cursor returns to the cell it had before the touch, and the listener hears nothing.
    drawCursor();
}

bool GridPanel::validate() const {
    for (int i = 0; i < 81; ++i) {
        if (gv::Node* item = items_[i]) {
            if (item->getParent() != this) return false;
            const int tag = item->getTag();
            if (tag != kTagMagnet && (tag < 1 || tag > 9)) return false;
        }
        if (shields_[i] && (shields_[i]->getParent() != this || shields_[i]->getTag() != kTagCover))
            return false;
        // Mark slots are indexed by digit, so entry 0 must stay null.
        if (alters_[i][0]) return false;
        for (int d = 1; d <= 9; ++d) {
            LabelShadow* mark = alters_[i][d];
            if (mark && (mark->getParent() != this || mark->getTag() != kTagAlternative)) return false;
        }
    }
    return !highlightCover_ || highlightCover_->getParent() == this;
}
