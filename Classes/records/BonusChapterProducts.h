#pragma once

class Profile;
struct LedgerStep;

// Which bonus chapters the player has bought, kept in "gChapterProductsFlags" (6 bytes, byte i
// 1 when chapter i is bought). Chapter 0 is always bought. Kept in a profile, loaded on first use;
// the operations without a profile reach the current one.
class BonusChapterProducts {
  public:
    static constexpr int kChapterCount = 6;
    static constexpr const char* kFileName = "gChapterProductsFlags";

    // Loads the record once per profile; a missing file is created with only chapter 0 bought.
    static void load();
    static void load(Profile& profile);
    // Writes the six flags; false (logged) when the file cannot be written.
    static bool save();
    static bool save(Profile& profile);
    static bool isPurchased(int chapter);
    static bool isPurchased(Profile& profile, int chapter);
    // Marks the chapter bought and saves; the purchase holds for the process even if the write fails.
    static void setPurchased(int chapter);
    // Buys the chapter for price diamonds in one ledger step; false (nothing spent) when it is out
    // of range or bought already, the balance is short, or the flags cannot be written.
    static bool purchase(int chapter, int price);
    static bool purchase(Profile& profile, int chapter, int price);
    // The ledger's view of a purchase: the flags as loaded hold it, and makes them hold it.
    static bool holdsPurchase(Profile& profile, const LedgerStep& step);
    static bool writePurchase(Profile& profile, const LedgerStep& step);
    // Forgets the loaded record, as at process start (tests, restarts).
    static void purge();
};
