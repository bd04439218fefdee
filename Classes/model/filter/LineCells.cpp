/*
 * Holds a retained array of boxed indexes: init takes the reference, the destructor gives it back,
 * and add appends in call order.
 */
#include "model/filter/LineCells.h"

#include "base/Value.h"

bool LineCells::init(int line) {
    line_ = line;
    setPositions(gv::Array::create());
    return positions_ != nullptr;
}

LineCells::~LineCells() {
    gv::releaseAndClear(positions_);
}

int LineCells::at(int i) const {
    return static_cast<int>(static_cast<gv::Integer*>(positions_->objectAtIndex(i))->getValue());
}

void LineCells::add(int value) {
    if (positions_) positions_->addObject(gv::Integer::create(value));
}
