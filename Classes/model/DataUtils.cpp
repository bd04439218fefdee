/*
 * Allocates, copies and transforms 9x9 grids and their per-cell sets of ten ints. Each grid or set
 * lives in one block that starts with its own row pointers, so callers index it as data[r][c]
 * while copying and clearing can treat the values as one run. Storage for a whole board is
 * recycled through a shared list of freed blocks, which is not locked. The remaining functions
 * turn flat arrays of 81 ints into SudokuData and back, and disguise a puzzle by relabelling its
 * digits and then turning or mirroring it.
 */
#include "model/DataUtils.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "base/MessageBox.h"
#include "model/SudokuData.h"

namespace {

// One allocation per Grid: the nine row pointers first, then the 81 cells.
struct GridBlock {
    // Must stay the first member: callers hold the address of rows, and destroyData frees that
    // same address as the whole block.
    int* rows[9];
    int cells[81];
};

// One allocation per Candidates set: row pointers, cell pointers, then the 810 ints.
struct AlternativesBlock {
    // First for the same reason as in GridBlock: destroyAlternatives frees the block through this
    // address.
    int** rows[9];
    int* cells[81];
    int values[810];
};

void layOut(GridBlock* block) {
    for (int r = 0; r < 9; ++r) block->rows[r] = block->cells + r * 9;
}

// Two levels of pointers: cell i points at its ten values, row r at its nine cell pointers. For r
// = 4, c = 2 that is cells[38], whose values start at 380.
void layOut(AlternativesBlock* block) {
    for (int i = 0; i < 81; ++i) block->cells[i] = block->values + i * 10;
    for (int r = 0; r < 9; ++r) block->rows[r] = block->cells + r * 9;
}

// Freed board blocks kept for the next boards (the game and the tools run on one thread).
constexpr size_t kKeptBoardBlocks = 64;
std::vector<void*>& keptBoardBlocks() {
    static std::vector<void*>* kept = new std::vector<void*>();  // never destroyed: usable until exit
    return *kept;
}

// Row 8 starts 8 * 9 = 72 ints after row 0 in a block set up by layOut. Grids with rows placed
// elsewhere go through the row-by-row paths.
bool contiguous(int** data) {
    return data[8] == data[0] + 72;
}
// The last cell's values start at 80 * 10 = 800, and the last row's cell pointers 72 after the
// first.
bool contiguous(int*** alternatives) {
    return alternatives[8][8] == alternatives[0][0] + 800 && alternatives[8] == alternatives[0] + 72;
}

}  // namespace

int** DataUtils::createData() {
    void* mem = ::operator new(sizeof(GridBlock));
    auto* block = new (mem) GridBlock;
    std::memset(block->cells, 0, sizeof(block->cells));
    layOut(block);
    return block->rows;
}

void DataUtils::destroyData(int** data) {
    if (data) ::operator delete(static_cast<void*>(data));
}

void DataUtils::clearData(int** data) {
    if (contiguous(data)) {
        std::memset(data[0], 0, 81 * sizeof(int));
        return;
    }
    for (int r = 0; r < 9; ++r) std::memset(data[r], 0, 9 * sizeof(int));
}

void DataUtils::copyData(int** src, int** dst) {
    // memcpy must not be given overlapping ranges, so copying a grid onto itself stops here.
    if (src == dst) return;
    if (contiguous(src) && contiguous(dst)) {
        std::memcpy(dst[0], src[0], 81 * sizeof(int));
        return;
    }
    for (int r = 0; r < 9; ++r) std::memcpy(dst[r], src[r], 9 * sizeof(int));
}

int*** DataUtils::createAlternatives() {
    void* mem = ::operator new(sizeof(AlternativesBlock));
    auto* block = new (mem) AlternativesBlock;
    std::memset(block->values, 0, sizeof(block->values));
    layOut(block);
    return block->rows;
}

void DataUtils::destroyAlternatives(int*** alternatives) {
    if (alternatives) ::operator delete(static_cast<void*>(alternatives));
}

void DataUtils::copyAlternative(int*** src, int*** dst) {
    if (src == dst) return;
    if (contiguous(src) && contiguous(dst)) {
        std::memcpy(dst[0][0], src[0][0], 810 * sizeof(int));
        return;
    }
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) std::memcpy(dst[r][c], src[r][c], 10 * sizeof(int));
}

struct DataUtils::BoardStorage {
    GridBlock current;
    GridBlock source;
    AlternativesBlock alternatives;
};

