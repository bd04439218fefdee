#pragma once

#include <string>

class SceneGameBase;

namespace gv {
class Node;
}

// After a hint: a notice on the board says which technique forced the cell and where, and what the
// hint added to the clock, and the unit it names lights up for a few seconds. The notice is wrapped to at
// most two lines, stands below the top bar (at the board's foot when the cell is in the board's upper half)
// and goes when the screen's menu opens.
class HintNotice {
  public:
    static constexpr float kSeconds = 4;
    static constexpr float kLightDelay = 0.7f;
    static constexpr int kMaxLines = 2;
    static constexpr int kNoticeTag = 0x4e07;  // the notice's plate, a child of the screen

    // grid is the board before the hint's digit went into (row, column); penaltySeconds, when
    // above 0, is what the hint added to the clock, said on a line of its own.
    static void show(SceneGameBase* scene, int** grid, int row, int column, int digit,
                     int penaltySeconds = 0);
    // The notice shown now on scene, or nullptr.
    static gv::Node* shownNotice(SceneGameBase* scene);

  private:
    static constexpr float kFade = 0.2f;
    static constexpr int kDepth = 999;  // over the board, under the menu's cover

    static void showText(SceneGameBase* scene, const std::string& text, const std::string& cost, int row);
};
