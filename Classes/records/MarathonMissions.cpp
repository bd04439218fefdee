/*
 * Mission progress is three task flags and a mission index, held in the profile's records and
 * loaded once from a flag file and the settings. Views read and change that shared state, and each
 * completed task is saved at once. Moving on is split for the ledger: goNextMission builds the
 * step, writeAdvance clears the flags as its record, holdsAdvance recognizes that record, and
 * settleAdvance puts the next index in the settings beside the prize.
 */
#include "records/MarathonMissions.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MessageBox.h"
#include "base/SettingsStore.h"
#include "records/Ledger.h"
#include "records/Profile.h"
#include "records/ProfileRecords.h"
#include "records/RecordBytes.h"
#include "text/LocalizedString.h"

namespace {
const char* const kSource = "jni/../../Classes/scene/marathon/MarathonMissions";
const char* const kFlagsFile = "MissionFlags";
const char* const kCurrentKey = "gCurrentMission";

struct Mission {
    MarathonTask tasks[MarathonMissions::kTaskCount];
    int awardSeconds;
    int diamonds;
};

// A row is read twice over. While it is the current mission its seconds are the award to come, and
// after the advance the same seconds are what a run starts with: row 0 offers 132 during mission
// 0, and mission 1 starts with 132.
const Mission kMissions[MarathonMissions::kMissionCount] = {
    {{{TotalFill, 50}, {EnterStreak, 3}, {EnterSuper, 0}}, 132, 3},
    {{{TotalFill, 100}, {EnterStreakWithoutError, 4}, {SuperFill, 5}}, 144, 6},
    {{{TotalFillWithoutError, 50}, {EnterStreakWithoutTool, 5}, {SuperFill, 8}}, 156, 9},
    {{{TimeOverflow, 1}, {EnterStreakWithoutPencil, 6}, {SuperEnter, 4}}, 168, 12},
    {{{TotalFillWithoutError, 150}, {EnterStreak, 7}, {SuperThrough, 2}}, 180, 15},
    {{{TimeOverflow, 4}, {EnterStreakWithoutError, 8}, {SuperTotal, 30}}, 192, 18},
    {{{TotalFillWithoutError, 250}, {EnterStreakWithoutTool, 9}, {SuperTotal, 40}}, 204, 21},
    {{{TotalFillWithoutError, 300}, {EnterStreakWithoutPencil, 10}, {SuperFill, 15}}, 216, 24},
};

// Ordered by MarathonTaskKind, which starts at 1, so titleKey reads entry kind - 1. A new kind
// needs its key at the matching place and a higher upper bound in titleKey.
const char* const kTitleKeys[] = {
    "Task Total Fill",
    "Task Total Fill Without Error",
    "Task Enter Streak",
    "Task Enter Streak Without Error",
    "Task Enter Streak Without Pencil",
    "Task Enter Streak Without Tool",
    "Task Enter Super",
    "Task Super Fill",
    "Task Super Total",
    "Task Super Enter",
    "Task Super Through",
    "Task Time Overflow",
};

using MissionState = ProfileRecords::Missions;

MissionState& state(Profile& profile) {
    return profile.records().missions;
}

void loadIn(Profile& profile);
void saveIn(Profile& profile);
void clearIn(Profile& profile);

bool validTask(int index) {
    return index >= 0 && index < MarathonMissions::kTaskCount;
}

// Fills the first integer conversion of a dictionary text with value. Only "%d"/"%i" (with flags
// and width) are filled and "%%" becomes "%"; anything else stays as written, so a text from the
// dictionary can never read arguments that were not passed.
std::string fillTarget(const std::string& text, int value) {
    std::string out;
    bool filled = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && std::strchr("-+ 0#", text[j])) ++j;
        size_t widthStart = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        // Just the first conversion is filled, and its width may have two digits at most, so "%3d"
        // is filled while "%100d" stays as text. This bounds the length of what is formatted.
        if (!filled && j - widthStart <= 2 && j < text.size() && (text[j] == 'd' || text[j] == 'i')) {
            // The flags and width are copied and the letter becomes d, so "%02i" is formatted as
            // "%02d".
            std::string conversion = text.substr(i, j - i) + "d";
            out += gv::format(conversion.c_str(), value);
            filled = true;
            // j stands on the conversion letter; the loop's own increment then steps past it.
            i = j;
            continue;
        }
        // Copying the percent sign alone is enough, because the characters after it come round as
        // ordinary text.
        out.push_back('%');
    }
    return out;
}
}  // namespace

