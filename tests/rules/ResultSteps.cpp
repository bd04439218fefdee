/*
 * Puts a profile into the state just before a classic result, then records that result, so the
 * test and the writer program run identical steps on the same blank count.
 */
#include "ResultSteps.h"

#include "records/DiamondStore.h"
#include "records/Profile.h"
#include "records/PuzzlesData.h"
#include "rules/ClassicGame.h"
#include "rules/SavedClassicGame.h"

namespace gvtest {

namespace {
constexpr int kBlanks = 30;
}

void prepareBeforeResult(Profile& profile) {
    PuzzlesData* data = PuzzlesData::create(profile, 1);
    data->unlock();
    data->passPuzzle(0, kBlanks, 1, PuzzlesData::oneStarTime(1, 0, kBlanks));
    // The change is the difference to 5, so whatever the pass above paid drops out.
    DiamondStore::diamondChange(profile, 5 - DiamondStore::diamondCount(profile));
    SavedClassicGame saved;
    saved.chapter = 1;
    saved.level = 0;
    saved.elapsed = 3.5;
    for (size_t i = 0; i < saved.answer.size(); ++i)
        saved.answer[i] = saved.play[i] =
            (static_cast<int>(i / 9) * 3 + static_cast<int>(i / 27) + static_cast<int>(i % 9)) % 9 + 1;
    // Empties the even cells 0 to 58, thirty in all, leaving the board unfinished.
    for (size_t i = 0; i < kBlanks; ++i) saved.play[i * 2] = 0;
    saved.save(profile, BoardFiles::Marks{});
}

ClassicResult finishResult(Profile& profile) {
    ClassicGame game;
    game.reset(1, 0);
    game.setBlankCount(kBlanks);
    game.addTime(5.7f);
    return ClassicResult::record(game, profile);
}

}  // namespace gvtest
