/*
 * Describes a node tree as JSON and answers questions about single nodes: class, picture, text,
 * box, and whether a touch would reach them. writeNodeDump starts from the running scene and dump
 * recurses through it, asking the node queries for each entry. Hidden nodes are written too,
 * marked by their flags. Touchability is the involved part: a node must be shown, be enabled, have
 * a listening handler, and not lie behind a modal cover that takes touches earlier. The tree is
 * only read, through const pointers.
 */
#include "NodeDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <typeinfo>
#include <vector>

#include "base/FileUtils.h"
#include "base/controls/PageItem.h"
#include "base/controls/SimpleLayerCover.h"
#include "core/Director.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Menu.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "nodes/TransitionScene.h"

namespace {
// Two decimals with trailing zeros removed: 12.50 becomes "12.5" and 100.00 becomes "100", as the
// stripping stops at the point. JSON has no infinity or NaN, hence null.
std::string number(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A small negative such as -0.001 prints as "-0.00" and is stripped to "-0"; it is written as
    // plain 0.
    return s == "-0" ? "0" : s;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

const gv::Node* topOf(const gv::Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

// A node counts as its own ancestor, since the walk starts at node itself. coveredByModal relies
// on this so that a cover does not block itself.
bool isAncestor(const gv::Node* ancestor, const gv::Node* node) {
    for (const gv::Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

// The touch priority of the handler a node's touches go to, or nullopt when nothing listens.
std::optional<int> handlerPriority(const gv::Node* node) {
    if (auto* layer = dynamic_cast<const gv::Layer*>(node))
        if (layer->isTouchEnabled()) return layer->getTouchPriority();
    for (const gv::Node* n = node->getParent(); n; n = n->getParent())
        if (auto* layer = dynamic_cast<const gv::Layer*>(n)) {
            // The nearest listening layer above wins. A plain layer that does not listen is passed
            // over, but a silent menu ends the search, so its items are not credited with the
            // priority of some layer further out.
            if (layer->isTouchEnabled()) return layer->getTouchPriority();
            if (dynamic_cast<const gv::Menu*>(n)) return std::nullopt;  // a menu that does not listen
        }
    return std::nullopt;
}

// A shown modal cover above priority (one that takes touches first) and not holding node.
bool coveredByModal(const gv::Node* node, int priority) {
    bool covered = false;
    std::function<void(const gv::Node*)> walk = [&](const gv::Node* n) {
        // A hidden node ends the walk for its whole subtree, so a cover under a hidden parent does
        // not count. Once a cover is found, the calls still pending return here.
        if (covered || !n->isVisible()) return;
        if (auto* cover = dynamic_cast<const SimpleLayerCover*>(n)) {
            // Lower numbers take touches first: a cover at -200 blocks a handler at -128, while
            // one with an equal priority does not. A cover that holds the node is skipped, but its
            // children are still searched for another cover.
            if (cover->isTouchEnabled() && cover->getTouchPriority() < priority && !isAncestor(cover, node)) {
                covered = true;
                return;
            }
        }
        for (const gv::Node* c : n->getChildren()) walk(c);
    };
    walk(topOf(node));
    return covered;
}

void dump(const gv::Node* node, std::string& out, int depth, bool oneLine) {
    std::string pad = oneLine ? std::string() : std::string(static_cast<size_t>(depth) * 2, ' ');
    // The written position is the anchor point in world space, not the offset within the parent,
    // so it can be compared directly with the box.
    gv::Point anchor = node->convertToWorldSpace(node->getAnchorPointInPoints());
    gv::Rect box = nodeBox(node);
    const gv::Color3B& c = node->getColor();
    out += pad + "{\"class\": " + jsonString(nodeClassName(node));
    out += ", \"tag\": " + std::to_string(node->getTag());
    out += ", \"position\": [" + number(anchor.x) + ", " + number(anchor.y) + "]";
    out += ", \"box\": [" + number(box.origin.x) + ", " + number(box.origin.y) + ", " +
           number(box.size.width) + ", " + number(box.size.height) + "]";
    out += ", \"scale\": [" + number(node->getScaleX()) + ", " + number(node->getScaleY()) + "]";
    out += ", \"rotation\": " + number(node->getRotation());
    // The node's own flag only. Under a hidden parent this can be true while touchable, which
    // checks the parents as well, is false.
    out += std::string(", \"visible\": ") + (node->isVisible() ? "true" : "false");
    out += ", \"opacity\": " + std::to_string(node->getOpacity());
    out += ", \"color\": [" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           "]";
    if (std::string image = nodeImage(node); !image.empty()) out += ", \"image\": " + jsonString(image);
    // Tests for presence, so a label with an empty string still gets "text": "", while a node that
    // is no label has no such key.
    if (std::optional<std::string> text = nodeText(node)) out += ", \"text\": " + jsonString(*text);
    out += std::string(", \"touchable\": ") + (nodeTouchable(node) ? "true" : "false");
    out += ", \"z\": " + std::to_string(node->getZOrder());

    // A copy, so that the scenes of a transition can be added for the dump without changing the
    // node's own list. They come after its children, the outgoing scene first.
    std::vector<const gv::Node*> children(node->getChildren().begin(), node->getChildren().end());
    if (auto* transition = dynamic_cast<const gv::TransitionScene*>(node)) {
        if (transition->getOutScene()) children.push_back(transition->getOutScene());
        if (transition->getInScene()) children.push_back(transition->getInScene());
    }
    out += ", \"children\": [";
    // A leaf closes its brackets on the same line, with no padding before them.
    if (children.empty()) {
        out += "]}";
        return;
    }
    if (!oneLine) out += "\n";
    for (size_t i = 0; i < children.size(); ++i) {
        dump(children[i], out, depth + 1, oneLine);
        if (i + 1 < children.size())
            out += oneLine ? ", " : ",\n";
        else if (!oneLine)
            out += "\n";
    }
    out += pad + "]}";
}
}  // namespace

std::string nodeClassName(const gv::Node* node) {
    // typeid on the dereferenced pointer gives the run-time class, not gv::Node; node must not be
    // null.
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here, after name has taken
    // its copy. If demangling failed the pointer is null, which free accepts, and the raw name is
    // used.
    std::free(readable);
    if (name.rfind("gv::", 0) == 0) name.erase(0, 4);
    return name;
}

// Menu items are followed down to a sprite: a toggle leads to its selected item, and a sprite item
// to its normal image, even while it shows another state. An empty result means there is no image
// to name.
std::string nodeImage(const gv::Node* node) {
    if (dynamic_cast<const gv::LabelTTF*>(node)) return std::string();  // a label's texture is drawn text
    if (auto* sprite = dynamic_cast<const gv::Sprite*>(node)) return sprite->getImageName();
    if (auto* toggle = dynamic_cast<const gv::MenuItemToggle*>(node))
        return toggle->selectedItem() ? nodeImage(toggle->selectedItem()) : std::string();
    if (auto* item = dynamic_cast<const gv::MenuItemSprite*>(node))
        return item->getNormalImage() ? nodeImage(item->getNormalImage()) : std::string();
    return std::string();
}

std::optional<std::string> nodeText(const gv::Node* node) {
    if (auto* label = dynamic_cast<const gv::LabelTTF*>(node)) return label->getString();
    if (auto* atlas = dynamic_cast<const gv::LabelAtlas*>(node)) return atlas->getString();
    return std::nullopt;
}

bool nodeShown(const gv::Node* node) {
    for (const gv::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The class tests only find out whether the node itself is enabled. That is not sufficient, so the
// last step asks who would receive the touch and whether a cover comes before that handler.
bool nodeTouchable(const gv::Node* node) {
    if (!nodeShown(node)) return false;
    bool takesTouches = false;
    if (auto* item = dynamic_cast<const gv::MenuItem*>(node)) {
        takesTouches = item->isEnabled();
        // An item inside a toggle is drawn by it; the toggle takes the touch.
        if (dynamic_cast<const gv::MenuItemToggle*>(node->getParent())) return false;
    } else if (auto* page = dynamic_cast<const PageItem*>(node)) {
        takesTouches = page->isEnabled();
    } else if (auto* layer = dynamic_cast<const gv::Layer*>(node)) {
        takesTouches = layer->isTouchEnabled();
    }
    if (!takesTouches) return false;
    std::optional<int> priority = handlerPriority(node);
    return priority && !coveredByModal(node, *priority);
}

gv::Rect nodeBox(const gv::Node* node) {
    return node->worldBoundingBox();
}

std::string dumpNodeTree(const gv::Node* root, bool oneLine) {
    // With no root the output is still valid JSON.
    if (!root) return "null\n";
    std::string out;
    dump(root, out, 0, oneLine);
    return out + "\n";
}

bool writeNodeDump(const std::string& path) {
    const gv::Node* scene = gv::Director::sharedDirector()->getRunningScene();
    if (path == "-") {
        // One line per dump lets a reader of standard output split dumps at newlines; those inside
        // texts are escaped by jsonString.
        std::string line = dumpNodeTree(scene, true);
        bool ok = std::fwrite(line.data(), 1, line.size(), stdout) == line.size();
        // The flush is the left operand, so it runs even after a short write, and a reader on a
        // pipe gets the line at once. Both steps must succeed.
        return std::fflush(stdout) == 0 && ok;
    }
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    // An existing directory, device or pipe is refused before anything is written. A path that
    // does not exist yet passes, and the write decides the result.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return false;
    std::string json = dumpNodeTree(scene);
    return gv::FileUtils::writeFileAtomic(path, json.data(), json.size());
}
