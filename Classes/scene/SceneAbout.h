#pragma once

#include "scene/SceneAdSupport.h"

namespace gv {
class Object;
}

// The about screen: the title, the board and a welcome text, the diamond balance, and the
// first-game tips one by one on the banner when the board is tapped (the title stands below the
// banner's band). Its back button leads to the main menu.
class SceneAbout : public SceneAdSupport {
  public:
    static constexpr int kBoardTag = 0xb0a;
    static constexpr int kWelcomeTag = 0xb0b;
    static constexpr int kDiamondTag = 0xb0c;
    // Text keys of the tips the board shows in turn.
    static constexpr const char* kTipKeys[] = {"HelpTip1", "HelpTip2", "HelpTip3", "HelpEndTip"};

    static SceneAbout* create() { return gv::createObject<SceneAbout>(); }

    void buildUI() override;

    // Shows the next tip on the banner.
    void onBoard(gv::Object* sender);
    int tipsShown() const { return tipsShown_; }

  private:
    void buildTitle();
    void buildBoard();
    void buildDiamonds();

    float titleBottom_ = 0;
    int tipsShown_ = 0;
};
