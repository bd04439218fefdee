#pragma once

#include "scene/SceneAdSupport.h"

class ScrollList;

// One row per level of a classic chapter: completed count, diamonds awarded and best time.
class SceneChapterStatistics : public SceneAdSupport {
  public:
    static SceneChapterStatistics* create(int chapter) {
        return gv::createObject<SceneChapterStatistics>(chapter);
    }
    bool init(int chapter) { return initWithChapter(chapter); }
    bool initWithChapter(int chapter);

    void buildUI() override;
    // The chapter's level selection.
    void onBack() override;
    // The top panel and the title: the chapter's name in quotation marks and "Statistics".
    virtual void buildTop();
    // The header row on the panel, then the levels' list.
    void buildProductList();

    int getChapter() const { return chapter_; }
    ScrollList* getList() const { return list_; }

  private:
    int chapter_ = 0;
    gv::Sprite* panel_ = nullptr;
    ScrollList* list_ = nullptr;
};
