/*
 * Builds the table of diamond-moving steps that the ledger tests and the ledger writer share by
 * name. A test runs a case's prepare, then make runs in the test or in the writer process, and the
 * listed files and settings are compared before and after. Both parts work on whichever profile is
 * current, so that has to be set up first.
 */
#include "LedgerSteps.h"

#include "base/SettingsStore.h"
#include "records/BonusChapterProducts.h"
#include "records/DiamondStore.h"
#include "records/Ledger.h"
#include "records/MarathonMissions.h"
#include "records/PuzzlesBonusData.h"

namespace gvtest {

namespace {
// diamondChange() takes a difference, so the target is turned into one: 5 wanted with 40 held
// gives -35.
void setBalance(int diamonds) {
    DiamondStore::diamondChange(diamonds - DiamondStore::diamondCount());
}

// Serves the reset case twice: make hands it to Ledger::reset(), and the clearRecords field lets a
// launch finish an interrupted reset with the same clearing.
void clearRecords() {
    PuzzlesBonusData::resetAllData();
    MarathonMissions::resetAllData();
}
}  // namespace

const std::vector<LedgerCase>& ledgerCases() {
    // Entries are filled by position: name, prepare, make, files, keys, price, boughtKey,
    // boughtFile, boughtByte, clearRecords. The lambdas must stay without captures to convert to
    // plain function pointers, so they fetch their records anew on every call.
    static const std::vector<LedgerCase> cases = {
        {"mission",
         [] {
             // goNextMission() refuses while a task is open, so all are completed here.
             setBalance(5);
             for (int i = 0; i < MarathonMissions::kTaskCount; ++i)
                 MarathonMissions::create()->completeTask(i);
         },
         [] { return MarathonMissions::create()->goNextMission(); },
         {"MissionFlags"},
         {"gDiamondCount", "gCurrentMission"},
         0,
         "",
         "",
         0,
         nullptr},
        {"bonus",
         [] {
             setBalance(5);
             BonusChapterProducts::setPurchased(2);
             PuzzlesBonusData::create(2)->failPuzzle(37, 9);
         },
         [] { return PuzzlesBonusData::create(2)->passPuzzle(37, 120) == 1; },
         {"KeyChapterBonusData-2"},
         {"gDiamondCount", "gBonusTotalCompleteCount", "gBonusTotalDiamondsAwarded", "gBonusTotalGameTime",
          "gBonusMaxRating"},
         0,
         "",
         "",
         0,
         nullptr},
        {"purchase",
         [] {
             // With 40 held, buying at 30 leaves 10, and 10 plus the price still makes 40. Byte 3
             // of the flags file tells whether chapter 3 was bought.
             setBalance(40);
             BonusChapterProducts::load();  // the flags file as the chapter screen leaves it
         },
         [] { return BonusChapterProducts::purchase(3, 30); },
         {BonusChapterProducts::kFileName},
         {"gDiamondCount"},
         30,
         "",
         BonusChapterProducts::kFileName,
         3,
         nullptr},
        {"upgrade",
         [] { setBalance(40); },
         [] { return DiamondStore::buyUpgrade(2); },
         {},
         {"gDiamondCount", "ShieldLevel"},
         25,
         "ShieldLevel",
         "",
         0,
         nullptr},
        {"credit",
         [] { setBalance(5); },
         [] {
             // The result of credit() is not looked at; this step counts as made whenever it
             // returns.
             Ledger::credit(7);
             return true;
         },
         {},
         {"gDiamondCount"},
         0,
         "",
         "",
         0,
         nullptr},
        {"debit",
         [] { setBalance(5); },
         [] { return Ledger::pay(-3); },
         {},
         {"gDiamondCount"},
         0,
         "",
         "",
         0,
         nullptr},
        {"reset",
         [] {
             // Spends on an upgrade, completes a task and passes a puzzle, so the reset has a
             // setting and both record files to clear.
             setBalance(40);
             DiamondStore::buyUpgrade(2);
             MarathonMissions::create()->completeTask(0);
             PuzzlesBonusData::create(0)->passPuzzle(3, 20);
         },
         [] { return Ledger::reset(clearRecords); },
         {"KeyChapterBonusData-0", "MissionFlags"},
         {"gDiamondCount", "ShieldLevel"},
         0,
         "",
         "",
         0,
         clearRecords},
    };
    return cases;
}

// The pointer leads into the static table and stays valid until the process exits; an unknown name
// gives null.
const LedgerCase* ledgerCase(const std::string& name) {
    for (const LedgerCase& c : ledgerCases())
        if (name == c.name) return &c;
    return nullptr;
}

}  // namespace gvtest
