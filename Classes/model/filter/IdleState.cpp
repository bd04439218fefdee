/*
 * Snapshots a rating board before a run and later tells whether a board still equals it; a
 * snapshot matches nothing until commit() arms it.
 */
#include "model/filter/IdleState.h"

#include <cstring>

#include "model/RatingSudoku.h"

bool IdleState::holds(Sudoku* board) const {
    if (generation_ == 0) return false;
    RatingSudoku* rating = RatingSudoku::of(board);
    if (!rating || rating->recordsGeneration() != generation_ || rating->getState() != state_) return false;
    const uint16_t* kept = rating->stepMasks();
    // A mask snapshot and an array snapshot never match: if only one side has masks, the answer is
    // false.
    if (fromMasks_ || kept) return fromMasks_ && kept && std::memcmp(kept, masks_, sizeof masks_) == 0;
    return std::memcmp(rating->cells(), cells_, sizeof cells_) == 0 &&
           std::memcmp(rating->alternatives(), alternatives_, sizeof alternatives_) == 0;
}

void IdleState::take(Sudoku* board) {
    // The old idle state goes first because its buffers are overwritten below; with taken_ also 0,
    // commit() after the early return arms nothing.
    generation_ = 0;
    taken_ = 0;
    RatingSudoku* rating = RatingSudoku::of(board);
    // Boards whose records were never emptied (generation 0) cannot be told apart.
    if (!rating || rating->recordsGeneration() == 0) return;
    taken_ = rating->recordsGeneration();
    state_ = rating->getState();
    if (const uint16_t* kept = rating->stepMasks()) {
        fromMasks_ = true;
        std::memcpy(masks_, kept, sizeof masks_);
        return;
    }
    fromMasks_ = false;
    std::memcpy(cells_, rating->cells(), sizeof cells_);
    std::memcpy(alternatives_, rating->alternatives(), sizeof alternatives_);
}
