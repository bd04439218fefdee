// The OpenGL ES 2 renderer against the software renderer: the same screens drawn by both, the GL
// frame read back from an offscreen Mesa context (llvmpipe, no display) and compared pixel by
// pixel, at the frame's own scale and letterboxed at a smaller one (every picture a scaled copy).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "EglOffscreen.h"
#include "ShellFixture.h"
#include "core/Director.h"
#include "platform/GlesPlatform.h"
#include "records/BonusChapterProducts.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "scene/ScreenRouter.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

struct Difference {
    int largest = 0;  // of one channel, over every pixel
    long beyond = 0;  // pixels with a channel off by more than the tolerance
};

Difference compare(const std::vector<uint8_t>& gl, SDL_Surface* soft, int tolerance) {
    Difference d;
    for (int y = 0; y < soft->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(soft->pixels) + y * soft->pitch);
        for (int x = 0; x < soft->w; ++x) {
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], soft->format, &r, &g, &b, &a);
            const uint8_t* p = &gl[(static_cast<size_t>(y) * soft->w + x) * 4];
            int worst =
                std::max({std::abs(p[0] - r), std::abs(p[1] - g), std::abs(p[2] - b), std::abs(p[3] - a)});
            d.largest = std::max(d.largest, worst);
            d.beyond += worst > tolerance ? 1 : 0;
        }
    }
    return d;
}

class GlesRendererTest : public gvtest::ShellTest {
  protected:
    GlesRendererTest() {
        // Both renderers draw the same textures: made ones keep their pixels for the second.
        gv::Texture2D::setKeepPixels(true);
        start(gv::Size(kWidth, kHeight));
    }
    ~GlesRendererTest() override {
        harness.reset();
        gv::Texture2D::setKeepPixels(false);
    }
};

TEST_F(GlesRendererTest, DrawsTheFramesTheSoftwareRendererDraws) {
    // Per channel, out of 255: the two blend a translucent picture with their own rounding. Where a
    // pixel's centre lies on a triangle's edge, the two rasterizers may differ: a line of pixels
    // at most.
    constexpr int kTolerance = 4;
    constexpr long kLine = kWidth;
    struct Case {
        const char* what;
        const char* request;
        bool backKey;    // on the board: the pause dialog
        bool letterbox;  // a 0.98 scale in a window's margins
        long strays;     // pixels allowed beyond the tolerance
    } cases[] = {
        {"menu", "main", false, false, 0},
        {"board", "classic:0,1", false, false, 0},
        {"dialog", "classic:0,1", true, false, 0},
        {"countdown board", "bonus:1,0", false, false, kLine},  // the countdown is a fan of triangles
        {"board letterboxed", "classic:0,1", false, true, 0},
        {"dialog letterboxed", "classic:0,1", true, true, 0},
    };
    gv::Director& director = harness->director();
    gv::Platform* software = director.getPlatform();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EglOffscreen gl(kWidth, kHeight);
        ASSERT_TRUE(gl.ok()) << "no offscreen OpenGL ES 2 context";
        gv::GlesPlatform gles(gv::Size(kWidth, kHeight));
        ASSERT_TRUE(gles.ok());
        director.setPlatform(software);
        BonusChapterProducts::setPurchased(1);  // the bonus level's chapter is bought
        std::string why;
        gv::Scene* scene = ScreenRouter::open(c.request, &why);
        ASSERT_NE(scene, nullptr) << why;
        harness->run(scene);
        harness->advance(3);
        if (c.backKey) {
            director.handleBackKey();
            harness->advance(2);
        }
        if (c.letterbox) {
            for (gv::Renderer* r : {director.getRenderer(), static_cast<gv::Renderer*>(&gles.renderer())})
                r->setViewport(5, 10, 709, 1260, 1260.0f / 1280, gv::Color4B(20, 0, 40, 255));
        }
        director.drawScene();
        SDL_Surface* soft = director.getRenderer()->readPixels();
        ASSERT_NE(soft, nullptr);
        director.setPlatform(&gles);
        director.drawScene();
        std::vector<uint8_t> shown = gl.readPixels();
        SDL_Surface* read = gles.renderer().readPixels();
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(compare(shown, read, 0).largest, 0) << "the renderer reads back what the context holds";
        SDL_FreeSurface(read);
        director.setPlatform(software);
        Difference d = compare(shown, soft, kTolerance);
        SDL_FreeSurface(soft);
        std::printf("%s: largest difference %d, %ld pixels beyond %d\n", c.what, d.largest, d.beyond,
                    kTolerance);
        EXPECT_LE(d.beyond, c.strays);
        EXPECT_GT(gles.renderer().getDrawCalls(), 5) << "the screen was drawn";
    }
}

