/*
 * Allocates the grid on first initialisation, copies into that same storage on later ones, and
 * frees it in the destructor.
 */
#include "model/SudokuData.h"

#include "model/DataUtils.h"

SudokuData* SudokuData::create(int** initial) {
    return gv::createObjectWith<SudokuData>([&](SudokuData* d) { return d->initWithData(initial); });
}

SudokuData::~SudokuData() {
    DataUtils::destroyData(data_);
}

bool SudokuData::initWithData(int** initial) {
    if (!data_) data_ = DataUtils::createData();
    if (initial) DataUtils::copyData(initial, data_);
    return true;
}
