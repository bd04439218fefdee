/*
 * Holds the diamond balance and the tool levels of a profile, mirrored between memory and its
 * settings store. The first access loads both balances and builds the item table from kItems plus
 * the stored levels; later reads come from memory, and changes go to memory and settings together.
 * An upgrade is paid through Ledger::pay, which calls back into upgradeItem and restores the old
 * level if the settings cannot be written.
 */
#include "records/DiamondStore.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "records/Ledger.h"
#include "records/Profile.h"
#include "records/ProfileRecords.h"
#include "text/LocalizedString.h"

namespace {
const char* const kSource = "jni/../../Classes/scene/shop/SceneShop";

struct ItemDefinition {
    const char* titleKey;
    const char* imageName;
    const char* descriptionKey;
    const char* levelKey;
    const char* levelTextPrefix;
    std::vector<uint32_t> prices;
    int defaultLevel;  // the level read when the key holds 0 or nothing
};

// The number of prices sets an item's top level, and entry i is the cost of going from level i to
// i + 1. Tips starts at level 1, so its first paid step is entry 1, at 15 diamonds. The order of
// the rows is the item index used throughout the class.
const ItemDefinition kItems[DiamondStore::kItemCount] = {
    {"Tips Item", "item_tips.png", "TipsDesc", "TipsLevel", "TipsLevel", {0, 15, 20, 30, 40, 50, 70}, 1},
    {"Pencil Item", "pencil.png", "PencilDesc", "PencilLevel", "PencilLevel", {10, 10, 10}, 0},
    {"Shield Item", "shield.png", "ShieldDesc", "ShieldLevel", "ShieldLevel", {25, 35, 50}, 0},
    {"Autofill Item", "autofill.png", "AutoFillDesc", "AutoFillLevel", "AutoFillLevel", {25, 30, 35, 40}, 0},
    {"Solver Item", "the_master.png", "TheMasterDesc", "TheMasterLevel", "TheMasterLevel", {10, 80}, 0},
};

using Store = ProfileRecords::Diamonds;

Store& store(Profile& p) {
    return p.records().diamonds;
}

Store& store() {
    return store(Profile::current());
}

// Copies text into a fixed field, cutting at a character boundary so no UTF-8 sequence is split.
template <size_t N>
void copyText(char (&field)[N], const std::string& text) {
    size_t n = std::min(text.size(), N - 1);
    // Steps back while the first byte left out is a continuation byte. With a 512-byte field n
    // starts at 511; if a two-byte character fills bytes 510 and 511, n drops to 510 and the
    // character is left out whole.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

int readBalance(gv::SettingsStore& settings, const char* key) {
    int v = settings.getIntegerForKey(key, 0);
    if (v < 0) {
        gv::log("%s: stored balance %d is negative, read as 0", key, v);
        v = 0;
    }
    return v;
}

void ensureLoaded(Profile& p) {
    if (!store(p).loaded) DiamondStore::load(p);
}

void ensureLoaded() {
    ensureLoaded(Profile::current());
}

// Shared entry for index-based access: it loads the profile if needed and returns a pointer into
// the live table, so a change through it changes the stored item. The function name serves only
// the assertion box shown for a bad index.
tagItemInfo* item(Profile& p, int index, const char* function) {
    if (index >= 0 && index < DiamondStore::kItemCount) {
        ensureLoaded(p);
        return &store(p).items[index];
    }
    gv::assertBox(kSource, function, __LINE__);
    return nullptr;
}

tagItemInfo* item(int index, const char* function) {
    return item(Profile::current(), index, function);
}
}  // namespace

int itemPrice(const tagItemInfo& item) {
    if (item.levelCount <= 0) return item.price;
    // At the top level there is no next entry: Pencil at level 3 of 3 gives 0. That 0 does not
    // mean free, so isNewItem and buyUpgrade check the level before they use the price.
    if (item.level < 0 || item.level >= item.levelCount) return 0;
    return static_cast<int>(item.levels[static_cast<size_t>(item.level)].price);
}

void DiamondStore::load() {
    load(Profile::current());
}

void DiamondStore::load(Profile& profile) {
    Store& s = store(profile);
    gv::SettingsStore& settings = profile.settings();
    s.loaded = true;
    s.diamonds = readBalance(settings, "gDiamondCount");
    s.lastDiamonds = readBalance(settings, "gLastDiamondCount");
    for (int i = 0; i < kItemCount; ++i) {
        const ItemDefinition& def = kItems[i];
        tagItemInfo& info = s.items[i];
        copyText(info.imageName, def.imageName);
        copyText(info.description, localizedString(def.descriptionKey));
        copyText(info.levelKey, def.levelKey);
        info.levelCount = static_cast<int>(def.prices.size());
        info.price = 0;
        info.levels.assign(def.prices.size(), tagItemLevel{});
        for (size_t l = 0; l < def.prices.size(); ++l) {
            info.levels[l].price = def.prices[l];
            // Text keys count from 1 while entries count from 0, so entry 0 of Tips reads
            // "TipsLevel1".
            copyText(info.levels[l].text, localizedString(def.levelTextPrefix + std::to_string(l + 1)));
        }
        int level = settings.getIntegerForKey(def.levelKey, 0);
        // A level may equal levelCount, which means fully upgraded. A stored Pencil level of 9 is
        // read as 3 and one of -2 as 0; the corrected value stays in memory and is not written
        // back here.
        if (level < 0 || level > info.levelCount) {
            int fixed = std::clamp(level, 0, info.levelCount);
            gv::log("%s: stored level %d out of range, read as %d", def.levelKey, level, fixed);
            level = fixed;
        }
        // Has to follow the clamp, so that a negative Tips level, first raised to 0, also ends at
        // its default of 1.
        if (level == 0) level = def.defaultLevel;
        info.level = level;
    }
}

int DiamondStore::diamondCount() {
    return diamondCount(Profile::current());
}

int DiamondStore::diamondCount(Profile& profile) {
    ensureLoaded(profile);
    return store(profile).diamonds;
}

int DiamondStore::lastDiamondCount() {
    ensureLoaded();
    return store().lastDiamonds;
}

bool DiamondStore::diamondChange(int delta) {
    return diamondChange(Profile::current(), delta);
}

bool DiamondStore::diamondChange(Profile& profile, int delta) {
    ensureLoaded(profile);
    Store& s = store(profile);
    // Added in a wider type so that a large credit cannot overflow before it is checked. A debit
    // down to exactly 0 is accepted, and a sum above INT_MAX is cut to INT_MAX, so the balance can
    // rise by less than delta.
    long long result = static_cast<long long>(s.diamonds) + delta;
    if (result < 0) return false;
    s.diamonds = result > INT_MAX ? INT_MAX : static_cast<int>(result);
    gv::SettingsStore& settings = profile.settings();
    settings.setIntegerForKey("gDiamondCount", s.diamonds);
    settings.flush();
    return true;
}

void DiamondStore::saveLastDiamondCount() {
    ensureLoaded();
    Store& s = store();
    s.lastDiamonds = s.diamonds;
    Profile::current().settings().setIntegerForKey("gLastDiamondCount", s.lastDiamonds);
}

void DiamondStore::resetAllData() {
    resetAllData(Profile::current());
}

void DiamondStore::resetAllData(Profile& profile) {
    // Loading comes first because the loop below writes under each item's levelKey, which load
    // fills in.
    ensureLoaded(profile);
    Store& s = store(profile);
    gv::SettingsStore& settings = profile.settings();
    s.diamonds = 0;
    s.lastDiamonds = 0;
    settings.setIntegerForKey("gDiamondCount", 0);
    settings.setIntegerForKey("gLastDiamondCount", 0);
    for (tagItemInfo& info : s.items) {
        info.level = 0;
        settings.setIntegerForKey(info.levelKey, 0);
    }
    settings.flush();
}

int DiamondStore::itemLevelCount(int index) {
    const tagItemInfo* info = item(index, "itemLevelCount");
    return info ? info->levelCount : 0;
}

int DiamondStore::itemLevel(int index) {
    return itemLevel(Profile::current(), index);
}

int DiamondStore::itemLevel(Profile& profile, int index) {
    const tagItemInfo* info = item(profile, index, "itemLevel");
    return info ? info->level : 0;
}

const tagItemInfo* DiamondStore::itemInfo(int index) {
    // Answers a bad index quietly, where the lookups through item() raise an assertion box.
    if (index < 0 || index >= kItemCount) return nullptr;
    ensureLoaded();
    return &store().items[index];
}

const char* DiamondStore::itemTitleKey(int index) {
    return index >= 0 && index < kItemCount ? kItems[index].titleKey : "";
}

bool DiamondStore::isNewItem(int index) {
    const tagItemInfo* info = item(index, "isNewItem");
    if (!info || info->level >= info->levelCount) return false;
    int price = itemPrice(*info);
    // With a price of 35, a last balance of 30 and 40 now, the item is new; with a last balance of
    // 35 it was affordable already and is not. Once saveLastDiamondCount has made both balances
    // equal, no item counts as new until the balance grows.
    return store().lastDiamonds < price && price <= store().diamonds;
}

bool DiamondStore::hasNewItem() {
    for (int i = 0; i < kItemCount; ++i)
        if (isNewItem(i)) return true;
    return false;
}

bool DiamondStore::upgradeItem(int index) {
    tagItemInfo* info = item(index, "upgradeItem");
    if (!info) return false;
    if (info->levelCount <= 0) {
        gv::assertBox(kSource, "upgradeItem", 261);
        return false;
    }
    if (info->level >= info->levelCount) return false;
    ++info->level;
    gv::SettingsStore& settings = Profile::current().settings();
    settings.setIntegerForKey(info->levelKey, info->level);
    settings.flush();
    return true;
}

bool DiamondStore::buyUpgrade(int index) {
    tagItemInfo* info = item(index, "buyUpgrade");
    if (!info || info->levelCount <= 0 || info->level >= info->levelCount) return false;
    // Kept before the payment, because upgradeItem raises the level in place and the undo needs
    // the old value.
    const int level = info->level;
    // The price is worked out before the level moves: Shield at level 1 pays 35 and becomes level
    // 2. If the write fails, Ledger::pay gives the diamonds back and the second function resets
    // the level in memory and under its key.
    return Ledger::pay(
        -itemPrice(*info), [index] { upgradeItem(index); },
        [info, level] {
            info->level = level;
            Profile::current().settings().setIntegerForKey(info->levelKey, level);
        });
}
