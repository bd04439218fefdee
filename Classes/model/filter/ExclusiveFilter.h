#pragma once

#include <cstdint>

#include "base/Array.h"
#include "model/filter/AlternativeFilter.h"

class Alternative;

// Hidden subsets: within one row, column or box, N digits whose candidate cells number at most N
// together lose every other candidate of those cells. (A naked subset is the hidden subset of
// the unit's other digits.)
class ExclusiveFilter : public AlternativeFilter {
  public:
    // Technique of subset size count registered under level.
    static ExclusiveFilter* create(int count, int level);
    // Not a valid set-up (no subset size): raises the assertion and fails.
    bool init(int level) override;
    bool doFilter(Sudoku* board) override;
    std::string getType() const override { return "XXX"; }
    virtual bool initWithCount(int count, int level);

    // Appends all positions of a to out, then those of b not already in out.
    static void merge(gv::Array* a, gv::Array* b, gv::Array* out);
    // The subset search on one unit; alternatives[d] is the entry of digit d or nullptr.
    bool procExclusiveFilter(Sudoku* board, Alternative* const* alternatives);

    int getCount() const { return count_; }

  private:
    // The subset search on one unit (its cells in unit order) with positions[d] the cells of
    // digit d as a mask over the unit (bit k for unit[k]); what procExclusiveFilter does, in the
    // same order, without objects.
    bool searchUnit(Sudoku* board, const uint8_t* unit, const uint16_t* positions);

    int count_ = 0;
    // Per unit (rows, columns, boxes), the positions of its last search when that removed
    // nothing: the same positions would again remove nothing.
    struct QuietUnit {
        bool held = false;
        uint16_t positions[10] = {};
    };
    QuietUnit quiet_[27];
};
