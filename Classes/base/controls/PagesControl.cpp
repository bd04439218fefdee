/*
 * Shows a row of pages that is dragged or swiped sideways and settles on one page, with an
 * optional row of dots. The pages sit in holders at fixed steps inside one container, and the
 * container's x is the single source for the current page, the dots, visibility and scaling, which
 * update derives from it. Touches and key-style calls both end in snapTo, whose closing callback
 * onFinishMove reports the page and resets the state. dragging_ stays set from the start of a drag
 * or swipe until then, not just while a finger is down.
 */
#include "base/controls/PagesControl.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionEase.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "render/Texture2D.h"
#include "services/AudioUtility.h"
#include "services/GameConfig.h"

namespace {
constexpr int kMoveActionTag = 0x9a6e;
}

bool PagesControl::init(float w, float h, float s) {
    if (!Layer::init()) return false;
    w_ = w;
    h_ = h;
    s_ = s;
    setTouchPriority(-128);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    dragging_ = false;
    container_ = gv::Node::create();
    addChild(container_);
    setContentSize(gv::Size(getContentSize().width, h));
    pageScale_ = 1;
    yOffset_ = 0;
    bouncing_ = true;
    scheduleUpdate();
    return true;
}

// The inactive dot texture is the one thing released here; the nodes are held by their parents'
// child lists.
PagesControl::~PagesControl() {
    gv::releaseAndClear(inactiveTexture_);
}

int PagesControl::pageIndex(float x) const {
    if (holders_.empty()) return 0;
    // Rounds a container position to the nearest page; the container moves left, to negative x,
    // for later pages. With a pitch of 100, x = -40 gives 90 / 100, page 0, and x = -60 gives 110
    // / 100, page 1.
    int i = static_cast<int>(std::fabs(x - pitch() / 2) / pitch());
    return std::clamp(i, 0, getPageCount() - 1);
}

int PagesControl::getCurrentPage() const {
    return pageIndex(container_->getPositionX());
}

gv::Node* PagesControl::getHolder(int page) const {
    return page >= 0 && page < getPageCount() ? holders_[page] : nullptr;
}

PageItem* PagesControl::getPageItem(int page) const {
    gv::Node* holder = getHolder(page);
    if (!holder) return nullptr;
    // Searched by type because a title, when there is one, is the holder's first child.
    for (gv::Node* c : holder->getChildren())
        if (auto* item = dynamic_cast<PageItem*>(c)) return item;
    return nullptr;
}

void PagesControl::setCurrentPage(int page) {
    if (holders_.empty()) return;
    page = std::clamp(page, 0, getPageCount() - 1);
    container_->setPositionX(pageX(page));
    // Brings dots, visibility and scale in line at once instead of at the next frame.
    update(0);
}

// An index past either end is clamped, so a large one appends. The container stays where it is, so
// a page inserted before the current one pushes that one a step to the right.
void PagesControl::insertPage(int index, PageItem* item, gv::Sprite* title) {
    index = std::clamp(index, 0, getPageCount());
    gv::Node* holder = gv::Node::create();
    holder->setContentSize(gv::Size(0.01f, 0.01f));
    if (title) {
        title->setAnchorPoint(gv::Point(0.5f, 0.5f));
        title->setPosition(0, 0.6f * h_);
        holder->addChild(title);
    }
    if (item) {
        item->setAnchorPoint(gv::Point(0.5f, 0.5f));
        item->setPosition(0, 0);
        holder->addChild(item);
    }
    container_->addChild(holder);
    holders_.insert(holders_.begin() + index, holder);
    for (int j = 0; j < getPageCount(); ++j) holders_[j]->setPosition(j * pitch(), 0);
    if (dotsLayer_ && inactiveTexture_) {
        gv::Sprite* dot = gv::Sprite::createWithTexture(inactiveTexture_);
        dotsLayer_->addChild(dot);
        // The inactive dots all look alike, so the new one goes at the end whatever the page's
        // index; what counts is one dot for each page.
        dots_.push_back(dot);
        layDots();
    }
    update(0);
}

