// A classic hint says why its digit is forced, lights the unit, and costs what it always did.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "base/Log.h"
#include "core/Director.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "model/SudokuData.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "records/PuzzlesData.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/panels/GridPanel.h"
#include "scene/tips/HintNotice.h"
#include "services/GameConfig.h"
#include "services/TimeUtility.h"
#include "text/LocalizedString.h"

namespace {

const char* const kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// The classic screen on the solved grid less three cells; the first hint fills (0, 0), a naked
// single.
class HintGameplayScene : public GameplayScene {
  public:
    SudokuData* takePuzzle(int, int, SudokuData** answer) override {
        int flat[81], solved[81];
        for (int i = 0; i < 81; ++i) flat[i] = solved[i] = kSolved[i] - '0';
        for (int i : {0, 40, 80}) flat[i] = 0;
        *answer = DataUtils::convertData(solved);
        return DataUtils::convertData(flat);
    }
};

class HintNoticeTest : public gvtest::ShellTest {};

TEST_F(HintNoticeTest, TheHintNamesItsTechniqueAndUnitLightsItAndCostsAThirdOfTheStarTime) {
    start(gv::Size(360, 640));
    auto* scene = gv::createObject<HintGameplayScene>();
    scene->reset(0, 0);
    harness->run(scene);
    for (int i = 0; i < 600 && scene->isPaused(); ++i) harness->step();
    ASSERT_FALSE(scene->isPaused());
    const float before = scene->getElapsed();
    scene->onFind(nullptr);
    EXPECT_NEAR(scene->getElapsed() - before, PuzzlesData::fullStarTime(0, 0, 3) / 3, 0.01);
    EXPECT_EQ(scene->getPlaySudoku()->getData()[0][0], 5);
    harness->advance(0.6);
    // Row 0 is the bottom row as shown: the ninth from the top.
    gv::Node* notice = harness->findIf([](gv::Node* n) {
        auto* label = dynamic_cast<gv::LabelTTF*>(n);
        return label && label->getString().find(localizedString("HintNakedSingle")) == 0;
    });
    ASSERT_NE(notice, nullptr);
    const std::string text = dynamic_cast<gv::LabelTTF*>(notice)->getString();
    EXPECT_NE(text.find("row 9, column 1"), std::string::npos) << text;
    EXPECT_NE(text.find(localizedString("TipsNameLevel1")), std::string::npos)
        << "lesson 1 is open: " << text;
    // The notice says what the hint cost, in the clock's own terms.
    const int penalty = PuzzlesData::fullStarTime(0, 0, 3) / 3;
    EXPECT_TRUE(harness->findLabel(
        gv::format(localizedString("Hint Penalty").c_str(), TimeUtility::timeFormated(penalty).c_str()),
        HintNotice::shownNotice(scene)))
        << "the hint's time penalty is said";
    // The cell's row, column and box light up, and go after a few seconds.
    GridPanel* grid = scene->getGridPanel();
    auto hints = [&] {
        return harness->findAllIf([](gv::Node* n) { return n->getTag() == -3; }, grid).size();
    };
    harness->advance(0.5);
    EXPECT_EQ(hints(), 3u);
    harness->advance(6);
    EXPECT_EQ(hints(), 0u);
}

// The notice reads at a glance: two lines at most at a readable size, on the board below the top
// bar's buttons, and it goes when the pause menu opens.
TEST_F(HintNoticeTest, TheNoticeStandsBelowTheTopBarInTwoLinesAndGoesWithThePauseMenu) {
    for (gv::Size frame : {gv::Size(720, 1280), gv::Size(1536, 2048)}) {
        SCOPED_TRACE(frame.width);
        start(frame);
        auto* scene = gv::createObject<HintGameplayScene>();
        scene->reset(0, 0);
        harness->run(scene);
        for (int i = 0; i < 600 && scene->isPaused(); ++i) harness->step();
        ASSERT_FALSE(scene->isPaused());
        scene->onFind(nullptr);
        harness->advance(0.5);
        gv::Node* notice = HintNotice::shownNotice(scene);
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(harness->isShown(notice));
        auto* label = dynamic_cast<gv::LabelTTF*>(
            harness->findIf([](gv::Node* n) { return dynamic_cast<gv::LabelTTF*>(n) != nullptr; }, notice));
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->getFontSize(), GameConfig::minFontSize());
        EXPECT_EQ(label->getScaleX(), 1.0f) << "wrapped, not squeezed";
        float line =
            gv::LabelTTF::create("Ag", label->getFontName(), label->getFontSize())->getContentSize().height;
        EXPECT_LE(label->getContentSize().height, line * HintNotice::kMaxLines + 1) << label->getString();
        // On the board, clear of the top bar's buttons.
        gv::Rect at = notice->worldBoundingBox(), board = scene->getGridPanel()->worldBoundingBox();
        EXPECT_LE(at.getMaxY(), board.getMaxY() + 0.5f);
        EXPECT_GE(at.getMinY(), board.getMinY() - 0.5f);
        for (gv::Node* button :
             harness->findAllIf([](gv::Node* n) { return dynamic_cast<gv::MenuItem*>(n); }))
            if (harness->isShown(button)) {
                EXPECT_FALSE(at.intersectsRect(button->worldBoundingBox()));
            }
        scene->onMenu(nullptr);
        harness->step();
        harness->step();
        gv::Node* left = HintNotice::shownNotice(scene);
        EXPECT_TRUE(!left || !harness->isShown(left)) << "the notice stays over the pause menu";
        harness.reset();
    }
}

}  // namespace
