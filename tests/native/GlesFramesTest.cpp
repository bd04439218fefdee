// The library's frames on an OpenGL ES 2 context the host made current (Mesa's llvmpipe, no
// display): nativeInit draws there with the GLES renderer, every frame whole with no signature
// pass before it (a GL view's next buffer holds no known picture), and what the context holds is
// the picture the software renderer draws of the same screen, for a menu, a board and a dialog.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "AppDelegate.h"
#include "EglOffscreen.h"
#include "NativeEntry.h"
#include "NativeEntryJni.h"
#include "ShellFixture.h"
#include "core/Director.h"
#include "platform/GlesPlatform.h"
#include "platform/HeadlessPlatform.h"
#include "render/Texture2D.h"
#include "scene/ScreenRouter.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

class GlesFramesTest : public gvtest::ShellTest {
  protected:
    GlesFramesTest() {
        start(gv::Size(kWidth, kHeight));
        harnessPlatform = harness->director().getPlatform();
        NativeEntry::setApplicationFactory([] {
            auto app = std::make_unique<AppDelegate>();
            app->setLanguage("en");
            app->setRandomSeed(7);
            return app;
        });
    }
    ~GlesFramesTest() override {
        NativeEntryJni::destroy();
        NativeEntry::setApplicationFactory(nullptr);
        harness->director().setPlatform(harnessPlatform);
    }
    NativeEntryJni::Surface device() const {
        NativeEntryJni::Surface s;
        s.width = kWidth;
        s.height = kHeight;
        s.filesDir = files.path();
        s.assetDir = GV_RESOURCES;
        return s;
    }
    static void frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) NativeEntry::onDrawFrame(1.0f / 60);
    }

    // The largest difference of one channel between the context's framebuffer and the software
    // renderer's picture of the running screen, over every pixel.
    static int largestDifference(const EglOffscreen& gl, gv::GlesPlatform& platform) {
        std::vector<uint8_t> shown = gl.readPixels();
        gv::Director* director = gv::Director::sharedDirector();
        gv::HeadlessPlatform software(gv::Size(kWidth, kHeight));
        director->setPlatform(&software);
        director->drawScene();
        SDL_Surface* s = software.surface();
        int largest = 0;
        for (int y = 0; y < s->h; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                uint8_t r, g, b, a;
                SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
                const uint8_t* p = &shown[(static_cast<size_t>(y) * s->w + x) * 4];
                largest = std::max({largest, std::abs(p[0] - r), std::abs(p[1] - g), std::abs(p[2] - b),
                                    std::abs(p[3] - a)});
            }
        }
        director->setPlatform(&platform);
        return largest;
    }

    gvtest::TempDataDir files;
    gv::Platform* harnessPlatform = nullptr;
};

