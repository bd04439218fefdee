#pragma once

class SceneGameBase;

// After a hint: the board screen's information tip says which technique forced the cell and
// where, and the unit it names lights up for a few seconds.
class HintNotice {
  public:
    static constexpr float kSeconds = 4;
    static constexpr float kLightDelay = 0.7f;

    // grid is the board before the hint's digit went into (row, column).
    static void show(SceneGameBase* scene, int** grid, int row, int column, int digit);
};
