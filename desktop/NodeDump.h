#pragma once

#include <string>

namespace gv {
class Node;
}

// The node tree under root as JSON, for testers and bug reports. For each node: class, tag, world
// position of its anchor, world bounding box, scale, rotation, visible, opacity, colour, label
// text where it has one, z-order and children (a transition lists the screens it changes).
std::string dumpNodeTree(const gv::Node* root);

// Writes the running scene's tree to path; false when it cannot be written.
bool writeNodeDump(const std::string& path);