void PagesControl::layDots() {
    if (!activeDot_) return;
    float dotPitch = 2 * activeDot_->getContentSize().width;
    float n = static_cast<float>(dots_.size());
    // Centres the row on 0: three dots with a dotPitch of 20 land at -20, 0 and 20, four at -30,
    // -10, 10 and 30.
    for (size_t j = 0; j < dots_.size(); ++j) dots_[j]->setPosition((j + 0.5f - n / 2) * dotPitch, 0);
}

void PagesControl::setIndicator(gv::Texture2D* active, gv::Texture2D* inactive) {
    if (!active || !inactive) return;
    // Kept because insertPage makes further dots from it later.
    gv::assignRetained(inactiveTexture_, inactive);
    if (!indicator_) {
        indicator_ = gv::Node::create();
        indicator_->setPosition(0, -0.6f * h_);
        addChild(indicator_);
        dotsLayer_ = gv::Node::create();
        indicator_->addChild(dotsLayer_);
        activeDot_ = gv::Sprite::createWithTexture(active);
        activeDot_->setPosition(0, 0);
        indicator_->addChild(activeDot_, 1);
        // Pages added before the indicator get their dots now.
        for (int j = 0; j < getPageCount(); ++j) {
            gv::Sprite* dot = gv::Sprite::createWithTexture(inactive);
            dotsLayer_->addChild(dot);
            dots_.push_back(dot);
        }
    } else {
        activeDot_->setTexture(active);
        for (gv::Sprite* dot : dots_) dot->setTexture(inactive);
    }
    layDots();
    update(0);
}

void PagesControl::setIndicatorPadding(float d) {
    // Replaces the default place set by setIndicator, so it has an effect only after that call.
    if (indicator_) indicator_->setPosition(0, -h_ / 2 - d);
}

void PagesControl::update(float) {
    if (holders_.empty()) return;
    float cx = container_->getPositionX();
    int n = getPageCount();
    if (activeDot_ && !dots_.empty()) {
        // f is the position counted in pages, and k the page nearest to it.
        float f = -cx / pitch();
        int k = static_cast<int>(f);
        if (f - k > 0.5f) ++k;
        k = std::clamp(k, 0, n - 1);
        float dotPitch = 2 * activeDot_->getContentSize().width;
        activeDot_->setPositionX(dots_.front()->getPositionX() + k * dotPitch);
        // The active dot fades out towards the midpoint between two pages and jumps to the next
        // place while invisible: f = 1.25 gives opacity 127 on dot 1, 1.5 gives 0, and 1.75 gives
        // 127 on dot 2. The clamp keeps a pull far beyond an end page from wrapping the byte.
        float o = 255 - std::fabs(f - k) * 510;
        activeDot_->setOpacity(static_cast<uint8_t>(std::clamp(o, 0.0f, 255.0f)));
    }
    // A page is hidden only once its whole width w_ has left the view, not when its centre does.
    float halfView = getContentSize().width / 2 + w_ / 2;
    for (gv::Node* holder : holders_) holder->setVisible(std::fabs(holder->getPositionX() + cx) <= halfView);
    if (std::fabs(pageScale_ - 1) >= 0.001f) {
        int current = getCurrentPage();
        for (int i = std::max(0, current - 1); i <= std::min(n - 1, current + 1); ++i) {
            gv::Node* holder = holders_[i];
            float d = std::min(std::fabs(holder->getPositionX() + cx) / pitch(), 1.0f);
            // The scale falls evenly from pageScale_ in the middle to 1 one pitch away: with 1.2,
            // a page half a pitch off gets 1.1. The vertical shift follows the same share, from
            // yOffset_ down to 0, and its division relies on the check above that pageScale_ isn't
            // 1.
            float scale = (pageScale_ - 1) * (1 - d) + 1;
            holder->setScale(scale);
            if (std::fabs(yOffset_) > 0.001f) holder->setPositionY((scale - 1) * yOffset_ / (pageScale_ - 1));
        }
    }
}

int PagesControl::pageIndexFromTouch(const gv::Point& p) const {
    if (holders_.empty()) return -1;
    float cx = container_->getPositionX();
    // Subtracting p.x asks which page would be current if the touched spot were in the middle. A
    // spot in the gap between two pages still rounds to one of them, so the distance check below
    // turns it into -1.
    int page = pageIndex(cx - p.x);
    float centre = holders_[page]->getPositionX() + cx;
    return std::fabs(p.x - centre) <= w_ / 2 ? page : -1;
}