// The GL renderer behind an output that keeps its picture between frames, as a window does.
class KeepingOutput : public gv::Platform {
  public:
    explicit KeepingOutput(gv::GlesPlatform& gl) : gl_(gl) {}
    gv::Renderer& renderer() override { return gl_.renderer(); }
    gv::Size getFrameSize() const override { return gl_.getFrameSize(); }
    void pollEvents() override {}
    void present() override {}
    bool hasWindow() const override { return false; }

  private:
    gv::GlesPlatform& gl_;
};

// A signature pass can only spare a frame on an output that still holds the last one; a GL view's
// frames are drawn whole with none, and the picture is the same either way.
TEST_F(GlesRendererTest, FramesAreSignedOnlyWhereTheOutputKeepsItsPicture) {
    constexpr unsigned kFrames = 30;
    gv::Director& director = harness->director();
    gv::Platform* software = director.getPlatform();
    EglOffscreen gl(kWidth, kHeight);
    ASSERT_TRUE(gl.ok()) << "no offscreen OpenGL ES 2 context";
    gv::GlesPlatform view(gv::Size(kWidth, kHeight));
    ASSERT_TRUE(view.ok());
    KeepingOutput keeping(view);
    std::string why;
    gv::Scene* scene = ScreenRouter::open("classic:0,1", &why);
    ASSERT_NE(scene, nullptr) << why;
    harness->run(scene);
    harness->advance(3);
    director.pause();  // a still picture: both outputs show the same
    struct Case {
        const char* what;
        gv::Platform* platform;
        unsigned signatures;  // over kFrames frames
        unsigned presented;
    } cases[] = {
        {"GL view", &view, 0, kFrames},
        {"an output that keeps its picture", &keeping, kFrames, 1},
        {"the GL view again", &view, 0, kFrames},
    };
    std::vector<uint8_t> first;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        director.setPlatform(c.platform);
        unsigned signedBefore = view.renderer().getSignaturePasses();
        unsigned presentedBefore = director.getPresentedFrames();
        for (unsigned i = 0; i < kFrames; ++i) harness->step();
        EXPECT_EQ(view.renderer().getSignaturePasses() - signedBefore, c.signatures);
        EXPECT_EQ(director.getPresentedFrames() - presentedBefore, c.presented);
        std::vector<uint8_t> shown = gl.readPixels();
        if (first.empty())
            first = shown;
        else
            EXPECT_TRUE(shown == first) << "another picture";
    }
    director.resume();
    director.setPlatform(software);
}

// What a restart relies on to draw on with a platform's textures: only the context they were made
// on holds the renderer's objects; another, even one made while it lives, does not.
TEST_F(GlesRendererTest, OnlyTheContextItWasMadeOnHoldsARenderersObjects) {
    EglOffscreen first(kWidth, kHeight);
    ASSERT_TRUE(first.ok()) << "no offscreen OpenGL ES 2 context";
    gv::GlesPlatform platform(gv::Size(kWidth, kHeight));
    ASSERT_TRUE(platform.ok());
    EXPECT_TRUE(platform.canDrawOn());
    {
        EglOffscreen second(kWidth, kHeight);
        ASSERT_TRUE(second.ok());
        EXPECT_FALSE(platform.canDrawOn()) << "on another context";
        EXPECT_FALSE(platform.renderer().holdsItsObjects()) << "on another context";
        ASSERT_TRUE(first.makeCurrent());
        EXPECT_TRUE(platform.canDrawOn()) << "on its own context again";
    }
    ASSERT_TRUE(first.makeCurrent());
    platform.contextLost();
    EXPECT_FALSE(platform.canDrawOn()) << "once its context is known lost";
}

}  // namespace
