#pragma once

#include "scene/SceneAdSupport.h"

class ScrollList;

// The lifetime totals and one row per classic chapter: completed count, diamonds awarded and
// time played.
class SceneStatistics : public SceneAdSupport {
  public:
    static SceneStatistics* create() { return gv::createObject<SceneStatistics>(); }

    void buildUI() override;
    // Chapter selection.
    void onBack() override;
    // The top panel and the title.
    virtual void buildTop();
    // The header and totals rows on the panel, then the chapters' list.
    void buildProductList();

    ScrollList* getList() const { return list_; }

  private:
    gv::Sprite* panel_ = nullptr;
    ScrollList* list_ = nullptr;
};
