/*
 * Carries out changes that touch both a record and the diamond balance so that an interruption
 * neither loses nor doubles a payout. A step is first journaled in the settings, then written to
 * its record, and finally paid out while the journal is closed in the same batch. At the next
 * launch finishInterrupted reads an open journal and asks the record whether it holds the step: if
 * so only the payout is made, otherwise the step is dropped. Payments and credits that live in the
 * settings alone need no journal and use a single batch.
 */
#include "records/Ledger.h"

#include "base/Log.h"
#include "base/SettingsStore.h"
#include "records/BonusChapterProducts.h"
#include "records/DiamondStore.h"
#include "records/MarathonMissions.h"
#include "records/Profile.h"
#include "records/PuzzlesBonusData.h"

namespace {
const char* const kPending = "mLedgerPending";

// One callback for the whole process, shared by the profiles and empty until setNotWrittenNotice
// fills it.
std::function<void()>& notice() {
    static std::function<void()> n;
    return n;
}

void tellNotWritten() {
    if (notice()) notice()();
}

// What each kind of step does to its record.
struct Handler {
    bool (*holds)(Profile&, const LedgerStep&);  // the record as loaded holds the step
    bool (*write)(Profile&, const LedgerStep&);  // makes the record hold it; false (unchanged) when unwritten
    void (*settle)(Profile&, const LedgerStep&);  // the settings kept with the payout
};

// Reset has no handler here because it runs through ResetEntry, so it yields nullptr just as an
// unknown kind does.
const Handler* handlerOf(int kind) {
    static const Handler bonus{PuzzlesBonusData::holdsPass, PuzzlesBonusData::writePass,
                               PuzzlesBonusData::settlePass};
    static const Handler mission{MarathonMissions::holdsAdvance, MarathonMissions::writeAdvance,
                                 MarathonMissions::settleAdvance};
    // Nothing to settle beyond the price, which StepEntry::settle takes from step.diamonds for
    // every kind.
    static const Handler purchase{BonusChapterProducts::holdsPurchase, BonusChapterProducts::writePurchase,
                                  [](Profile&, const LedgerStep&) {}};
    switch (kind) {
        case LedgerStep::BonusPass:
            return &bonus;
        case LedgerStep::MissionAdvance:
            return &mission;
        case LedgerStep::ChapterPurchase:
            return &purchase;
        default:
            return nullptr;
    }
}

// The journal of a step of the ledger's own kinds, open, under its "mLedger..." keys.
void writeStep(gv::SettingsStore& s, const LedgerStep& step) {
    s.setIntegerForKey("mLedgerKind", step.kind);
    s.setIntegerForKey("mLedgerSubject", step.subject);
    s.setIntegerForKey("mLedgerDetail", step.detail);
    s.setIntegerForKey("mLedgerAmount", step.amount);
    s.setIntegerForKey("mLedgerBefore", step.before);
    s.setIntegerForKey("mLedgerDiamonds", step.diamonds);
    // This flag alone decides whether the other keys count: pending() ignores them while it is
    // false, so closing the journal means clearing just this one.
    s.setBoolForKey(kPending, true);
}

// A step of the ledger's own kinds.
class StepEntry : public LedgerEntry {
  public:
    StepEntry(Profile& profile, const Handler& handler, const LedgerStep& step)
        : profile_(profile), handler_(handler), step_(step) {}

    void writeJournal(gv::SettingsStore& s) const override { writeStep(s, step_); }
    void closeJournal(gv::SettingsStore& s) const override { s.setBoolForKey(kPending, false); }
    bool writeRecord() override { return handler_.write(profile_, step_); }
    void settle(gv::SettingsStore&) override {
        // Runs inside the batch of Ledger::settle. A refused debit is logged, and the handler's
        // own settings still follow.
        if (step_.diamonds != 0 && !DiamondStore::diamondChange(profile_, step_.diamonds))
            gv::log("*** ledger: balance %d cannot pay %d", DiamondStore::diamondCount(profile_),
                    step_.diamonds);
        handler_.settle(profile_, step_);
    }

  private:
    Profile& profile_;
    // Refers to a static table entry in handlerOf, which outlives the step.
    const Handler& handler_;
    LedgerStep step_;
};

// The reset of the game: the journal, every record file cleared, then the balance and the tool
// levels at 0 with the journal closed.
class ResetEntry : public LedgerEntry {
  public:
    ResetEntry(Profile& profile, const std::function<void()>& clearRecords)
        : profile_(profile), clearRecords_(clearRecords) {}

