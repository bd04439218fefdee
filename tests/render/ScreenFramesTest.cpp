#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "core/Director.h"
#include "model/Sudoku.h"
#include "records/BonusChapterProducts.h"
#include "records/PuzzlesBonusData.h"
#include "records/PuzzlesData.h"
#include "render/Renderer.h"
#include "scene/ScreenRouter.h"
#include "scene/gameplay/GameplayScene.h"
#include "testing/Harness.h"

namespace {

class ScreenFramesTest : public gvtest::ShellTest {
  protected:
    struct Watched {
        int presented = 0;
        int differing = 0;  // presented frames not equal to the whole frame
        int fromCopy = 0;   // region frames that started from the kept copy
    };
    // Runs frames for seconds, comparing every presented frame with the same frame drawn whole.
    Watched watch(double seconds) {
        Watched w;
        gv::Director& d = harness->director();
        gv::Renderer& r = *d.getRenderer();
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f) {
            unsigned before = d.getPresentedFrames();
            harness->step();
            if (d.getPresentedFrames() == before) continue;
            ++w.presented;
            w.fromCopy += r.regionUsedCopy() ? 1 : 0;
            SDL_Surface* region = r.readPixels();
            d.drawScene();
            SDL_Surface* whole = r.readPixels();
            bool same = region && whole && region->h * region->pitch == whole->h * whole->pitch &&
                        memcmp(region->pixels, whole->pixels, region->h * region->pitch) == 0;
            w.differing += same ? 0 : 1;
            SDL_FreeSurface(region);
            SDL_FreeSurface(whole);
        }
        return w;
    }
    GameplayScene* open(const std::string& request) {
        BonusChapterProducts::setPurchased(1);  // the bonus level's chapter is bought
        std::string why;
        auto* scene = dynamic_cast<GameplayScene*>(ScreenRouter::open(request, &why));
        EXPECT_NE(scene, nullptr) << why;
        if (!scene) return nullptr;
        harness->run(scene);
        for (int i = 0; i < 900 && scene->isPaused(); ++i) harness->step();
        EXPECT_FALSE(scene->isPaused());
        return scene;
    }
    // The letterboxed 0.98 scale of a phone frame in a window on the 1280 x 1400 virtual screen:
    // every picture is a scaled copy there.
    void useWindowLayout() {
        harness->director().getRenderer()->setViewport(5, 10, 709, 1260, 1260.0f / 1280,
                                                       gv::Color4B(0, 0, 0, 255));
        harness->director().setNeedsRedraw();
    }
};

// At rest the countdown screens draw a few frames a second, when the countdown's picture has moved
// by a pixel or the clock's text changed (they drew all 60 before), at a phone's and a tablet's
// size, and each of those frames is the whole frame's picture.
TEST_F(ScreenFramesTest, TheCountdownScreensAtRestDrawOnlyWhenTheirPictureMoves) {
    struct Case {
        const char* request;
        gv::Size size;
    };
    for (Case c : {Case{"bonus:1,0", {720, 1280}}, Case{"marathon-play", {720, 1280}},
                   Case{"bonus:1,0", {1536, 2048}}, Case{"marathon-play", {1536, 2048}}}) {
        SCOPED_TRACE(std::string(c.request) + " at " + std::to_string(static_cast<int>(c.size.width)));
        start(c.size);
        ASSERT_NE(open(c.request), nullptr);
        harness->advance(2);
        Watched w = watch(10);
        EXPECT_EQ(w.differing, 0);
        EXPECT_GT(w.presented, 5) << "the countdown and the clock still move";
        EXPECT_LE(w.presented, 120) << "a fifth of the frames at most";
        harness.reset();
        gvtest::resetShellState();
    }
}

// A digit's flight and a screen change in a scaled window draw the frames a whole drawing gives;
// both start most of their frames from the copy kept under the moving part.
TEST_F(ScreenFramesTest, AFlightAndAScreenChangeInAScaledWindowDrawTheWholeFramesPictures) {
    start(gv::Size(720, 1280));
    useWindowLayout();
    GameplayScene* s = open("classic:1,0");
    ASSERT_NE(s, nullptr);
    harness->advance(2);
    int cell = -1;
    for (int i = 0; i < 81 && cell < 0; ++i)
        if (s->getPlaySudoku()->getData()[i / 9][i % 9] == 0) cell = i;
    ASSERT_GE(cell, 0);
    ASSERT_TRUE(s->addDigital(s->getAnswerSudoku()->getData()[cell / 9][cell % 9], cell / 9, cell % 9));
    Watched flight = watch(2.5);
    EXPECT_EQ(flight.differing, 0);
    EXPECT_GT(flight.presented, 10);
    EXPECT_GT(flight.fromCopy, flight.presented / 2);

    std::string why;
    ScreenRouter::go(ScreenRouter::open("main", &why));
    Watched change = watch(2.2);
    EXPECT_EQ(change.differing, 0);
    EXPECT_GT(change.presented, 40);
    EXPECT_GT(change.fromCopy, change.presented / 2);
}

}  // namespace
