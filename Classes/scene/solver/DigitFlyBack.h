#pragma once

#include <functional>

class DigitalsPanel;
class GridPanel;

// The flight of a removed digit from its cell back to its stack in the picker, shared by the
// solver and custom play screens: the cell's glyph is taken off the board view, flies (sine-in,
// sqrt(distance x 0.5 / width) + 0.05 s) while scaling to the picker's glyph scale, and on
// arrival the picker takes the digit back with its animation, the glyph is removed and arrived
// runs. Returns false (arrived does not run) when the cell shows no glyph.
bool flyDigitBack(GridPanel* board, DigitalsPanel* picker, int row, int column, int digit, float contentWidth,
                  std::function<void()> arrived);