    void writeJournal(gv::SettingsStore& s) const override {
        LedgerStep step;
        step.kind = LedgerStep::Reset;
        writeStep(s, step);
    }
    void closeJournal(gv::SettingsStore& s) const override { s.setBoolForKey(kPending, false); }
    // Reports success in every case, so a reset never ends in RecordNotWritten. The clearing must
    // bear repetition, since finishInterrupted runs it again from the start.
    bool writeRecord() override {
        if (clearRecords_) clearRecords_();
        return true;
    }
    void settle(gv::SettingsStore&) override { DiamondStore::resetAllData(profile_); }

  private:
    Profile& profile_;
    // Only a reference to the caller's function, so the entry must not outlive the call that made
    // it.
    const std::function<void()>& clearRecords_;
};

// Forgets a journal that could not be written (in memory: nothing of the step was made).
void forgetJournal(Profile& profile) {
    profile.settings().setBoolForKey(kPending, false);
}
}  // namespace

Ledger::Stage Ledger::run(Profile& profile, LedgerEntry& entry) {
    gv::SettingsStore& s = profile.settings();
    {
        // Closed before the record is touched, so the open journal is already stored when the
        // record changes. Otherwise a stop between the record and the payout would leave no trace
        // of the diamonds still due.
        gv::SettingsStore::Batch batch(s);
        entry.writeJournal(s);
        s.flush();
        if (!batch.close()) return Stage::JournalNotWritten;
    }
    if (!entry.writeRecord()) return Stage::RecordNotWritten;
    return settle(profile, entry) ? Stage::Done : Stage::PayoutNotWritten;
}

bool Ledger::settle(Profile& profile, LedgerEntry& entry) {
    gv::SettingsStore& s = profile.settings();
    // The payout and the closing of the journal share one batch. Written apart, a stop between
    // them could leave a paid step with an open journal, and the next launch would pay it again.
    gv::SettingsStore::Batch batch(s);
    entry.settle(s);
    entry.closeJournal(s);
    s.flush();
    return batch.close();
}

LedgerStep Ledger::pending() {
    return pending(Profile::current());
}

LedgerStep Ledger::pending(Profile& profile) {
    LedgerStep step;
    gv::SettingsStore& s = profile.settings();
    // A closed journal gives a default step, whatever its other keys still hold from an earlier
    // one.
    if (!s.getBoolForKey(kPending, false)) return step;
    step.kind = s.getIntegerForKey("mLedgerKind", 0);
    step.subject = s.getIntegerForKey("mLedgerSubject", 0);
    step.detail = s.getIntegerForKey("mLedgerDetail", 0);
    step.amount = s.getIntegerForKey("mLedgerAmount", 0);
    step.before = s.getIntegerForKey("mLedgerBefore", 0);
    step.diamonds = s.getIntegerForKey("mLedgerDiamonds", 0);
    return step;
}

bool Ledger::run(const LedgerStep& step) {
    return run(Profile::current(), step);
}

bool Ledger::run(Profile& profile, const LedgerStep& step) {
    const Handler* h = handlerOf(step.kind);
    if (!h) return false;
    // Checked before anything is journaled: a balance of 50 and a step of -80 would give -30, so
    // the step is refused with no trace and no notice.
    if (step.diamonds < 0 && DiamondStore::diamondCount(profile) + step.diamonds < 0) return false;
    StepEntry entry(profile, *h, step);
    switch (run(profile, entry)) {
        case Stage::JournalNotWritten:
            forgetJournal(profile);
            gv::log("*** ledger: step %d of %d not made: its journal cannot be written", step.kind,
                    step.subject);
            tellNotWritten();
            return false;
        case Stage::RecordNotWritten:
            // The journal on disk finds the record without the step at the next launch and is dropped.
            forgetJournal(profile);
            profile.settings().flush();
            gv::log("*** ledger: step %d of %d not made: its record cannot be written", step.kind,
                    step.subject);
            tellNotWritten();
            return false;
        case Stage::PayoutNotWritten:
            // Made in memory and in the record; the next write of the settings, or the next launch,
            // pays it once.
            gv::log("*** ledger: payout of step %d of %d not yet written", step.kind, step.subject);
            tellNotWritten();
            return true;
        case Stage::Done:
            break;
    }
    return true;
}

bool Ledger::pay(int diamonds, const std::function<void()>& apply, const std::function<void()>& undo) {
    return pay(Profile::current(), diamonds, apply, undo);
}

