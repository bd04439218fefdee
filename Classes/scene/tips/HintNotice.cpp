/*
 * Puts a short-lived plate of text on a board screen after a hint and lights the unit that the
 * hint's reason names. The explanation and the time cost are built as two separate strings;
 * showText lays them out, then the lighting runs as timed actions on the grid panel. A notice
 * already up is replaced, and the new one takes the end of the board away from the hinted cell. No
 * state is held between calls: the plate is found again by its tag among the screen's children and
 * removes itself.
 */
#include "scene/tips/HintNotice.h"

#include <algorithm>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/controls/LabelArea.h"
#include "base/controls/TextAlignment.h"
#include "nodes/Layer.h"
#include "records/DiamondStore.h"
#include "scene/gameplay/SceneGameBase.h"
#include "scene/panels/GridPanel.h"
#include "services/GameColors.h"
#include "services/GameConfig.h"
#include "services/TimeUtility.h"
#include "text/LocalizedString.h"
#include "tips/HintExplainer.h"

void HintNotice::show(SceneGameBase* scene, int** before, int row, int column, int digit,
                      int penaltySeconds) {
    if (!scene) return;
    HintReason reason = HintExplainer::explain(before, row, column, digit);
    const int level = reason.tipsLevel();
    std::string text = HintExplainer::notice(reason, level >= 0 && level < DiamondStore::itemLevel(0));
    // A penalty of 0 or less leaves this string empty, and showText then builds no cost line.
    std::string cost = penaltySeconds > 0 ? gv::format(localizedString("Hint Penalty").c_str(),
                                                       TimeUtility::timeFormated(penaltySeconds).c_str())
                                          : std::string();
    // With both strings empty the plate would be nothing but padding, so neither notice nor light
    // appears.
    if (text.empty() && cost.empty()) return;
    showText(scene, text, cost, row);
    if (text.empty()) return;
    GridPanel* grid = scene->getGridPanel();
    if (!grid) return;
    // After the digit has landed (a landing clears the board's help hints), for a few seconds.
    const HintReason::Unit unit = reason.unit;
    // Runs after show has returned, so it holds copies of the unit and the cell. A kCell reason
    // passes all three tests and lights row, column and box together.
    auto light = [grid, unit, row, column] {
        grid->clearHelpHints();
        if (unit == HintReason::kRow || unit == HintReason::kCell) grid->showHelpHintForRow(row, column);
        if (unit == HintReason::kColumn || unit == HintReason::kCell)
            grid->showHelpHintForColumn(row, column);
        if (unit == HintReason::kBox || unit == HintReason::kCell) grid->showHelpHintForGrid(row, column);
    };
    // The light comes on at 0.7 s and goes out at 4.7 s, slightly after the plate, which lasts 0.2
    // + 4 + 0.2 = 4.4 s.
    grid->runAction(gv::Sequence::create(gv::DelayTime::create(kLightDelay), gv::CallFunc::create(light),
                                         gv::DelayTime::create(kSeconds),
                                         gv::CallFunc::create([grid] { grid->clearHelpHints(); })));
}

gv::Node* HintNotice::shownNotice(SceneGameBase* scene) {
    return scene ? scene->getChildByTag(kNoticeTag) : nullptr;
}

