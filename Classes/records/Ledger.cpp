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

gv::SettingsStore& store() {
    return Profile::current().settings();
}

std::function<void()>& notice() {
    static std::function<void()> n;
    return n;
}

void tellNotWritten() {
    if (notice()) notice()();
}

// What each kind of step does to its record.
struct Handler {
    bool (*holds)(const LedgerStep&);   // the record as loaded holds the step
    bool (*write)(const LedgerStep&);   // makes the record hold it; false (unchanged) when unwritten
    void (*settle)(const LedgerStep&);  // the settings kept with the payout
};

const Handler* handlerOf(int kind) {
    static const Handler bonus{PuzzlesBonusData::holdsPass, PuzzlesBonusData::writePass,
                               PuzzlesBonusData::settlePass};
    static const Handler mission{MarathonMissions::holdsAdvance, MarathonMissions::writeAdvance,
                                 MarathonMissions::settleAdvance};
    static const Handler purchase{BonusChapterProducts::holdsPurchase, BonusChapterProducts::writePurchase,
                                  [](const LedgerStep&) {}};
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

void writeJournal(const LedgerStep& step) {
    gv::SettingsStore& s = store();
    s.setIntegerForKey("mLedgerKind", step.kind);
    s.setIntegerForKey("mLedgerSubject", step.subject);
    s.setIntegerForKey("mLedgerDetail", step.detail);
    s.setIntegerForKey("mLedgerAmount", step.amount);
    s.setIntegerForKey("mLedgerBefore", step.before);
    s.setIntegerForKey("mLedgerDiamonds", step.diamonds);
    s.setBoolForKey(kPending, true);
}

// Writes the step's journal in one write; false (the journal forgotten again, the player told)
// when it cannot be written, and nothing of the step is then made.
bool openJournal(const LedgerStep& step) {
    bool journalled = false;
    {
        gv::SettingsStore::Batch batch(store());
        writeJournal(step);
        store().flush();
        journalled = batch.close();
    }
    if (journalled) return true;
    store().setBoolForKey(kPending, false);
    tellNotWritten();
    return false;
}

// The payout, the settings of the step and the journal closed, in one settings write.
bool payAndClose(const Handler& h, const LedgerStep& step) {
    gv::SettingsStore::Batch batch(store());
    if (step.diamonds != 0 && !DiamondStore::diamondChange(step.diamonds))
        gv::log("*** ledger: balance %d cannot pay %d", DiamondStore::diamondCount(), step.diamonds);
    h.settle(step);
    store().setBoolForKey(kPending, false);
    store().flush();
    return batch.close();
}
}  // namespace

LedgerStep Ledger::pending() {
    LedgerStep step;
    if (!store().getBoolForKey(kPending, false)) return step;
    gv::SettingsStore& s = store();
    step.kind = s.getIntegerForKey("mLedgerKind", 0);
    step.subject = s.getIntegerForKey("mLedgerSubject", 0);
    step.detail = s.getIntegerForKey("mLedgerDetail", 0);
    step.amount = s.getIntegerForKey("mLedgerAmount", 0);
    step.before = s.getIntegerForKey("mLedgerBefore", 0);
    step.diamonds = s.getIntegerForKey("mLedgerDiamonds", 0);
    return step;
}

bool Ledger::run(const LedgerStep& step) {
    const Handler* h = handlerOf(step.kind);
    if (!h) return false;
    if (step.diamonds < 0 && DiamondStore::diamondCount() + step.diamonds < 0) return false;
    if (!openJournal(step)) {
        gv::log("*** ledger: step %d of %d not made: its journal cannot be written", step.kind, step.subject);
        return false;
    }
    if (!h->write(step)) {
        // The journal on disk finds the record without the step at the next launch and is dropped.
        store().setBoolForKey(kPending, false);
        store().flush();
        gv::log("*** ledger: step %d of %d not made: its record cannot be written", step.kind, step.subject);
        tellNotWritten();
        return false;
    }
    if (!payAndClose(*h, step)) {
        // Made in memory and in the record; the next write of the settings, or the next launch,
        // pays it once.
        gv::log("*** ledger: payout of step %d of %d not yet written", step.kind, step.subject);
        tellNotWritten();
    }
    return true;
}

bool Ledger::pay(int diamonds, const std::function<void()>& apply, const std::function<void()>& undo) {
    return pay(Profile::current(), diamonds, apply, undo);
}

bool Ledger::pay(Profile& profile, int diamonds, const std::function<void()>& apply,
                 const std::function<void()>& undo) {
    int before = DiamondStore::diamondCount(profile);
    if (diamonds < 0 && before + diamonds < 0) return false;
    gv::SettingsStore& settings = profile.settings();
    bool written = false;
    {
        gv::SettingsStore::Batch batch(settings);
        if (diamonds != 0) DiamondStore::diamondChange(profile, diamonds);
        if (apply) apply();
        settings.flush();
        written = batch.close();
    }
    if (written) return true;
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
    if (!batch.close()) {
        gv::log("*** ledger: credit of %d kept in memory: the settings cannot be written", diamonds);
        tellNotWritten();
    }
}

namespace {
// The balance and the tool levels at 0 with the journal closed, in one settings write.
bool resetAndClose() {
    gv::SettingsStore::Batch batch(store());
    DiamondStore::resetAllData();
    store().setBoolForKey(kPending, false);
    store().flush();
    return batch.close();
}
}  // namespace

bool Ledger::reset(const std::function<void()>& clearRecords) {
    LedgerStep step;
    step.kind = LedgerStep::Reset;
    if (!openJournal(step)) {
        gv::log("*** ledger: reset not made: its journal cannot be written");
        return false;
    }
    if (clearRecords) clearRecords();
    if (!resetAndClose()) {
        gv::log("*** ledger: reset of the balance not yet written");
        tellNotWritten();
    }
    return true;
}

bool Ledger::finishInterrupted(const std::function<void()>& clearRecords) {
    LedgerStep step = pending();
    if (step.kind == LedgerStep::None && !store().getBoolForKey(kPending, false)) return false;
    if (step.kind == LedgerStep::Reset) {
        if (!clearRecords) return true;
        clearRecords();
        resetAndClose();
        gv::log("ledger: reset finished after an interruption");
        return true;
    }
    const Handler* h = handlerOf(step.kind);
    if (!h) {
        gv::log("*** ledger: interrupted step of unknown kind %d dropped", step.kind);
        store().setBoolForKey(kPending, false);
        store().flush();
        return true;
    }
    if (h->holds(step)) {
        payAndClose(*h, step);
        gv::log("ledger: step %d of %d finished after an interruption", step.kind, step.subject);
    } else {
        store().setBoolForKey(kPending, false);
        store().flush();
        gv::log("ledger: step %d of %d dropped after an interruption", step.kind, step.subject);
    }
    return true;
}

void Ledger::setNotWrittenNotice(std::function<void()> n) {
    notice() = std::move(n);
}
