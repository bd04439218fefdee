/*
 * Builds a framed, clipped column of equal-height rows that scrolls vertically under a finger,
 * glides after release and springs back from its ends. Touches first settle whether they are a tap
 * or a drag; a tap goes through the press methods to the listener, a drag goes through scrollBy
 * and ends in glide. Scrolling moves one content node holding both the row backgrounds and the
 * items, and its resting position and bottom limit bound every path. The radio variant reuses the
 * scrolling and keeps one row highlighted.
 */
#include "base/controls/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Clock.h"
#include "base/MessageBox.h"
#include "base/controls/LayerClip.h"
#include "core/Director.h"
#include "nodes/Sprite.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "services/GameConfig.h"

const gv::Color3B ScrollList::kSelectColor(200, 200, 255);

namespace {
// The untinted colour doubles as the mark of a row that is not highlighted: the press code
// compares a background's colour with it.
constexpr gv::Color3B kWhite(255, 255, 255);
}

ScrollList::~ScrollList() = default;

bool ScrollList::init(float width, float height) {
    if (!Layer::init()) return false;
    setContentSize(gv::Size(width, height));
    clip_ = LayerClip::create();
    addChild(clip_);
    content_ = gv::Node::create();
    clip_->addChild(content_);
    backgroundLayer_ = gv::Node::create();
    content_->addChild(backgroundLayer_);
    itemLayer_ = gv::Node::create();
    content_->addChild(itemLayer_);
    frame_ = gv::Node::create();
    addChild(frame_, 1);

    // The frame pictures must be set before the padding, which works out the visible area from the
    // width of the frame's top picture.
    setItemImage("list_item1.png", "list_item2.png");
    setFrameImages("listcover_top.png", "listcover_middle.png", "listcover_bottom.png");
    GameConfig* config = GameConfig::sharedConfig();
    float s = config->getRetinaScale() / gv::Director::sharedDirector()->getContentScaleFactor();
    if (config->getDeviceScale() == 2)
        setContentPadding(38 * s, 34 * s, 40 * s, 40 * s);
    else
        setContentPadding(12 * s, 12 * s, 13 * s, 13 * s);
    setTouchPriority(-128);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    selectedIndex_ = -1;
    return true;
}

// Both pictures must be equally tall, because the first one's height becomes the height of every
// row. Backgrounds already made keep their old picture and place.
void ScrollList::setItemImage(const std::string& picture1, const std::string& picture2) {
    auto& cache = gv::TextureCache::sharedTextureCache();
    gv::Texture2D* t1 = cache.addImage(picture1);
    gv::Texture2D* t2 = cache.addImage(picture2);
    if (!t1 || !t2 || t1->getContentSize().height != t2->getContentSize().height)
        gv::assertBox("jni/../../Classes/base/controls/ScrollList", "setItemImage", 113);
    itemImage1_ = picture1;
    itemImage2_ = picture2;
    rowHeight_ = t1 ? t1->getContentSize().height : 0;
}

void ScrollList::setFrameImages(const std::string& top, const std::string& middle,
                                const std::string& bottom) {
    frame_->removeAllChildren();
    gv::Size size = getContentSize();
    gv::Sprite* t = gv::Sprite::create(top);
    gv::Sprite* m = gv::Sprite::create(middle);
    gv::Sprite* b = gv::Sprite::create(bottom);
    if (!t || !m || !b) return;
    frameWidth_ = t->getContentSize().width;
    t->setAnchorPoint(gv::Point(0.5f, 1));
    t->setPosition(size.width / 2, 0);
    b->setAnchorPoint(gv::Point(0.5f, 0));
    b->setPosition(size.width / 2, -size.height);
    // The middle piece fills what the two caps leave: a list 400 high with caps of 60 and 40 gets
    // 300, and caps taller than the list give 0 rather than a negative height.
    float middleHeight =
        std::max(0.0f, size.height - t->getContentSize().height - b->getContentSize().height);
    m->setTextureRect(gv::Rect(0, 0, m->getContentSize().width, middleHeight));
    m->setAnchorPoint(gv::Point(0.5f, 1));
    m->setPosition(size.width / 2, -t->getContentSize().height);
    frame_->addChild(m);
    frame_->addChild(t);
    frame_->addChild(b);
}

