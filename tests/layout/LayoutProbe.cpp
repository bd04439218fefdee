/*
 * Inspects a running scene for layout and legibility problems. collectBoxes reduces the shown
 * nodes to labelled rectangles, each with an owner, cut to the clipping layers around them.
 * layoutFaults and contrastFaults take that list and return one readable line per problem, so an
 * empty result means none was found. The boxes point at live nodes and must be used before the
 * scene changes; contrastFaults also hides the labels for a moment to capture what lies beneath
 * them.
 */
#include "LayoutProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/controls/LayerClip.h"
#include "base/controls/PellinSwitch.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/SmartDigital.h"

namespace gvtest {
namespace {

// Overlaps thinner than this (points) are edges touching, not covering.
constexpr float kSlack = 2;
// Labels drawn fainter than this are fading and not read.
constexpr uint8_t kFaint = 40;

// Starts at b itself, so a node counts as its own ancestor. layoutFaults relies on this when a box
// is its own owner.
bool isAncestor(const gv::Node* a, const gv::Node* b) {
    for (const gv::Node* n = b; n; n = n->getParent())
        if (n == a) return true;
    return false;
}

bool hasText(const std::string& s) {
    return s.find_first_not_of(" \t\n") != std::string::npos;
}

// The node's box cut to every clipping layer around it.
gv::Rect clippedRect(const gv::Node* node) {
    gv::Rect r = node->worldBoundingBox();
    // Nested clips cut one after another, so a label inside two lists keeps only the part visible
    // through both.
    for (const gv::Node* n = node->getParent(); n; n = n->getParent()) {
        if (!dynamic_cast<const LayerClip*>(n) && !dynamic_cast<const LayerColorClip*>(n)) continue;
        const gv::Node* p = n->getParent();
        // The clip rectangle is worked out with the transform of the layer's parent; a layer
        // without a parent uses the identity.
        r = r.intersection(clipRectOf(n, p ? p->nodeToWorldTransform() : gv::AffineTransform::identity()));
    }
    return r;
}

// Checks each ancestor's own opacity as well as the displayed one, so a label in a fading panel
// counts as faint whether or not the opacity is passed down. A node scaled below half is treated
// as still growing or shrinking.
bool faint(const gv::Node* node) {
    for (const gv::Node* n = node; n; n = n->getParent())
        if (n->getOpacity() < kFaint) return true;
    return node->getDisplayedOpacity() < kFaint || node->getScale() < 0.5f;
}

std::string describe(const LayoutBox& b) {
    char at[96];
    std::snprintf(at, sizeof at, " at (%.0f,%.0f %.0fx%.0f)", b.rect.getMinX(), b.rect.getMinY(),
                  b.rect.size.width, b.rect.size.height);
    // Indexed by the box kind, so the order must follow the LayoutBox enumeration.
    static const char* const kinds[] = {"label", "button", "picker"};
    return std::string(kinds[b.kind]) + " '" + b.name + "'" + at;
}

// Buttons have no text of their own, so they are named by picture. A toggle leads to its selected
// item, that item to its normal image, and the image to its file name.
std::string pictureOf(const gv::Node* node) {
    if (auto* item = dynamic_cast<const gv::MenuItemSprite*>(node)) return pictureOf(item->getNormalImage());
    if (auto* toggle = dynamic_cast<const gv::MenuItemToggle*>(node))
        return pictureOf(toggle->selectedItem());
    if (auto* sprite = dynamic_cast<const gv::Sprite*>(node)) return sprite->getImageName();
    return "item";
}

void addPicker(const gv::Harness& h, DigitalsPanel* panel, std::vector<LayoutBox>& out) {
    // Each digit's stack of glyphs as one box; the thumb switch as another.
    for (int digit = 1; digit <= 9; ++digit) {
        bool any = false;
        gv::Rect all;
        for (gv::Node* glyph : panel->digitsLayer()->getChildren()) {
            auto* smart = dynamic_cast<SmartDigital*>(glyph);
            if (!smart || smart->getNumber() != digit || !h.isShown(smart)) continue;
            gv::Rect r = clippedRect(smart);
            if (r.size.width <= 0 || r.size.height <= 0) continue;
            // The first visible glyph sets the box outright, which keeps the default rectangle out
            // of the union. Later ones stretch it: x ranges 10..40 and 20..60 give 10..60.
            if (!any) {
                all = r;
                any = true;
            } else {
                float x0 = std::min(all.getMinX(), r.getMinX()), y0 = std::min(all.getMinY(), r.getMinY());
                float x1 = std::max(all.getMaxX(), r.getMaxX()), y1 = std::max(all.getMaxY(), r.getMaxY());
                all = gv::Rect(x0, y0, x1 - x0, y1 - y0);
            }
        }
        // Stacks and the thumb switch all name the panel as owner, so layoutFaults does not report
        // them against each other.
        if (any) out.push_back({LayoutBox::Picker, panel, panel, all, "stack " + std::to_string(digit)});
    }
    if (PellinSwitch* thumb = panel->thumbSwitch(); thumb && h.isShown(thumb))
        out.push_back({LayoutBox::Picker, thumb, panel, clippedRect(thumb), "thumb switch"});
}

}  // namespace

std::vector<LayoutBox> collectBoxes(const gv::Harness& h) {
    std::vector<LayoutBox> out;
    for (gv::Node* node : h.findAllIf([](gv::Node*) { return true; })) {
        if (!h.isShown(node)) continue;
        if (auto* panel = dynamic_cast<DigitalsPanel*>(node)) {
            addPicker(h, panel, out);
            continue;
        }
        // A box starts as its own owner; the last loop changes that only for boxes inside a button
        // or a picker.
        LayoutBox box{LayoutBox::Label, node, node, {}, {}};
        if (auto* label = dynamic_cast<gv::LabelTTF*>(node)) {
            if (!hasText(label->getString())) continue;
            box.name = label->getString();
        } else if (auto* atlas = dynamic_cast<gv::LabelAtlas*>(node)) {
            // Digit glyphs are pictures: the board's own, and the picker's counted as its stacks.
            if (!hasText(atlas->getString()) || dynamic_cast<SmartDigital*>(node) ||
                dynamic_cast<SmartDigital*>(node->getParent()))
                continue;
            box.name = atlas->getString();
        } else if (dynamic_cast<gv::MenuItem*>(node)) {
            box.kind = LayoutBox::Button;
            box.name = pictureOf(node);
        } else {
            continue;
        }
        // Tested before measuring, so text in the middle of a fade is left out of both the layout
        // and the contrast checks.
        if (faint(node)) continue;
        box.rect = clippedRect(node);
        if (box.rect.size.width <= kSlack || box.rect.size.height <= kSlack) continue;
        out.push_back(box);
    }
    // A box belongs to the nearest button or picker holding it.
    for (LayoutBox& b : out) {
        if (b.kind == LayoutBox::Picker) continue;
        for (const gv::Node* n = b.node->getParent(); n; n = n->getParent()) {
            if (dynamic_cast<const gv::MenuItem*>(n) || dynamic_cast<const DigitalsPanel*>(n)) {
                // The walk goes upwards and stops at the first match, so a label on a button
                // inside a picker belongs to the button.
                b.owner = n;
                break;
            }
        }
    }
    return out;
}

std::vector<std::string> layoutFaults(const std::vector<LayoutBox>& boxes, gv::Size frame) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const LayoutBox& a = boxes[i];
        const gv::Rect& r = a.rect;
        // Up to 2 points outside the frame are tolerated: on a 768-point width, a right edge at
        // 769.5 passes and one at 770.5 is reported.
        if (r.getMinX() < -kSlack || r.getMinY() < -kSlack || r.getMaxX() > frame.width + kSlack ||
            r.getMaxY() > frame.height + kSlack)
            faults.push_back(describe(a) + " leaves the frame");
        // Starting after i compares each pair once and a box not at all with itself.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const LayoutBox& b = boxes[j];
            if (isAncestor(a.node, b.node) || isAncestor(b.node, a.node)) continue;
            // Parts of one control may overlap, such as a caption and its button, so pairs are
            // skipped when they share an owner or one lies inside the other's owner.
            if (isAncestor(a.owner, b.node) || isAncestor(b.owner, a.node) || a.owner == b.owner) continue;
            gv::Rect o = a.rect.intersection(b.rect);
            // Both sides must exceed the slack: a strip 1.5 points wide and 200 high is still only
            // touching.
            if (o.size.width > kSlack && o.size.height > kSlack)
                faults.push_back(describe(a) + " overlaps " + describe(b));
        }
    }
    return faults;
}

