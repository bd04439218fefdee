// Every record file on any bytes: the classic chapter, the bonus chapter, the mission flags and
// the achievements. Each loads without a crash and passes its own validate().
#include "FuzzSupport.h"
#include "records/MarathonMissions.h"
#include "records/PellinGameCenter.h"
#include "records/Profile.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gvfuzz::clearDataDir();
    for (const char* name : {"KeyChapterData-0", "KeyChapterBonusData-1", "MissionFlags", "ACHIEVEMENT_DATA"})
        gvfuzz::writeInput(name, data, size);
    // A profile of its own reads every record from these files and frees them when it ends.
    Profile profile(gvfuzz::dataDir());
    Profile::makeCurrent(&profile);

    if (!PuzzlesData::create(0)->validate()) gvfuzz::fail("classic chapter loads but fails validate()");
    if (!PuzzlesBonusData::create(1)->validate()) gvfuzz::fail("bonus chapter loads but fails validate()");
    int mission = MarathonMissions::create()->getCurrent();
    if (mission < 0 || mission > MarathonMissions::kMissionCount) gvfuzz::fail("mission out of range");
    if (!PellinGameCenter::sharedInstance()->validate())
        gvfuzz::fail("achievements load but fail validate()");
    return 0;
}
