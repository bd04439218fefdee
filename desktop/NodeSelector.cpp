/*
 * Finds nodes in a scene tree by picture, text, class or tag. parse turns a selector string into a
 * NodeSelector with just the named fields set; find then walks the tree depth first and stops at
 * the first visible node that passes matches and the screen check. Node properties come from the
 * helpers of the dump, so a selector compares against the same strings a dump is built on.
 */
#include "NodeSelector.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "NodeDump.h"
#include "core/Director.h"
#include "nodes/Node.h"
#include "nodes/TransitionScene.h"
#include "services/GameConfig.h"

namespace {
const char* const kKeys[] = {"image=", "text=", "class=", "tag="};

bool startsWithKey(const std::string& word) {
    for (const char* key : kKeys)
        if (word.rfind(key, 0) == 0) return true;
    return false;
}

// An image named without its language suffix also matches the localized picture:
// "classic_plus.png" finds "classic_plus_en.png" in English.
bool sameImage(const std::string& shown, const std::string& wanted) {
    if (shown == wanted) return true;
    std::string suffix = GameConfig::sharedConfig()->textLocalized("");
    // The extension is cut off before the suffix goes on, so a match needs the suffix to bring the
    // extension itself.
    size_t dot = wanted.rfind('.');
    std::string stem = dot == std::string::npos ? wanted : wanted.substr(0, dot);
    return !suffix.empty() && shown == stem + suffix;
}

// A node with a size counts as shown only when its middle lies on the screen (a page scrolled
// away is still visible in the tree).
bool onScreen(const gv::Node* node) {
    gv::Rect box = nodeBox(node);
    // A node whose box has no area passes, so a container without a size can still be found by tag
    // or class.
    if (box.size.width <= 0 || box.size.height <= 0) return true;
    gv::Size screen = gv::Director::sharedDirector()->getWinSize();
    return box.getMidX() >= 0 && box.getMidX() <= screen.width && box.getMidY() >= 0 &&
           box.getMidY() <= screen.height;
}

// A hidden node ends the search of its whole branch, but one that is merely off screen does not:
// its children are still tried. A parent wins over a child that matches too.
const gv::Node* findUnder(const gv::Node* node, const NodeSelector& selector) {
    if (!node->isVisible()) return nullptr;
    if (selector.matches(node) && onScreen(node)) return node;
    for (const gv::Node* child : node->getChildren())
        if (const gv::Node* found = findUnder(child, selector)) return found;
    // The incoming scene is asked for separately, after the transition's own children.
    if (auto* transition = dynamic_cast<const gv::TransitionScene*>(node)) {
        if (transition->getInScene())
            if (const gv::Node* found = findUnder(transition->getInScene(), selector)) return found;
    }
    return nullptr;
}
}  // namespace

std::optional<NodeSelector> NodeSelector::parse(const std::string& text, std::string* why) {
    std::istringstream in(text);
    std::vector<std::string> parts;
    // Joins words up to the next key: "text=1. First Steps tag=3" gives "text=1. First Steps" and
    // "tag=3". Runs of spaces shrink to one. A first word that is no key becomes a part too, so
    // that the loop below can name it in the error.
    for (std::string word; in >> word;) {
        if (startsWithKey(word) || parts.empty())
            parts.push_back(word);
        else
            parts.back() += " " + word;
    }
    if (parts.empty()) {
        if (why) *why = "a selector needs image=, text=, class= or tag=";
        return std::nullopt;
    }
    NodeSelector s;
    for (const std::string& part : parts) {
        size_t eq = part.find('=');
        std::string key = eq == std::string::npos ? part : part.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : part.substr(eq + 1);
        if (eq == std::string::npos || !startsWithKey(part)) {
            if (why) *why = "'" + part + "' is not image=, text=, class= or tag=";
            return std::nullopt;
        }
        // An empty text is allowed and asks for a label whose text is empty.
        if (value.empty() && key != "text") {
            if (why) *why = "'" + key + "=' needs a value";
            return std::nullopt;
        }
        // When a key is given twice, the later value replaces the earlier one.
        if (key == "image") {
            s.image = value;
        } else if (key == "text") {
            s.text = value;
        } else if (key == "class") {
            s.className = value;
        } else {
            char* end = nullptr;
            long n = std::strtol(value.c_str(), &end, 10);
            // Leftover characters reject the value: "5 x" stops at the space. The range check
            // keeps the cast to int from changing the number.
            if (*end != '\0' || n < -2147483647L || n > 2147483647L) {
                if (why) *why = "'tag=" + value + "' is not a whole number";
                return std::nullopt;
            }
            s.tag = static_cast<int>(n);
        }
    }
    return s;
}

// A field that is not set passes, so an empty selector would match every node; parse refuses to
// make one.
bool NodeSelector::matches(const gv::Node* node) const {
    if (tag && node->getTag() != *tag) return false;
    if (className && nodeClassName(node) != *className) return false;
    if (image && !sameImage(nodeImage(node), *image)) return false;
    if (text) {
        std::optional<std::string> shown = nodeText(node);
        if (!shown || *shown != *text) return false;
    }
    return true;
}

const gv::Node* NodeSelector::find(const gv::Node* root) const {
    return root ? findUnder(root, *this) : nullptr;
}
