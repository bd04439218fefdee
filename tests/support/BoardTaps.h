#pragma once

#include "math/Geometry.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"

namespace gvtest {

// Where a finger taps, in world coordinates, to pick a digit on the picker: in the digit's column,
// a quarter of the picker's height up.
inline gv::Point pickerPoint(DigitalsPanel* picker, int digit) {
    gv::Point local(picker->digitsLayer()->getPositionX() + picker->columnCenter(digit),
                    picker->getContentSize().height / 4);
    return picker->convertToWorldSpace(local);
}

// Where a finger taps, in world coordinates, on a cell of the board (row 0 at the bottom).
inline gv::Point cellPoint(GridPanel* board, int row, int column) {
    return board->convertToWorldSpace(board->cellCenter(row, column));
}

}  // namespace gvtest
