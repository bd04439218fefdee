/*
 * Explains a hinted digit in words and then briefly lights the row, column or box behind it. The
 * reason is worked out from the grid passed in as before, and a delayed sequence on the board does
 * the lighting.
 */
#include "scene/tips/HintNotice.h"

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "records/DiamondStore.h"
#include "scene/gameplay/SceneGameBase.h"
#include "scene/panels/GridPanel.h"
#include "tips/HintExplainer.h"

void HintNotice::show(SceneGameBase* scene, int** before, int row, int column, int digit) {
    if (!scene) return;
    HintReason reason = HintExplainer::explain(before, row, column, digit);
    const int level = reason.tipsLevel();
    // The flag is true only for a known level, 0 or more, that lies below the owned level of item
    // 0.
    std::string text = HintExplainer::notice(reason, level >= 0 && level < DiamondStore::itemLevel(0));
    if (text.empty()) return;
    scene->showInfo(text);
    GridPanel* grid = scene->getGridPanel();
    if (!grid) return;
    // After the digit has landed (a landing clears the board's help hints), for a few seconds.
    const HintReason::Unit unit = reason.unit;
    // Captures copies, because it runs after show has returned.
    auto light = [grid, unit, row, column] {
        grid->clearHelpHints();
        // A kCell reason lights all three: row, column and box.
        if (unit == HintReason::kRow || unit == HintReason::kCell) grid->showHelpHintForRow(row, column);
        if (unit == HintReason::kColumn || unit == HintReason::kCell)
            grid->showHelpHintForColumn(row, column);
        if (unit == HintReason::kBox || unit == HintReason::kCell) grid->showHelpHintForGrid(row, column);
    };
    grid->runAction(gv::Sequence::create(gv::DelayTime::create(kLightDelay), gv::CallFunc::create(light),
                                         gv::DelayTime::create(kSeconds),
                                         gv::CallFunc::create([grid] { grid->clearHelpHints(); })));
}
