/*
 * Fills the statistics screen for all classic chapters. The panel comes first, then the list
 * placed against it, then the header and totals on the panel, and last one list row per chapter.
 * StatisticsLayout does the placing; this code supplies the texts, colours and column places. The
 * same four places serve the header, totals and rows, which is what keeps the columns in line.
 */
#include "scene/classic/SceneStatistics.h"

#include "base/Log.h"
#include "base/controls/ListItem.h"
#include "base/controls/ScrollList.h"
#include "nodes/LabelTTF.h"
#include "nodes/Sprite.h"
#include "records/PuzzlesData.h"
#include "scene/ScreenRouter.h"
#include "scene/classic/StatisticsLayout.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/TimeUtility.h"
#include "text/LocalizedString.h"

namespace {
using Place = StatisticsLayout::ColumnPlace;
using Column = StatisticsLayout::Column;
// The outer columns are set by the margins and the label's own width, so their share is unused.
// The middle two are centred on a share of the width between the margins.
const Place kNumber{Column::First, 0};
const Place kCompleted{Column::Share, 0.26f};
const Place kDiamonds{Column::Share, 0.5f};
const Place kTime{Column::Last, 0};
constexpr int kChapters = 7;
}  // namespace

// buildTop has to run before buildProductList, which places the list and the columns by the panel.
void SceneStatistics::buildUI() {
    buildBackItem(-1);
    buildTop();
    buildProductList();
}

void SceneStatistics::buildTop() {
    panel_ = StatisticsLayout::buildPanel(this);
    StatisticsLayout::buildTitle(panel_, localizedString("Statistics"));
}

void SceneStatistics::buildProductList() {
    // The list is built before the totals because their height on the panel depends on the list's
    // top padding.
    list_ = StatisticsLayout::buildList(this, panel_);
    // Without a panel the header and totals are left out, but the chapter rows are still built.
    if (panel_) {
        float width = panel_->getContentSize().width;
        float header = StatisticsLayout::headerY();
        float totals = StatisticsLayout::aboveListY(list_);
        StatisticsLayout::addValue(panel_, localizedString("NO."), kNumber, width, header, COLOR_DARK_TEXT);
        StatisticsLayout::addValue(panel_, localizedString("Completed Count"), kCompleted, width, header,
                                   COLOR_DARK_TEXT);
        StatisticsLayout::addValue(panel_, localizedString("Diamonds Awarded"), kDiamonds, width, header,
                                   COLOR_DARK_TEXT);
        StatisticsLayout::addValue(panel_, localizedString("Total Time"), kTime, width, header,
                                   COLOR_DARK_TEXT);

        const gv::Color3B& dark = COLOR_DARK_TEXT;
        StatisticsLayout::addValue(panel_, localizedString("Total"), kNumber, width, totals, dark);
        StatisticsLayout::addValue(panel_, gv::format("%d", PuzzlesData::totalCompleteCount()), kCompleted,
                                   width, totals, dark);
        StatisticsLayout::addDiamondValue(panel_, PuzzlesData::totalDiamondsAwarded(), kDiamonds, width,
                                          totals, dark);
        StatisticsLayout::addValue(panel_, TimeUtility::timeFormated(PuzzlesData::totalGameTime()), kTime,
                                   width, totals, dark);
    }

    // Rows use the panel's width, not their own, so that their columns match the header; the
    // list's visible width stands in when there is no panel.
    float width = panel_ ? panel_->getContentSize().width : list_->getVisibleSize().width;
    // Rows start further right than the panel by the list's left padding, so this is taken off
    // each x to bring the columns back in line.
    float offset = StatisticsLayout::rowOffset(list_);
    for (int chapter = 0; chapter < kChapters; ++chapter) {
        PuzzlesData* data = PuzzlesData::create(chapter);
        ListItem* row = list_->newItem();
        float y = row->getContentSize().height / 2;
        // A chapter with no completed level is drawn in the greyer colour, though its row is still
        // shown with its values.
        const gv::Color3B& colour = data->getCompletedCount() == 0 ? StatisticsLayout::kEmptyRowColour
                                                                   : StatisticsLayout::kValueColour;
        StatisticsLayout::addValue(row, gv::format("%d", chapter + 1), kNumber, width, y, colour, offset);
        StatisticsLayout::addValue(row, gv::format("%d", data->getCompletedCount()), kCompleted, width, y,
                                   colour, offset);
        // The icon and amount meet at the column's position instead of one label being centred on
        // it.
        StatisticsLayout::addDiamondValue(row, data->getDiamondsAwarded(), kDiamonds, width, y, colour,
                                          offset);
        StatisticsLayout::addValue(row, TimeUtility::timeFormated(data->getTotalTime()), kTime, width, y,
                                   colour, offset);
    }
}

void SceneStatistics::onBack() {
    AudioUtility::sharedAudio()->play(AUDIO_BACK);
    ScreenRouter::go(ScreenRouter::chapters());
}
