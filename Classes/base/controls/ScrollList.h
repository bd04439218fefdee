#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/controls/ListItem.h"
#include "nodes/Layer.h"

class LayerClip;
namespace gv {
class Sprite;
class Texture2D;
}  // namespace gv

// A vertical list of equal rows in a decorated frame, scrolled by dragging, with a glide on
// release and an elastic over-scroll of deviceScale x 50 points at either end. Its origin is its
// top-left corner; everything it holds extends downwards. It takes touches on its visible area
// (priority -128, swallowed).
class ScrollList : public gv::Layer {
  public:
    static constexpr float kGlideDeceleration = 2000;  // points per second squared
    static constexpr float kReturnSeconds = 0.3f;
    static constexpr float kSelectFadeSeconds = 0.1f;

    static ScrollList* create(float width, float height) {
        return gv::createObject<ScrollList>(width, height);
    }
    ~ScrollList() override;

    virtual ScrollListListener* getListener() const { return listener_; }
    virtual void setListener(ScrollListListener* l) { listener_ = l; }
    virtual int getSelectedIndex() const { return selectedIndex_; }
    virtual void setSelectedIndex(int i) { selectedIndex_ = i; }
    virtual float getTopPadding() const { return topPadding_; }
    virtual void setTopPadding(float p) { topPadding_ = p; }
    virtual float getBottomPadding() const { return bottomPadding_; }
    virtual void setBottomPadding(float p) { bottomPadding_ = p; }
    virtual float getLeftPadding() const { return leftPadding_; }
    virtual void setLeftPadding(float p) { leftPadding_ = p; }
    virtual float getRightPadding() const { return rightPadding_; }
    virtual void setRightPadding(float p) { rightPadding_ = p; }
    virtual const std::string& getItemImage1() const { return itemImage1_; }
    virtual void setItemImage1(const std::string& s) { itemImage1_ = s; }
    virtual const std::string& getItemImage2() const { return itemImage2_; }
    virtual void setItemImage2(const std::string& s) { itemImage2_ = s; }
    using gv::Layer::init;
    virtual bool init(float width, float height);
    virtual void pressDownItem(int index);
    virtual void pressMoveItem();
    virtual void pressUpItem(int index);

    // Row pictures, alternating; the row height is the first one's height (both must match).
    void setItemImage(const std::string& picture1, const std::string& picture2);
    // Frame pictures along the top and bottom edges, the middle one stretched between them.
    void setFrameImages(const std::string& top, const std::string& middle, const std::string& bottom);
    // The visible area inside the frame.
    void setContentPadding(float top, float bottom, float left, float right);
    // Appends a row and returns it.
    ListItem* newItem();
    int itemCount() const { return static_cast<int>(items_.size()); }
    ListItem* itemFromIndex(int index) const;
    gv::Sprite* itemBgFromItemIndex(int index) const;
    // Moves the content by dy (half speed beyond an end, within the band).
    void scrollBy(float dy);
    // The keys' scroll: rows on (negative: back) or whole visible pages, stopping at either end
    // (no over-scroll); false when the content stands at that end already.
    bool scrollRows(int rows);
    bool scrollPages(int pages);
    // The row's background fades back to white in 0.1 s.
    void hideSelectEffect(int index);

    float getRowHeight() const { return rowHeight_; }
    gv::Size getVisibleSize() const { return visible_; }
    gv::Node* getContentLayer() const { return content_; }
    float getRestingY() const { return restingY_; }
    // The content's y at which the last row shows at the bottom (the resting y when all fit).
    float getBottomY() const;
    float getBand() const;
    bool isDragging() const { return dragging_; }
    int getBackgroundCount() const { return static_cast<int>(backgrounds_.size()); }

    bool onTouchBegan(gv::Touch* t) override;
    void onTouchMoved(gv::Touch* t) override;
    void onTouchEnded(gv::Touch* t) override;
    void onTouchCancelled(gv::Touch* t) override;

    static const gv::Color3B kSelectColor;

  protected:
    int rowAt(const gv::Point& world) const;
    void extendBackgrounds();
    void glide();
    bool scrollContent(float dy);

    ScrollListListener* listener_ = nullptr;
    int selectedIndex_ = -1;
    float topPadding_ = 0, bottomPadding_ = 0, leftPadding_ = 0, rightPadding_ = 0;
    std::string itemImage1_, itemImage2_;
    float rowHeight_ = 0;
    float restingY_ = 0;
    gv::Size visible_;
    float frameWidth_ = 0;
    LayerClip* clip_ = nullptr;    // a child
    gv::Node* content_ = nullptr;  // in the clip
    gv::Node* backgroundLayer_ = nullptr;
    gv::Node* itemLayer_ = nullptr;
    gv::Node* frame_ = nullptr;               // a child, above the content
    std::vector<ListItem*> items_;            // children of the item layer
    std::map<int, gv::Sprite*> backgrounds_;  // children of the background layer
    gv::Point touchStart_;
    gv::Point lastTouch_;
    int pressedIndex_ = -1;
    bool dragging_ = false;
    bool touchInProgress_ = false;
    double lastMoveTime_ = 0;
    float speed_ = 0;
};

// A list that keeps one row selected (coloured) until another is chosen.
class ScrollListRadio : public ScrollList {
  public:
    static ScrollListRadio* create(float width, float height) {
        return gv::createObject<ScrollListRadio>(width, height);
    }
    void pressDownItem(int index) override;
    void pressMoveItem() override {}
    void pressUpItem(int index) override;
    // Selects index: its background takes the selection colour at once; the listener hears it.
    void selectItem(int index);
};
