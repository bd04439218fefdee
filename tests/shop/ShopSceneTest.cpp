/*
 * Plays the shop in a headless engine: buying items, earning diamonds from an offer wall, getting
 * in from another screen, and the layout of its rows. The tests set a balance, run the scene, tap
 * its nodes and let time pass, then compare the labels with the static state of SceneShop. That
 * state and the installed Host outlive a scene, so the order of calls matters: a host is installed
 * and the balance changed before the shop is made, and the fixture takes the host out again at the
 * end.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "base/Log.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgModal.h"
#include "base/controls/LabelArea.h"
#include "base/controls/ScrollList.h"
#include "core/Director.h"
#include "data/PuzzlesDefine.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "records/PellinGameCenter.h"
#include "records/PuzzlesData.h"
#include "scene/shop/SceneShop.h"
#include "scene/solver/SceneSupercomputer.h"
#include "services/DesktopHost.h"
#include "services/GameColors.h"
#include "services/Host.h"
#include "text/LocalizedString.h"

namespace {

const gv::Color3B kWhite(255, 255, 255), kGreen(0, 255, 0);

// An offer wall holding points until the game consumes them.
class OfferWallHost : public Host {
  public:
    // The count is shared between the host, the method objects it hands out and the test. A test
    // can so go on changing the points after the host itself has been moved into Host::install.
    explicit OfferWallHost(int points) : points_(std::make_shared<int>(points)) {}
    std::shared_ptr<int> points() const { return points_; }

    std::unique_ptr<HostStaticMethod> findStaticMethod(const std::string&, const std::string& name,
                                                       const std::string&) override {
        // Only the method name decides; the other two arguments are ignored. Other names get null,
        // which means that this host has no such method.
        if (name != "getConsumePoints" && name != "consumePoints") return nullptr;
        return std::make_unique<Method>(points_);
    }

  private:
    // One class answers both names, so the same object can report the points and consume them.
    struct Method : HostStaticMethod {
        explicit Method(std::shared_ptr<int> p) : points(std::move(p)) {}
        void callVoid() override {}
        int callInt() override { return *points; }
        bool callBooleanWithInt(int n) override {
            // Refuses to take more than there is and leaves the count alone: with 5 points, a
            // request for 6 returns false and 5 remain.
            if (n > *points) return false;
            *points -= n;
            return true;
        }
        std::shared_ptr<int> points;
    };
    std::shared_ptr<int> points_;
};

class ShopSceneTest : public gvtest::ShellTest {
  protected:
    // Ends the engine while the test's host is still installed, and only then removes the host,
    // which would otherwise stay for the next test. The base destructor closes the profile after
    // this.
    ~ShopSceneTest() override {
        harness.reset();
        Host::install(nullptr);
    }
    // The shop on a phone frame, with balance diamonds.
    SceneShop* openShop(int balance) {
        start(gv::Size(360, 640));
        // Adds to what the profile already has instead of setting the amount, so a balance of 0
        // leaves earlier diamonds in place. The last balance test counts on that.
        SceneShop::diamondChange(balance);
        auto* shop = SceneShop::create();
        harness->run(shop);
        harness->advance(0.5);
        return shop;
    }
    std::string text(gv::LabelTTF* label) { return label ? label->getString() : "(none)"; }
};

TEST_F(ShopSceneTest, AtBalanceZeroTheLabelIsRedAndOnlyFreeLevelsCanBeBought) {
    // After a reset of all data Tips reads level 0, with a next price of 0, until the next launch.
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "after a reset" : "fresh");
        start(gv::Size(360, 640));
        if (reset) SceneShop::resetAllData();
        auto* shop = SceneShop::create();
        harness->run(shop);
        harness->advance(0.5);
        EXPECT_EQ(text(shop->getBalanceLabel()), "0");
        EXPECT_EQ(shop->getBalanceLabel()->getColor(), SceneShop::kEmptyBalance);
        for (int row = 0; row < SceneShop::kItemCount; ++row) {
            const SceneShop::RowParts& p = shop->rowParts(row);
            // Worked out from the price and not from the row number, so each row must show exactly
            // one of the two parts: the upgrade button when the price is 0, or else the red
            // notice.
            bool free = itemPrice(*SceneShop::itemInfo(row)) == 0;
            EXPECT_EQ(p.upgrade != nullptr, free) << row;
            EXPECT_EQ(p.notEnough != nullptr, !free) << row;
            if (p.notEnough) {
                EXPECT_EQ(text(p.notEnough), localizedString("Not Enough Diamond"));
                EXPECT_EQ(p.notEnough->getColor(), COLOR_DEEP_RED);
            }
        }
        // The loop alone would also pass if no price were ever 0. This pins the difference between
        // the rounds: row 0 can be bought after a reset and not in a fresh game.
        EXPECT_EQ(shop->rowParts(0).upgrade != nullptr, reset);
        // Ends this engine before the next round. Otherwise start would build the new one while
        // the old one still exists, since the assignment drops the old one last.
        harness.reset();
    }
}

TEST_F(ShopSceneTest, BuyingEveryToolThroughItsLevelsTopsOutWithTheAchievementOnce) {
    // Has to cover the price of every level of every item. If it ran out, the upgrade button would
    // be missing and the test would stop at that assertion. The name hides the fixture's start
    // within this test.
    const int start = 2000;
    SceneShop* shop = openShop(start);
    PellinGameCenter* center = PellinGameCenter::sharedInstance();
    int spent = 0;
    for (int item = 0; item < SceneShop::kItemCount; ++item) {
        // A reference to the shop's live data: each purchase raises info.level, which is what ends
        // the while loop. The level and price from before the tap are therefore copied first.
        const tagItemInfo& info = *SceneShop::itemInfo(item);
        while (info.level < info.levelCount) {
            SCOPED_TRACE(testing::Message() << "item " << item << " level " << info.level);
            // Asked before each purchase, the last one included, so the achievement can come only
            // from the purchase that completes the set.
            EXPECT_FALSE(center->achievementIsCompleted(SceneShop::kFullItemsAchievement));
            int before = info.level;
            int price = itemPrice(info);
            ASSERT_NE(shop->rowParts(item).upgrade, nullptr);
            EXPECT_EQ(text(shop->rowParts(item).price), std::to_string(price));
            harness->tapNode(shop->rowParts(item).upgrade);
            harness->step();
            spent += price;
            EXPECT_EQ(SceneShop::itemLevel(item), before + 1);
            EXPECT_EQ(SceneShop::diamondCount(), start - spent);
            EXPECT_EQ(text(shop->getBalanceLabel()), std::to_string(start - spent));
            EXPECT_TRUE(logs.contains(std::string("flurry event: Upgrade:") + SceneShop::itemTitleKey(item)));
            // The bought row is selected and its details tell the owned level.
            EXPECT_EQ(shop->getProductList()->getSelectedIndex(), item);
            // Fetched again after the tap, because buying changes which parts a row has; at the
            // top level the price and the button are gone.
            const SceneShop::RowParts& p = shop->rowParts(item);
            EXPECT_EQ(text(p.level), localizedString("Item Level") + ": " + std::to_string(before + 1));
            ASSERT_NE(shop->getDetailText(), nullptr);
            // Level 0 means not owned while the texts start at index 0, so owned level n is
            // described by levels[n - 1]. After the first purchase before is 0: levels[0] tells
            // the owned level and levels[1], if there is one, the next.
            std::string owned = info.levels[before].text;
            EXPECT_NE(text(shop->getDetailText()).find(owned), std::string::npos);
            bool top = info.level == info.levelCount;
            EXPECT_EQ(shop->getNextLevelText() == nullptr, top);
            if (!top) {
                EXPECT_NE(text(shop->getNextLevelText()).find(info.levels[before + 1].text),
                          std::string::npos);
                EXPECT_NE(text(shop->getNextLevelText()).find(localizedString("Next Item Level")),
                          std::string::npos);
            } else {
                EXPECT_NE(text(shop->getDetailText()).find("\n\n" + owned), std::string::npos);
                ASSERT_NE(p.topLevel, nullptr);
                EXPECT_EQ(text(p.topLevel), localizedString("Max Item Level"));
                EXPECT_EQ(p.topLevel->getColor(), kGreen);
                EXPECT_EQ(p.level->getColor(), kGreen);
                EXPECT_EQ(p.price, nullptr);
                EXPECT_EQ(p.upgrade, nullptr);
                EXPECT_EQ(p.notEnough, nullptr);
            }
        }
    }
    EXPECT_TRUE(center->achievementIsCompleted(SceneShop::kFullItemsAchievement));
    EXPECT_EQ(effectCount("achievement.mp3"), 1);
    EXPECT_EQ(SceneShop::diamondCount(), start - spent);
    EXPECT_EQ(text(shop->getBalanceLabel()), std::to_string(start - spent));
    EXPECT_EQ(shop->getBalanceLabel()->getColor(), kWhite);
    // Leaves time for a second sound to show up, so the count of 1 holds for later frames too.
    harness->advance(5);
    EXPECT_EQ(effectCount("achievement.mp3"), 1);
}

TEST_F(ShopSceneTest, OfferWallPointsAreCreditedAsTheyAreConsumedAndADialogTells) {
    auto host = std::make_unique<OfferWallHost>(0);
    // Taken before the move below, after which the local host pointer is empty.
    auto points = host->points();
    Host::install(std::move(host));
    SceneShop* shop = openShop(0);
    harness->advance(6);
    EXPECT_EQ(harness->find<DlgModal>(), nullptr) << "no points, no dialog";

    *points = 5;
    // Long enough for the shop to look at the wall again after the points appeared. The checks
    // that follow come before the dialog is answered, so they show that the credit does not wait
    // for the OK button.
    harness->advance(5.05);
    auto* dialog = harness->find<DlgModal>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(*points, 0) << "consumed as soon as they were seen";
    EXPECT_TRUE(harness->findLabel(gv::format(localizedString("Got Free Diamonds").c_str(), 5)));
    EXPECT_EQ(SceneShop::diamondCount(), 5) << "credited in the step that consumed them";
    // A second store opened on the same file reads what was written to disk and not what the
    // running game holds in memory.
    EXPECT_EQ(gv::SettingsStore(dir.path() + "settings.plist").getIntegerForKey("gDiamondCount"), 5)
        << "on disk before the dialog closes";
    EXPECT_EQ(text(shop->getBalanceLabel()), "5");
    harness->advance(1);
    harness->tapNode(dialog->getOkItem());
    harness->advance(1);
    EXPECT_EQ(SceneShop::diamondCount(), 5);
    EXPECT_EQ(text(shop->getBalanceLabel()), "5");
    EXPECT_EQ(shop->getBalanceLabel()->getColor(), kWhite);
    // More than twice the wait that brought the first dialog, so points still counted as open
    // would have been paid again by now.
    harness->advance(11);
    EXPECT_EQ(harness->find<DlgModal>(), nullptr) << "points are credited once";
    EXPECT_EQ(SceneShop::diamondCount(), 5);
}

TEST_F(ShopSceneTest, TheDesktopHostsOfferWallPaysInTheShopAndItsButtonShowsANotice) {
    std::vector<std::string> notices;
    auto host = std::make_unique<DesktopHost>(6, [&](const std::string& text) { notices.push_back(text); });
    // Kept because install takes over the ownership; the test still needs the host to read and add
    // points.
    DesktopHost* desktop = host.get();
    Host::install(std::move(host));
    SceneShop* shop = openShop(0);
    harness->advance(5.05);
    auto* dialog = harness->find<DlgModal>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SceneShop::diamondCount(), 6);
    EXPECT_EQ(desktop->points(), 0);
    harness->tapNode(dialog->getOkItem());
    harness->advance(1);
    desktop->addPoints(3);  // as a script's offer-points step
    harness->advance(5);
    EXPECT_EQ(SceneShop::diamondCount(), 9);
    EXPECT_EQ(text(shop->getBalanceLabel()), "9");
    harness->tapNode(harness->find<DlgModal>()->getOkItem());
    harness->advance(1);
    harness->tapNode(shop->getFreeDiamondsItem());
    // The notice is filled with 0, as the 6 points from the start and the 3 added later have both
    // been paid out.
    EXPECT_EQ(notices,
              std::vector<std::string>{gv::format(localizedString("Desktop Offer Notice").c_str(), 0)});
    EXPECT_FALSE(logs.contains("can't find method"));
}

TEST_F(ShopSceneTest, WithoutAnOfferWallTheFreeDiamondsButtonShowsNothing) {
    SceneShop* shop = openShop(0);
    harness->tapNode(shop->getFreeDiamondsItem());
    harness->advance(6);
    EXPECT_EQ(harness->find<DlgModal>(), nullptr);
    EXPECT_EQ(SceneShop::diamondCount(), 0);
    // The button does try to call the offer wall. With no host to answer, the call ends in a log
    // line, without a dialog or diamonds.
    EXPECT_TRUE(logs.contains("*** can't find method: showOffer"));
}

TEST_F(ShopSceneTest, TheBoardScreensShopButtonOpensTheShopOnlyAfterChapterZero) {
    // The round without records has to come first. Both rounds use the same profile, so puzzles
    // passed in the second would still count in any round after it.
    for (bool completed : {false, true}) {
        SCOPED_TRACE(completed);
        start(gv::Size(360, 640));
        if (completed)
            for (int level = 0; level < PuzzlesDefine::count(0); ++level)
                PuzzlesData::create(0)->passPuzzle(level, 40, 3, 100);
        auto* solver = SceneSupercomputer::create();
        harness->run(solver);
        harness->advance(3);
        // Calls the menu handler directly, without a tap. The shop item is looked up only
        // afterwards and must exist by then.
        solver->onMenu(nullptr);
        harness->advance(0.5);
        ASSERT_NE(solver->getShopItem(), nullptr);
        harness->tapNode(solver->getShopItem());
        harness->advance(2);
        gv::Scene* running = gv::Director::sharedDirector()->getRunningScene();
        // Together with the next check this allows just one outcome per round: the shop is
        // running, or the text about unlocking it is on screen.
        EXPECT_EQ(dynamic_cast<SceneShop*>(running) != nullptr, completed);
        EXPECT_EQ(harness->findLabel(localizedString("Unlock Shop")) != nullptr, !completed);
        if (completed) {
            // The shop's back leads to the main menu.
            dynamic_cast<SceneShop*>(running)->onBack();
            harness->advance(2);
            EXPECT_EQ(dynamic_cast<SceneShop*>(gv::Director::sharedDirector()->getRunningScene()), nullptr);
        }
        harness.reset();
    }
}

// Follows two numbers, the balance and the last balance saved. With 9 saved and 10 owned, item 1
// counts as new. Opening the shop saves 10 and nothing is new any more; 20 more diamonds make 30,
// which is saved when another scene takes the shop's place.
TEST_F(ShopSceneTest, TheLastBalanceIsSavedOnArrivalAndDeparture) {
    SceneShop::diamondChange(9);
    SceneShop::saveLastDiamondCount();
    SceneShop::diamondChange(1);
    EXPECT_TRUE(SceneShop::isNewItem(1));
    SceneShop* shop = openShop(0);
    EXPECT_EQ(SceneShop::lastDiamondCount(), 10);
    EXPECT_FALSE(SceneShop::hasNewItem());
    (void)shop;
    SceneShop::diamondChange(20);
    harness->run(SceneSupercomputer::create());
    harness->advance(1);
    EXPECT_EQ(SceneShop::lastDiamondCount(), 30);
}

}  // namespace

namespace {

// Each row's level text ("Not owned", "Level: 2") stands clear of its price, in both languages.
TEST_F(ShopSceneTest, ARowsLevelTextStandsClearOfItsPrice) {
    for (const char* dictionary : {"language/en.plist", "language/zh_CN.plist"}) {
        SCOPED_TRACE(dictionary);
        start(gv::Size(720, 1280));
        // Must come after start, which sets the English texts again, and before the shop is made,
        // so that its labels are built in the chosen language.
        setLocalizedDictionaryFile(dictionary);
        auto* shop = SceneShop::create();
        harness->run(shop);
        harness->advance(0.5);
        for (int row = 0; row < SceneShop::kItemCount; ++row) {
            const SceneShop::RowParts& p = shop->rowParts(row);
            // A row can lack one of the two labels, as the price is gone at the top level; there
            // is then nothing to compare.
            if (!p.level || !p.price) continue;
            gv::Rect level = harness->worldRect(p.level), price = harness->worldRect(p.price);
            // The right edge of the level text must lie strictly left of the price, so labels that
            // merely touch fail too.
            EXPECT_LT(level.getMaxX(), price.getMinX()) << row << " " << text(p.level);
        }
        harness.reset();
    }
    setLocalizedDictionaryFile("");
}

}  // namespace
