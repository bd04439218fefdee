#pragma once

#include <functional>

class Profile;

namespace gv {
class SettingsStore;
}

// One step that moves diamonds together with the record (a file of its own) that makes it
// happen once. Its fields are kept in the journal while it is under way.
struct LedgerStep {
    enum Kind : int { None = 0, BonusPass = 1, MissionAdvance = 2, ChapterPurchase = 3, Reset = 4 };

    int kind = None;
    int subject = 0;   // the bonus chapter or the mission
    int detail = 0;    // the bonus level
    int amount = 0;    // the seconds of a bonus solve
    int before = 0;    // the level's solve count before the step
    int diamonds = 0;  // credit (above 0) or debit (below 0)

    bool operator==(const LedgerStep&) const = default;
};

// A step as the ledger runs it: its journal, its record and what it pays. The ledger's own steps
// (LedgerStep) are entries; so is a step of the rules whose journal keeps fields of its own (the
// classic result).
class LedgerEntry {
  public:
    virtual ~LedgerEntry() = default;
    // Sets the journal open in settings, with its fields and whatever is written with it.
    virtual void writeJournal(gv::SettingsStore& settings) const = 0;
    // Marks the journal closed in settings.
    virtual void closeJournal(gv::SettingsStore& settings) const = 0;
    // Makes the record hold the step; false (the record as it was) when it cannot be written.
    virtual bool writeRecord() = 0;
    // Sets the payout and the settings kept with it in settings (written with the journal closed).
    virtual void settle(gv::SettingsStore& settings) = 0;
};

// Every credit and debit of diamonds, each in one step with what it pays for.
//
// A step with a record file takes three whole writes: (1) the journal ("mLedgerPending" with
// the step) in the settings; (2) the record file; (3) one settings write with the diamonds, the
// settings kept with the step (lifetime totals, the mission index) and the journal closed. A
// kill between them is finished at the next launch (finishInterrupted): the step is paid when
// its record on disk holds it and dropped when not. A step whose journal or record cannot be
// written fails with nothing changed; the player is told once.
class Ledger {
  public:
    // Where a step stopped: the write that failed, or Done.
    enum class Stage { JournalNotWritten, RecordNotWritten, PayoutNotWritten, Done };
    // Runs an entry in the profile in its three whole writes: the journal (one settings write),
    // the record, then the payout with the journal closed (one settings write). Nothing is undone
    // here: a journal or payout not written stays set in memory, for the caller to keep or drop.
    static Stage run(Profile& profile, LedgerEntry& entry);
    // The last write alone, for a step whose record holds it already: the payout with the journal
    // closed; false when it cannot be written.
    static bool settle(Profile& profile, LedgerEntry& entry);

    // Runs a step with a record file in the profile (the current one without a profile); false
    // (nothing changed, the player told) when the journal or the record cannot be written, or when
    // a debit exceeds the balance.
    static bool run(const LedgerStep& step);
    static bool run(Profile& profile, const LedgerStep& step);
    // Moves diamonds together with values kept in the settings (apply sets them) in one settings
    // write. False when a debit exceeds the balance (apply not called) or when the write fails:
    // undo then takes back what apply set, the balance is restored and the player is told.
    // The balance and the settings are the profile's (the current one without a profile).
    static bool pay(int diamonds, const std::function<void()>& apply = {},
                    const std::function<void()>& undo = {});
    static bool pay(Profile& profile, int diamonds, const std::function<void()>& apply = {},
                    const std::function<void()>& undo = {});
    // Credits diamonds the player has already been given up elsewhere (offer-wall points the
    // host consumed): written at once, and kept in memory for the next write when that fails.
    static void credit(int diamonds);
    static void credit(Profile& profile, int diamonds);
    // Resets the game: clearRecords empties every record file, then the balance and the tool
    // levels go to 0 with the journal closed. A kill in between is finished at the next launch
    // (the records cleared again); false (nothing cleared, the player told) when the journal
    // cannot be written.
    static bool reset(const std::function<void()>& clearRecords);
    static bool reset(Profile& profile, const std::function<void()>& clearRecords);
    // Finishes a step a kill interrupted (at launch, once the settings are open); true when there
    // was one. clearRecords is the game's reset of its record files (as given to reset); without
    // it an interrupted reset stays open.
    static bool finishInterrupted(const std::function<void()>& clearRecords = {});
    static bool finishInterrupted(Profile& profile, const std::function<void()>& clearRecords = {});
    // The step in the journal on disk or in memory, or a step of kind None.
    static LedgerStep pending();
    static LedgerStep pending(Profile& profile);
    // Called once per failed step to tell the player that progress was not kept.
    static void setNotWrittenNotice(std::function<void()> notice);
};
