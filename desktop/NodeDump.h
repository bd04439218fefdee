#pragma once

#include <optional>
#include <string>

#include "math/Geometry.h"

namespace gv {
class Node;
}

// The node tree under root as JSON, for testers, scripts and bug reports. For each node: class,
// tag, world position of its anchor, on-screen box (the coordinates of a script's tap), scale,
// rotation, visible, opacity, colour, the picture file it shows ("image"), its text ("text"),
// whether it takes touches now ("touchable"), z-order and children (a transition lists the
// screens it changes). oneLine leaves out the line breaks.
std::string dumpNodeTree(const gv::Node* root, bool oneLine = false);

// Writes the running scene's tree to path, or as one line to standard output for "-"; false when
// it cannot be written, or when path exists and is not a regular file.
bool writeNodeDump(const std::string& path);

// --- what the dump says of one node ---
// The class name, without the engine's namespace ("SimpleMenuItemSprite", "Sprite").
std::string nodeClassName(const gv::Node* node);
// The picture file the code asked for: a sprite's, or a menu item's shown picture; "" for none.
std::string nodeImage(const gv::Node* node);
// A label's text.
std::optional<std::string> nodeText(const gv::Node* node);
// The node and all its ancestors are visible.
bool nodeShown(const gv::Node* node);
// The node takes touches now: a menu item or page that is enabled, shown, on a handler that
// listens, and not under a modal cover; or a touch-listening layer of that kind.
bool nodeTouchable(const gv::Node* node);
// The node's box on screen, in the units of the script's tap.
gv::Rect nodeBox(const gv::Node* node);
