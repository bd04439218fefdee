#pragma once

#include "scene/SceneAdSupport.h"

class ScrollList;

// The 19 achievements, each with its icon (and progress clock while under way), title and
// description; the title counts the completed ones.
class SceneAchievements : public SceneAdSupport {
  public:
    static constexpr uint8_t kDoneOpacity = 255;
    static constexpr uint8_t kOpenOpacity = 150;
    static constexpr int kIconTag = 0xac1;
    static constexpr int kClockTag = 0xac2;
    static constexpr int kRowTitleTag = 0xac3;
    static constexpr int kDescriptionTag = 0xac4;

    static SceneAchievements* create() { return gv::createObject<SceneAchievements>(); }

    void buildUI() override;
    // Chapter selection.
    void onBack() override;
    // The top panel with the title and count, then one row per achievement.
    void buildAchievementsList();

    ScrollList* getList() const { return list_; }

  private:
    void buildRow(int index);

    ScrollList* list_ = nullptr;
};