// Recomputes the visible area inside the frame and sends the list back to its top, ending any
// glide. The control's origin is its top edge, so the clip's lower left corner lies at minus the
// height plus the bottom padding.
void ScrollList::setContentPadding(float top, float bottom, float left, float right) {
    topPadding_ = top;
    bottomPadding_ = bottom;
    leftPadding_ = left;
    rightPadding_ = right;
    gv::Size size = getContentSize();
    float frameLeft = (size.width - frameWidth_) / 2;
    visible_ = gv::Size(frameWidth_ - left - right, size.height - top - bottom);
    clip_->setContentSize(visible_);
    clip_->setPosition(frameLeft + left, -size.height + bottom);
    backgroundLayer_->setContentSize(visible_);
    itemLayer_->setContentSize(visible_);
    content_->setContentSize(visible_);
    restingY_ = visible_.height;  // the content's origin is its top-left corner
    content_->stopAllActions();
    content_->setPosition(0, restingY_);
    for (auto& [i, bg] : backgrounds_) bg->setPositionX(visible_.width / 2);
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->setContentSize(gv::Size(visible_.width, rowHeight_));
}

ListItem* ScrollList::newItem() {
    int n = itemCount();
    ListItem* item = ListItem::create(visible_.width, rowHeight_);
    // Rows run downwards from the content's origin and an item is placed by its lower edge: with
    // rows of 50 the third item (n = 2) sits at -150 and covers -150 to -100.
    item->setPosition(0, -(n + 1) * rowHeight_);
    itemLayer_->addChild(item);
    items_.push_back(item);
    extendBackgrounds();
    return item;
}

ListItem* ScrollList::itemFromIndex(int index) const {
    return index >= 0 && index < itemCount() ? items_[index] : nullptr;
}

gv::Sprite* ScrollList::itemBgFromItemIndex(int index) const {
    auto it = backgrounds_.find(index);
    return it == backgrounds_.end() ? nullptr : it->second;
}

// Adds the missing backgrounds, including filler rows above the first item and below the last, so
// that pulling past an end still shows rows. With 300 visible, rows of 50 and 10 items, v is 6 and
// t is 3, giving indexes -3 to 12.
void ScrollList::extendBackgrounds() {
    if (rowHeight_ <= 0) return;
    int v = static_cast<int>(std::ceil(visible_.height / rowHeight_));
    int t = (v + 1) / 2;
    int last = std::max(v, itemCount()) + t - 1;
    for (int i = -t; i <= last; ++i) {
        if (backgrounds_.count(i)) continue;
        gv::Sprite* bg = gv::Sprite::create(i % 2 == 0 ? itemImage1_ : itemImage2_);
        if (!bg) continue;
        bg->setAnchorPoint(gv::Point(0.5f, 0.5f));
        bg->setPosition(visible_.width / 2, -(i + 0.5f) * rowHeight_);
        backgroundLayer_->addChild(bg);
        backgrounds_[i] = bg;
    }
}

// Content y at which the last row touches the lower edge. With 300 visible and rows of 50, ten
// rows give 500; four rows fit entirely, so the result stays at the resting 300 and nothing
// scrolls.
float ScrollList::getBottomY() const {
    return std::max(restingY_, restingY_ + itemCount() * rowHeight_ - visible_.height);
}

float ScrollList::getBand() const {
    return GameConfig::sharedConfig()->getDeviceScale() * 50.0f;
}

