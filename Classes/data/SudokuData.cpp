/*
 * Holds a board array that the object owns: allocated once at initialisation, filled from the
 * caller's array when one is given, destroyed with the object.
 */
#include "data/SudokuData.h"

#include "data/DataUtils.h"

SudokuData* SudokuData::create(int** initial) {
    auto* data = new (std::nothrow) SudokuData();
    if (data && data->initWithData(initial)) {
        data->autorelease();
        return data;
    }
    delete data;
    return nullptr;
}

SudokuData::~SudokuData() {
    DataUtils::destroyData(data_);
}

bool SudokuData::initWithData(int** initial) {
    if (!data_) data_ = DataUtils::createData();
    if (initial) DataUtils::copyData(initial, data_);
    return true;
}
