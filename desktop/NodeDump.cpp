#include "NodeDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "base/FileUtils.h"
#include "core/Director.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/TransitionScene.h"

namespace {
std::string className(const gv::Node* node) {
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    if (name.rfind("gv::", 0) == 0) name.erase(0, 4);
    return name;
}

std::string number(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string quoted(const std::string& text) {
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

void dump(const gv::Node* node, std::string& out, int depth) {
    std::string pad(static_cast<size_t>(depth) * 2, ' ');
    gv::Point anchor = node->convertToWorldSpace(node->getAnchorPointInPoints());
    gv::Rect box = node->worldBoundingBox();
    const gv::Color3B& c = node->getColor();
    out += pad + "{\"class\": " + quoted(className(node));
    out += ", \"tag\": " + std::to_string(node->getTag());
    out += ", \"position\": [" + number(anchor.x) + ", " + number(anchor.y) + "]";
    out += ", \"box\": [" + number(box.origin.x) + ", " + number(box.origin.y) + ", " +
           number(box.size.width) + ", " + number(box.size.height) + "]";
    out += ", \"scale\": [" + number(node->getScaleX()) + ", " + number(node->getScaleY()) + "]";
    out += ", \"rotation\": " + number(node->getRotation());
    out += std::string(", \"visible\": ") + (node->isVisible() ? "true" : "false");
    out += ", \"opacity\": " + std::to_string(node->getOpacity());
    out += ", \"color\": [" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           "]";
    if (auto* label = dynamic_cast<const gv::LabelTTF*>(node))
        out += ", \"text\": " + quoted(label->getString());
    if (auto* atlas = dynamic_cast<const gv::LabelAtlas*>(node))
        out += ", \"text\": " + quoted(atlas->getString());
    out += ", \"z\": " + std::to_string(node->getZOrder());

    std::vector<const gv::Node*> children(node->getChildren().begin(), node->getChildren().end());
    if (auto* transition = dynamic_cast<const gv::TransitionScene*>(node)) {
        if (transition->getOutScene()) children.push_back(transition->getOutScene());
        if (transition->getInScene()) children.push_back(transition->getInScene());
    }
    out += ", \"children\": [";
    if (children.empty()) {
        out += "]}";
        return;
    }
    out += "\n";
    for (size_t i = 0; i < children.size(); ++i) {
        dump(children[i], out, depth + 1);
        out += i + 1 < children.size() ? ",\n" : "\n";
    }
    out += pad + "]}";
}
}  // namespace

std::string dumpNodeTree(const gv::Node* root) {
    if (!root) return "null\n";
    std::string out;
    dump(root, out, 0);
    return out + "\n";
}

bool writeNodeDump(const std::string& path) {
    std::string json = dumpNodeTree(gv::Director::sharedDirector()->getRunningScene());
    return gv::FileUtils::writeFileAtomic(path, json.data(), json.size());
}
