/*
 * Shows a table with one row per level of a classic chapter, its values read from PuzzlesData.
 * buildTop creates the panel with the title; buildProductList then puts the column headings on
 * that panel and the rows into a list. Headings and rows share the same four column places and the
 * same width, which keeps them aligned. The values are read once, when the screen is built.
 */
#include "scene/classic/SceneChapterStatistics.h"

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
// Used by both the headings and the rows, so a change here moves a whole column at once.
const Place kLevel{Column::First, 0};
const Place kCompleted{Column::Share, 0.3f};
const Place kDiamonds{Column::Share, 0.55f};
const Place kBest{Column::Last, 0};
}  // namespace

bool SceneChapterStatistics::initWithChapter(int chapter) {
    chapter_ = chapter;
    return SceneAdSupport::init();
}

// buildTop has to run before buildProductList, which takes panel_ for the headings, the list and
// the column width.
void SceneChapterStatistics::buildUI() {
    buildBackItem(-1);
    buildTop();
    buildProductList();
}

void SceneChapterStatistics::buildTop() {
    panel_ = StatisticsLayout::buildPanel(this);
    std::string name = localizedString(gv::format("Chapter%d", chapter_ + 1));
    StatisticsLayout::buildTitle(panel_, "\"" + name + "\" " + localizedString("Statistics"));
}

void SceneChapterStatistics::buildProductList() {
    // Without a panel there are no headings, but the list is still filled.
    if (panel_) {
        float width = panel_->getContentSize().width;
        float header = StatisticsLayout::headerY();
        StatisticsLayout::addValue(panel_, localizedString("Level"), kLevel, width, header, COLOR_DARK_TEXT);
        StatisticsLayout::addValue(panel_, localizedString("Completed Count"), kCompleted, width, header,
                                   COLOR_DARK_TEXT);
        StatisticsLayout::addValue(panel_, localizedString("Diamonds Awarded"), kDiamonds, width, header,
                                   COLOR_DARK_TEXT);
        StatisticsLayout::addValue(panel_, localizedString("Best Record"), kBest, width, header,
                                   COLOR_DARK_TEXT);
    }

    list_ = StatisticsLayout::buildList(this, panel_);
    // The rows are measured against the panel's width, as the headings are; the list's own width
    // stands in only when there is no panel.
    float width = panel_ ? panel_->getContentSize().width : list_->getVisibleSize().width;
    // Rows sit in the list and not on the panel, so their cells pass this offset while the
    // headings leave it out.
    float offset = StatisticsLayout::rowOffset(list_);
    PuzzlesData* data = PuzzlesData::create(chapter_);
    for (int level = 0; level < data->getLevelCount(); ++level) {
        ListItem* row = list_->newItem();
        float y = row->getContentSize().height / 2;
        int completed = data->getCompletedCount(level);
        // The colour depends on the completed count alone and applies to every cell of the row.
        const gv::Color3B& colour =
            completed == 0 ? StatisticsLayout::kEmptyRowColour : StatisticsLayout::kValueColour;
        StatisticsLayout::addValue(row, gv::format("%d", level + 1), kLevel, width, y, colour, offset);
        StatisticsLayout::addValue(row, gv::format("%d", completed), kCompleted, width, y, colour, offset);
        StatisticsLayout::addDiamondValue(row, data->getDiamondsAwarded(level), kDiamonds, width, y, colour,
                                          offset);
        StatisticsLayout::addValue(row, TimeUtility::timeFormated(data->getShortestTime(level)), kBest, width,
                                   y, colour, offset);
    }
}

void SceneChapterStatistics::onBack() {
    AudioUtility::sharedAudio()->play(AUDIO_BACK);
    ScreenRouter::go(ScreenRouter::levels(chapter_));
}
