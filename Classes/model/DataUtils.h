#pragma once

class SudokuData;

// Static helpers for the two shared array types.
// Grid: int** addressed grid[row][col], 0 for a blank, 1..9 for a digit.
// Candidates: int*** addressed alternatives[row][col][k]; k = 0 is the count, 1..9 the flags.
// Both are stored in one contiguous block each (the row pointers and the cells together), so a
// copy is one memcpy and the cells can also be read flat in row-major order.
class DataUtils {
  public:
    // New all-zero Grid.
    static int** createData();
    // Frees a Grid made by createData (nullptr is ignored).
    static void destroyData(int** data);
    // Sets all 81 cells to 0.
    static void clearData(int** data);
    // Copies all 81 cells from src to dst.
    static void copyData(int** src, int** dst);

    // New all-zero Candidates.
    static int*** createAlternatives();
    // Frees Candidates made by createAlternatives (nullptr is ignored).
    static void destroyAlternatives(int*** alternatives);
    // Copies all 81 x 10 ints, counts included.
    static void copyAlternative(int*** src, int*** dst);

    // One block holding a board's two Grids and its Candidates, laid out as createData and
    // createAlternatives lay them out; zeroed when asked. Freed blocks are kept for reuse, since
    // the solver makes and drops a board for every trial.
    struct BoardStorage;
    static BoardStorage* createBoardStorage(bool zeroed, int**& current, int**& source, int***& alternatives);
    static void destroyBoardStorage(BoardStorage* storage);

    // New autoreleased SudokuData whose Grid is the 81 ints of flat read row-major.
    static SudokuData* convertData(const int* flat);
    // Writes the Grid row-major into 81 ints.
    static void convertDataToArray(int** data, int* flat);

    // Relabels the digits of puzzle, and of answer when given, with one random permutation.
    static void transformDataWithExchange(SudokuData* puzzle, SudokuData* answer);
    // The grid turned or mirrored by mode (0 returns data itself; negative draws a mode).
    static SudokuData* transformDataWithRotateOrFlip(SudokuData* data, int mode);
    // convertData, digit exchange, then a random rotation or mirror.
    static SudokuData* convertDataWithTransition(const int* flat);
    // Disguises *puzzle and, when given, *answer in step; replaces both references and returns
    // the new puzzle.
    static SudokuData* transitionData(SudokuData** puzzle, SudokuData** answer);
};
