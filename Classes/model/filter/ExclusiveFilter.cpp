#include "model/filter/ExclusiveFilter.h"

#include <new>
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/MessageBox.h"
#include "model/Sudoku.h"
#include "model/filter/Alternative.h"
#include "model/filter/Position.h"

ExclusiveFilter* ExclusiveFilter::create(int count, int level) {
    return gv::createObjectWith<ExclusiveFilter>(
        [&](ExclusiveFilter* f) { return f->initWithCount(count, level); });
}

bool ExclusiveFilter::init(int /*level*/) {
    gv::assertBox("jni/../../Classes/model/filter/ExclusiveFilter.h", "init", 72);
    return false;
}

bool ExclusiveFilter::initWithCount(int count, int level) {
    if (!AlternativeFilter::init(level)) return false;
    count_ = count;
    return true;
}

void ExclusiveFilter::merge(gv::Array* a, gv::Array* b, gv::Array* out) {
    for (gv::Object* obj : *a) out->addObject(obj);
    for (gv::Object* obj : *b) {
        auto* position = static_cast<Position*>(obj);
        bool known = false;
        for (gv::Object* kept : *out) {
            if (static_cast<Position*>(kept)->isEqual(position)) {
                known = true;
                break;
            }
        }
        if (!known) out->addObject(position);
    }
}

bool ExclusiveFilter::procExclusiveFilter(Sudoku* board, Alternative* const* alternatives) {
    std::vector<Alternative*> list;
    for (int d = 1; d <= 9; ++d)
        if (alternatives[d]) list.push_back(alternatives[d]);
    const int n = static_cast<int>(list.size());
    const int size = count_;
    if (size >= n) return false;

    bool changed = false;
    std::vector<int> stack;                               // chosen list indexes
    std::vector<gv::Array*> unions{gv::Array::create()};  // unions[k]: union of the first k chosen
    int next = 0;
    while (true) {
        if (next < n) {
            Alternative* entry = list[next];
            if (entry->count() > size) {
                ++next;
                continue;
            }
            gv::Array* extended = gv::Array::create();
            merge(unions.back(), entry->getPositions(), extended);
            if (static_cast<int>(extended->count()) > size) {
                ++next;
                continue;
            }
            stack.push_back(next);
            unions.push_back(extended);
            if (static_cast<int>(stack.size()) == size) {
                int chosen[10] = {0};
                for (int index : stack) chosen[list[index]->getNumber()] = 1;
                int*** alts = board->getAlternativeData();
                for (gv::Object* obj : *unions.back()) {
                    auto* p = static_cast<Position*>(obj);
                    for (int d = 1; d <= 9; ++d) {
                        if (chosen[d] || !alts[p->getRow()][p->getColumn()][d]) continue;
                        if (clearCell(board, p->getRow(), p->getColumn(), d)) changed = true;
                    }
                }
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
    return changed;
}

bool ExclusiveFilter::doFilter(Sudoku* board) {
    int** data = board->getData();
    int*** alts = board->getAlternativeData();
    bool changed = false;
    for (int kind = 0; kind < 3; ++kind) {
        for (int j = 0; j < 9; ++j) {
            gv::AutoreleaseScope scope;  // the unit's entries and positions go with the unit
            Alternative* entries[10] = {nullptr};
            for (int k = 0; k < 9; ++k) {
                int row, col;
                if (kind == 0) {
                    row = j, col = k;
                } else if (kind == 1) {
                    row = k, col = j;
                } else {
                    row = j / 3 * 3 + k / 3, col = j % 3 * 3 + k % 3;
                }
                if (data[row][col] != 0) continue;
                for (int d = 1; d <= 9; ++d) {
                    if (!alts[row][col][d]) continue;
                    if (!entries[d]) entries[d] = Alternative::create(d);
                    if (entries[d]) entries[d]->add(row, col);
                }
            }
            if (procExclusiveFilter(board, entries)) changed = true;
        }
    }
    return changed;
}