namespace {
void loadIn(Profile& profile) {
    MissionState& s = state(profile);
    // Memory is the newer copy after the first load, so reading again would drop changes whose
    // save had failed.
    if (s.loaded) return;
    std::vector<uint8_t> bytes(MarathonMissions::kTaskCount, 0);
    RecordBytes::ReadResult read = RecordBytes::read(profile.pathOf(kFlagsFile), bytes);
    if (read.exists) {
        for (size_t i = 0; i < read.bytesRead; ++i) {
            if (bytes[i] > 1) {
                gv::log("%s: flag %zu holds %d, reset to 0", kFlagsFile, i, bytes[i]);
                bytes[i] = 0;
            }
            s.flags[i] = bytes[i];
        }
    } else {
        clearIn(profile);
    }
    int current = profile.settings().getIntegerForKey(kCurrentKey, 0);
    // kMissionCount itself is accepted: index 8 is the state after the last mission.
    if (current < 0 || current > MarathonMissions::kMissionCount) {
        gv::log("%s: mission %d out of range, reset to 0", kCurrentKey, current);
        current = 0;
    }
    s.current = current;
    s.loaded = true;
}

bool writeFlags(Profile& profile) {
    MissionState& s = state(profile);
    std::vector<uint8_t> bytes(s.flags, s.flags + MarathonMissions::kTaskCount);
    if (RecordBytes::write(profile.pathOf(kFlagsFile), bytes)) return true;
    gv::log("fopen error");
    return false;
}

void saveIn(Profile& profile) {
    MissionState& s = state(profile);
    // The index is written only after the flags, so a failed flag file leaves the settings
    // untouched. The new state stays in memory either way.
    if (!writeFlags(profile)) return;
    gv::SettingsStore& settings = profile.settings();
    settings.setIntegerForKey(kCurrentKey, s.current);
    settings.flush();
}

void clearIn(Profile& profile) {
    for (uint8_t& f : state(profile).flags) f = 0;
    saveIn(profile);
}
}  // namespace

void loadMissions() {
    loadIn(Profile::current());
}

void saveMissions() {
    saveIn(Profile::current());
}

void clearMissions() {
    clearIn(Profile::current());
}

bool MarathonMissions::init() {
    return init(Profile::current());
}

// The getters follow profile_ without a check, so init must run before any of them. A view holds
// no progress of its own, so two views of one profile see each other's changes.
bool MarathonMissions::init(Profile& profile) {
    profile_ = &profile;
    loadIn(profile);
    return true;
}

int MarathonMissions::getCurrent() const {
    return state(*profile_).current;
}

int MarathonMissions::getCurSeconds() const {
    int current = getCurrent();
    // Before any mission is finished there is no earlier row to take seconds from, so a run starts
    // with 120. Otherwise the row of the mission just finished applies: current 3 reads row 2,
    // which gives 156.
    if (current < 1) return 120;
    return kMissions[std::min(current, kMissionCount) - 1].awardSeconds;
}

int MarathonMissions::getNextSeconds() const {
    // After the last mission current is 8, one past the table, so it is held at row 7, which gives
    // 216.
    return kMissions[std::min(getCurrent(), kMissionCount - 1)].awardSeconds;
}

int MarathonMissions::getDiamonds() const {
    return kMissions[std::min(getCurrent(), kMissionCount - 1)].diamonds;
}

MarathonTask MarathonMissions::missionTask(int index) const {
    int current = getCurrent();
    // The kind -1 marks an absent task, which allCompleted passes over as done.
    if (!validTask(index) || current >= kMissionCount) return {-1, 0};
    return kMissions[current].tasks[index];
}

