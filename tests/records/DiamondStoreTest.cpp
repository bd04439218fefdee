/*
 * Tests the diamond balance and the five upgradable items that are priced in diamonds. Each test
 * moves the balance by a delta, upgrades or resets items, and then reads levels, prices and the
 * list of new items back. Two counts work together: the current balance and the count saved at the
 * last visit, and an item is new when only the current one covers its price. Values checked after
 * restart() come from the settings, so they show what was stored and not just what was in memory.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "GameStateTest.h"
#include "base/SettingsStore.h"
#include "records/DiamondStore.h"

namespace {

// The order is the item index that DiamondStore takes, the same as in the image and key tables of
// the first test. Solver is 4, the item stored under TheMasterLevel.
enum { Tips, Pencil, Shield, Autofill, Solver };

class DiamondStoreTest : public gvtest::GameStateTest {
  protected:
    // The balance is moved by the difference to the wanted amount: from 4 to 5 it passes 1. The
    // ASSERT leaves only this helper, so the calling test runs on after a mismatch.
    void setBalance(int diamonds) {
        DiamondStore::diamondChange(diamonds - DiamondStore::diamondCount());
        ASSERT_EQ(DiamondStore::diamondCount(), diamonds);
    }
    int nextPrice(int index) { return itemPrice(*DiamondStore::itemInfo(index)); }
};

// Tips starts at level 1 and the others at 0, so the 15 for Tips is the price of going on from
// level 1, while the other prices are for a first level.
TEST_F(DiamondStoreTest, FreshStoreLevelsAndPrices) {
    EXPECT_EQ(DiamondStore::diamondCount(), 0);
    EXPECT_EQ(DiamondStore::lastDiamondCount(), 0);
    const int levels[] = {1, 0, 0, 0, 0};
    const int counts[] = {7, 3, 3, 4, 2};
    const int prices[] = {15, 10, 25, 25, 10};
    const char* images[] = {"item_tips.png", "pencil.png", "shield.png", "autofill.png", "the_master.png"};
    const char* keys[] = {"TipsLevel", "PencilLevel", "ShieldLevel", "AutoFillLevel", "TheMasterLevel"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(DiamondStore::itemLevel(i), levels[i]) << i;
        EXPECT_EQ(DiamondStore::itemLevelCount(i), counts[i]) << i;
        EXPECT_EQ(nextPrice(i), prices[i]) << i;
        EXPECT_STREQ(DiamondStore::itemInfo(i)->imageName, images[i]);
        EXPECT_STREQ(DiamondStore::itemInfo(i)->levelKey, keys[i]);
        EXPECT_FALSE(DiamondStore::isNewItem(i));
    }
    EXPECT_STREQ(DiamondStore::itemTitleKey(Autofill), "Autofill Item");
    EXPECT_EQ(DiamondStore::itemInfo(5), nullptr);
}

TEST_F(DiamondStoreTest, TextsComeFromTheDictionaryCutAtCharacterBoundaries) {
    const tagItemInfo* pencil = DiamondStore::itemInfo(Pencil);
    EXPECT_STREQ(pencil->description, "Pencil marks");
    EXPECT_STREQ(pencil->levels[0].text, "One mark per cell");
    EXPECT_STREQ(pencil->levels[1].text, "PencilLevel2");  // no text: the key
    // "AB" and 200 three-byte characters: 509 bytes fit, the 170th character would pass 511.
    const tagItemInfo* tips = DiamondStore::itemInfo(Tips);
    EXPECT_EQ(std::strlen(tips->description), 509u);
    EXPECT_EQ(std::strncmp(tips->description, "AB\xe9\x95\xbf", 5), 0);
}

// A change that would end below zero is refused whole: 4 with -5 stays 4 and is not cut to 0.
// Landing exactly on 0 is allowed, and a delta of 0 succeeds.
TEST_F(DiamondStoreTest, DiamondChangeNeverGoesNegative) {
    struct Case {
        int balance, delta;
        bool ok;
        int after;
    } cases[] = {{4, -5, false, 4}, {5, -5, true, 0}, {0, 3, true, 3}, {10, 0, true, 10}, {7, -8, false, 7}};
    for (const Case& c : cases) {
        setBalance(c.balance);
        EXPECT_EQ(DiamondStore::diamondChange(c.delta), c.ok) << c.balance << " " << c.delta;
        EXPECT_EQ(DiamondStore::diamondCount(), c.after);
    }
    setBalance(12);
    restart();  // written and flushed at once
    EXPECT_EQ(DiamondStore::diamondCount(), 12);
}

TEST_F(DiamondStoreTest, NewsAreWhatBecameAffordableSinceTheLastVisit) {
    // 9 is one short of the cheapest price, 10. One more diamond then brings Pencil and Solver
    // into reach, while Tips at 15 and Shield at 25 stay out.
    setBalance(9);
    DiamondStore::saveLastDiamondCount();
    EXPECT_FALSE(DiamondStore::hasNewItem());
    DiamondStore::diamondChange(1);
    EXPECT_TRUE(DiamondStore::isNewItem(Pencil));
    EXPECT_TRUE(DiamondStore::isNewItem(Solver));
    EXPECT_FALSE(DiamondStore::isNewItem(Shield));
    EXPECT_FALSE(DiamondStore::isNewItem(Tips));  // 15
    EXPECT_TRUE(DiamondStore::hasNewItem());
    DiamondStore::saveLastDiamondCount();
    EXPECT_FALSE(DiamondStore::hasNewItem());
    gv::SettingsStore::shared().flush();
    restart();
    EXPECT_EQ(DiamondStore::lastDiamondCount(), 10);
}

TEST_F(DiamondStoreTest, UpgradeStopsAtTheTopLevel) {
    setBalance(1000);
    EXPECT_TRUE(DiamondStore::upgradeItem(Solver));
    EXPECT_EQ(nextPrice(Solver), 80);
    EXPECT_TRUE(DiamondStore::upgradeItem(Solver));
    EXPECT_EQ(DiamondStore::itemLevel(Solver), 2);
    EXPECT_FALSE(DiamondStore::upgradeItem(Solver));
    EXPECT_EQ(DiamondStore::itemLevel(Solver), 2);
    // The last saved count is 0 and the balance 1000, so it is the top level, not the price, that
    // keeps Solver from being new.
    EXPECT_FALSE(DiamondStore::isNewItem(Solver));
    EXPECT_EQ(DiamondStore::diamondCount(), 1000);  // upgrading never takes the price itself
    restart();
    EXPECT_EQ(DiamondStore::itemLevel(Solver), 2);
    EXPECT_TRUE(boxes.boxes().empty());
}

TEST_F(DiamondStoreTest, ResetAllDataZeroesEverythingTipsReturnsAtLaunch) {
    setBalance(50);
    DiamondStore::saveLastDiamondCount();
    DiamondStore::upgradeItem(Tips);
    DiamondStore::upgradeItem(Shield);
    // The reset takes Tips down to 0, below its starting level, where its next price is 0. The
    // restart then lifts it to 1 again; Shield stays at 0.
    DiamondStore::resetAllData();
    EXPECT_EQ(DiamondStore::diamondCount(), 0);
    EXPECT_EQ(DiamondStore::lastDiamondCount(), 0);
    EXPECT_EQ(DiamondStore::itemLevel(Tips), 0);
    EXPECT_EQ(nextPrice(Tips), 0);
    EXPECT_EQ(DiamondStore::itemLevel(Shield), 0);
    restart();
    EXPECT_EQ(DiamondStore::itemLevel(Tips), 1);
    EXPECT_EQ(DiamondStore::itemLevel(Shield), 0);
    EXPECT_EQ(DiamondStore::diamondCount(), 0);
}

TEST_F(DiamondStoreTest, StoredValuesOutOfRangeAreClamped) {
    // The keys are written past the store, so the limits are applied when it loads them: 9 is read
    // as 3, the top level of Pencil, and the negative values as 0.
    gv::SettingsStore& s = gv::SettingsStore::shared();
    s.setIntegerForKey("gDiamondCount", -20);
    s.setIntegerForKey("PencilLevel", 9);
    s.setIntegerForKey("ShieldLevel", -3);
    s.flush();
    restart();
    EXPECT_EQ(DiamondStore::diamondCount(), 0);
    EXPECT_EQ(DiamondStore::itemLevel(Pencil), 3);
    EXPECT_EQ(DiamondStore::itemLevel(Shield), 0);
    EXPECT_TRUE(logs.contains("PencilLevel: stored level 9 out of range, read as 3"));
    EXPECT_FALSE(DiamondStore::upgradeItem(Pencil));
}

}  // namespace
