#pragma once

class Sudoku;

// The finder pipeline's search (singles, pointing, claiming, then trials of limited depth in a
// fixed digit order, the first solution anywhere ending the search) run on per-digit bit boards
// instead of trial copies of the board. It walks the very same tree in the same order, so it ends
// in the same state with the same solution, only many times faster; the generator's complete
// grids are made with it.
class FinderSearch {
  public:
    // What board->findOneSolution() does when the board's pipeline is the finder preset whose
    // trial technique has this digit order (a permutation of 1..9) and depth limit. The state and
    // the solution collection end as the pipeline leaves them; so do the grid and candidates when
    // the search ends in STATE_FOUND or STATE_STUCK. A grid that repeats a digit in a unit, or
    // has a blank cell that no digit fits, ends at once in STATE_ERROR (the pipeline could search
    // to no avail until its time limit, or complete such a grid with singles and call it found).
    // The techniques' run counts are not kept.
    static void findOneSolution(Sudoku* board, const int* digitOrder, int depthLimit);
    // The same with the digit order and depth of the trial technique of the board's pipeline;
    // false (nothing done) when the pipeline holds no finder-mode trial technique.
    static bool findOneSolution(Sudoku* board);
};
