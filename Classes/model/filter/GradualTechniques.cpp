/*
 * Passes each request to the create function of the matching rating class and returns the result
 * as a plain AlternativeFilter, so pipeline code needs none of those headers.
 */
#include "model/filter/GradualTechniques.h"

#include "model/filter/RatingFilterBase.h"
#include "model/filter/RatingFilterExclusive.h"
#include "model/filter/RatingFilterGrid.h"
#include "model/filter/RatingFilterImpossible.h"
#include "model/filter/RatingFilterLine.h"

AlternativeFilter* GradualTechniques::createBase(int level) {
    return RatingFilterBase::create(level);
}

AlternativeFilter* GradualTechniques::createLine(int level) {
    return RatingFilterLine::create(level);
}

AlternativeFilter* GradualTechniques::createGrid(int level) {
    return RatingFilterGrid::create(level);
}

AlternativeFilter* GradualTechniques::createExclusive(int count, int level) {
    return RatingFilterExclusive::create(count, level);
}

AlternativeFilter* GradualTechniques::createImpossible(int level, int depth) {
    // Level comes first here, unlike in createExclusive: (9, 1) means level 9 with depth limit 1.
    return RatingFilterImpossible::create(level, depth, ImpossibleFilter::MODE_COUNTING);
}