// The order of the arguments does not matter, since the lighter colour goes on top. Equal colours
// give 1; black and white give 1.05 / 0.05 = 21. The 0.05 also keeps the divisor above zero for
// black.
double contrastRatio(const gv::Color3B& a, const gv::Color3B& b) {
    auto luminance = [](const gv::Color3B& c) {
        auto channel = [](uint8_t v) {
            double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<std::string> contrastFaults(gv::Harness& h, const std::vector<LayoutBox>& boxes, double minimum) {
    std::vector<std::string> faults;
    std::vector<gv::Node*> labels;
    std::vector<const LayoutBox*> checked;
    // Text under a translucent cover is dimmed on purpose while a menu is open; it is read once
    // the cover goes.
    std::vector<gv::Node*> order = h.findAllIf([](gv::Node*) { return true; });
    auto underCover = [&](const LayoutBox& b) {
        auto self = std::find(order.begin(), order.end(), b.node);
        // Nodes later in this list are taken as drawn above the label. Layers that contain the
        // label are its background, not a cover, and are skipped.
        for (auto it = self; it != order.end(); ++it) {
            auto* layer = dynamic_cast<gv::LayerColor*>(*it);
            if (!layer || !h.isShown(layer) || isAncestor(layer, b.node)) continue;
            if (layer->worldBoundingBox().intersection(b.rect).size.width > 0) return true;
        }
        return false;
    };
    for (const LayoutBox& b : boxes) {
        if (b.kind != LayoutBox::Label || !dynamic_cast<const gv::LabelTTF*>(b.node)) continue;
        // A row half scrolled out of its list is read once scrolled in.
        gv::Rect whole = b.node->worldBoundingBox();
        if (b.rect.size.height < whole.size.height * 0.9f || b.rect.size.width < whole.size.width * 0.9f)
            continue;
        if (underCover(b)) continue;
        // Boxes hold const nodes, but the label has to be hidden and shown again below.
        auto* node = const_cast<gv::Node*>(b.node);
        labels.push_back(node);
        checked.push_back(&b);
    }
    if (labels.empty()) return faults;
    // The colours each label is drawn in, then the screen without them.
    std::vector<gv::Color3B> colours;
    std::vector<uint8_t> opacities;
    for (gv::Node* n : labels) {
        colours.push_back(n->getDisplayedColor());
        opacities.push_back(n->getDisplayedOpacity());
        // All labels are hidden before the single capture, so no label's text ends up in the
        // background measured for another.
        n->setVisible(false);
    }
    gv::Harness::Image under = h.capture();
    // Each of them was shown when its box was collected, so setting all visible restores the
    // earlier state.
    for (gv::Node* n : labels) n->setVisible(true);
    for (size_t i = 0; i < checked.size(); ++i) {
        const gv::Rect& r = checked[i]->rect;
        double sum[3] = {0, 0, 0};
        int count = 0;
        // Samples the middle of each square in an 8 x 8 grid, 64 points in all. Across an 80-point
        // label they fall 5, 15 and so on up to 75 points from its left edge.
        const int steps = 8;
        for (int sx = 0; sx < steps; ++sx)
            for (int sy = 0; sy < steps; ++sy) {
                gv::Point p(r.getMinX() + r.size.width * (sx + 0.5f) / steps,
                            r.getMinY() + r.size.height * (sy + 0.5f) / steps);
                gv::Color4B c = under.at(p);
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
                ++count;
            }
        gv::Color3B back(static_cast<uint8_t>(sum[0] / count), static_cast<uint8_t>(sum[1] / count),
                         static_cast<uint8_t>(sum[2] / count));
        // A translucent label shows as its colour mixed with what lies under it.
        double a = opacities[i] / 255.0;
        gv::Color3B c = colours[i];
        gv::Color3B text(static_cast<uint8_t>(c.r * a + back.r * (1 - a)),
                         static_cast<uint8_t>(c.g * a + back.g * (1 - a)),
                         static_cast<uint8_t>(c.b * a + back.b * (1 - a)));
        double ratio = contrastRatio(text, back);
        // The message prints the label's colour before mixing, so for a translucent label the
        // ratio shown is lower than the two printed colours would give.
        if (ratio < minimum) {
            char line[160];
            std::snprintf(line, sizeof line, ": colour (%d,%d,%d) on (%d,%d,%d), contrast %.2f", c.r, c.g,
                          c.b, back.r, back.g, back.b, ratio);
            faults.push_back(describe(*checked[i]) + line);
        }
    }
    return faults;
}

}  // namespace gvtest
