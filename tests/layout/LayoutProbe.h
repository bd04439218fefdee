#pragma once

#include <string>
#include <vector>

#include "math/Geometry.h"
#include "testing/Harness.h"

namespace gv {
class Node;
}

namespace gvtest {

// What a player sees of a screen: the on-screen boxes of the visible labels and buttons, and of
// the digit picker's stacks and thumb switch, with the rules for which of them may meet.
struct LayoutBox {
    enum Kind { Label, Button, Picker };
    Kind kind;
    const gv::Node* node;   // the label, the button, or the picker part
    const gv::Node* owner;  // boxes under a common owner (a button, the picker) may overlap
    gv::Rect rect;          // in world points, cut to the clipping layers around it
    std::string name;       // for messages: the text, the picture, or the part
};

// The boxes of the running screen, in drawing order.
std::vector<LayoutBox> collectBoxes(const gv::Harness& harness);

// One line per fault: two boxes that overlap though neither holds the other, or a box that leaves
// the frame of size.
std::vector<std::string> layoutFaults(const std::vector<LayoutBox>& boxes, gv::Size frame);

// WCAG contrast ratio of two colours (1 to 21).
double contrastRatio(const gv::Color3B& a, const gv::Color3B& b);

// One line per label whose colour has a contrast ratio below minimum against the picture under
// it (the screen drawn with the labels hidden, averaged over the label's box).
std::vector<std::string> contrastFaults(gv::Harness& harness, const std::vector<LayoutBox>& boxes,
                                        double minimum = 3.0);

}  // namespace gvtest
