#pragma once

#include <cstdint>
#include <string>

#include "base/Object.h"

class Profile;
struct LedgerStep;

enum MarathonTaskKind : int32_t {
    TotalFill = 1,
    TotalFillWithoutError = 2,
    EnterStreak = 3,
    EnterStreakWithoutError = 4,
    EnterStreakWithoutPencil = 5,
    EnterStreakWithoutTool = 6,
    EnterSuper = 7,
    SuperFill = 8,
    SuperTotal = 9,
    SuperEnter = 10,
    SuperThrough = 11,
    TimeOverflow = 12,
};

// One task of a mission. A negative kind is an absent task, which counts as done.
struct MarathonTask {
    int32_t kind;
    int32_t target;
};

// The ladder of eight marathon missions: the current mission and the completion flags of its three
// tasks, kept in "MissionFlags" (3 bytes) and "gCurrentMission". Instances are views of one
// profile's state (the current profile's unless one is given). Once every mission is done (current
// index 8) the tasks read as absent.
class MarathonMissions : public gv::Object {
  public:
    static constexpr int kMissionCount = 8;
    static constexpr int kTaskCount = 3;

    GV_CREATE_FUNC(MarathonMissions)
    // A view of profile's missions.
    static MarathonMissions* create(Profile& profile) { return gv::createObject<MarathonMissions>(profile); }
    // Loads the state on first use; always succeeds.
    bool init();
    bool init(Profile& profile);

    virtual int getCount() const { return kMissionCount; }
    virtual int getCurrent() const;
    // Seconds a new run starts with.
    virtual int getCurSeconds() const;
    // Award seconds of the current mission (the last mission's once all are done).
    virtual int getNextSeconds() const;
    // Diamond prize of the current mission (the last mission's once all are done).
    virtual int getDiamonds() const;

    MarathonTask missionTask(int index) const;
    bool isCompleted(int index) const;
    // Marks task index done and saves.
    void completeTask(int index);
    // The task's display text, its target filled in.
    std::string title(int index) const;
    bool allCompleted() const;
    // Pays the prize and moves to the next mission, in one ledger step; false (logged) when not all
    // done, at the end, or when the flags or the settings cannot be written (nothing paid).
    bool goNextMission();

    // The ledger's view of an advance from mission step.subject in profile: the flags as loaded are
    // cleared on that mission, clears them, and the next mission's index kept with the prize.
    static bool holdsAdvance(Profile& profile, const LedgerStep& step);
    static bool writeAdvance(Profile& profile, const LedgerStep& step);
    static void settleAdvance(Profile& profile, const LedgerStep& step);

    // Back to mission 0 with no task done, saved.
    static void resetAllData();
    // Title key of a task kind, or "" for a kind outside 1..12.
    static const char* titleKey(int kind);

  private:
    Profile* profile_ = nullptr;  // the profile whose missions this views
};

void loadMissions();
void saveMissions();
void clearMissions();
