#include "rules/MarathonRules.h"

#include "base/Log.h"
#include "base/MessageBox.h"

namespace {
const char* const kSource = "jni/../../Classes/scene/marathon/SceneGameplayMarathon";
constexpr int kFactors[MarathonRules::kFactorTableSize] = {10, 11, 12, 13, 14, 15, 16, 17};
}  // namespace

MarathonRules::Place MarathonRules::puzzlePlace(int streak) {
    int chapter = streak / 5 + 2;
    if (chapter > 6) return {6, 9};
    return {chapter, (streak % 5) * 2};
}

int MarathonRules::streakFactorTenths(int block) {
    if (block < 0) block = 0;
    // From streak 40 on the puzzles no longer grow harder (chapter 6, level 9 since streak 25):
    // the factor stays at the table's last value, so each block of five puzzles gives about 17 s more
    // per finished puzzle than the one before, as the last block of the table does.
    if (block >= kFactorTableSize) block = kFactorTableSize - 1;
    return kFactors[block];
}

int MarathonRules::streakSeconds(int streak) {
    if (streak < 0) streak = 0;
    // In tenths of a second, so every truncation is exact.
    long long sum = 0;
    for (int i = 0; i < streak / 5; ++i) sum = (sum * 10 + 5LL * streakFactorTenths(i)) / 10;
    sum = (sum * 10 + static_cast<long long>(streak % 5) * streakFactorTenths(streak / 5)) / 10;
    long long seconds = 2 * sum + 15;
    gv::log("streakSeconds: %d", static_cast<int>(2 * sum));
    return seconds > 1000000000 ? 1000000000 : static_cast<int>(seconds);
}

int MarathonRules::overflowPoints(bool fever, float seconds) {
    if (!(seconds > 0)) return 0;
    double points = static_cast<double>(fillScore(fever)) * seconds / 2;
    return points >= 1e9 ? 1000000000 : static_cast<int>(points);
}

bool MarathonRules::taskDone(const MarathonTask& task, const Facts& f) {
    int reached = f.streak + 1;
    switch (task.kind) {
        case TotalFill:
            return f.totalFilled >= task.target;
        case TotalFillWithoutError:
            return f.totalFilledWithNoError >= task.target;
        case EnterStreak:
            return reached >= task.target;
        case EnterStreakWithoutError:
            return f.errorCount == 0 && reached >= task.target;
        case EnterStreakWithoutPencil:
            return !f.pencilUsed && reached >= task.target;
        case EnterStreakWithoutTool:
            return !f.toolsUsed && reached >= task.target;
        case EnterSuper:
            return f.fever;
        case SuperFill:
            return f.currentFever + 1 >= task.target;
        case SuperTotal:
            return f.totalFever >= task.target;
        case SuperEnter:
            return reached == task.target && f.fever;
        case SuperThrough:
            return f.fillCount == kDigitsPerPuzzle * task.target && f.fever && f.currentFever >= 10;
        case TimeOverflow:
            return f.overflowCount == task.target;
        default:
            gv::assertBox(kSource, "missionDetect", 631);
            return false;
    }
}

bool MarathonRules::completesMission(const MarathonMissions& missions, int index) {
    for (int i = 0; i < MarathonMissions::kTaskCount; ++i)
        if (i != index && missions.missionTask(i).kind >= 0 && !missions.isCompleted(i)) return false;
    return true;
}
