#pragma once

#include <string>

#include "base/Color.h"
#include "base/controls/KeyFocus.h"
#include "nodes/Scene.h"
#include "services/AudioUtility.h"

namespace gv {
class Menu;
class MenuItem;
class Sprite;
}  // namespace gv
class LayerClip;
class SimpleLayerCover;

// The base of every screen: the full-screen background, the content layer (capped at the
// configured height-to-width ratio) the screen builds in, the back button, the screen's music,
// the sliding banner for notices and achievements, and the entry point for achievement progress.
class SceneAdSupport : public gv::Scene {
  public:
    // Tag of a banner's slide sequence, by which a later banner finds it.
    static constexpr int kTipActionTag = 0x71b;
    static constexpr int kTipDepth = 1001;
    static constexpr int kBackgroundDepth = -100;

    bool init() override;
    // Builds the screen the first time it is entered.
    void onEnter() override;
    // Starts the screen's music.
    void onEnterTransitionDidFinish() override;
    // The back key: while a dialog is up it presses the dialog's back button (nothing when it has
    // none); otherwise onScreenBackKey.
    void onBackKey() override;
    // The back key with no dialog up: the back button here.
    virtual void onScreenBackKey() { onBack(); }
    // Keys: F1 or ? shows (or hides) the key help; the arrows move a focus between the buttons a
    // tap could reach (only a dialog's own while one is up) and Enter presses the focused one. A
    // scroll list shown scrolls a row a wheel notch and a page a Page Up or Down; a list of no
    // buttons (achievements, statistics) also scrolls a row an arrow up or down.
    void onKey(const gv::KeyPress& key) override;
    // The scrolling keys on the scroll list shown under scope; false when the key is not one or
    // no list takes it.
    bool scrollListByKey(gv::Node* scope, const gv::KeyPress& key);
    // The dialog (a cover taking every touch) now up on this screen, or nullptr.
    SimpleLayerCover* modalDialog();
    // Shows the key help, or takes it away when it is up.
    void toggleKeyHelp();
    KeyFocus& keyFocus() { return keyFocus_; }

    // Plays the back sound and changes to a new main menu.
    virtual void onBack();
    // Removes node from its parent (an action call-back).
    virtual void onRemoveNode(gv::Node* node);
    // Plays the sound numbered data (an action call-back).
    virtual void onPlayAudio(gv::Node* node, void* data);
    // Builds the screen's interface in the content layer.
    virtual void buildUI() = 0;
    // The background picture, centred, beneath everything.
    virtual void buildBackground();
    // Saves the game in progress; nothing in the base.
    virtual void onSaveBeforeSleep() {}

    // A back button in the content layer's top-left corner, its left edge x points in (padding x
    // 0.75 x deviceScale when x is negative); its press calls onBack(). Returns its menu.
    gv::Menu* buildBackItem(float x);
    // Gives node the cover size and centres it on the screen.
    void setColverSizeAndPosition(gv::Node* node);

    // Slides content, on a banner of imageName, in from the top for seconds; a banner asked while
    // another slides waits its turn. icon (an image name, or empty) goes left of the content.
    void showTip(gv::Node* content, float seconds, const std::string& imageName, int value,
                 const std::string& icon = std::string());
    // A banner with text in colour.
    void showTextTip(const std::string& text, const gv::Color3B& colour, float seconds, int value,
                     const std::string& icon = std::string());
    // A banner with text in the ordinary text colour for 4 seconds.
    void showInfo(const std::string& text, const std::string& icon = std::string());
    // The achievement's banner, then its analytics event.
    void showAchievementCompleted(int id);
    // Reports progress on an achievement, with its banner when this completes it.
    void recordAchievement(int id, float percent);

    bool isBuilt() const { return built_; }
    LayerClip* getContentLayer() const { return contentLayer_; }
    const gv::Size& getCoverSize() const { return coverSize_; }
    gv::Sprite* getBackground() const { return background_; }
    gv::MenuItem* getBackItem() const { return backItem_; }
    gv::Menu* getBackMenu() const { return backMenu_; }
    // The banner now sliding, or nullptr.
    gv::Node* getTipBanner() const { return tipBanner_; }
    int getScreenMusic() const { return screenMusic_; }
    void setScreenMusic(int music) { screenMusic_ = music; }

    // The content layer inside the screen and the cover, and the banner a child of this screen.
    bool validate() const;

  private:
    void layoutContentLayer();
    void onBackPressed(gv::Object* sender);
    void onTipFinished(gv::Node* banner);

    bool built_ = false;
    gv::Size coverSize_;
    gv::Sprite* background_ = nullptr;  // children of this screen, held by the child list
    gv::MenuItem* backItem_ = nullptr;
    gv::Menu* backMenu_ = nullptr;
    LayerClip* contentLayer_ = nullptr;
    gv::Node* tipBanner_ = nullptr;
    int screenMusic_ = MUSIC_MAIN;
    KeyFocus keyFocus_;
};
