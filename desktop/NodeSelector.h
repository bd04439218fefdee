#pragma once

#include <optional>
#include <string>

namespace gv {
class Node;
}

// Names a node as a player sees it, for a script's tap-node and expect: any of image=NAME,
// text=TEXT, class=NAME and tag=N, all of which must hold. A text runs to the next key, so it may
// hold spaces ("text=1. First Steps").
struct NodeSelector {
    std::optional<std::string> image;
    std::optional<std::string> text;
    std::optional<std::string> className;
    std::optional<int> tag;

    // Reads a selector; nullopt with the reason in why for a malformed one.
    static std::optional<NodeSelector> parse(const std::string& text, std::string* why);
    bool matches(const gv::Node* node) const;
    // The first shown node under root that matches, in drawing order, or nullptr. Shown: it and its
    // parents are visible and its middle is on the screen.
    const gv::Node* find(const gv::Node* root) const;
};
