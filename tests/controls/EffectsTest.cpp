/*
 * Checks three controls that change over time: a settings menu that unfolds, a highlight that
 * pulses a sprite, and a slide-in for menu items. A node goes into the fixture's scene, a tap or
 * an action starts the change, and the harness advances virtual time before the node's properties
 * are read. Menu heights depend on the pictures, so the expected ones are computed from the nodes
 * and not written as numbers.
 */
#include <gtest/gtest.h>

#include "ControlsFixture.h"
#include "base/controls/ExtendSettingMenu.h"
#include "base/controls/HighlightAction.h"
#include "base/controls/MenuAction.h"
#include "base/controls/UIUtility.h"
#include "core/Director.h"
#include "nodes/Sprite.h"
#include "services/GameColors.h"

namespace {

using gvtest::ControlsTest;

class ExtendMenuTest : public ControlsTest {
  protected:
    ExtendMenuTest() {
        menu = ExtendSettingMenu::create();
        menu->setPosition(600, 100);
        for (const char* pic :
             {"setting_music.png", "setting_sound.png", "setting_pencil.png", "setting_shield.png"})
            menu->addSubMenu(SimpleMenuItemSprite::create(gv::Sprite::create(pic), [](gv::Object*) {}));
        scene()->addChild(menu);
        h().step();
    }
    void press() { h().tapNode(menu->getButton()); }
    ExtendSettingMenu* menu = nullptr;
};

TEST_F(ExtendMenuTest, UnfoldsToItsColumnAndFoldsBack) {
    EXPECT_EQ(h().director().getTouchDispatcher()->getPriority(menu), ExtendSettingMenu::kPriority);
    EXPECT_FLOAT_EQ(menu->itemPadding(), 0);  // device scale 2
    float row = menu->getSubMenus()[0]->getChildren()[0]->getContentSize().height;
    // With zero padding the full height is the four rows plus half the button: rows of 80 and a
    // button of 100 would give 4 * 80 + 50 = 370.
    EXPECT_FLOAT_EQ(menu->maximumHeight(), 4 * row + menu->getButton()->getContentSize().height / 2);
    EXPECT_FALSE(menu->getBackground()->isVisible());

    press();
    EXPECT_EQ(h().effectsPlayed().back(), "setting.mp3");
    EXPECT_TRUE(menu->getBackground()->isVisible());
    h().advance(0.35);
    EXPECT_TRUE(menu->isExtended());
    EXPECT_FLOAT_EQ(menu->currentHeight(), menu->maximumHeight());
    EXPECT_FLOAT_EQ(menu->getGear()->getRotation(), 180);
    // The first row sits at the top, each next one a row lower.
    EXPECT_FLOAT_EQ(menu->getSubMenus()[0]->getPositionY(), menu->maximumHeight() - row / 2);
    EXPECT_FLOAT_EQ(menu->getSubMenus()[0]->getPositionY() - menu->getSubMenus()[1]->getPositionY(), row);
    EXPECT_FLOAT_EQ(menu->getCap()->getPositionY(),
                    menu->maximumHeight() - menu->getCap()->getContentSize().height);

    press();
    h().advance(0.35);
    EXPECT_FALSE(menu->isExtended());
    EXPECT_FALSE(menu->getBackground()->isVisible());
    EXPECT_FLOAT_EQ(menu->currentHeight(), menu->minimumHeight());
    EXPECT_FLOAT_EQ(menu->getGear()->getRotation(), 0);
}

TEST_F(ExtendMenuTest, ASecondQuickPressFoldsBackFromTheHeightReached) {
    press();
    h().advance(0.1);
    float reached = menu->currentHeight();
    float range = menu->maximumHeight() - menu->minimumHeight();
    EXPECT_GT(reached, menu->minimumHeight());
    EXPECT_LT(reached, menu->maximumHeight());
    press();
    h().step();
    EXPECT_LT(menu->currentHeight(), reached);
    // Folding keeps the speed of a full 0.3 s run, so its time shrinks with the height reached: a
    // third of the range takes 0.1 s. The two extra frames below absorb rounding to whole frames.
    float foldSeconds = 0.3f * (reached - menu->minimumHeight()) / range;
    h().advance(foldSeconds + 2 * gv::Harness::kFrame);
    EXPECT_FLOAT_EQ(menu->currentHeight(), menu->minimumHeight());
    EXPECT_FALSE(menu->getBackground()->isVisible());
    h().advance(0.3);
    EXPECT_FLOAT_EQ(menu->getGear()->getRotation(), 0);
}

TEST_F(ControlsTest, HighlightFlashAlternatesEveryHalfPeriodUntilStopped) {
    gv::Sprite* button = gv::Sprite::create("btn_rect_bg.png");
    scene()->addChild(button);
    gv::Action* pulse = button->runAction(HighlightAction::createWithoutScale(button, COLOR_BTN_TWINK));
    double start = h().elapsed();
    for (int half = 1; half <= 6; ++half) {
        // Each wait is worked out from the start time, so frame rounding does not add up over the
        // six samples. Odd ones (0.51 s, 1.53 s) expect the highlight colour, even ones (1.02 s)
        // white.
        h().advance(start + half * 0.51 - h().elapsed());
        gv::Color3B expected = half % 2 ? COLOR_BTN_TWINK : gv::Color3B(255, 255, 255);
        gv::Color3B c = button->getColor();
        EXPECT_NEAR(c.r, expected.r, 3) << half;
        EXPECT_FLOAT_EQ(button->getScale(), 1);
    }
    button->stopAction(pulse);
    gv::Color3B stopped = button->getColor();
    h().advance(1);
    EXPECT_EQ(button->getColor(), stopped);

    gv::Sprite* grow = gv::Sprite::create("btn_rect_bg.png");
    grow->setScale(2);
    scene()->addChild(grow);
    // The factor multiplies the scale the node already has: 2 * 1.1 = 2.2 half way through the
    // second, then back to 2 and not to 1.
    grow->runAction(HighlightAction::create(grow, 1.1f, 1, COLOR_RED_TEXT));
    h().advance(0.5);
    EXPECT_NEAR(grow->getScale(), 2.2f, 0.01);
    h().advance(0.5);
    EXPECT_NEAR(grow->getScale(), 2, 0.01);
}

TEST_F(ControlsTest, MenuItemsSlideInFromAlternateSides) {
    std::vector<gv::MenuItem*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item = UIUtility::buildMenuItemWithTitle("btn_rect_bg.png", "x", [](gv::Object*) {});
        item->setPosition(384, 300 + 100 * i);
        items.push_back(item);
    }
    gv::Menu* menu = gv::Menu::create(items);
    menu->setPosition(0, 0);
    scene()->addChild(menu);
    MenuAction::startMenuAction(menu, 0.5f);
    // No frame has run yet: the call itself must move the items off screen, or they would show at
    // their final places first. Even items wait on the left, odd ones on the right, and item 1
    // keeps its y of 400.
    EXPECT_LE(h().worldRect(items[0]).getMaxX(), 0);
    EXPECT_GE(h().worldRect(items[1]).getMinX(), 768);
    EXPECT_LE(h().worldRect(items[2]).getMaxX(), 0);
    EXPECT_FLOAT_EQ(items[1]->getPositionY(), 400);
    h().advance(0.5);
    // The 0.5 given above is a delay, so after that long item 1 is still outside, give or take a
    // point. The slide itself fits in the next 0.25 s and a frame.
    EXPECT_GE(h().worldRect(items[1]).getMinX(), 767);
    h().advance(0.25 + gv::Harness::kFrame);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(items[i]->getPosition(), gv::Point(384, 300 + 100 * i));

    // A single item is left alone.
    auto* lone = UIUtility::buildMenuItemWithTitle("btn_rect_bg.png", "x", [](gv::Object*) {});
    lone->setPosition(100, 100);
    gv::Menu* one = gv::Menu::create(lone);
    scene()->addChild(one);
    MenuAction::startMenuAction(one, 0);
    EXPECT_EQ(lone->getPosition(), gv::Point(100, 100));
}

}  // namespace