void ScrollList::scrollBy(float dy) {
    float top = restingY_, bottom = getBottomY(), band = getBand();
    float y = content_->getPositionY();
    if (y < top - band || y > bottom + band) return;
    // Past either end the content follows at half the finger's speed. The position before the move
    // decides, so the move that crosses an end still counts in full.
    if (y < top || y > bottom) dy /= 2;
    content_->setPositionY(std::clamp(y + dy, top - band, bottom + band));
}

bool ScrollList::scrollRows(int rows) {
    return scrollContent(rows * rowHeight_);
}

bool ScrollList::scrollPages(int pages) {
    // A page keeps one row of the last in sight.
    float page = std::max(rowHeight_, visible_.height - rowHeight_);
    return scrollContent(pages * page);
}

// Moves at once, without animation, and stays between the two ends with no overshoot. It refuses
// while a finger is down; the result tells whether the content really moved, so it is false at an
// end.
bool ScrollList::scrollContent(float dy) {
    if (dragging_ || touchInProgress_) return false;
    content_->stopAllActions();
    float y = content_->getPositionY();
    float to = std::clamp(y + dy, restingY_, getBottomY());
    content_->setPositionY(to);
    return std::fabs(to - y) > 0.01f;
}

int ScrollList::rowAt(const gv::Point& world) const {
    if (rowHeight_ <= 0) return -1;
    float y = content_->convertToNodeSpace(world).y;
    // Rows lie at negative y, hence the sign change: y = -120 with rows of 50 gives 2. Points
    // above the first row or below the last item, where filler backgrounds lie, give -1.
    int row = static_cast<int>(std::floor(-y / rowHeight_));
    return row >= 0 && row < itemCount() ? row : -1;
}

bool ScrollList::onTouchBegan(gv::Touch* t) {
    if (touchInProgress_ || items_.empty() || !isVisible()) return false;
    gv::Point p = clip_->convertTouchToNodeSpace(t);
    if (!gv::Rect(0, 0, visible_.width, visible_.height).containsPoint(p)) return false;
    touchInProgress_ = true;
    pressDownItem(rowAt(t->getLocation()));
    touchStart_ = lastTouch_ = t->getLocation();
    dragging_ = false;
    speed_ = 0;
    lastMoveTime_ = gv::Clock::nowSeconds();
    content_->stopAllActions();
    return true;
}

void ScrollList::onTouchMoved(gv::Touch* t) {
    gv::Point p = t->getLocation();
    if (!dragging_) {
        float slop = GameConfig::sharedConfig()->getDeviceScale() * 8.0f;
        if (std::fabs(p.x - touchStart_.x) >= slop || std::fabs(p.y - touchStart_.y) >= slop) {
            pressMoveItem();
            dragging_ = true;
            // The first drag step covers the whole distance from the touch's start, so the content
            // does not lag behind the finger by the slop.
            scrollBy(p.y - touchStart_.y);
            lastMoveTime_ = gv::Clock::nowSeconds();
        }
        lastTouch_ = p;
        return;
    }
    float dy = p.y - lastTouch_.y;
    double now = gv::Clock::nowSeconds();
    // Two moves within one frame keep the last speed rather than dividing by nothing.
    if (now > lastMoveTime_) speed_ = static_cast<float>(dy * 0.6 / (now - lastMoveTime_));
    lastMoveTime_ = now;
    lastTouch_ = p;
    scrollBy(dy);
}

void ScrollList::onTouchEnded(gv::Touch* t) {
    // Cleared before the row is reported, so a listener told of a tap can already call scrollRows
    // or scrollPages.
    touchInProgress_ = false;
    // Must run while dragging_ still holds its value, since that is how pressUpItem tells a tap
    // from a drag.
    pressUpItem(rowAt(t->getLocation()));
    if (dragging_) glide();
    dragging_ = false;
}

void ScrollList::onTouchCancelled(gv::Touch* t) {
    touchInProgress_ = false;
    pressUpItem(rowAt(t->getLocation()));
    content_->stopAllActions();
    dragging_ = false;
}

