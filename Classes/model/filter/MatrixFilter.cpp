/*
 * Searches for fish one digit at a time, first with rows as the lines and then with columns. For
 * each digit, doFilter gathers the blank cells that still allow it into one LineCells per line,
 * and procMatrixFilter walks the combinations of those lines by backtracking. The lists are
 * snapshots: a removal changes the board at once, but the lists are rebuilt only for the next
 * digit or direction.
 */
#include "model/filter/MatrixFilter.h"

#include <algorithm>
#include <vector>

#include "base/AutoreleasePool.h"
#include "model/Sudoku.h"
#include "model/filter/Filter.h"
#include "model/filter/LineCells.h"

bool MatrixFilter::procMatrixFilter(Sudoku* board, bool rows, gv::Array* lines, int digit) {
    const int count = static_cast<int>(lines->count());
    // If all kept lines were chosen, no other line would hold the digit and nothing could be
    // cleared, so two lines are too few and s stops at count - 1.
    if (count <= 2) return false;
    int** data = board->getData();
    int*** alts = board->getAlternativeData();
    bool changed = false;
    for (int s = 2; s < count; ++s) {
        std::vector<int> stack;
        // Holds one entry more than stack: the cross indexes covered after each choice, starting
        // with the empty set, so back() is valid before a line is chosen.
        std::vector<std::vector<int>> unions{{}};
        int next = 0;
        while (true) {
            if (next < count) {
                auto* line = static_cast<LineCells*>(lines->objectAtIndex(next));
                if (line->size() > s) {
                    ++next;
                    continue;
                }
                std::vector<int> extended = unions.back();
                for (int i = 0; i < line->size(); ++i) {
                    int q = line->at(i);
                    if (std::find(extended.begin(), extended.end(), q) == extended.end())
                        extended.push_back(q);
                }
                // Adding lines never shrinks a union, so a too wide one is dropped here. With s =
                // 2, {1,4} and {4,7} give {1,4,7}, which is rejected.
                if (static_cast<int>(extended.size()) > s) {
                    ++next;
                    continue;
                }
                stack.push_back(next);
                unions.push_back(std::move(extended));
                if (static_cast<int>(stack.size()) == s) {
                    bool chosen[9] = {false};
                    for (int index : stack)
                        chosen[static_cast<LineCells*>(lines->objectAtIndex(index))->getLine()] = true;
                    // For rows 0 and 4 sharing columns 2 and 7, this visits those two columns in
                    // the other seven rows.
                    for (int p = 0; p < 9; ++p) {
                        if (chosen[p]) continue;
                        for (int q : unions.back()) {
                            int row = rows ? p : q, col = rows ? q : p;
                            if (data[row][col] == 0 && alts[row][col][digit] &&
                                Filter::clearAlternative(board, row, col, digit, getLevel()))
                                changed = true;
                        }
                    }
                    // Resuming after the last chosen line keeps the indexes ascending, so a
                    // combination is not visited twice.
                    next = stack.back() + 1;
                    stack.pop_back();
                    unions.pop_back();
                } else {
                    ++next;
                }
            } else {
                if (stack.empty()) break;
                next = stack.back() + 1;
                stack.pop_back();
                unions.pop_back();
            }
        }
    }
    return changed;
}

bool MatrixFilter::doFilter(Sudoku* board) {
    int** data = board->getData();
    int*** alts = board->getAlternativeData();
    bool changed = false;
    for (int direction = 0; direction < 2; ++direction) {
        bool rows = direction == 0;
        for (int d = 1; d <= 9; ++d) {
            gv::AutoreleaseScope scope;
            gv::Array* lines = gv::Array::create();
            for (int k = 0; k < 9; ++k) {
                LineCells* line = nullptr;
                for (int i = 0; i < 9; ++i) {
                    int row = rows ? k : i, col = rows ? i : k;
                    if (data[row][col] != 0 || !alts[row][col][d]) continue;
                    if (!line) line = LineCells::create(k);
                    line->add(i);
                }
                if (line) lines->addObject(line);
            }
            if (procMatrixFilter(board, rows, lines, d)) changed = true;
        }
    }
    return changed;
}
