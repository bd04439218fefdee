/*
 * Checks that the ledger takes diamonds and grants what they buy together or not at all. The tests
 * drive it through purchases, upgrades and plain debits, first with a file that cannot be written,
 * then with too small a balance, and last with a journal planted as if a run had been cut short.
 * Balance, bought items and the count of notices are compared after each.
 */
#include <filesystem>
#include <functional>

#include "GameStateTest.h"
#include "base/SettingsStore.h"
#include "records/BonusChapterProducts.h"
#include "records/DiamondStore.h"
#include "records/Ledger.h"
#include "records/MarathonMissions.h"
#include "records/PuzzlesBonusData.h"

namespace {

class LedgerTest : public gvtest::GameStateTest {
  protected:
    LedgerTest() {
        // The notice captures this fixture, so the destructor has to unset it before the object
        // goes away.
        Ledger::setNotWrittenNotice([this] { ++told; });
    }
    ~LedgerTest() override { Ledger::setNotWrittenNotice(nullptr); }
    void setBalance(int diamonds) { DiamondStore::diamondChange(diamonds - DiamondStore::diamondCount()); }
    int told = 0;
};

TEST_F(LedgerTest, AStepWhoseFileCannotBeWrittenChangesNothingAndTellsThePlayer) {
    struct Case {
        const char* name;
        const char* blocked;
        std::function<bool()> make;
        // Asks the live records whether the item was granted. The plain debit buys nothing, so its
        // answer is a constant false and the balance check does the work.
        std::function<bool()> madeInMemory;
    };
    const Case cases[] = {
        {"purchase", BonusChapterProducts::kFileName, [] { return BonusChapterProducts::purchase(2, 30); },
         [] { return BonusChapterProducts::isPurchased(2); }},
        {"upgrade", "settings.plist", [] { return DiamondStore::buyUpgrade(2); },
         [] { return DiamondStore::itemLevel(2) != 0; }},
        {"debit", "settings.plist", [] { return Ledger::pay(-3); }, [] { return false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        told = 0;
        // Balance and flags are set up while the files can still be written; blocking first would
        // make the setup itself fail.
        setBalance(40);
        BonusChapterProducts::load();
        blockFile(c.blocked);
        // The second attempt shows that a failed step leaves nothing behind that would let a
        // repeat through.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_FALSE(c.make());
            EXPECT_FALSE(c.madeInMemory());
            EXPECT_EQ(DiamondStore::diamondCount(), 40);
        }
        EXPECT_EQ(told, 2) << "each failed step tells; the notice shows itself once";
        // With no step pending, the next launch has nothing to finish or charge for.
        EXPECT_EQ(Ledger::pending().kind, LedgerStep::None);
        std::filesystem::remove_all(pathOf(c.blocked));
    }
}

TEST_F(LedgerTest, ADebitBeyondTheBalanceIsRefusedWithoutAWrite) {
    // 20 falls short of all three prices below: 30, 21 and 25. A refusal for lack of diamonds is
    // not a write failure, so told stays 0.
    setBalance(20);
    EXPECT_FALSE(BonusChapterProducts::purchase(2, 30));
    EXPECT_FALSE(Ledger::pay(-21));
    EXPECT_FALSE(DiamondStore::buyUpgrade(2)) << "the shield costs 25";
    EXPECT_EQ(DiamondStore::diamondCount(), 20);
    EXPECT_FALSE(BonusChapterProducts::isPurchased(2));
    EXPECT_EQ(DiamondStore::itemLevel(2), 0);
    EXPECT_EQ(told, 0);
    // A price equal to the balance is accepted and leaves 0.
    EXPECT_TRUE(BonusChapterProducts::purchase(2, 20));
    // At price 0 the balance cannot be the reason for the refusal, so this isolates the check for
    // a chapter already bought.
    EXPECT_FALSE(BonusChapterProducts::purchase(2, 0)) << "bought already";
    EXPECT_EQ(DiamondStore::diamondCount(), 0);
}

TEST_F(LedgerTest, AJournalLeftByAKillIsPaidOnlyWhenItsRecordHoldsIt) {
    // The journal of a purchase, as a kill after its first write leaves it.
    setBalance(40);
    LedgerStep step;
    step.kind = LedgerStep::ChapterPurchase;
    step.subject = 4;
    step.diamonds = -30;
    // Fetching the store on each use avoids keeping a pointer across restart().
    auto store = [] { return &gv::SettingsStore::shared(); };  // a restart opens it again
    store()->setIntegerForKey("mLedgerKind", step.kind);
    store()->setIntegerForKey("mLedgerSubject", step.subject);
    store()->setIntegerForKey("mLedgerDiamonds", step.diamonds);
    // The flush puts the four journal fields on disk, where the profile opened by restart() reads
    // them.
    store()->setBoolForKey("mLedgerPending", true);
    store()->flush();
    // The first pass has no record of chapter 4, so the journal is dropped and 40 stays. The
    // second finds it recorded and pays: 40 - 30 = 10.
    for (bool recorded : {false, true}) {
        SCOPED_TRACE(recorded);
        if (recorded) {
            // Setting the flag alone is enough, as the check of pending() below expects kind,
            // subject and diamonds to have outlasted the first pass.
            store()->setBoolForKey("mLedgerPending", true);
            store()->flush();
            // The byte at index 4 marks chapter 4, the journal's subject, as bought.
            writeBytes(BonusChapterProducts::kFileName, {1, 0, 0, 0, 1, 0});
        }
        restart();
        EXPECT_EQ(Ledger::pending(), step);
        EXPECT_TRUE(Ledger::finishInterrupted());
        EXPECT_EQ(DiamondStore::diamondCount(), recorded ? 10 : 40);
        restart();
        EXPECT_FALSE(Ledger::finishInterrupted()) << "finished once";
        EXPECT_EQ(DiamondStore::diamondCount(), recorded ? 10 : 40);
    }
}

}  // namespace
