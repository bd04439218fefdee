#pragma once

#include <functional>
#include <vector>

#include "rules/ClassicAchievements.h"

class ClassicGame;
class Profile;

// What a solved classic game earns and records: the stars of its whole seconds, whether that time
// is a new best (asked before recording, so a first solve always is), the diamonds the record
// pays (already credited), and the achievement reports to make.
struct ClassicResult {
    int seconds = 0;
    int stars = 0;
    int prize = 0;
    bool newRecord = false;
    // Every write of the result reached the disk. When not, the record and the prize are not to
    // be shown as won: the solve is kept only once a later result or launch finishes its journal.
    bool kept = true;
    std::vector<AchievementReport> achievements;

    // Sends one achievement report to the achievement store.
    using Reporter = std::function<void(const AchievementReport&)>;

    // Scores the solved game, records it on its level in the profile (its journal, chapter record,
    // totals and diamonds) and runs the achievement checks.
    // With a reporter, each report is sent in the result's last step, before the write that closes
    // its journal, so a kill never loses them (a journal still open sends them again, which changes
    // nothing); the reports are in achievements all the same. Without one, the caller sends them.
    static ClassicResult record(const ClassicGame& game, Profile& profile, const Reporter& report = {});
    // Finishes a result a kill interrupted in the profile (at launch); true when there was one. achievements,
    // when given, receives the reports its solve makes; they are still to be sent unless report sent them.
    // *finished, when given, tells whether its writes all succeeded (when not, its journal stays to be
    // finished).
    static bool finishInterrupted(Profile& profile, std::vector<AchievementReport>* achievements = nullptr,
                                  bool* finished = nullptr, const Reporter& report = {});
};
