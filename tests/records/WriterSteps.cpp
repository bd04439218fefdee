/*
 * Turns a step number into one record update, taking the four kinds of record in turn. Every
 * argument comes from the number, so a run needs no random source or clock.
 */
#include "WriterSteps.h"

#include "records/BonusChapterProducts.h"
#include "records/MarathonMissions.h"
#include "records/PellinGameCenter.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"

namespace gvtest {

void runWriterStep(int i) {
    int round = i / 4;
    switch (i % 4) {
        case 0: {
            PuzzlesData* data = PuzzlesData::create(0);
            data->unlock();
            data->passPuzzle(round % 10, 30, 1 + round % 3, 50 + i % 17);
            break;
        }
        case 1:
            if (!BonusChapterProducts::isPurchased(1)) BonusChapterProducts::setPurchased(1);
            PuzzlesBonusData::create(1)->passPuzzle(i % 100, 30 + i % 7);
            break;
        case 2: {
            MarathonMissions* missions = MarathonMissions::create();
            // Past the last mission there is no task left to complete, so this step only resets
            // and the next mission step starts again at the first.
            if (missions->getCurrent() >= missions->getCount()) {
                MarathonMissions::resetAllData();
            } else {
                missions->completeTask(round % 3);
                if (missions->allCompleted()) missions->goNextMission();
            }
            break;
        }
        default:
            // Step 7 is round 1 and reports 7 * 13 % 101 = 91 for achievement 1.
            PellinGameCenter::sharedInstance()->reportAchievement(round % 19, float(i * 13 % 101));
            break;
    }
}

std::vector<std::string> writerRecordFiles() {
    return {"KeyChapterData-0", "KeyChapterBonusData-1", "MissionFlags", "ACHIEVEMENT_DATA"};
}

}  // namespace gvtest