// Slows down evenly from the release speed: the time is speed over deceleration, the distance half
// the deceleration times the time squared. A landing point beyond an end adds a second move back
// to that end.
void ScrollList::glide() {
    float top = restingY_, bottom = getBottomY(), band = getBand();
    float y = content_->getPositionY();
    float v = speed_;
    float t = std::fabs(v) / kGlideDeceleration;
    float d = kGlideDeceleration * t * t / 2 * (v < 0 ? -1 : 1);
    gv::FiniteTimeAction* back = nullptr;
    if (y + d < top)
        back = gv::EaseExponentialOut::create(gv::MoveTo::create(kReturnSeconds, gv::Point(0, top)));
    else if (y + d > bottom)
        back = gv::EaseExponentialOut::create(gv::MoveTo::create(kReturnSeconds, gv::Point(0, bottom)));
    std::vector<gv::FiniteTimeAction*> steps;
    if (d != 0) {
        // The glide may overshoot an end by the band at most. The time shrinks with the square of
        // the share left: 100 of 250 units is 0.4, so 0.5 s becomes 0.08 s.
        float clamped = std::clamp(y + d, top - band, bottom + band) - y;
        float ratio = std::trunc(clamped) / d;
        t *= ratio * ratio;
        steps.push_back(gv::EaseSineOut::create(gv::MoveBy::create(t, gv::Point(0, clamped))));
    }
    if (back) steps.push_back(back);
    if (!steps.empty()) content_->runAction(gv::Sequence::create(steps));
}

void ScrollList::hideSelectEffect(int index) {
    gv::Sprite* bg = itemBgFromItemIndex(index);
    // The test for a negative index matters because filler rows above the first item have
    // backgrounds too, and -1, meaning no row, would find one.
    if (!bg || index < 0 || bg->getColor() == kWhite) return;
    bg->runAction(gv::TintTo::create(kSelectFadeSeconds, 255, 255, 255));
}

void ScrollList::pressDownItem(int index) {
    if (!listener_) return;
    pressedIndex_ = index;
}

void ScrollList::pressMoveItem() {
    if (!listener_) return;
    hideSelectEffect(pressedIndex_);
}

// Reports the row where the press began, whatever row the finger was lifted over. The pressed
// index is cleared before the listener is called.
void ScrollList::pressUpItem(int) {
    if (!listener_ || pressedIndex_ == -1 || dragging_) return;
    gv::Sprite* bg = itemBgFromItemIndex(pressedIndex_);
    if (bg && bg->getColor() == kWhite) bg->setColor(kSelectColor);
    hideSelectEffect(pressedIndex_);
    int pressed = pressedIndex_;
    pressedIndex_ = -1;
    listener_->onSelectItem(pressed);
}

// With nothing selected yet, the row is chosen as soon as it is touched; releasing on that same
// row then reports nothing more. Later choices wait for the release.
void ScrollListRadio::pressDownItem(int index) {
    if (!listener_) return;
    if (selectedIndex_ == -1 && index >= 0 && index < itemCount()) selectItem(index);
}

// Unlike the base list, this takes the row under the finger at release; a drag, a place without an
// item or the row already selected changes nothing.
void ScrollListRadio::pressUpItem(int index) {
    if (!listener_ || dragging_) return;
    if (index < 0 || index >= itemCount() || index == selectedIndex_) return;
    hideSelectEffect(selectedIndex_);
    selectItem(index);
}

void ScrollListRadio::selectItem(int index) {
    if (selectedIndex_ != index) hideSelectEffect(selectedIndex_);
    selectedIndex_ = index;
    if (gv::Sprite* bg = itemBgFromItemIndex(index)) {
        // A fade still running on this row would otherwise carry its colour back to white after it
        // is highlighted.
        bg->stopAllActions();
        bg->setColor(kSelectColor);
    }
    if (listener_) listener_->onSelectItem(index);
}
