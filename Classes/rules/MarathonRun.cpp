/*
 * Holds a marathon run's counters, scores its fills and moves the run to and from the profile.
 * Saving writes a new set of board files first, then the counters and the resumable flag in one
 * settings batch, and clears older files last, so an interrupted save leaves a whole run behind.
 * Loading reads the counters back and refuses values the game's arithmetic could not handle.
 */
#include "rules/MarathonRun.h"

#include <algorithm>

#include "base/Log.h"
#include "base/SettingsStore.h"
#include "records/Profile.h"
#include "rules/MarathonRules.h"
#include "rules/SavedTime.h"

bool MarathonRun::resumable(bool gameOver, int continueLimit) const {
    // The limit itself still passes: with a limit of 6, a run with 6 errors is resumable and one
    // with 7 is not.
    return !gameOver && chain.fillCount > 0 && errorCount <= continueLimit;
}

MarathonChain::Fill MarathonRun::countFill() {
    // The chain moves on before the score is added, so the fill that starts the fever already
    // earns the fever score of 20 instead of 10.
    MarathonChain::Fill fill = chain.addClick();
    score += MarathonRules::fillScore(chain.fever);
    return fill;
}

// Fills and pending time are summed before the test for overflow, so time taken away offsets time
// given back. With 4 s elapsed, nothing pending and 2 fills, 4 - 5 = -1: one second of overflow,
// worth 5 points (10 in fever), and the result is 0.
float MarathonRun::settle(int fills, float countdownElapsed, float countdownPending) {
    float elapsedAfter = countdownElapsed + countdownPending;
    for (int i = 0; i < fills; ++i) {
        countFill();
        elapsedAfter -= MarathonRules::kSecondsPerFill;
    }
    if (elapsedAfter >= 0) return elapsedAfter;
    int points = MarathonRules::overflowPoints(chain.fever, -elapsedAfter);
    // A gain too small for a point is not an overflow either: 0.1 s outside fever gives 0.5, cut
    // to 0, and overflowCount stays as it was.
    if (points >= 1) {
        ++overflowCount;
        score += points;
    }
    return 0;
}

void MarathonRun::save(Profile& profile) const {
    gv::SettingsStore& s = profile.settings();
    s.setIntegerForKey("mMarathonStreak", streak);
    s.setDoubleForKey("mMarathonTimepast", elapsed);
    s.setIntegerForKey("mMarathonScore", score);
    s.setBoolForKey("mMarathonInFeverState", chain.fever);
    s.setIntegerForKey("mMarathonClicksCount", chain.chainCount);
    s.setIntegerForKey("mMarathonTotalClicksCount", chain.fillCount);
    s.setIntegerForKey("mMarathonCurFever", chain.currentFever);
    s.setIntegerForKey("mMarathonLongestFever", chain.longestFever);
    s.setIntegerForKey("mMarathonTotalFever", chain.totalFever);
    s.setIntegerForKey("MarathonCurrentDigital", currentDigit);
    s.setIntegerForKey("mMarathonErrorCount", errorCount);
    s.setBoolForKey("mMarathonHasUsedPencil", pencilUsed);
    s.setBoolForKey("mMarathonHasUsedTools", toolsUsed);
    s.setIntegerForKey("mMarathonTimeOverflowCount", overflowCount);
    s.flush();
}

namespace {
SavedBoardSet boardSet(Profile& profile) {
    return SavedBoardSet(profile, MarathonRun::kDataFile, MarathonRun::kAnswerFile, MarathonRun::kAlterFile,
                         MarathonRun::kGenerationKey);
}
}  // namespace

void MarathonRun::saveWithBoards(Profile& profile, const BoardFiles::Cells& play,
                                 const BoardFiles::Cells& answer, const BoardFiles::Marks& marks,
                                 const std::function<void()>& saveTimers) const {
    // While the batch is open the flushes in save and setSavedRun are held back, so the new set's
    // number, the counters, the timers and the flag reach the disk together.
    gv::SettingsStore::Batch batch(profile.settings());
    if (!boardSet(profile).write(play, answer, marks)) {
        // The previous set stays whole, but it is not this run's: no run is saved.
        gv::log("*** saveGame: the marathon board files cannot be written, no run saved");
        setSavedRun(profile, false);
        return;
    }
    save(profile);
    if (saveTimers) saveTimers();
    setSavedRun(profile, true);
    // The old files may go only once the settings that name the new set are stored. Removed
    // earlier, a kill could leave settings pointing at files that are gone.
    if (batch.close()) boardSet(profile).removeOthers();
}

SavedBoardSet::Files MarathonRun::loadBoards(Profile& profile) {
    return boardSet(profile).load();
}

// The fields are overwritten before they are checked, so after a non-empty result this object
// holds the refused values and must not be played on.
std::string MarathonRun::load(Profile& profile, std::initializer_list<const char*> timeKeys) {
    gv::SettingsStore& s = profile.settings();
    streak = s.getIntegerForKey("mMarathonStreak", 0);
    elapsed = s.getDoubleForKey("mMarathonTimepast", 0);
    score = s.getIntegerForKey("mMarathonScore", 0);
    chain.fever = s.getBoolForKey("mMarathonInFeverState", false);
    chain.chainCount = s.getIntegerForKey("mMarathonClicksCount", 0);
    chain.fillCount = s.getIntegerForKey("mMarathonTotalClicksCount", 0);
    chain.currentFever = s.getIntegerForKey("mMarathonCurFever", 0);
    chain.longestFever = s.getIntegerForKey("mMarathonLongestFever", 0);
    chain.totalFever = s.getIntegerForKey("mMarathonTotalFever", 0);
    currentDigit = s.getIntegerForKey("MarathonCurrentDigital", 0);
    errorCount = s.getIntegerForKey("mMarathonErrorCount", 0);
    pencilUsed = s.getBoolForKey("mMarathonHasUsedPencil", false);
    toolsUsed = s.getBoolForKey("mMarathonHasUsedTools", false);
    overflowCount = s.getIntegerForKey("mMarathonTimeOverflowCount", 0);
    if (!SavedTime::isReadable(elapsed)) return "its time is unreadable";
    for (const char* key : timeKeys)
        if (!SavedTime::isReadable(s.getDoubleForKey(key, 0)))
            return std::string("its time ") + key + " is unreadable";
    if (errorCount < 0 || errorCount > MarathonRules::kContinueLimit) return "its miss count is out of range";
    if (currentDigit < 0 || currentDigit > 9) return "its digit is out of range";
    if (score < 0 || score > kMaxScore) return "its score is out of range";
    // digitsOfPuzzle multiplies the streak by 10, and kMaxCount keeps that product at 100,000,000
    // or less, within an int.
    for (int count : {streak, chain.chainCount, chain.fillCount, chain.currentFever, chain.longestFever,
                      chain.totalFever, overflowCount})
        if (count < 0 || count > kMaxCount) return "a counter is out of range";
    return "";
}

int MarathonRun::digitsOfPuzzle() const {
    // Streak 3 with 34 fills gives 4. The clamp keeps the result within 0 to 10 when the two
    // counters do not match, as with streak 3 and 28 fills.
    return std::clamp(chain.fillCount - MarathonRules::kDigitsPerPuzzle * streak, 0,
                      MarathonRules::kDigitsPerPuzzle);
}

bool MarathonRun::hasSavedRun(Profile& profile) {
    return profile.settings().getBoolForKey(kOldGameKey, false);
}

void MarathonRun::setSavedRun(Profile& profile, bool saved) {
    profile.settings().setBoolForKey(kOldGameKey, saved);
    profile.settings().flush();
}
