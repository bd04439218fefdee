#pragma once

#include "scene/SceneAdSupport.h"

namespace gv {
class MenuItemToggle;
class Node;
class Object;
class Sprite;
}  // namespace gv
class ExtendSettingMenu;
class SimpleMenuItemSprite;

// The main menu: the title, the rope of the three game modes (Classic, Limit, Marathon), the
// Tips, Shop and Solver buttons with their unlock rules, and the settings switches. It is the
// first screen after launch and where every default back button returns.
class SceneMain : public SceneAdSupport {
  public:
    // Tags of the entries, for tests and the script's look-ups.
    enum Tag {
        kClassicTag = 0x3a1,
        kLimitTag,
        kMarathonTag,
        kTipsTag,
        kShopTag,
        kSolverTag,
        kMusicTag,
        kSoundTag,
        kPencilTag,
        kShieldTag,
        kAutoFillTag,
        kRopeTag,
        kTitleTag,
        kNoticeTag,
        kAboutTag,
    };
    static constexpr float kNoticeSeconds = 4;
    static constexpr float kRopeStartScale = 0.8f;
    // Settings-store keys of the three tool switches.
    static constexpr const char* kDisablePencilKey = "DisablePencil";
    static constexpr const char* kDisableShieldKey = "DisableShield";
    static constexpr const char* kDisableAutoFillKey = "DisableAutoFill";

    static SceneMain* create() { return gv::createObject<SceneMain>(); }

    // Loads the catalogue, then builds the title, the bottom row and the rope.
    void buildUI() override;
    // The main music, the rope's elastic drop and its sound.
    void onEnterTransitionDidFinish() override;
    // The main menu is where back leads: nothing lies behind it.
    void onBack() override {}
    virtual void buildTop();

    // Whether each locked entry is open now.
    static bool limitUnlocked();
    static bool marathonUnlocked();
    static bool shopUnlocked();
    static bool solverOwned();

    void onClassic(gv::Object* sender);
    void onLimit(gv::Object* sender);
    void onMarathon(gv::Object* sender);
    void onTips(gv::Object* sender);
    void onShoppingCart(gv::Object* sender);
    void onSupercomputer(gv::Object* sender);
    void onMusicItem(gv::Object* sender);
    void onSoundItem(gv::Object* sender);
    void onPencilItem(gv::Object* sender);
    void onShieldItem(gv::Object* sender);
    void onAutoFillItem(gv::Object* sender);
    // The about screen, from the last row of the settings.
    void onAboutItem(gv::Object* sender);

    // A button of the localized picture of imageName (a picture holding words).
    SimpleMenuItemSprite* buildMenuItem(const std::string& imageName,
                                        void (SceneMain::*handler)(gv::Object*));
    // A two-state switch: state 0 shows imageName, state 1 the same crossed by "setting_off.png".
    gv::MenuItemToggle* buildSettingItem(const std::string& imageName,
                                         void (SceneMain::*handler)(gv::Object*));

    gv::Node* getRope() const { return rope_; }
    gv::Sprite* getTitle() const { return title_; }
    ExtendSettingMenu* getSettingMenu() const { return settings_; }
    float getBottomHeight() const { return bottomHeight_; }

  private:
    void buildCenter();
    void buildBottom();
    void buildSettings();
    // The notice of a refused entry: the key's text in red at fraction of the layer's height.
    void showLockNotice(const char* key, float fraction);
    // Plays sound and changes to scene; nothing when the screen is not in the game yet.
    void enter(gv::Scene* scene, int sound);

    gv::Sprite* title_ = nullptr;  // in the content layer
    gv::Node* rope_ = nullptr;     // in the content layer
    ExtendSettingMenu* settings_ = nullptr;
    float bottomHeight_ = 0;
};
