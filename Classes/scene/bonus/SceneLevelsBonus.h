#pragma once

#include <vector>

#include "base/controls/IPageListener.h"
#include "scene/SceneAdSupport.h"

class PagesControl;

// A bonus chapter's levels, sixteen to a page in a 4 x 4 grid, each showing whether its prize
// has been paid; a tap on a level starts bonus play on it.
class SceneLevelsBonus : public SceneAdSupport, public IPageListener {
  public:
    static SceneLevelsBonus* create(int chapter) { return gv::createObject<SceneLevelsBonus>(chapter); }
    bool init(int chapter) { return initWithChapter(chapter); }
    bool initWithChapter(int chapter);
    // Stores the page of a level that starts, so this screen opens there afterwards.
    static void updatePageForLevel(int chapter, int level);

    void buildUI() override;
    void buildLevels();
    void buildStarStatistics();
    void buildTitle();
    // Back to the chapter screen.
    void onBack() override;

    // The level slot (0..15) under a point of a page, or -1 (gaps between panels are misses).
    int itemIndex(const gv::Point& point) const;

    void onPageChanged(int page) override;
    void onSelectPage(int page) override;
    void onPressPage(int page, const gv::Point& point) override;
    void onUnPressPage(int page, const gv::Point& point) override;

    // Keys: the arrows move a focus over the levels of the page shown (drawn with the pressed
    // tint; across the left or right edge the pages turn), Enter taps the focused level.
    void onKey(const gv::KeyPress& key) override;
    // The level slot the keyboard focus is on, or -1.
    int keySlot() const { return keySlot_; }

    int getChapter() const { return chapter_; }
    PagesControl* getPages() const { return pages_; }
    // The panel of a level on its page, or nullptr.
    gv::Sprite* levelPanel(int level) const;
    // Where a level's panel centre lies on its page.
    gv::Point slotCentre(int slot) const;

  private:
    int chapter_ = 0;
    PagesControl* pages_ = nullptr;  // child of the content layer
    std::vector<gv::Sprite*> panels_;
    gv::Size pageSize_;
    gv::Size panelSize_;
    float gap_ = 0;
    gv::Point pressed_;
    int keySlot_ = -1;
};
