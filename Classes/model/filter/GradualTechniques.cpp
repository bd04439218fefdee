#include "model/filter/GradualTechniques.h"

#include "model/filter/BaseFilter.h"
#include "model/filter/ExclusiveFilter.h"
#include "model/filter/GridFilter.h"
#include "model/filter/ImpossibleFilter.h"
#include "model/filter/LineFilter.h"

AlternativeFilter* GradualTechniques::createBase(int level) {
    return BaseFilter::create(level);
}

AlternativeFilter* GradualTechniques::createLine(int level) {
    return LineFilter::create(level);
}

AlternativeFilter* GradualTechniques::createGrid(int level) {
    return GridFilter::create(level);
}

AlternativeFilter* GradualTechniques::createExclusive(int count, int level) {
    return ExclusiveFilter::create(count, level);
}

AlternativeFilter* GradualTechniques::createImpossible(int level, int depth) {
    return ImpossibleFilter::create(level, depth, ImpossibleFilter::MODE_COUNTING);
}
