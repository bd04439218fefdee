#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/FileUtils.h"
#include "core/Director.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "render/Renderer.h"
#include "testing/Harness.h"

using namespace gv;

namespace {

// An opaque picture of w x h pixels whose channels run through every level, so a blend is seen
// over all of them.
void writeGradientPng(const std::string& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * (s->pitch / 4) + x] =
                0xff000000u | ((x & 0xff) << 16) | ((y & 0xff) << 8) | ((x + y) & 0xff);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// The largest difference of a colour channel between two pictures of one size.
int largestDifference(const Harness::Image& a, const Harness::Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.argb.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(static_cast<int>((a.argb[i] >> shift) & 0xff) -
                                             static_cast<int>((b.argb[i] >> shift) & 0xff)));
    return worst;
}

}  // namespace

// Translucent fills drawn as copies of a tile cover the very pixels SDL's fill covers, each
// within two levels of its colour, at any opacity, colour, size and fractional position.
TEST(FillByCopyTest, TranslucentFillsMatchTheRendererFillWithinTwoLevels) {
    gvtest::TempDataDir dir;
    Harness h{Size(400, 300), 1.5f};
    FileUtils::setResourceRoot(dir.path());
    writeGradientPng(dir.path() + "gradient.png", 600, 450);  // the frame's pixels: drawn unscaled
    Scene* scene = Scene::create();
    Sprite* back = Sprite::create("gradient.png");
    ASSERT_NE(back, nullptr);
    back->setAnchorPoint(Point(0, 0));
    scene->addChild(back, -1);
    struct Fill {
        Color4B colour;
        Rect where;
    };
    const Fill fills[] = {
        {{0, 0, 0, 65}, {0, 0, 400, 300}},  // the board's dimming, larger than a tile
        {{255, 255, 255, 1}, {10.3f, 20.7f, 180.4f, 90.2f}},
        {{255, 0, 0, 128}, {200.5f, 150.5f, 199.5f, 149.5f}},
        {{20, 200, 90, 254}, {50.2f, 200.1f, 0.4f, 60}},   // under a pixel wide: one column
        {{90, 30, 5, 200}, {-20.6f, 120.3f, 300, 40.8f}},  // off the left edge
        {{0, 0, 255, 33}, {300, 10, 180, 220}},            // off the right edge
    };
    std::vector<LayerColor*> layers;
    for (const Fill& f : fills) {
        LayerColor* l = LayerColor::create(f.colour, f.where.size.width, f.where.size.height);
        l->setPosition(f.where.origin);
        scene->addChild(l);
        layers.push_back(l);
    }
    h.run(scene);

    Renderer* r = h.director().getRenderer();
    ASSERT_TRUE(r->getFillsByCopy());
    Harness::Image copied = h.capture();
    r->setFillsByCopy(false);
    Harness::Image filled = h.capture();
    r->setFillsByCopy(true);
    ASSERT_EQ(copied.argb.size(), filled.argb.size());
    EXPECT_LE(largestDifference(copied, filled), 2);
    for (LayerColor* l : layers) l->setVisible(false);
    EXPECT_GT(largestDifference(copied, h.capture()), 100) << "the fills show";
}
