#pragma once

#include <vector>

#include "base/controls/IPageListener.h"
#include "base/controls/PageItem.h"
#include "nodes/Layer.h"

// A horizontally swiping row of equal pages a fixed gap apart, snapping on release to a page
// chosen by the swipe's length, with a row of indicator dots. The control's origin is the centre
// of the page shown; it takes touches across its width (priority -128, swallowed).
class PagesControl : public gv::Layer {
  public:
    static PagesControl* create(float w, float h, float s) { return gv::createObject<PagesControl>(w, h, s); }
    // Square pages.
    static PagesControl* create(float w, float s) { return gv::createObject<PagesControl>(w, w, s); }
    bool init(float w, float h, float s);
    ~PagesControl() override;

    int getPageCount() const { return static_cast<int>(holders_.size()); }
    int getCurrentPage() const;
    // Jumps to page (clamped); nothing without pages.
    void setCurrentPage(int page);
    void setListener(IPageListener* listener) { listener_ = listener; }
    void addPage(PageItem* item, gv::Sprite* title = nullptr) { insertPage(getPageCount(), item, title); }
    void insertPage(int index, PageItem* item, gv::Sprite* title = nullptr);
    PageItem* getPageItem(int page) const;
    // Dot pictures; the first call makes the indicator below the pages.
    void setIndicator(gv::Texture2D* active, gv::Texture2D* inactive);
    // Puts the indicator d below the pages' bottom edge.
    void setIndicatorPadding(float d);
    // Snaps to page, reported to the listener (onPageChanged) when at rest; returns the
    // animation's length in seconds.
    float moveToPageWithAnimation(int page);
    void stopMoving();
    // What a swipe by one page does (delta -1 back, 1 on): the page sound and the snap to the
    // neighbour, reported when at rest. A swipe while an earlier one still moves goes on from the
    // page that one is heading for. False, and nothing done, when there is no page that way, a
    // finger is dragging, or the control takes no touch now.
    bool swipePage(int delta);
    // What a tap on the page shown does (at its middle, or at point of the page): pressed, then
    // selected; while a swipe still moves, the tap waits for the page it comes to. False when it
    // takes no touch now.
    bool tapPage();
    bool tapPage(const gv::Point& point);
    // The page a swipe is heading for, or -1 when none moves.
    int getSwipeTarget() const { return swipeTarget_; }
    // Page shown when the row stands at container x (clamped to the pages).
    int pageIndex(float x) const;
    // Container x at which page is centred.
    float pageX(int page) const { return -page * pitch(); }

    virtual bool getBouncing() const { return bouncing_; }
    virtual void setBouncing(bool b) { bouncing_ = b; }
    virtual float getPageScale() const { return pageScale_; }
    virtual void setPageScale(float s) { pageScale_ = s; }
    virtual float getYOffset() const { return yOffset_; }
    virtual void setYOffset(float y) { yOffset_ = y; }

    float pitch() const { return w_ + s_; }
    gv::Node* getContainer() const { return container_; }
    gv::Node* getHolder(int page) const;
    gv::Sprite* getActiveDot() const { return activeDot_; }
    const std::vector<gv::Sprite*>& getDots() const { return dots_; }
    bool isDragging() const { return dragging_; }

    void update(float dt) override;
    bool onTouchBegan(gv::Touch* t) override;
    void onTouchMoved(gv::Touch* t) override;
    void onTouchEnded(gv::Touch* t) override;
    void onTouchCancelled(gv::Touch* t) override;

  private:
    bool takesTouches() const;
    int pageIndexFromTouch(const gv::Point& p) const;
    gv::Point pointInPage(int page) const;
    void tryMove(float dx);
    // The snap to page that drags and swipes end with; returns its length in seconds.
    float snapTo(int page);
    void onFinishMove();
    void layDots();
    void endTouch(gv::Touch* t);

    float w_ = 0, h_ = 0, s_ = 0;
    gv::Node* container_ = nullptr;             // a child
    std::vector<gv::Node*> holders_;            // children of the container
    gv::Node* indicator_ = nullptr;             // a child
    gv::Node* dotsLayer_ = nullptr;             // a child of the indicator
    gv::Sprite* activeDot_ = nullptr;           // a child of the indicator
    std::vector<gv::Sprite*> dots_;             // children of the dots layer
    gv::Texture2D* inactiveTexture_ = nullptr;  // retained
    gv::Point touchStart_;
    int pressedPage_ = -1;
    bool dragging_ = false;
    IPageListener* listener_ = nullptr;
    float pageScale_ = 1;
    float yOffset_ = 0;
    bool bouncing_ = true;
    bool reportAtRest_ = false;  // moveToPageWithAnimation asked for the page
    int swipeTarget_ = -1;       // the page swipePage is moving to
    bool tapOnArrival_ = false;  // a tapPage made while a swipe moved
    gv::Point tapPoint_;         // where that tap lands in its page
};
