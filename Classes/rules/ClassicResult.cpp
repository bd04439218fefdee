#include "rules/ClassicResult.h"

#include "records/PuzzlesData.h"
#include "rules/ClassicGame.h"

ClassicResult ClassicResult::record(const ClassicGame& game) {
    ClassicResult r;
    PuzzlesData* data = PuzzlesData::create(game.chapter());
    r.seconds = game.wholeSeconds();
    r.stars = PuzzlesData::getStarCount(r.seconds, game.chapter(), game.level(), game.blankCount());
    r.newRecord = data->isNewRecord(game.level(), r.seconds);
    r.prize = data->passPuzzle(game.level(), game.blankCount(), r.stars, r.seconds);
    r.achievements =
        ClassicAchievements::afterSolve(game.chapter(), game.level(), r.stars, r.prize, game.hasUsedPencil());
    return r;
}