void HintNotice::showText(SceneGameBase* scene, const std::string& text, const std::string& cost, int row) {
    // The old plate goes first, so the tag names a single child of the screen.
    if (gv::Node* old = shownNotice(scene)) old->removeFromParent();
    GridPanel* grid = scene->getGridPanel();
    if (!grid) return;
    const float pad = static_cast<float>(GameConfig::sharedConfig()->getPadding());
    const gv::Rect board = grid->worldBoundingBox();
    const float width = board.size.width - 2 * pad;

    // The largest size from the usual small text down at which the text takes two lines at most.
    LabelArea* label = nullptr;
    // Integer arithmetic: a font size of 30 starts the search at 22.
    int size = GameConfig::fontSize() * 3 / 4;
    // An empty text skips the loop, leaving label null and size at its starting value for the cost
    // line. Leaving by break skips the decrement, so size is still that of the accepted label.
    for (; !text.empty(); --size) {
        label = LabelArea::create(text, GameConfig::fontName(), static_cast<float>(size), gv::Size(width, 0),
                                  textAlignment(text), gv::VerticalTextAlignment::Top);
        float line = gv::LabelTTF::create("Ag", GameConfig::fontName(), static_cast<float>(size))
                         ->getContentSize()
                         .height;
        // With a line height of 20 the limit is 41: two lines (40) pass, three (60) try a smaller
        // size. At the minimum size the label is taken however many lines it has, which also ends
        // the loop.
        if (size <= GameConfig::minFontSize() || label->getContentSize().height <= line * kMaxLines + 1)
            break;
    }
    // What the hint cost, on a line of its own below, at the same size.
    LabelArea* costLabel = nullptr;
    if (!cost.empty()) {
        costLabel =
            LabelArea::create(cost, GameConfig::fontNameBold(), static_cast<float>(size), gv::Size(width, 0),
                              textAlignment(cost), gv::VerticalTextAlignment::Top);
        costLabel->setColor(COLOR_DEEP_RED);
    }

    const float textHeight = label ? label->getContentSize().height : 0;
    const float costHeight = costLabel ? costLabel->getContentSize().height : 0;
    const float gap = label && costLabel ? pad / 4 : 0;
    // With pad 20, text 40 and cost 20, the gap is 5 and the plate 85 high: half a pad above the
    // text, half below the cost.
    gv::Size plateSize(board.size.width, textHeight + gap + costHeight + pad);
    auto* plate = gv::LayerColor::create(gv::Color4B(255, 249, 240, 240), plateSize.width, plateSize.height);
    if (label) {
        label->setColor(COLOR_DARK_TEXT);
        label->setAnchorPoint(gv::Point(0.5f, 1));
        label->setPosition(plateSize.width / 2, plateSize.height - pad / 2);
        plate->addChild(label);
    }
    if (costLabel) {
        costLabel->setAnchorPoint(gv::Point(0.5f, 0));
        costLabel->setPosition(plateSize.width / 2, pad / 2);
        plate->addChild(costLabel);
    }
    // Lets the labels fade along with the plate, since the actions below change only the plate's
    // own opacity.
    plate->setCascadeOpacityEnabled(true);

    // Below the top bar, on the board's first rows; at its foot when the cell is up there.
    const float cellY = grid->convertToWorldSpace(gv::Point(0, grid->axisForPosition(row))).y;
    // Both heights are in world space. A cell above the board's middle sends the plate to the
    // bottom edge; otherwise its top meets the board's top.
    const bool cellHigh = cellY > board.getMidY();
    gv::Point world(board.getMinX(), cellHigh ? board.getMinY() : board.getMaxY() - plateSize.height);
    plate->setPosition(scene->convertToNodeSpace(world));
    plate->setTag(kNoticeTag);
    scene->addChild(plate, kDepth);

    plate->setOpacity(0);
    plate->runAction(gv::Sequence::create(gv::FadeTo::create(kFade, 255), gv::DelayTime::create(kSeconds),
                                          gv::FadeOut::create(kFade), gv::RemoveSelf::create()));
    // Gone as the pause menu or the game over opens.
    plate->schedule(
        [scene, plate](float) {
            // Unscheduling comes first so this branch runs once. The running fade is stopped
            // before the plate is hidden, and the removal is left to an action instead of being
            // done inside the plate's own callback.
            if (!scene->getSession().isMenuOpen() && !scene->getSession().isGameOver()) return;
            plate->unschedule("hintNoticeMenu");
            plate->stopAllActions();
            plate->setVisible(false);
            plate->runAction(gv::RemoveSelf::create());
        },
        "hintNoticeMenu");
}
