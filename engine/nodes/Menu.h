#pragma once

#include <vector>

#include "nodes/Layer.h"

namespace gv {

class MenuItem;

// A group of menu items taking touches at its touch priority (default -128). An item is
// selected while the finger that began on it is over it, and activated when that finger is
// lifted over it.
class Menu : public Layer {
public:
    static Menu* create() { return createObject<Menu>(std::vector<MenuItem*>{}); }
    static Menu* create(const std::vector<MenuItem*>& items) { return createObject<Menu>(items); }
    template <class... I>
    static Menu* create(MenuItem* first, I*... rest) {
        return create(std::vector<MenuItem*>{first, rest...});
    }
    bool init(const std::vector<MenuItem*>& items);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override;
    void onExit() override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Lines the items up, centred on the menu's origin, padding points apart.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);
    // The item being pressed, or nullptr.
    MenuItem* getSelectedItem() const { return selected_; }

private:
    MenuItem* itemForTouch(Touch* t) const;

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* began_ = nullptr;
    MenuItem* selected_ = nullptr;
};

}  // namespace gv
