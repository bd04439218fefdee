#pragma once

#include <string>
#include <vector>

#include "math/Geometry.h"
#include "testing/Harness.h"

class SimpleLayerCover;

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

// The boxes of the running screen, in drawing order, less those hidden under an opaque cover.
std::vector<LayoutBox> collectBoxes(const gv::Harness& harness);

// One line per fault: two boxes that overlap though neither holds the other, or a box that leaves
// the frame of size.
std::vector<std::string> layoutFaults(const std::vector<LayoutBox>& boxes, gv::Size frame);

// WCAG contrast ratio of two colours (1 to 21).
double contrastRatio(const gv::Color3B& a, const gv::Color3B& b);

// The running screen's shown nodes in the order they are drawn.
std::vector<const gv::Node*> drawingOrder(const gv::Harness& harness);

// The open cover (a dialog, a menu's cover: a SimpleLayerCover that dims) drawn after the box and
// over it, or nullptr. Only such a cover excuses the text under it from being read.
const SimpleLayerCover* coverOver(const gv::Harness& harness, const LayoutBox& box);

// True when an open cover drawn after the box is opaque enough that nothing under it shows (the
// key list) and lies over the whole box: the box is not part of what the player sees.
bool hiddenUnderCover(const gv::Harness& harness, const LayoutBox& box);

// One line per label that cannot be read: more than a tenth of the pixels right around its strokes
// (what the player sees there, shadows included) have a contrast ratio below minimum with its
// colour, or nothing of it shows. Labels under an open cover are read once it goes.
std::vector<std::string> contrastFaults(gv::Harness& harness, const std::vector<LayoutBox>& boxes,
                                        double minimum = 3.0);

}  // namespace gvtest
