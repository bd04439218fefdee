/*
 * Collects cell positions for one digit in a retained array, in the order of the add calls.
 */
#include "model/filter/Alternative.h"

#include "model/filter/Position.h"

bool Alternative::init(int number) {
    number_ = number;
    setPositions(gv::Array::create());
    return positions_ != nullptr;
}

Alternative::~Alternative() {
    gv::releaseAndClear(positions_);
}

void Alternative::add(int row, int col) {
    if (positions_) positions_->addObject(Position::create(row, col));
}