TEST_F(GlesFramesTest, TheContextShowsTheFramesTheSoftwareRendererDraws) {
    struct Case {
        const char* what;
        const char* request;
        bool backKey;  // on the board: the pause dialog
    } cases[] = {
        {"menu", "main", false},
        {"board", "classic:0,1", false},
        {"dialog", "classic:0,1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EglOffscreen gl(kWidth, kHeight);
        ASSERT_TRUE(gl.ok()) << "no offscreen OpenGL ES 2 context";
        ASSERT_TRUE(ScreenRouter::requestAtLaunch(c.request, nullptr));
        ASSERT_TRUE(NativeEntryJni::init(device()));
        auto* platform = dynamic_cast<gv::GlesPlatform*>(gv::Director::sharedDirector()->getPlatform());
        ASSERT_NE(platform, nullptr) << "the current context is used";
        frames(1.0 / 60);
        EXPECT_LE(largestDifference(gl, *platform), 4) << "after the first frame";
        frames(3);
        if (c.backKey) {
            NativeEntry::onBackKey();
            frames(2);
        }
        // At rest too, every frame the host asks for is drawn: its buffer is a new one each time.
        unsigned before = platform->presentedFrames();
        frames(0.5);
        EXPECT_EQ(platform->presentedFrames() - before, 30u);
        EXPECT_LE(largestDifference(gl, *platform), 4) << "after frames at rest";
        EXPECT_EQ(platform->renderer().getSignaturePasses(), 0u) << "no frame is signed before it is drawn";
        NativeEntryJni::destroy();
    }
}

// The host called nativeInit again on the context it kept while the app was away: the textures and
// the shader made there are drawn with as they are (none left behind, none made again, no picture
// file read), the picture is the same, and a surface of another size is taken.
TEST_F(GlesFramesTest, ARestartOnTheSameContextDrawsOnWithWhatItMadeThere) {
    auto textures = [] {
        int live = 0;
        for (GLuint name = 1; name < 4096; ++name) live += glIsTexture(name) ? 1 : 0;
        return live;
    };
    for (const char* request : {"main", "classic:0,1"}) {
        SCOPED_TRACE(request);
        EglOffscreen gl(kWidth, kHeight);
        ASSERT_TRUE(gl.ok()) << "no offscreen OpenGL ES 2 context";
        ASSERT_TRUE(ScreenRouter::requestAtLaunch(request, nullptr));
        ASSERT_TRUE(NativeEntryJni::init(device()));
        frames(3);
        const int made = textures();
        EXPECT_GT(made, 10);
        const unsigned long read = gv::Texture2D::pictureFilesRead();
        ASSERT_TRUE(NativeEntryJni::init(device()));
        frames(1.0 / 60);
        EXPECT_EQ(textures(), made) << "the textures made there are all there, and only they";
        EXPECT_EQ(gv::Texture2D::pictureFilesRead(), read) << "a picture file was read again";
        auto* platform = dynamic_cast<gv::GlesPlatform*>(gv::Director::sharedDirector()->getPlatform());
        ASSERT_NE(platform, nullptr);
        EXPECT_LE(largestDifference(gl, *platform), 4);

        NativeEntryJni::Surface smaller = device();
        smaller.width = kWidth / 2;
        smaller.height = kHeight / 2;
        ASSERT_TRUE(NativeEntryJni::init(smaller));
        EXPECT_EQ(gv::Director::sharedDirector()->getWinSize(), gv::Size(kWidth / 2, kHeight / 2));
        EXPECT_EQ(platform->renderer().getSizeInPoints(), gv::Size(kWidth / 2, kHeight / 2));
        NativeEntryJni::destroy();
    }
}

// The host made a new context (the old one went with every object on it) and called nativeInit
// there: every texture is made again on it and the same picture is drawn.
TEST_F(GlesFramesTest, ARestartOnANewContextMakesItsTexturesThere) {
    auto textures = [] {
        int live = 0;
        for (GLuint name = 1; name < 4096; ++name) live += glIsTexture(name) ? 1 : 0;
        return live;
    };
    auto gl = std::make_unique<EglOffscreen>(kWidth, kHeight);
    ASSERT_TRUE(gl->ok()) << "no offscreen OpenGL ES 2 context";
    ASSERT_TRUE(ScreenRouter::requestAtLaunch("classic:0,1", nullptr));
    ASSERT_TRUE(NativeEntryJni::init(device()));
    frames(3);
    const int made = textures();
    EXPECT_GT(made, 10);
    gl.reset();
    gl = std::make_unique<EglOffscreen>(kWidth, kHeight);
    ASSERT_TRUE(gl->ok());
    ASSERT_EQ(textures(), 0) << "a new context holds no texture";
    ASSERT_TRUE(NativeEntryJni::init(device()));
    frames(1.0 / 60);
    EXPECT_EQ(textures(), made);
    auto* platform = dynamic_cast<gv::GlesPlatform*>(gv::Director::sharedDirector()->getPlatform());
    ASSERT_NE(platform, nullptr);
    EXPECT_LE(largestDifference(*gl, *platform), 4);
}

}  // namespace
