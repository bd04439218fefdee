#pragma once

#include <vector>

#include "scene/SceneAdSupport.h"

namespace gv {
class MenuItem;
class Node;
class Object;
}  // namespace gv

// The seven tips levels in rows of four: open ones lead to their first stage, locked ones (at
// and above the shop's tips item level) say how to unlock them; a level never opened blinks.
class SceneTipsLevels : public SceneAdSupport {
  public:
    static constexpr int kPerRow = 4;

    static SceneTipsLevels* create() { return gv::createObject<SceneTipsLevels>(); }

    void buildUI() override;
    void buildTitle();
    void buildLevels();
    // A level's item was chosen (its tag is the level).
    void onSelectLevel(gv::Object* item);

    // Whether the level is open at the current tips item level.
    static bool isUnlocked(int level);
    const std::vector<gv::Node*>& getLevelItems() const { return items_; }
    const std::vector<gv::Node*>& getNameLabels() const { return names_; }

  private:
    std::vector<gv::Node*> items_;  // menu items by level (children of the menu)
    std::vector<gv::Node*> names_;  // labels by level
};
