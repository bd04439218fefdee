#pragma once

class AlternativeFilter;

// The techniques the gradual pipelines (createGradual, createGradualPrimer) are built from, one
// factory per kind: the rating variants, which solve as the plain techniques and also record
// every exclusion in a rating board. The pipelines' levels, difficulties and marks stay in
// Filter.
class GradualTechniques {
  public:
    static AlternativeFilter* createBase(int level);
    static AlternativeFilter* createLine(int level);
    static AlternativeFilter* createGrid(int level);
    static AlternativeFilter* createExclusive(int count, int level);
    // Counting mode with the given depth limit.
    static AlternativeFilter* createImpossible(int level, int depth);
};
