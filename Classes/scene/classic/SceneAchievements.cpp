/*
 * Lists the achievements under a panel that tells how many are completed. buildUI adds the back
 * item and then the list, whose rows are made one by one in buildRow from what PellinGameCenter
 * reports. Completed entries are drawn at full opacity and open ones fainter, with a clock over
 * the icon once there is progress to show. The state is read while the screen is being built, so
 * the rows do not follow later changes.
 */
#include "scene/classic/SceneAchievements.h"

#include "base/Log.h"
#include "base/controls/LabelArea.h"
#include "base/controls/LabelShadow.h"
#include "base/controls/ListItem.h"
#include "base/controls/ScrollList.h"
#include "base/controls/SpriteClock.h"
#include "nodes/LabelTTF.h"
#include "nodes/Sprite.h"
#include "records/PellinGameCenter.h"
#include "scene/ScreenRouter.h"
#include "scene/classic/StatisticsLayout.h"
#include "services/GameConfig.h"
#include "text/LocalizedString.h"

namespace {
// Progress below this is shown without a clock.
constexpr float kShownProgress = 0.001f;
}  // namespace

void SceneAchievements::buildUI() {
    buildBackItem(-1);
    buildAchievementsList();
}

void SceneAchievements::buildAchievementsList() {
    float padding = static_cast<float>(GameConfig::sharedConfig()->getPadding());
    PellinGameCenter* centre = PellinGameCenter::sharedInstance();
    gv::Sprite* panel = StatisticsLayout::buildPanel(this);
    // Without a panel the title is left out, but the list is still built.
    if (panel) {
        gv::Size size = panel->getContentSize();
        std::string text =
            gv::format("%s (%d/%d)", localizedString("Achievements").c_str(),
                       centre->getAchievementCompletedCount(), PellinGameCenter::achievementsCount());
        auto* title = LabelShadow::create(text, GameConfig::fontNameBold(), GameConfig::fontSize());
        title->setTag(StatisticsLayout::kTitleTag);
        float room = size.width - 2 * padding;
        float w = title->getContentSize().width;
        // A title that is too wide is squeezed horizontally and keeps its height: 400 in a room of
        // 300 gives a scale of 0.75. The test for a width above zero guards the division.
        if (w > room && w > 0) title->setScaleX(room / w);
        title->setPosition(size.width / 2, size.height / 2 - padding);
        panel->addChild(title);
    }
    // Has to precede the loop, because buildRow adds its rows to list_.
    list_ = StatisticsLayout::buildList(this, panel);
    for (int i = 0; i < PellinGameCenter::achievementsCount(); ++i) buildRow(i);
}

void SceneAchievements::buildRow(int index) {
    float padding = static_cast<float>(GameConfig::sharedConfig()->getPadding());
    PellinGameCenter* centre = PellinGameCenter::sharedInstance();
    bool completed = centre->achievementIsCompleted(index);
    uint8_t opacity = completed ? kDoneOpacity : kOpenOpacity;
    ListItem* row = list_->newItem();
    gv::Size rowSize = row->getContentSize();

    gv::Sprite* icon = gv::Sprite::create("achievement_icon.png");
    float iconX = 0, iconWidth = 0;
    if (icon) {
        iconWidth = icon->getContentSize().width;
        // The icon's centre is 0.7 of its width from the left, which leaves a margin of 0.2 widths
        // before it. Text starts at twice this value, 0.2 widths after the icon.
        iconX = iconWidth * 0.7f;
        icon->setTag(kIconTag);
        icon->setPosition(iconX, rowSize.height / 2);
        icon->setOpacity(opacity);
        row->addChild(icon);
        float percent = centre->achievementPercent(index);
        // A completed achievement gets no clock, whatever its percentage.
        if (!completed && percent > kShownProgress) {
            if (SpriteClock* clock = SpriteClock::create("aperture.png")) {
                clock->setTag(kClockTag);
                clock->setPercent(percent);
                clock->setPosition(icon->getPosition());
                // The higher order draws the clock above the icon, which shares its centre.
                row->addChild(clock, 1);
            }
        }
    }

    // Leaves a fifth of the icon's width free on the right. In a row of 600 with an icon of 100,
    // the text starts at 140, is 440 wide and ends at 580. Without an icon it takes the full row.
    float textWidth = rowSize.width - 2 * iconX - iconWidth / 5;
    auto* title = gv::LabelTTF::create(PellinGameCenter::achievementTitle(index), GameConfig::fontNameBold(),
                                       GameConfig::fontSize());
    title->setTag(kRowTitleTag);
    title->setColor(StatisticsLayout::kValueColour);
    title->setOpacity(opacity);
    // The title hangs from the top edge of the row and the description stands on the bottom edge,
    // with the same margin of 0.4 padding, so neither position depends on the other's height.
    title->setAnchorPoint(gv::Point(0, 1));
    float w = title->getContentSize().width;
    if (w > textWidth && w > 0) title->setScaleX(textWidth / w);
    title->setPosition(2 * iconX, rowSize.height - padding * 0.4f);
    row->addChild(title);

    auto* description =
        LabelArea::create(PellinGameCenter::achievementDescription(index), GameConfig::fontName(),
                          GameConfig::minFontSize() * 0.8f, gv::Size(textWidth, 0), gv::TextAlignment::Left,
                          gv::VerticalTextAlignment::Top);
    description->setTag(kDescriptionTag);
    description->setColor(StatisticsLayout::kValueColour);
    description->setOpacity(opacity);
    description->setAnchorPoint(gv::Point(0, 0));
    description->setPosition(2 * iconX, padding * 0.4f);
    row->addChild(description);
}

void SceneAchievements::onBack() {
    AudioUtility::sharedAudio()->play(AUDIO_BACK);
    ScreenRouter::go(ScreenRouter::chapters());
}
