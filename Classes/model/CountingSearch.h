#pragma once

class Sudoku;
namespace bit_board {
struct BitBoard;
}

// The default pipeline's solve (singles, pointing, claiming, then counting-mode trials cell by
// cell in row-major order with digits 1..9) run on per-digit bit boards instead of trial copies
// of the board. It walks the very same tree in the same order: the same outcome, the same
// solutions in the same order, the same run and success counts of every technique; a trial met
// again on the same board state is answered from a record of the first one.
class CountingSearch {
  public:
    // What a search did, for benchmarks: technique passes run (those answered from records not
    // counted), trials tried, and trials answered from a record.
    struct Work {
        long passes = 0;
        long trials = 0;
        long replayed = 0;
    };
    // What board->fillAllInternal() does, for a board with a blank cell whose pipeline is the
    // fastest preset (createFastest) with bit boards on and no trial open. Afterwards the state,
    // the solution collection and the techniques' counts are those the pipeline leaves; so are
    // the grid and the candidates unless the board ended in STATE_ERROR or STATE_TIMEOUT, and
    // the last filled cell is the last newly filled one in row-major order. False (nothing done)
    // when the board or its pipeline is not one it stands in for, or its candidates are not
    // exactly those of its grid narrowed (flags 0/1 matching their counts, none of a digit
    // placed in the cell's row, column or box, every blank cell with one at least).
    static bool fillAllInternal(Sudoku* board, Work* work = nullptr);

  private:
    static void store(const bit_board::BitBoard& s, Sudoku* board);
};
