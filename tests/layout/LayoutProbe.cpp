#include "LayoutProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "base/controls/LayerClip.h"
#include "base/controls/PellinSwitch.h"
#include "base/controls/SimpleLayerCover.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/SmartDigital.h"

namespace gvtest {
namespace {

// Overlaps thinner than this (points) are edges touching, not covering.
constexpr float kSlack = 2;
// Labels drawn fainter than this are fading and not read.
constexpr uint8_t kFaint = 40;
// A cover at least this opaque hides what lies wholly under it: nothing of it can be seen.
constexpr uint8_t kOpaque = 230;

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
        if (faint(node)) continue;
        box.rect = clippedRect(node);
        if (box.rect.size.width <= kSlack || box.rect.size.height <= kSlack) continue;
        out.push_back(box);
    }
    out.erase(
        std::remove_if(out.begin(), out.end(), [&h](const LayoutBox& b) { return hiddenUnderCover(h, b); }),
        out.end());
    // A box belongs to the nearest button or picker holding it; the board's pencil marks to the
    // board, which lays them out on each cell's fixed grid of thirds (their line boxes are taller
    // than a third, their digits are not).
    for (LayoutBox& b : out) {
        if (b.kind == LayoutBox::Picker) continue;
        if (b.node->getTag() == GridPanel::kTagAlternative &&
            dynamic_cast<const GridPanel*>(b.node->getParent())) {
            b.owner = b.node->getParent();
            continue;
        }
        for (const gv::Node* n = b.node->getParent(); n; n = n->getParent()) {
            if (dynamic_cast<const gv::MenuItem*>(n) || dynamic_cast<const DigitalsPanel*>(n)) {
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

namespace {

// Pixels of a capture, in image rows from the top.
struct Pixels {
    const gv::Harness::Image& image;
    gv::Color3B at(int x, int y) const {
        uint32_t v = image.argb[static_cast<size_t>(y) * image.width + x];
        return gv::Color3B((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }
};

int distance(const gv::Color3B& a, const gv::Color3B& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A pixel the label changed by more than this (sum over the channels) is part of its picture.
constexpr int kInkChange = 24;
// A label fails when more than this share of the pixels around its strokes is too close to its
// colour: text crossing a line of digits or a dark stripe, however light the rest of its area.
constexpr double kPoorShare = 0.1;

}  // namespace

std::vector<const gv::Node*> drawingOrder(const gv::Harness& h) {
    std::vector<const gv::Node*> out;
    std::function<void(const gv::Node*)> visit = [&](const gv::Node* n) {
        if (!n->isVisible()) return;
        const std::vector<gv::Node*>& children = n->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visit(children[i]);
        out.push_back(n);
        for (; i < children.size(); ++i) visit(children[i]);
    };
    if (const gv::Node* root = h.root()) visit(root);
    return out;
}

const SimpleLayerCover* coverOver(const gv::Harness& h, const LayoutBox& box) {
    std::vector<const gv::Node*> order = drawingOrder(h);
    auto self = std::find(order.begin(), order.end(), box.node);
    if (self == order.end()) return nullptr;
    for (auto it = self + 1; it != order.end(); ++it) {
        auto* cover = dynamic_cast<const SimpleLayerCover*>(*it);
        if (!cover || !h.isShown(cover) || isAncestor(cover, box.node)) continue;
        if (cover->getDisplayedOpacity() < kFaint) continue;  // a clear cover dims nothing
        gv::Rect o = cover->worldBoundingBox().intersection(box.rect);
        if (o.size.width > 0 && o.size.height > 0) return cover;
    }
    return nullptr;
}

bool hiddenUnderCover(const gv::Harness& h, const LayoutBox& box) {
    std::vector<const gv::Node*> order = drawingOrder(h);
    auto self = std::find(order.begin(), order.end(), box.node);
    if (self == order.end()) return false;
    for (auto it = self + 1; it != order.end(); ++it) {
        auto* cover = dynamic_cast<const SimpleLayerCover*>(*it);
        if (!cover || !h.isShown(cover) || isAncestor(cover, box.node)) continue;
        if (cover->getDisplayedOpacity() < kOpaque) continue;
        gv::Rect c = cover->worldBoundingBox();
        if (c.getMinX() <= box.rect.getMinX() && c.getMinY() <= box.rect.getMinY() &&
            c.getMaxX() >= box.rect.getMaxX() && c.getMaxY() >= box.rect.getMaxY())
            return true;
    }
    return false;
}

std::vector<std::string> contrastFaults(gv::Harness& h, const std::vector<LayoutBox>& boxes, double minimum) {
    std::vector<std::string> faults;
    std::vector<gv::Node*> labels;
    std::vector<const LayoutBox*> checked;
    for (const LayoutBox& b : boxes) {
        if (b.kind != LayoutBox::Label || !dynamic_cast<const gv::LabelTTF*>(b.node)) continue;
        // A row half scrolled out of its list is read once scrolled in.
        gv::Rect whole = b.node->worldBoundingBox();
        if (b.rect.size.height < whole.size.height * 0.9f || b.rect.size.width < whole.size.width * 0.9f)
            continue;
        // Text dimmed under an open cover (a dialog, a menu) is read once the cover goes.
        if (coverOver(h, b)) continue;
        labels.push_back(const_cast<gv::Node*>(b.node));
        checked.push_back(&b);
    }
    if (labels.empty()) return faults;
    // The screen as it is, then without the labels: the pixels a label changed are its picture.
    std::vector<gv::Color3B> colours;
    gv::Harness::Image shown = h.capture();
    for (gv::Node* n : labels) {
        colours.push_back(n->getDisplayedColor());
        n->setVisible(false);
    }
    gv::Harness::Image under = h.capture();
    for (gv::Node* n : labels) n->setVisible(true);
    Pixels with{shown}, without{under};
    const int w = shown.width, ht = shown.height;
    // Around a stroke: this many pixels beyond its edge (a point of the frame at least).
    const int ring = std::max(1, static_cast<int>(std::lround(shown.scale)));
    for (size_t i = 0; i < checked.size(); ++i) {
        const gv::Rect& r = checked[i]->rect;
        int x0 = std::clamp(static_cast<int>(std::floor(r.getMinX() * shown.scale)), 0, w);
        int x1 = std::clamp(static_cast<int>(std::ceil(r.getMaxX() * shown.scale)), 0, w);
        int y0 = std::clamp(static_cast<int>(std::floor(ht - r.getMaxY() * shown.scale)), 0, ht);
        int y1 = std::clamp(static_cast<int>(std::ceil(ht - r.getMinY() * shown.scale)), 0, ht);
        if (x1 <= x0 || y1 <= y0) continue;
        const gv::Color3B colour = colours[i];
        // The strokes: pixels the label changed towards its own colour (its shadow changes them
        // away from it and counts as what lies around the strokes).
        const int bw = x1 - x0, bh = y1 - y0;
        std::vector<char> ink(static_cast<size_t>(bw) * bh, 0);
        int inkCount = 0, strongest = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                gv::Color3B now = with.at(x, y), before = without.at(x, y);
                int change = distance(now, before);
                if (change > kInkChange && distance(now, colour) < distance(before, colour)) {
                    ink[static_cast<size_t>(y - y0) * bw + (x - x0)] = 1;
                    ++inkCount;
                    strongest = std::max(strongest, change);
                }
            }
        // The text's colour as seen: the mean of its fully drawn pixels, the ones it changed most
        // (a translucent label, or one under a translucent layer, shows mixed with what is under).
        double sum[3] = {0, 0, 0};
        int core = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if (!ink[static_cast<size_t>(y - y0) * bw + (x - x0)]) continue;
                gv::Color3B now = with.at(x, y);
                if (distance(now, without.at(x, y)) * 4 < strongest * 3) continue;
                sum[0] += now.r;
                sum[1] += now.g;
                sum[2] += now.b;
                ++core;
            }
        const gv::Color3B seen =
            core ? gv::Color3B(static_cast<uint8_t>(sum[0] / core), static_cast<uint8_t>(sum[1] / core),
                               static_cast<uint8_t>(sum[2] / core))
                 : colour;
        // The pixels right around the strokes, as the player sees them (shadows included),
        // against the text's colour as seen.
        int around = 0, poor = 0;
        double worst = 21;
        auto isInk = [&](int x, int y) {
            return x >= x0 && x < x1 && y >= y0 && y < y1 && ink[static_cast<size_t>(y - y0) * bw + (x - x0)];
        };
        // A label cut by a clipping layer (a row sliding under a list's edge) is read inside the
        // cut, clear of the edge drawn over it.
        gv::Rect whole = checked[i]->node->worldBoundingBox();
        const bool cut = r.size.width < whole.size.width - 0.5f || r.size.height < whole.size.height - 0.5f;
        const int grow = cut ? -2 * (ring + 1) : ring + 1;
        for (int y = std::max(0, y0 - grow); y < std::min(ht, y1 + grow); ++y)
            for (int x = std::max(0, x0 - grow); x < std::min(w, x1 + grow); ++x) {
                if (isInk(x, y)) continue;
                // Skipping the pixels touching a stroke, where its smoothed edge blends in.
                bool touching = false, near = false;
                for (int dy = -1; dy <= 1 && !touching; ++dy)
                    for (int dx = -1; dx <= 1 && !touching; ++dx) touching = isInk(x + dx, y + dy);
                if (touching) continue;
                for (int dy = -ring - 1; dy <= ring + 1 && !near; ++dy)
                    for (int dx = -ring - 1; dx <= ring + 1 && !near; ++dx) near = isInk(x + dx, y + dy);
                if (!near) continue;
                gv::Color3B back = with.at(x, y);
                double ratio = contrastRatio(seen, back);
                ++around;
                if (ratio < minimum) ++poor;
                worst = std::min(worst, ratio);
            }
        char line[200];
        if (inkCount == 0 || around == 0) {
            // Nothing of the text shows: its colour is the picture's under it.
            gv::Color3B back = without.at((x0 + x1) / 2, (y0 + y1) / 2);
            std::snprintf(line, sizeof line, ": colour (%d,%d,%d) does not show on (%d,%d,%d)", colour.r,
                          colour.g, colour.b, back.r, back.g, back.b);
            faults.push_back(describe(*checked[i]) + line);
        } else if (poor > around * kPoorShare) {
            std::snprintf(line, sizeof line,
                          ": seen as (%d,%d,%d), %d%% of the pixels around its strokes below %.1f:1 "
                          "(lowest %.2f)",
                          seen.r, seen.g, seen.b, static_cast<int>(100.0 * poor / around), minimum, worst);
            faults.push_back(describe(*checked[i]) + line);
        }
    }
    return faults;
}

}  // namespace gvtest
