// Every screen at the phone and tablet frames the game supports, in both languages: no label or
// button covers another that is not its own, none leaves the frame, and every text can be read
// against the picture under it. Each case leaves its picture in build/layout/<screen>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "LayoutProbe.h"
#include "ShellFixture.h"
#include "base/controls/QuarterTimer.h"
#include "core/Director.h"
#include "model/DataUtils.h"
#include "model/Sudoku.h"
#include "nodes/Scene.h"
#include "nodes/TransitionScene.h"
#include "platform/Clipboard.h"
#include "records/DiamondStore.h"
#include "rules/BoardFiles.h"
#include "rules/SolverRules.h"
#include "scene/ScreenRouter.h"
#include "scene/bonus/SceneGameplayBonus.h"
#include "scene/classic/SceneChapters.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/panels/GridPanel.h"
#include "scene/solver/SceneSupercomputer.h"

namespace {

using State = ScreenRouter::LayoutState;

// A puzzle with one answer, typed into the solver, and its answer.
const char* const kPuzzle =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const char* const kSolution =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// One look of the check: a look of a router table entry, with the request that opens it.
struct ScreenCase {
    const char* name;     // the folder of its pictures
    std::string request;  // ScreenRouter::open
    State state;
    const char* after;  // played to pencil marks and left first, or nullptr
    float seconds;      // how long a Shown screen runs first
};

// Every look of every entry of the router's table, in the table's order: a screen that joins the
// table is looked at with it.
std::vector<ScreenCase> screenCases() {
    std::vector<ScreenCase> cases;
    for (const ScreenRouter::Entry& e : ScreenRouter::entries())
        for (const ScreenRouter::LayoutLook& look : e.looks)
            cases.push_back(
                {look.folder, ScreenRouter::requestFor(e, look.args), look.state, look.after, look.seconds});
    return cases;
}

struct Frame {
    float width, height;
    const char* language;
};

const Frame kFrames[] = {
    {720, 1280, "en"},    {1080, 1920, "en"},    {720, 1600, "en"},     {768, 1024, "en"},
    {1536, 2048, "en"},   {720, 1280, "zh_CN"},  {1080, 1920, "zh_CN"}, {720, 1600, "zh_CN"},
    {768, 1024, "zh_CN"}, {1536, 2048, "zh_CN"},
};

// The launch's screen set-up in a chosen language.
class LayoutApp : public AppDelegate {
  public:
    using AppDelegate::configureScreen;
};

class LayoutTest : public gvtest::ShellTest, public ::testing::WithParamInterface<Frame> {
  protected:
    void SetUp() override {
        const Frame& f = GetParam();
        start(gv::Size(f.width, f.height));
        app.setLanguage(f.language);
        app.configureScreen();
    }

    gv::Scene* running() const {
        gv::Scene* scene = gv::Director::sharedDirector()->getRunningScene();
        if (auto* t = dynamic_cast<gv::TransitionScene*>(scene)) return t->getInScene();
        return scene;
    }

    // Runs the screen's frames for seconds without drawing them: only the last state is looked at.
    void wait(double seconds) {
        gv::Scene* scene = gv::Director::sharedDirector()->getRunningScene();
        if (scene) scene->setVisible(false);
        harness->advance(seconds);
        if (scene) scene->setVisible(true);
    }
    void waitFrame() { wait(gv::Harness::kFrame); }

    // Opens the screen and brings it to the state; its animations have ended.
    bool bring(const ScreenCase& c) {
        // Each look draws the same puzzles whatever the looks before it drew.
        srand48(1);
        if (c.after && !bring({c.name, c.after, State::Marks, nullptr, 0})) return false;
        if (c.state == State::Failed) {
            // The solver's puzzle: a solved board but two cells, which the look fills swapped.
            int** grid = DataUtils::createData();
            for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = kSolution[i] - '0';
            grid[0][0] = grid[0][1] = 0;
            EXPECT_TRUE(BoardFiles::saveBoard(SolverRules::kDataFile, grid));
            DataUtils::destroyData(grid);
        }
        if (c.state == State::ToolsBought)
            for (int item = 0; item < DiamondStore::kItemCount; ++item)
                while (DiamondStore::upgradeItem(item)) {
                }
        std::string why;
        gv::Scene* scene = ScreenRouter::open(c.request, &why);
        if (!scene) {
            ADD_FAILURE() << c.name << ": " << why;
            return false;
        }
        harness->run(scene);
        if (c.state == State::Shown || c.state == State::ToolsBought) {
            wait(c.seconds);
            return true;
        }
        if (c.state == State::KeysShown) {
            wait(c.seconds);
            harness->key(gv::KeyCode::Help);
            wait(0.5);
            return true;
        }
        if (c.state == State::ResetAsked) {
            auto* chapters = dynamic_cast<SceneChapters*>(running());
            if (!chapters) {
                ADD_FAILURE() << c.name << ": not the chapter screen";
                return false;
            }
            wait(2);
            chapters->onSelectPage(SceneChapters::kResetPage);
            wait(2);
            return true;
        }
        if (c.state == State::Solved) {
            auto* solver = dynamic_cast<SceneSupercomputer*>(running());
            if (!solver) {
                ADD_FAILURE() << c.name << ": not the solver screen";
                return false;
            }
            wait(2);
            DiamondStore::diamondChange(SolverRules::solvePrice(0));
            gv::Clipboard::shared().setText(kPuzzle);
            solver->onPasteKey();
            wait(1);
            solver->onSolver(nullptr);
            wait(4);
            return true;
        }
        auto* game = dynamic_cast<GameplayScene*>(running());
        if (!game) {
            ADD_FAILURE() << c.name << ": not a board screen";
            return false;
        }
        if (c.after && !game->isResumed())
            ADD_FAILURE() << c.name << ": " << c.after << " left no game to resume";
        for (int i = 0; i < 900 && game->isPaused(); ++i) waitFrame();
        if (game->isPaused()) {
            ADD_FAILURE() << c.name << ": play never began";
            return false;
        }
        wait(0.5);
        switch (c.state) {
            case State::Paused:
                game->onMenu(nullptr);
                break;
            case State::Result:
                game->showResult();
                break;
            case State::GameOver:
                // Misses on one cell until the game is over, as a player would end it.
                for (int i = 0; i < 9 && !game->isGameOver(); ++i)
                    game->onError(game->getAnswerSudoku()->getData()[4][4] % 9 + 1, 4, 4);
                break;
            case State::TimeUp:
                // The countdown runs out as it does in play.
                if (auto* timed = dynamic_cast<SceneGameplayBonus*>(game); timed && timed->getCountdown())
                    timed->getCountdown()->offset(10000, 0.05f);
                else
                    ADD_FAILURE() << c.name << ": no countdown";
                break;
            case State::Marks:
                markDigit(game, 5);
                break;
            case State::Hinted:
                game->onFind(nullptr);
                wait(1.2);  // the hinted digit has landed; the notice stays
                return true;
            case State::Failed:
                game->addDigital(kSolution[1] - '0', 0, 0);
                game->addDigital(kSolution[0] - '0', 0, 1);
                // The notice comes once the full board's picture has played, and stays 2.5 s.
                wait(3);
                return true;
            case State::Missed:
                // Corner cells: the notices rise from the edges of the board.
                game->onError(1, 0, 8);
                game->onError(1, 8, 8);
                wait(0.25);
                return true;
            default:
                break;
        }
        wait(c.state == State::Result ? 5.0 : 2.0);
        return true;
    }

