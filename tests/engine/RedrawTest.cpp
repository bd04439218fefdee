#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestSupport.h"
#include "actions/ActionInterval.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Scene.h"
#include "render/Renderer.h"
#include "testing/Harness.h"

using namespace gv;

namespace {
const char* kFont = "/usr/share/fonts/truetype/play/Play-Regular.ttf";

// A clock-like screen: a label whose text its per-frame update changes once a second, and a mark
// that moves only when told to.
class ClockScreen : public Scene {
  public:
    static ClockScreen* create() { return createObject<ClockScreen>(); }
    bool init() override {
        if (!Scene::init()) return false;
        label = LabelTTF::create("0", kFont, 20);
        label->setPosition(100, 100);
        addChild(label);
        mark = LabelTTF::create("#", kFont, 30);
        mark->setPosition(50, 50);
        addChild(mark);
        scheduleUpdate();
        return true;
    }
    void update(float dt) override {
        elapsed += dt;
        ++updates;
        std::string text = std::to_string(static_cast<int>(elapsed + 1e-4));
        if (text != label->getString()) label->setString(text);
    }
    LabelTTF* label = nullptr;
    LabelTTF* mark = nullptr;
    double elapsed = 0;
    int updates = 0;
};

unsigned presentedOver(Harness& h, double seconds) {
    unsigned before = h.director().getPresentedFrames();
    h.advance(seconds);
    return h.director().getPresentedFrames() - before;
}
}  // namespace

TEST(RedrawTest, AnIdleScreenPresentsOnlyWhenItsPictureChanges) {
    Harness h(Size(300, 400));
    auto* screen = ClockScreen::create();
    h.run(screen);
    h.advance(0.5);

    // Five seconds of a clock: one new picture a second, while every frame still updates.
    int updatesBefore = screen->updates;
    EXPECT_EQ(presentedOver(h, 5), 5u);
    EXPECT_EQ(screen->updates - updatesBefore, 300);

    // A moving mark: every frame is a new picture.
    screen->mark->runAction(MoveBy::create(1, Point(120, 0)));
    EXPECT_EQ(presentedOver(h, 0.5), 30u);

    // A change that leaves the picture as it was draws nothing; a colour change draws once.
    h.advance(1);
    screen->mark->setPosition(screen->mark->getPosition());
    EXPECT_EQ(presentedOver(h, 0.1), 0u);
    screen->mark->setColor(Color3B(200, 10, 10));
    EXPECT_EQ(presentedOver(h, 0.1), 1u);
    screen->mark->setVisible(false);
    EXPECT_EQ(presentedOver(h, 0.1), 1u);

    // A redraw asked for (a window's picture lost) presents the same picture once more.
    h.director().setNeedsRedraw();
    EXPECT_EQ(presentedOver(h, 0.1), 1u);
}

TEST(RedrawTest, SkippedFramesLeaveThePictureOfTheLastChange) {
    Harness h(Size(300, 400));
    auto* screen = ClockScreen::create();
    h.run(screen);
    h.advance(1.5);
    screen->mark->setColor(Color3B(10, 200, 10));
    h.step();
    SDL_Surface* drawn = h.director().getRenderer()->readPixels();
    ASSERT_NE(drawn, nullptr);
    h.advance(0.3);  // nothing changes: nothing is drawn
    SDL_Surface* later = h.director().getRenderer()->readPixels();
    ASSERT_NE(later, nullptr);
    ASSERT_EQ(drawn->h * drawn->pitch, later->h * later->pitch);
    EXPECT_EQ(memcmp(drawn->pixels, later->pixels, drawn->h * drawn->pitch), 0);
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(later);
}
