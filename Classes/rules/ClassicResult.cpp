#include "rules/ClassicResult.h"

#include "base/Log.h"
#include "base/SettingsStore.h"
#include "data/PuzzlesDefine.h"
#include "records/Ledger.h"
#include "records/Profile.h"
#include "records/PuzzlesData.h"
#include "rules/ClassicGame.h"
#include "rules/SavedClassicGame.h"

namespace {

// The result under way, kept in the settings from before the record is written until the payout:
// what the solve records and pays, and the level's solve count before it (the record holds the
// solve once its count has moved on).
struct Journal {
    static constexpr const char* kPending = "mResultPending";

    int chapter = 0;
    bool usedPencil = false;
    int completedBefore = 0;
    PuzzlesData::Pass pass;

    void write(gv::SettingsStore& s) const {
        s.setIntegerForKey("mResultChapter", chapter);
        s.setIntegerForKey("mResultLevel", pass.level);
        s.setIntegerForKey("mResultBlankCount", pass.blankCount);
        s.setIntegerForKey("mResultStars", pass.stars);
        s.setIntegerForKey("mResultTime", pass.time);
        s.setIntegerForKey("mResultPrize", pass.award);
        s.setIntegerForKey("mResultCompletedBefore", completedBefore);
        s.setBoolForKey("mResultUsedPencil", usedPencil);
        s.setBoolForKey(kPending, true);
    }

    static Journal read(gv::SettingsStore& s) {
        Journal j;
        j.chapter = s.getIntegerForKey("mResultChapter", 0);
        j.pass.level = s.getIntegerForKey("mResultLevel", 0);
        j.pass.blankCount = s.getIntegerForKey("mResultBlankCount", 0);
        j.pass.stars = s.getIntegerForKey("mResultStars", 0);
        j.pass.time = s.getIntegerForKey("mResultTime", 0);
        j.pass.award = s.getIntegerForKey("mResultPrize", 0);
        j.completedBefore = s.getIntegerForKey("mResultCompletedBefore", 0);
        j.usedPencil = s.getBoolForKey("mResultUsedPencil", false);
        return j;
    }

    // Written by this game: a level of the catalogue, and a solve a result can record.
    bool plausible() const {
        return chapter >= 0 && chapter < PuzzlesDefine::chapterCount() && pass.level >= 0 &&
               pass.level < PuzzlesDefine::count(chapter) && pass.blankCount >= 0 && pass.blankCount <= 81 &&
               pass.stars >= 0 && pass.stars <= 3 && pass.time >= 0 && pass.award >= 0 && pass.award <= 4 &&
               completedBefore >= 0;
    }

    static void clear(gv::SettingsStore& s) { s.setBoolForKey(kPending, false); }
};

// The result as the ledger runs it: the journal goes with the saved game cleared; the record is
// the level's; the payout takes the lifetime totals, the diamonds and the achievement counters,
// and the reports are sent then, while the journal is still open on disk.
class ResultEntry : public LedgerEntry {
  public:
    ResultEntry(Profile& profile, PuzzlesData* data, const Journal& journal,
                const ClassicResult::Reporter& report)
        : profile_(profile), data_(data), journal_(journal), report_(report) {}

    void writeJournal(gv::SettingsStore& s) const override {
        journal_.write(s);
        SavedClassicGame::clear(profile_);
    }
    void closeJournal(gv::SettingsStore& s) const override { Journal::clear(s); }
    bool writeRecord() override { return data_->recordPass(journal_.pass); }
    void settle(gv::SettingsStore&) override {
        data_->payPass(journal_.pass);
        const Journal& j = journal_;
        reports_ = ClassicAchievements::afterSolve(profile_, j.chapter, j.pass.level, j.pass.stars,
                                                   j.pass.award, j.usedPencil);
        if (report_)
            for (const AchievementReport& a : reports_) report_(a);
    }
    // The reports the payout made.
    const std::vector<AchievementReport>& reports() const { return reports_; }

  private:
    Profile& profile_;
    PuzzlesData* data_;
    Journal journal_;
    const ClassicResult::Reporter& report_;
    std::vector<AchievementReport> reports_;
};

void logNotKept(const Journal& j, const char* why) {
    gv::log("*** result of chapter %d level %d not kept: %s", j.chapter, j.pass.level, why);
}

}  // namespace

