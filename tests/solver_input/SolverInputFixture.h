#pragma once

// The solver screen headlessly, with puzzles typed and pasted as a player enters them, and the
// ratings `gridvane-cli rate` gives, for comparison.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "base/Log.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgModal.h"
#include "base/controls/LabelShadow.h"
#include "cli/Command.h"
#include "core/Director.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/MenuItem.h"
#include "nodes/Sprite.h"
#include "platform/Clipboard.h"
#include "rules/BoardFiles.h"
#include "rules/SolverRules.h"
#include "scene/ScreenRouter.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/panels/SmartDigital.h"
#include "scene/shop/SceneShop.h"
#include "scene/solver/ScenePlayCustom.h"
#include "scene/solver/SceneSupercomputer.h"
#include "services/PellinUtility.h"
#include "text/LocalizedString.h"

namespace gvtest {

inline std::vector<std::string> firstLines(const std::string& file, size_t count) {
    std::ifstream in(std::string(GV_TEST_DATA_DIR) + "/" + file);
    std::vector<std::string> out;
    for (std::string line; out.size() < count && std::getline(in, line);)
        if (line.size() >= 81) out.push_back(line.substr(0, 81));
    return out;
}

// The exact ratings `gridvane-cli rate --tsv` gives the lines, in order.
inline std::vector<float> cliRatings(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    std::istringstream in(text);
    std::ostringstream out, err;
    EXPECT_EQ(cli::runRate({"--tsv"}, in, out, err), cli::kExitOk) << err.str();
    std::vector<float> ratings;
    std::istringstream rows(out.str());
    for (std::string row; std::getline(rows, row);) {
        std::istringstream fields(row);
        std::string number, shown, exact;
        std::getline(fields, number, '\t');
        std::getline(fields, shown, '\t');
        std::getline(fields, exact, '\t');
        ratings.push_back(std::strtof(exact.c_str(), nullptr));
    }
    return ratings;
}

// The board's cells in reading order: the view's top row (row 8) first.
inline std::string readingText(int** grid) {
    std::string text(81, '.');
    for (int i = 0; i < 81; ++i) {
        int d = grid[8 - i / 9][i % 9];
        if (d != 0) text[i] = static_cast<char>('0' + d);
    }
    return text;
}

class SolverInputTest : public gvtest::ShellTest {
  protected:
    // The solver screen at Solver level solverLevel_ (2 by default: solves are free), on an empty
    // board.
    SceneSupercomputer* openSolver(gv::Size frame = gv::Size(360, 640)) {
        start(frame);
        int** empty = DataUtils::createData();
        BoardFiles::saveBoard(SolverRules::kDataFile, empty);
        DataUtils::destroyData(empty);
        gv::SettingsStore::shared().setIntegerForKey("TheMasterLevel", solverLevel_);
        SceneShop::load();
        harness->run(SceneSupercomputer::create());
        harness->advance(1);
        return running();
    }
    int solverLevel_ = 2;
    // Custom play of the puzzle (a line as it reads, '.' for a blank), a second after it opened.
    ScenePlayCustom* openCustom(const std::string& puzzle) {
        start(gv::Size(360, 640));
        int** grid = DataUtils::createData();
        for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = puzzle[i] == '.' ? 0 : puzzle[i] - '0';
        harness->run(ScreenRouter::customPlay(grid));
        DataUtils::destroyData(grid);
        harness->advance(1);
        return dynamic_cast<ScenePlayCustom*>(gv::Director::sharedDirector()->getRunningScene());
    }
    SceneSupercomputer* running() const {
        return dynamic_cast<SceneSupercomputer*>(gv::Director::sharedDirector()->getRunningScene());
    }
    // Runs frames until done says so (true), at most seconds of them (false).
    template <typename Done>
    bool stepUntil(Done done, double seconds) {
        for (double t = 0; t < seconds; t += gv::Harness::kFrame) {
            if (done()) return true;
            harness->step();
        }
        return done();
    }
    void paste(const std::string& text) {
        harness->clipboard().setText(text);
        harness->key(gv::KeyCode::Paste);
    }
    // Types a puzzle line as it reads, from the top left cell: digits, and blanks as '.', '0' or
    // Space in turn.
    void type(const std::string& line) {
        int blanks = 0;
        for (char ch : line) {
            if (ch >= '1' && ch <= '9') {
                harness->typeDigit(ch - '0');
            } else {
                const gv::KeyCode ways[] = {gv::KeyCode::Period, gv::KeyCode::Digit, gv::KeyCode::Space};
                harness->key(ways[blanks++ % 3], 0);
            }
        }
    }
    // Solves from the pause menu and waits for the rating.
    float solveAndRate(SceneSupercomputer* s) {
        harness->tapNode(s->getPauseItem());
        harness->advance(0.5);
        EXPECT_NE(s->getSolveItem(), nullptr);
        if (!s->getSolveItem()) return -2;
        harness->tapNode(s->getSolveItem());
        harness->advance(0.2);
        EXPECT_TRUE(s->isSolved());
        EXPECT_EQ(s->getMessageLabel()->getString(), PellinUtility::ratingString(s->getRating()));
        return s->getRating();
    }
};

}  // namespace gvtest
