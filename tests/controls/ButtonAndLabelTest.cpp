/*
 * Drives buttons and shadowed labels through the test harness and checks what a player would see
 * and hear. The button tests put a menu item on the fixture's scene, send it touches, and read
 * back handler calls, sound effects, colours and scale. The label test changes text and opacity
 * and checks that the shadow keeps up. Time moves only through the harness, so the waits between
 * touches are part of what is tested.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/UIUtility.h"
#include "nodes/Menu.h"
#include "nodes/Sprite.h"
#include "services/GameConfig.h"

namespace {

using gvtest::ControlsTest;

// The handler takes a gv::Object pointer to match the callback form that the button builder
// accepts.
struct Counter : gv::Object {
    int taps = 0;
    void onTap(gv::Object*) { ++taps; }
};

class ButtonTest : public ControlsTest {
  protected:
    // Runs one frame after adding the menu, so the button is on a stepped scene before a test
    // touches it.
    SimpleMenuItemSprite* addButton(Counter* c) {
        auto* item = UIUtility::buildMenuItemWithTitle("btn_rect_bg.png", "Go", c, &Counter::onTap);
        item->setPosition(300, 300);
        scene()->addChild(gv::Menu::create(item));
        h().step();
        return item;
    }
};

TEST_F(ButtonTest, TwoTapsWithinATenthPlayTheSoundOnceButRunTheHandlerTwice) {
    Counter c;
    SimpleMenuItemSprite* item = addButton(&c);
    h().tapNode(item);
    // A single frame separates the two taps, which keeps the second inside the sound's quiet time;
    // the 0.15 s wait further down gets past it.
    h().step();
    h().tapNode(item);
    EXPECT_EQ(c.taps, 2);
    EXPECT_EQ(h().audio().effectCount("button.mp3"), 1);
    h().advance(0.15);
    h().tapNode(item);
    EXPECT_EQ(h().audio().effectCount("button.mp3"), 2);
}

TEST_F(ButtonTest, DisabledButtonIsGreyAndIgnoresTaps) {
    Counter c;
    SimpleMenuItemSprite* item = addButton(&c);
    item->setEnabled(false);
    EXPECT_EQ(item->getNormalImage()->getColor(), gv::Color3B(166, 166, 166));
    h().tapNode(item);
    EXPECT_EQ(c.taps, 0);
    EXPECT_EQ(h().audio().effectCount("button.mp3"), 0);
    item->setEnabled(true);
    EXPECT_EQ(item->getNormalImage()->getColor(), gv::Color3B(255, 255, 255));
    h().tapNode(item);
    EXPECT_EQ(c.taps, 1);
}

TEST_F(ButtonTest, PressDarkensAndShrinksThenReleaseRestores) {
    Counter c;
    SimpleMenuItemSprite* item = addButton(&c);
    item->setScaleWhenPressed(true);
    item->setTintChildren(true);
    gv::Node* title = item->getNormalImage()->getChildren().front();
    // The centre is taken before the press, because pressing changes the item's scale.
    gv::Rect r = h().worldRect(item);
    gv::Point centre(r.getMidX(), r.getMidY());

    h().touchDown(centre);
    // Pressing halves the colours: 255 becomes 127, and the title's 64, 38, 12 becomes 32, 19, 6.
    EXPECT_EQ(item->getColor(), gv::Color3B(127, 127, 127));
    EXPECT_EQ(title->getColor(), gv::Color3B(32, 19, 6));
    h().advance(0.06);  // 0.05 of scale takes 0.06 s
    EXPECT_NEAR(item->getScale(), 0.95f, 0.002);
    // Pressed again during the release: the first press's values stay saved.
    h().touchUp(centre);
    h().step();
    h().touchDown(centre);
    h().touchUp(centre);
    h().advance(0.1);
    // Had the second press saved the darkened colours as the normal ones, the item would stay at
    // 127 here.
    EXPECT_EQ(item->getColor(), gv::Color3B(255, 255, 255));
    EXPECT_EQ(title->getColor(), gv::Color3B(64, 38, 12));
    EXPECT_NEAR(item->getScale(), 1, 0.001);
    EXPECT_EQ(c.taps, 2);
}

TEST_F(ControlsTest, ShadowLabelFollowsTextAndOpacity) {
    LabelShadow* label = LabelShadow::create("Score", GameConfig::fontName(), 24);
    scene()->addChild(label);
    gv::Sprite* shadow = label->getShadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getColor(), gv::Color3B(0, 0, 0));
    EXPECT_EQ(shadow->getOpacity(), 128);
    EXPECT_EQ(shadow->getZOrder(), -1);
    float s = GameConfig::sharedConfig()->getScaleBasediPhone();
    gv::Size size = label->getContentSize();
    // The shadow sits off the label's centre by a quarter of the scale in x and half of it in y: a
    // scale of 2 gives +0.5 and -1.
    EXPECT_EQ(shadow->getPosition(), gv::Point(size.width / 2 + s / 4, size.height / 2 - s / 2));

    label->setString("A much longer score");
    EXPECT_EQ(shadow->getTexture(), label->getTexture());
    EXPECT_GT(label->getContentSize().width, size.width);
    EXPECT_EQ(shadow->getContentSize(), label->getContentSize());

    label->setOpacity(102);
    // The shadow keeps half of the label's opacity, so 102 gives 51.
    EXPECT_EQ(shadow->getOpacity(), 51);
    // A fixed shadow replaces the scaled offset and is measured from the centre of the label as it
    // is now, with the longer text.
    label->setFixedShadow(3, -4);
    EXPECT_EQ(shadow->getPosition(),
              gv::Point(label->getContentSize().width / 2 + 3, label->getContentSize().height / 2 - 4));
}

}  // namespace