gv::Point PagesControl::pointInPage(int page) const {
    // Moves the origin from the middle of the view to the page's bottom-left corner. It reads
    // touchStart_, so onUnPressPage too gets the point where the finger came down.
    return gv::Point(touchStart_.x + w_ / 2 - (page - getCurrentPage()) * pitch(), touchStart_.y + h_ / 2);
}

bool PagesControl::onTouchBegan(gv::Touch* t) {
    if (holders_.empty() || !isVisible()) return false;
    gv::Point p = convertTouchToNodeSpace(t);
    float width = getContentSize().width;
    // The control's origin is the middle of the view, so the area reaches half the width to each
    // side. It grows with the page scale and the vertical offset.
    gv::Rect area(-width / 2, (-h_ / 2 + std::min(yOffset_, 0.0f)) * pageScale_, width,
                  (h_ + std::fabs(yOffset_)) * pageScale_);
    if (!area.containsPoint(p)) return false;
    touchStart_ = p;
    if (dragging_) {
        // This also drops the pending onFinishMove. pressedPage_ keeps its value, so the snap that
        // ends the new drag still reports the page.
        stopMoving();  // caught during a snap: a new drag from where the pages stand
        swipeTarget_ = -1;
        tapOnArrival_ = false;
    } else {
        pressedPage_ = pageIndexFromTouch(p);
        if (pressedPage_ != -1 && listener_) listener_->onPressPage(pressedPage_, pointInPage(pressedPage_));
    }
    return true;
}

void PagesControl::onTouchMoved(gv::Touch* t) {
    gv::Point p = convertTouchToNodeSpace(t);
    if (dragging_) {
        gv::Point prev = convertToNodeSpace(t->getPreviousLocation());
        tryMove(p.x - prev.x);
        return;
    }
    float slop = 8 * GameConfig::sharedConfig()->getScaleBasediPhone();
    // Movement under the slop on both axes is still a tap; going beyond it on either one starts a
    // drag.
    if (std::fabs(p.x - touchStart_.x) < slop && std::fabs(p.y - touchStart_.y) < slop) return;
    if (pressedPage_ != -1 && listener_) listener_->onUnPressPage(pressedPage_, pointInPage(pressedPage_));
    dragging_ = true;
    // The first step covers the whole way from the touch point, so the pages catch up with the
    // finger.
    tryMove(p.x - touchStart_.x);
}

void PagesControl::tryMove(float dx) {
    stopMoving();
    float x = container_->getPositionX() + dx;
    // Lets the row be pulled w_ / 2 beyond its first and last page: three pages with pitch 100 and
    // w_ 80 keep x between -240 and 40.
    x = std::clamp(x, -pitch() * (getPageCount() - 1) - w_ / 2, w_ / 2);
    container_->setPositionX(x);
}

void PagesControl::onTouchEnded(gv::Touch* t) {
    endTouch(t);
}

void PagesControl::onTouchCancelled(gv::Touch* t) {
    endTouch(t);
}

void PagesControl::endTouch(gv::Touch* t) {
    gv::Point p = convertTouchToNodeSpace(t);
    // Taking the finger's travel back out of the container's position gives the page the drag
    // started from.
    int target = pageIndex(container_->getPositionX() - (p.x - touchStart_.x));
    if (dragging_) {
        AudioUtility::sharedAudio()->play(AUDIO_PAGE_MOVE);
        float e = touchStart_.x - p.x;
        // With w_ 250 and a pitch of 300 the threshold is 50: from page 1, a drag of 30 to the
        // left returns to page 1, one of 70 goes to page 2 and one of 320 to page 3.
        float threshold = std::min(w_ / 5, 60.0f);
        int dir = e > 0 ? 1 : -1;
        if (std::fabs(e) > pitch())
            target += 2 * dir;
        else if (std::fabs(e) > threshold)
            target += dir;
        target = std::clamp(target, 0, getPageCount() - 1);
        snapTo(target);
        return;
    }
    int page = pageIndexFromTouch(p);
    if (page == -1 || !listener_) return;
    IPageListener* listener = listener_;
    // This runs on the control itself, not on the container, so stopMoving can't cancel the
    // selection.
    runAction(gv::CallFunc::create([listener, page] { listener->onSelectPage(page); }));
}