ClassicResult ClassicResult::record(const ClassicGame& game, Profile& profile, const Reporter& report) {
    ClassicResult r;
    bool earlierFinished = true;
    finishInterrupted(profile, &r.achievements, &earlierFinished, report);
    PuzzlesData* data = PuzzlesData::create(profile, game.chapter());
    r.seconds = game.wholeSeconds();
    r.stars = PuzzlesData::getStarCount(r.seconds, game.chapter(), game.level(), game.blankCount());
    r.newRecord = data->isNewRecord(game.level(), r.seconds);
    if (!data->hasLevel(game.level())) {
        r.prize =
            data->passPuzzle(game.level(), game.blankCount(), r.stars, r.seconds);  // raises the assertion
        return r;
    }
    // The ledger's three writes, each whole: the journal with the saved game cleared (one settings write),
    // the chapter record, then the payout with the journal closed (one settings write). A kill before the
    // first leaves the game unsolved and saved as it was; after it the next launch finishes the result from
    // the journal, recording and paying it once.
    Journal j;
    j.chapter = game.chapter();
    j.usedPencil = game.hasUsedPencil();
    j.completedBefore = data->getCompletedCount(game.level());
    j.pass = data->planPass(game.level(), game.blankCount(), r.stars, r.seconds);
    r.prize = j.pass.award;
    // A journal still open (its writes failed) is not overwritten by this one: this solve is not
    // kept, and the saved game stays as it was.
    if (!earlierFinished) {
        r.kept = false;
        logNotKept(j, "an earlier result is still to be finished");
        return r;
    }
    ResultEntry entry(profile, data, j, report);
    switch (Ledger::run(profile, entry)) {
        case Ledger::Stage::JournalNotWritten:
            // Nothing more is written: the disk keeps the game unsolved and saved. The journal stays
            // set in memory, so a later result (or a later write of the settings and the next
            // launch) records and pays it, once.
            r.kept = false;
            logNotKept(j, "its journal cannot be written");
            return r;
        case Ledger::Stage::RecordNotWritten:
            // The journal stays open for the next result or launch to finish.
            r.kept = false;
            logNotKept(j, "the chapter record cannot be written");
            return r;
        case Ledger::Stage::PayoutNotWritten:
            r.kept = false;
            logNotKept(j, "its payout cannot be written");
            break;
        case Ledger::Stage::Done:
            break;
    }
    r.achievements.insert(r.achievements.end(), entry.reports().begin(), entry.reports().end());
    return r;
}

bool ClassicResult::finishInterrupted(Profile& profile, std::vector<AchievementReport>* achievements,
                                      bool* finished, const Reporter& report) {
    if (finished) *finished = true;
    gv::SettingsStore& settings = profile.settings();
    if (!settings.getBoolForKey(Journal::kPending, false)) return false;
    Journal j = Journal::read(settings);
    if (!j.plausible()) {
        gv::log("*** result of an interrupted game dropped: its journal is out of range");
        Journal::clear(settings);
        settings.flush();
        return false;
    }
    // A journal set only in memory (its write failed) reaches the disk before the record does.
    if (!settings.flush()) {
        if (finished) *finished = false;
        logNotKept(j, "its journal cannot be written");
        return true;
    }
    PuzzlesData* data = PuzzlesData::create(profile, j.chapter);
    ResultEntry entry(profile, data, j, report);
    // The journal has cleared the saved game, so the solve goes on to be recorded and paid: the
    // record holds it once its count has moved on, and is on disk unless its last save failed, in
    // which case it is written again.
    bool recorded = data->getCompletedCount(j.pass.level) == j.completedBefore
                        ? entry.writeRecord()
                        : data->isSaved() || data->saveData();
    if (!recorded) {
        if (finished) *finished = false;
        logNotKept(j, "the chapter record cannot be written");
        return true;
    }
    bool paid = Ledger::settle(profile, entry);
    if (finished) *finished = paid;
    if (achievements)
        achievements->insert(achievements->end(), entry.reports().begin(), entry.reports().end());
    gv::log("result of chapter %d level %d finished after an interruption", j.chapter, j.pass.level);
    return true;
}