bool Ledger::pay(Profile& profile, int diamonds, const std::function<void()>& apply,
                 const std::function<void()>& undo) {
    // Kept so that a failed write can be reversed by what really moved.
    int before = DiamondStore::diamondCount(profile);
    if (diamonds < 0 && before + diamonds < 0) return false;
    gv::SettingsStore& settings = profile.settings();
    bool written = false;
    {
        // The balance change and whatever apply sets go out together, so the payment is not stored
        // without the thing it pays for.
        gv::SettingsStore::Batch batch(settings);
        if (diamonds != 0) DiamondStore::diamondChange(profile, diamonds);
        if (apply) apply();
        settings.flush();
        written = batch.close();
    }
    if (written) return true;
    // Takes back the difference actually made, not the amount asked for, because diamondChange
    // caps the balance. From 2147483640 a payment of +100 stops at 2147483647, so the change here
    // is -7 and not -100.
    DiamondStore::diamondChange(profile, before - DiamondStore::diamondCount(profile));
    if (undo) undo();
    gv::log("*** ledger: payment of %d not made: the settings cannot be written", diamonds);
    tellNotWritten();
    return false;
}

void Ledger::credit(int diamonds) {
    credit(Profile::current(), diamonds);
}

void Ledger::credit(Profile& profile, int diamonds) {
    if (diamonds <= 0) return;
    gv::SettingsStore& settings = profile.settings();
    gv::SettingsStore::Batch batch(settings);
    DiamondStore::diamondChange(profile, diamonds);
    settings.flush();
    // Unlike pay, a failed write is not undone: the diamonds stay in the balance in memory, where
    // a later settings write can still store them.
    if (!batch.close()) {
        gv::log("*** ledger: credit of %d kept in memory: the settings cannot be written", diamonds);
        tellNotWritten();
    }
}

bool Ledger::reset(const std::function<void()>& clearRecords) {
    return reset(Profile::current(), clearRecords);
}

bool Ledger::reset(Profile& profile, const std::function<void()>& clearRecords) {
    ResetEntry entry(profile, clearRecords);
    switch (run(profile, entry)) {
        case Stage::JournalNotWritten:
            forgetJournal(profile);
            gv::log("*** ledger: reset not made: its journal cannot be written");
            tellNotWritten();
            return false;
        case Stage::PayoutNotWritten:
            gv::log("*** ledger: reset of the balance not yet written");
            tellNotWritten();
            return true;
        // Covers Done; RecordNotWritten does not arise, as ResetEntry::writeRecord returns true.
        default:
            return true;
    }
}

bool Ledger::finishInterrupted(const std::function<void()>& clearRecords) {
    return finishInterrupted(Profile::current(), clearRecords);
}

bool Ledger::finishInterrupted(Profile& profile, const std::function<void()>& clearRecords) {
    gv::SettingsStore& settings = profile.settings();
    LedgerStep step = pending(profile);
    // The flag is asked again because an open journal can itself carry kind None. Such a journal
    // goes on to the unknown-kind branch and is dropped there.
    if (step.kind == LedgerStep::None && !settings.getBoolForKey(kPending, false)) return false;
    if (step.kind == LedgerStep::Reset) {
        // Without the clearing function the journal is left open, and true tells the caller that a
        // reset is waiting; a later call with the function completes it.
        if (!clearRecords) return true;
        ResetEntry entry(profile, clearRecords);
        entry.writeRecord();
        settle(profile, entry);
        gv::log("ledger: reset finished after an interruption");
        return true;
    }
    const Handler* h = handlerOf(step.kind);
    if (!h) {
        gv::log("*** ledger: interrupted step of unknown kind %d dropped", step.kind);
        forgetJournal(profile);
        settings.flush();
        return true;
    }
    // The record decides. For a chapter bought at 30, a flag already set means only the -30 is
    // outstanding and is settled now; a flag still clear means nothing was bought, so the journal
    // is closed and the balance stays.
    if (h->holds(profile, step)) {
        StepEntry entry(profile, *h, step);
        settle(profile, entry);
        gv::log("ledger: step %d of %d finished after an interruption", step.kind, step.subject);
    } else {
        forgetJournal(profile);
        settings.flush();
        gv::log("ledger: step %d of %d dropped after an interruption", step.kind, step.subject);
    }
    return true;
}

void Ledger::setNotWrittenNotice(std::function<void()> n) {
    // Replaces the earlier callback; an empty function turns the notices off.
    notice() = std::move(n);
}
