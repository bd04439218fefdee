#pragma once

struct LedgerStep;

// Which bonus chapters the player has bought, kept in "gChapterProductsFlags" (6 bytes, byte i
// 1 when chapter i is bought). Chapter 0 is always bought. Process-wide, loaded on first use.
class BonusChapterProducts {
  public:
    static constexpr int kChapterCount = 6;
    static constexpr const char* kFileName = "gChapterProductsFlags";

    // Loads the record once per process; a missing file is created with only chapter 0 bought.
    static void load();
    // Writes the six flags; false (logged) when the file cannot be written.
    static bool save();
    static bool isPurchased(int chapter);
    // Marks the chapter bought and saves; the purchase holds for the process even if the write fails.
    static void setPurchased(int chapter);
    // Buys the chapter for price diamonds in one ledger step; false (nothing spent) when it is out
    // of range or bought already, the balance is short, or the flags cannot be written.
    static bool purchase(int chapter, int price);
    // The ledger's view of a purchase: the flags as loaded hold it, and makes them hold it.
    static bool holdsPurchase(const LedgerStep& step);
    static bool writePurchase(const LedgerStep& step);
    // Forgets the loaded record, as at process start (tests, restarts).
    static void purge();
};