    // Pencil marks of digit in the first blank cells, the digit selected so they are highlighted,
    // the keyboard cursor on the first of them; the second cell holds every mark.
    static void markDigit(GameplayScene* game, int digit) {
        game->setPencilLevel(std::max(game->getPencilLevel(), 2));
        int** shown = game->getShownSudoku()->getData();
        int marked = 0, first = -1;
        for (int i = 0; i < 81 && marked < 6; ++i)
            if (shown[i / 9][i % 9] == 0) {
                game->onFillAlternative(digit, i / 9, i % 9);
                game->onFillAlternative(digit % 9 + 1, i / 9, i % 9);
                if (marked == 1)
                    for (int d = 1; d <= 9; ++d)
                        if (d != digit && d != digit % 9 + 1) game->onFillAlternative(d, i / 9, i % 9);
                if (first < 0) first = i;
                ++marked;
            }
        game->highlightDigital(digit);
        if (first >= 0 && game->getGridPanel()) game->getGridPanel()->showCursor(first / 9, first % 9);
    }

    LayoutApp app;
};

TEST_P(LayoutTest, EveryScreenIsLaidOutAndReadable) {
    const Frame& f = GetParam();
    gv::Size frame(f.width, f.height);
    std::string picture = std::string(f.language) + "_" + std::to_string(static_cast<int>(f.width)) + "x" +
                          std::to_string(static_cast<int>(f.height)) + ".png";
    for (const ScreenCase& c : screenCases()) {
        SCOPED_TRACE(c.name);
        if (!bring(c)) continue;
        std::filesystem::path folder = std::filesystem::path(GV_LAYOUT_DIR) / c.name;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(harness->screenshot((folder / picture).string()));
        std::vector<gvtest::LayoutBox> boxes = gvtest::collectBoxes(*harness);
        for (const std::string& fault : gvtest::layoutFaults(boxes, frame))
            ADD_FAILURE() << c.name << ": " << fault;
        // The key list is a page of small text to read through: it is held to 4.5:1, the ratio
        // for body text, where the rest of the game's words need 3:1.
        const double minimum = c.state == State::KeysShown ? 4.5 : 3.0;
        for (const std::string& fault : gvtest::contrastFaults(*harness, boxes, minimum))
            ADD_FAILURE() << c.name << ": " << fault;
        // The looks after it open with no tool bought, as a fresh data folder has them.
        if (c.state == State::ToolsBought) DiamondStore::resetAllData();
    }
}

void PrintTo(const Frame& f, std::ostream* os) {
    *os << f.language << " " << f.width << "x" << f.height;
}

std::string frameName(const ::testing::TestParamInfo<Frame>& info) {
    std::string lang = info.param.language;
    for (char& ch : lang)
        if (ch == '_') ch = 'x';
    return lang + "_" + std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

INSTANTIATE_TEST_SUITE_P(Frames, LayoutTest, ::testing::ValuesIn(kFrames), frameName);

// The contrast measure itself, on the extremes and a pair from the published guidance.
TEST(ContrastRatio, MatchesTheKnownValues) {
    EXPECT_NEAR(gvtest::contrastRatio(gv::Color3B(0, 0, 0), gv::Color3B(255, 255, 255)), 21.0, 1e-6);
    EXPECT_NEAR(gvtest::contrastRatio(gv::Color3B(119, 119, 119), gv::Color3B(255, 255, 255)), 4.48, 0.01);
    EXPECT_NEAR(gvtest::contrastRatio(gv::Color3B(10, 20, 30), gv::Color3B(10, 20, 30)), 1.0, 1e-9);
}

}  // namespace
