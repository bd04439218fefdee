#pragma once

#include <string>

#include "base/Color.h"

namespace gv {
class Node;
class Sprite;
}  // namespace gv
class ScrollList;
class SceneAdSupport;

// What the statistics and achievements screens share: the top panel along the content layer's
// top, the list sliding under it, and the columns of values placed by the panel's width.
class StatisticsLayout {
  public:
    static constexpr int kPanelTag = 0x57a1;
    static constexpr int kListTag = 0x57a2;
    static constexpr int kTitleTag = 0x57a3;
    static const gv::Color3B kValueColour;
    static const gv::Color3B kEmptyRowColour;

    // Where a column's labels are centred: after the first column by its label's width, at a
    // share of the panel's inner width, or before the right edge by its label's width.
    enum class Column { First, Share, Last };
    struct ColumnPlace {
        Column kind;
        float share;  // for Share
    };

    // "shop_toppanel.png" along the top of screen's content layer (depth -1), or nullptr.
    static gv::Sprite* buildPanel(SceneAdSupport* screen);
    // The list under the panel (depth -2), as wide as the content layer, with dark rows.
    static ScrollList* buildList(SceneAdSupport* screen, gv::Sprite* panel);
    // The title of a statistics screen on the panel: top 2 paddings below the panel's top.
    static void buildTitle(gv::Sprite* panel, const std::string& text);
    // The y on the panel of a row of column headers, inside its light band along the bottom.
    static float headerY();
    // The y on the panel of a row that sits in list's frame above its first row.
    static float aboveListY(const ScrollList* list);
    // The side margin of the columns: padding x deviceScale x 1.5.
    static float margin();
    // The x of a label of width in a column of a panel panelWidth wide.
    static float columnX(const ColumnPlace& place, float panelWidth, float labelWidth);
    // A label of text (regular font, smallest size) centred at (x, y) on parent; a Last column's
    // label is moved left until it fits parent's width. Returns it.
    // offset is parent's left edge from the panel's (a list row starts inside the list's frame).
    static gv::Node* addValue(gv::Node* parent, const std::string& text, const ColumnPlace& place,
                              float panelWidth, float y, const gv::Color3B& colour, float offset = 0);
    // A diamond icon with its right edge on the column's x and the number half a padding after it.
    static void addDiamondValue(gv::Node* parent, int amount, const ColumnPlace& place, float panelWidth,
                                float y, const gv::Color3B& colour, float offset = 0);
    // Where a list's rows start, measured from the panel's left edge.
    static float rowOffset(const ScrollList* list);
};