// With zeroed false the cells hold leftover or indeterminate values, so the caller must fill them
// before reading. The row and cell pointers are set up again either way. The three references
// point into the returned storage and end with it; they must not be passed to destroyData or
// destroyAlternatives.
DataUtils::BoardStorage* DataUtils::createBoardStorage(bool zeroed, int**& current, int**& source,
                                                       int***& alternatives) {
    std::vector<void*>& kept = keptBoardBlocks();
    void* mem;
    if (!kept.empty()) {
        mem = kept.back();
        kept.pop_back();
    } else {
        mem = ::operator new(sizeof(BoardStorage));
    }
    auto* storage = new (mem) BoardStorage;
    if (zeroed) {
        std::memset(storage->current.cells, 0, sizeof storage->current.cells);
        std::memset(storage->source.cells, 0, sizeof storage->source.cells);
        std::memset(storage->alternatives.values, 0, sizeof storage->alternatives.values);
    }
    layOut(&storage->current);
    layOut(&storage->source);
    layOut(&storage->alternatives);
    current = storage->current.rows;
    source = storage->source.rows;
    alternatives = storage->alternatives.rows;
    return storage;
}

void DataUtils::destroyBoardStorage(BoardStorage* storage) {
    if (!storage) return;
    std::vector<void*>& kept = keptBoardBlocks();
    // Beyond 64 kept blocks memory goes back to the heap, which bounds what the list holds.
    if (kept.size() < kKeptBoardBlocks) {
        kept.push_back(storage);
        return;
    }
    ::operator delete(static_cast<void*>(storage));
}

SudokuData* DataUtils::convertData(const int* flat) {
    SudokuData* data = SudokuData::create(nullptr);
    if (!data) return nullptr;
    int** grid = data->getData();
    for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = flat[i];
    return data;
}

void DataUtils::convertDataToArray(int** data, int* flat) {
    for (int i = 0; i < 81; ++i) flat[i] = data[i / 9][i % 9];
}

// Draws a random permutation of 1..9 and applies it in place to both grids, so an answer still
// matches its puzzle. Either pointer may be null.
void DataUtils::transformDataWithExchange(SudokuData* puzzle, SudokuData* answer) {
    int list[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    int length = 9;
    // perm[0] stays 0, so blanks remain blank.
    int perm[10] = {0};
    for (int j = 1; j <= 9; ++j) {
        long r = lrand48();
        int k = static_cast<int>(r % length);
        perm[j] = list[k];
        // Closes the gap so no digit is drawn twice: if the first draw gives k = 4, perm[1] is 5
        // and the list becomes 1 2 3 4 6 7 8 9, with length 8 for the next draw.
        for (int m = k; m + 1 < length; ++m) list[m] = list[m + 1];
        --length;
    }
    // A value outside 0..9 is left alone rather than read past the table.
    auto relabel = [&perm](int** grid) {
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) {
                int v = grid[r][c];
                if (v >= 0 && v <= 9) grid[r][c] = perm[v];
            }
    };
    if (puzzle) relabel(puzzle->getData());
    if (answer) relabel(answer->getData());
}

// Modes 1 to 5 build a new SudokuData and leave the input unchanged; mode 0, a mode above 5 or a
// failed creation returns the input itself. Callers must therefore not assume the result is a
// separate object. A negative mode picks one of 0..5 at random.
SudokuData* DataUtils::transformDataWithRotateOrFlip(SudokuData* data, int mode) {
    if (mode < 0) mode = static_cast<int>(lrand48() % 6);
    if (mode == 0) return data;
    if (mode > 5) {
        gv::assertBox("jni/../../Classes/data/DataUtils", "transformDataWithRotateOrFlip", __LINE__);
        return data;
    }
    SudokuData* out = SudokuData::create(nullptr);
    if (!out) return data;
    int** in = data->getData();
    int** o = out->getData();
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            switch (mode) {
                case 1:
                    // Quarter turn counterclockwise: the top right cell in[0][8] lands at o[0][0].
                    o[row][col] = in[col][8 - row];
                    break;
                case 2:
                    o[row][col] = in[8 - row][8 - col];
                    break;
                case 3:
                    // Quarter turn clockwise: the bottom left cell in[8][0] lands at o[0][0].
                    o[row][col] = in[8 - col][row];
                    break;
                case 4:
                    o[row][col] = in[row][8 - col];
                    break;
                default:
                    // Mode 5 swaps top and bottom, while mode 4 above mirrors left and right.
                    o[row][col] = in[8 - row][col];
                    break;
            }
        }
    }
    return out;
}

SudokuData* DataUtils::convertDataWithTransition(const int* flat) {
    SudokuData* data = convertData(flat);
    if (!data) return nullptr;
    transformDataWithExchange(data, nullptr);
    return transformDataWithRotateOrFlip(data, -1);
}

SudokuData* DataUtils::transitionData(SudokuData** puzzle, SudokuData** answer) {
    SudokuData* answerData = answer ? *answer : nullptr;
    transformDataWithExchange(*puzzle, answerData);
    // Drawn once here and passed to both calls; passing -1 to each would draw separately and could
    // turn the answer differently from its puzzle.
    int mode = static_cast<int>(lrand48() % 6);
    *puzzle = transformDataWithRotateOrFlip(*puzzle, mode);
    if (answerData) *answer = transformDataWithRotateOrFlip(answerData, mode);
    return *puzzle;
}
