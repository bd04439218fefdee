#pragma once

#include <vector>

#include "actions/ActionInterval.h"
#include "nodes/Menu.h"

namespace gv {
class Sprite;
}
class ExtendSettingMenu;

// Unfolds (or folds) a settings menu's column from the height it has when the action starts.
class ActionExtend : public gv::ActionInterval {
  public:
    static ActionExtend* create(float duration, bool unfold, ExtendSettingMenu* menu) {
        return gv::createObject<ActionExtend>(duration, unfold, menu);
    }
    bool init(float duration, bool unfold, ExtendSettingMenu* menu);
    void startWithTarget(gv::Node* target) override;
    void update(float p) override;

  private:
    bool unfold_ = true;
    ExtendSettingMenu* menu_ = nullptr;  // the action's target
    float current_ = 0;
};

// A settings button (gear on a round button) that unfolds a column of switches upwards.
class ExtendSettingMenu : public gv::Menu {
  public:
    static constexpr int kPriority = -129;
    static constexpr float kFoldSeconds = 0.3f;
    static constexpr int kExtendActionTag = 0xe7e;

    static ExtendSettingMenu* create() { return gv::createObject<ExtendSettingMenu>(); }
    using gv::Menu::init;
    bool init();

    // Adds item, in its own one-item menu, to the column.
    void addSubMenu(gv::MenuItem* item);
    // Lays the column out for height (sub-menus from the top down, picture cut, cap on top).
    void refreshExtendBg(float height);
    // The gear button's handler: unfolds when folded, folds when unfolded (reversing a running
    // fold from where it stands).
    void onSetting(gv::Object* sender);

    float minimumHeight() const;
    float maximumHeight() const;
    float currentHeight() const;
    float itemPadding() const;
    bool isExtended() const { return extended_; }
    gv::Sprite* getGear() const { return gear_; }
    gv::Sprite* getBackground() const { return background_; }
    gv::Sprite* getCap() const { return cap_; }
    gv::MenuItem* getButton() const { return button_; }
    const std::vector<gv::Menu*>& getSubMenus() const { return subMenus_; }

  private:
    gv::MenuItem* button_ = nullptr;    // a child
    gv::Sprite* gear_ = nullptr;        // on the button
    gv::Sprite* background_ = nullptr;  // a child
    gv::Sprite* cap_ = nullptr;         // on the background
    std::vector<gv::Menu*> subMenus_;   // on the background
    float rowHeight_ = 0;
    float backgroundPictureHeight_ = 0;
    bool extended_ = false;
};
