#pragma once

#include <cstdint>
#include <vector>

class Profile;

// One level of a tool: entry i describes level i + 1 and costs the step from level i.
struct tagItemLevel {
    uint32_t price;  // diamonds
    char text[512];  // what the level grants, at most 511 bytes
};

// One upgradable tool of the shop.
struct tagItemInfo {
    char imageName[64];
    char description[512];             // at most 511 bytes
    std::vector<tagItemLevel> levels;  // in level order
    int levelCount;
    int level;  // 0 (not owned) to levelCount
    char levelKey[68];
    int price;  // only for an item without a level table
};

// Price of the item's next level (its single price when it has no level table).
int itemPrice(const tagItemInfo& item);

// The diamond balance and the five tool levels, kept in the settings store. These are the static
// operations of SceneShop; they live in this graphics-free base so the progress records can reach
// them. Each operation without a profile reaches the current one. Items: 0 Tips, 1 Pencil,
// 2 Shield, 3 Autofill, 4 Solver.
class DiamondStore {
  public:
    static constexpr int kItemCount = 5;

    // Reads both balances and every tool level, and fills the item table with its texts.
    static void load();
    static void load(Profile& profile);
    static int diamondCount();
    static int diamondCount(Profile& profile);
    // Adds delta; refuses (false, no change) when the balance would fall below 0. Flushes.
    static bool diamondChange(int delta);
    static bool diamondChange(Profile& profile, int delta);
    // Remembers the balance of this shop visit (written, flushed with the next flush).
    static void saveLastDiamondCount();
    static int lastDiamondCount();
    // Balances and every tool level back to 0, written and flushed.
    static void resetAllData();
    static void resetAllData(Profile& profile);

    static int itemLevelCount(int index);
    static int itemLevel(int index);
    static int itemLevel(Profile& profile, int index);
    // The item's record, or nullptr for an index outside 0..4.
    static const tagItemInfo* itemInfo(int index);
    // Text key of the item's title ("Tips Item", ...), or "" outside 0..4.
    static const char* itemTitleKey(int index);
    // Below its top level, and its next level became affordable since the last shop visit.
    static bool isNewItem(int index);
    static bool hasNewItem();
    // Raises the level by one (no payment here); false at the top level.
    static bool upgradeItem(int index);
    // Pays the item's next level and raises it, in one settings write; false (nothing spent, the
    // level as it was) at the top level, when the balance is short or when the write fails.
    static bool buyUpgrade(int index);
};