float PagesControl::moveToPageWithAnimation(int page) {
    // Without a pressed page onFinishMove would stay silent, so this flag asks for the report.
    reportAtRest_ = true;
    return snapTo(page);
}

float PagesControl::snapTo(int page) {
    if (holders_.empty()) return 0;
    page = std::clamp(page, 0, getPageCount() - 1);
    stopMoving();
    float cx = container_->getPositionX();
    // The time grows with the distance: with w_ 250, a way of 300 takes 0.6 + 0.2 = 0.8 s when
    // bouncing.
    float t = std::fabs(pageX(page) - cx) / (2 * w_) + 0.2f;
    gv::Point to(pageX(page), container_->getPositionY());
    gv::ActionInterval* move = nullptr;
    if (bouncing_)
        move = gv::EaseElasticOut::create(gv::MoveTo::create(t, to), 1.2f);
    else
        move = gv::EaseSineOut::create(gv::MoveTo::create(t / 3, to));
    gv::Action* seq = gv::Sequence::create(move, gv::CallFunc::create(this, &PagesControl::onFinishMove));
    seq->setTag(kMoveActionTag);
    container_->runAction(seq);
    return t;
}

bool PagesControl::takesTouches() const {
    for (const gv::Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return !holders_.empty() && isRunning() && isTouchEnabled();
}

bool PagesControl::swipePage(int delta) {
    if (!takesTouches()) return false;
    bool swiping = swipeTarget_ != -1;
    if (dragging_ && !swiping) return false;  // a finger holds the pages
    // A swipe made during another counts from that one's target, so two quick steps from page 1
    // head for page 3. At an end page the clamp leaves to equal to from, and nothing moves or
    // sounds.
    int from = swiping ? swipeTarget_ : getCurrentPage();
    int to = std::clamp(from + delta, 0, getPageCount() - 1);
    if (to == from) return false;
    AudioUtility::sharedAudio()->play(AUDIO_PAGE_MOVE);
    if (!swiping) pressedPage_ = from;  // reported when the pages come to rest, as after a drag
    // Makes a finger that comes down now catch the pages as it would in the snap after a drag.
    dragging_ = true;
    swipeTarget_ = to;
    snapTo(to);
    return true;
}

bool PagesControl::tapPage() {
    return tapPage(gv::Point(w_ / 2, h_ / 2));
}

bool PagesControl::tapPage(const gv::Point& point) {
    // During a swipe the tap waits for onFinishMove. Only one is kept, so a later tap replaces the
    // point of an earlier one.
    if (takesTouches() && swipeTarget_ != -1) {
        tapOnArrival_ = true;
        tapPoint_ = point;
        return true;
    }
    if (!takesTouches() || dragging_) return false;
    int page = getCurrentPage();
    pressedPage_ = page;
    touchStart_ = gv::Point(point.x - w_ / 2, point.y - h_ / 2);  // so pointInPage gives point
    if (!listener_) return true;
    listener_->onPressPage(page, pointInPage(page));
    IPageListener* listener = listener_;
    runAction(gv::CallFunc::create([listener, page] { listener->onSelectPage(page); }));
    return true;
}

void PagesControl::stopMoving() {
    // Stops the closing callback along with the move, so dragging_ and swipeTarget_ stay as they
    // are until a new snap finishes or the caller resets them.
    container_->stopAllActions();
}

void PagesControl::onFinishMove() {
    if ((pressedPage_ != -1 || reportAtRest_) && listener_) listener_->onPageChanged(getCurrentPage());
    reportAtRest_ = false;
    // Both have to be reset before the waiting tap runs: tapPage would queue itself again while
    // swipeTarget_ is set, and refuse while dragging_ is.
    dragging_ = false;
    swipeTarget_ = -1;
    if (tapOnArrival_) {
        tapOnArrival_ = false;
        tapPage(tapPoint_);
    }
}
