/*
 * Places score rows on a panel as pairs of labels that meet at its vertical centre line, the title
 * anchored by its right edge and the value by its left. A running height moves down past each row
 * by that row's own height, so rows of different font sizes still keep an even gap.
 */
#include "scene/marathon/MarathonScoreRows.h"

#include <algorithm>

#include "base/Log.h"
#include "base/controls/HighlightAction.h"
#include "nodes/LabelTTF.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

void MarathonScoreRows::add(gv::Node* panel, const std::vector<Row>& rows, float pad, float top) {
    gv::Size ps = panel->getContentSize();
    // Zero is a real height here; a negative top selects the default place.
    float y = top >= 0 ? top : ps.height - 5 * pad;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        bool first = i == 0;
        float titleSize = first ? static_cast<float>(GameConfig::fontSize() * 2 / 3)
                                : static_cast<float>(GameConfig::minFontSize());
        float valueSize = first ? static_cast<float>(GameConfig::fontSize()) : titleSize;
        const char* font = first || row.beaten ? GameConfig::fontNameBold() : GameConfig::fontName();
        auto* title = gv::LabelTTF::create(
            gv::format(localizedString("Label Colon").c_str(), localizedString(row.key).c_str()), font,
            titleSize);
        auto* value = gv::LabelTTF::create(row.value, font, valueSize);
        float h = std::max(title->getContentSize().height, value->getContentSize().height);
        // The labels are anchored at mid-height, so y moves half a row before placing and the
        // other half plus pad after. From y = 300, a row 40 high with pad 10 sits at 280 and
        // leaves y at 250.
        y -= h / 2;
        title->setColor(COLOR_LIGHT_TEXT);
        title->setAnchorPoint(gv::Point(1, 0.5f));
        title->setPosition(ps.width / 2 - pad / 2, y);
        value->setColor(COLOR_DARK_TEXT);
        value->setAnchorPoint(gv::Point(0, 0.5f));
        value->setPosition(ps.width / 2 + pad / 2, y);
        panel->addChild(title);
        panel->addChild(value);
        if (row.beaten) value->runAction(HighlightAction::create(value, 1, 1.2f, COLOR_RED_TEXT));
        y -= h / 2 + pad;
    }
}