bool MarathonMissions::isCompleted(int index) const {
    return validTask(index) && state(*profile_).flags[index] == 1;
}

void MarathonMissions::completeTask(int index) {
    if (!validTask(index)) {
        gv::assertBox(kSource, "completeTask", __LINE__);
        return;
    }
    state(*profile_).flags[index] = 1;
    saveIn(*profile_);
}

const char* MarathonMissions::titleKey(int kind) {
    return kind >= 1 && kind <= 12 ? kTitleKeys[kind - 1] : "";
}

std::string MarathonMissions::title(int index) const {
    if (!validTask(index) || getCurrent() >= kMissionCount) return std::string();
    MarathonTask task = missionTask(index);
    const char* key = titleKey(task.kind);
    if (!*key) gv::assertBox(kSource, "title", 196);
    std::string text = localizedCountString(key, task.target);
    // A target of 0, as EnterSuper has, means there is no number to show, so the text is returned
    // without filling.
    return task.target >= 1 ? fillTarget(text, task.target) : text;
}

bool MarathonMissions::allCompleted() const {
    for (int i = 0; i < kTaskCount; ++i) {
        // At index 8 all three tasks are absent and the result is true, which is why goNextMission
        // tests for the end separately.
        if (missionTask(i).kind < 0 || isCompleted(i)) continue;
        return false;
    }
    return true;
}

bool MarathonMissions::goNextMission() {
    if (!allCompleted()) {
        gv::log("mission tasks are not all compledted");
        return false;
    }
    if (getCurrent() >= getCount()) {
        gv::log("already reach the last mission");
        return false;
    }
    // The index and prize are copied into the step before it runs, because settling changes the
    // current mission. Finishing mission 0 gives subject 0 and 3 diamonds.
    LedgerStep step;
    step.kind = LedgerStep::MissionAdvance;
    step.subject = getCurrent();
    step.diamonds = getDiamonds();
    return Ledger::run(*profile_, step);
}

// An advance starts with all three flags set, so cleared flags under the unchanged index show that
// the record was written and the payout is still due. A set flag means the record never took the
// step.
bool MarathonMissions::holdsAdvance(Profile& profile, const LedgerStep& step) {
    loadIn(profile);
    const MissionState& s = state(profile);
    if (s.current != step.subject) return false;
    for (uint8_t f : s.flags)
        if (f) return false;
    return true;
}

// The index is deliberately left alone here: it moves with the prize in settleAdvance, and
// holdsAdvance needs the old one to recognize the step.
bool MarathonMissions::writeAdvance(Profile& profile, const LedgerStep& step) {
    loadIn(profile);
    MissionState& s = state(profile);
    if (s.current != step.subject) return false;
    uint8_t was[kTaskCount];
    std::copy(s.flags, s.flags + kTaskCount, was);
    std::fill(s.flags, s.flags + kTaskCount, uint8_t{0});
    if (writeFlags(profile)) return true;
    // Putting the flags back keeps the tasks done in memory after a failed write, so the advance
    // can be tried again.
    std::copy(was, was + kTaskCount, s.flags);
    return false;
}

void MarathonMissions::settleAdvance(Profile& profile, const LedgerStep& step) {
    loadIn(profile);
    MissionState& s = state(profile);
    // Counting from the step rather than from the current index makes settling repeatable: subject
    // 2 gives 3 however often it runs. Subject 7 gives 8, the finished state. There is no flush,
    // since the value belongs to the ledger's payout write.
    s.current = std::min(step.subject + 1, static_cast<int>(kMissionCount));
    profile.settings().setIntegerForKey(kCurrentKey, s.current);
}

void MarathonMissions::resetAllData() {
    Profile& profile = Profile::current();
    loadIn(profile);
    // The index goes to 0 before clearIn, whose save then writes it together with the cleared
    // flags.
    state(profile).current = 0;
    clearIn(profile);
}
