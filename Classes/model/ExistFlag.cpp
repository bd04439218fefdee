/*
 * init empties the digit flags, then zeroes level and count.
 */
#include "model/ExistFlag.h"

bool ExistFlag::init() {
    clear();
    filterLevel_ = 0;
    count_ = 0;
    return true;
}

void ExistFlag::clear() {
    for (int& f : flags_) f = 0;
}
