#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "TestSupport.h"
#include "actions/ActionInterval.h"
#include "base/FileUtils.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "render/FontCache.h"
#include "render/Renderer.h"
#include "testing/Harness.h"

using namespace gv;

namespace {

// A picture whose channels change from pixel to pixel, so a draw shifted or sampled differently
// by one pixel shows.
void writeGradientPng(const std::string& path, int w, int h, uint8_t alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * (s->pitch / 4) + x] =
                (uint32_t{alpha} << 24) | ((x * 7 & 0xff) << 16) | ((y * 5 & 0xff) << 8) | ((x * y) & 0xff);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// A turning textured fan, as the clocks draw.
class Fan : public Sprite {
  public:
    static Fan* create(const std::string& file) { return createObject<Fan>(file); }
    bool init(const std::string& file) { return Sprite::init(file); }
    void draw(Renderer& r) override {
        std::vector<Vertex> v{{{30, 30}, {0.5f, 0.5f}, {255, 255, 255, 220}}};
        for (int i = 0; i <= 6; ++i) {
            float a = turn + i * 0.5f;
            v.push_back({{30 + 40 * std::cos(a), 30 + 40 * std::sin(a)},
                         {0.5f + 0.5f * std::cos(a * 1.3f), 0.5f - 0.5f * std::sin(a)},
                         {255, 255, 255, 220}});
        }
        r.drawTriangleFan(texture_, v.data(), static_cast<int>(v.size()));
    }
    float turn = 0;
};

// The output as it stands and the output of the same frame drawn whole, compared.
struct Comparison {
    bool same = false;
    long differing = 0;
};
Comparison compareWithWholeFrame(Harness& h) {
    Renderer& r = *h.director().getRenderer();
    SDL_Surface* region = r.readPixels();
    h.director().drawScene();
    SDL_Surface* whole = r.readPixels();
    Comparison c;
    if (region && whole && region->h * region->pitch == whole->h * whole->pitch) {
        auto* a = static_cast<const uint32_t*>(region->pixels);
        auto* b = static_cast<const uint32_t*>(whole->pixels);
        for (int i = 0; i < region->h * region->pitch / 4; ++i) c.differing += a[i] != b[i];
        c.same = c.differing == 0;
    }
    SDL_FreeSurface(region);
    SDL_FreeSurface(whole);
    return c;
}

struct Layout {
    const char* name;
    bool window;  // letterboxed at 0.9845 pixels per point, as a window on a smaller desktop
};

}  // namespace

// Every frame drawn as a changed region is the very picture of the same frame drawn whole, pixel
// for pixel, while pictures move, scale, turn, fade, change inside a clip and appear or vanish,
// at the frame's own pixel size and letterboxed at a scale where every copy is a scaled one.
TEST(RegionDrawTest, RegionFramesEqualWholeFramesPixelForPixel) {
    for (Layout layout : {Layout{"pixel size", false}, Layout{"window scale", true}}) {
        SCOPED_TRACE(layout.name);
        gvtest::TempDataDir dir;
        Harness h(Size(400, 300));
        FileUtils::setResourceRoot(dir.path());
        writeGradientPng(dir.path() + "back.png", 400, 300, 255);
        writeGradientPng(dir.path() + "see.png", 64, 48, 150);
        if (layout.window) {
            h.director().getRenderer()->setViewport(3, 2, 394, 295, 295.0f / 300, Color4B(20, 0, 40, 255));
            h.director().setNeedsRedraw();
        }
        Scene* scene = Scene::create();
        Sprite* back = Sprite::create("back.png");
        back->setAnchorPoint(Point(0, 0));
        scene->addChild(back, -1);
        Sprite* mover = Sprite::create("see.png");
        mover->setPosition(60, 60);
        scene->addChild(mover);
        Sprite* scaled = Sprite::create("see.png");
        scaled->setPosition(250, 200);
        scaled->setScale(1.37f);
        scene->addChild(scaled);
        Fan* fan = Fan::create("see.png");
        fan->setPosition(320, 80);
        scene->addChild(fan);
        Node* clip = Node::create();
        clip->setContentSize(Size(90, 70));
        clip->setPosition(150, 120);
        clip->setClipToBounds(true);
        scene->addChild(clip);
        Sprite* inClip = Sprite::create("see.png");
        inClip->setPosition(10, 10);
        clip->addChild(inClip);
        LabelTTF* label = LabelTTF::create("0", FontCache::shared().getFallbackFont(), 18);
        label->setPosition(30, 270);
        scene->addChild(label);
        LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 0));
        scene->addChild(shade, 5);
        h.run(scene);

        const std::vector<std::function<void(int)>> changes = {
            [&](int f) { mover->setPosition(60 + f * 3.3f, 60 + f * 1.7f); },
            [&](int f) { scaled->setScale(1.37f + f * 0.013f); },
            [&](int f) { fan->turn = f * 0.07f; },
            [&](int f) { inClip->setPosition(10 + f * 4.1f, 10 + f * 2.3f); },
            [&](int f) { label->setString(std::to_string(f)); },
            [&](int f) { mover->setVisible(f % 2 == 0); },
            [&](int f) { shade->setOpacity(static_cast<uint8_t>(f * 20)); },  // a fade over all
            [&](int f) { mover->setOpacity(static_cast<uint8_t>(255 - f * 9)); },
            [&](int f) {  // far apart in one frame: several parts of one region
                mover->setPosition(40 + f * 2.5f, 40);
                fan->turn = -f * 0.05f;
                inClip->setPosition(60 - f * 3.1f, 30);
                label->setString(std::to_string(100 + f));
            },
        };
        long regionPixels = 0, wholePixels = 0;
        for (size_t c = 0; c < changes.size(); ++c) {
            for (int f = 1; f <= 12; ++f) {
                SCOPED_TRACE("change " + std::to_string(c) + " frame " + std::to_string(f));
                changes[c](f);
                unsigned before = h.director().getPresentedFrames();
                h.step();
                if (h.director().getPresentedFrames() == before) continue;
                regionPixels += h.director().getRenderer()->getRegionPixels();
                wholePixels += 394L * 295;
                Comparison cmp = compareWithWholeFrame(h);
                ASSERT_TRUE(cmp.same) << cmp.differing << " pixels differ";
            }
        }
        // Most changes are small: far fewer pixels are drawn than whole frames would take.
        EXPECT_LT(regionPixels, wholePixels / 2);
    }
}

// A frame whose only change lies past its first draws takes them from the copy kept when the
// picture last reached that point: a fade over a still screen draws the fade alone each frame.
TEST(RegionDrawTest, AFadeOverAStillScreenStartsFromTheKeptCopy) {
    gvtest::TempDataDir dir;
    Harness h(Size(400, 300));
    FileUtils::setResourceRoot(dir.path());
    writeGradientPng(dir.path() + "back.png", 400, 300, 255);
    writeGradientPng(dir.path() + "see.png", 64, 48, 150);
    Scene* scene = Scene::create();
    Sprite* back = Sprite::create("back.png");
    back->setAnchorPoint(Point(0, 0));
    back->setScale(1.01f);  // a scaled copy over the whole frame: cut by no region
    scene->addChild(back, -1);
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::create("see.png");
        s->setPosition(20 + i * 18, 40 + i * 11);
        scene->addChild(s);
    }
    LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 0));
    scene->addChild(shade, 5);
    h.run(scene);
    h.advance(0.1);
    int fromCopy = 0;
    // Opacities of a fade, with the half-and-half one and the ends (blended apart by the blitter).
    const int opacities[] = {25, 50, 75, 100, 125, 128, 150, 175, 200, 225, 250, 254, 1};
    for (int f = 1; f <= 13; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        shade->setOpacity(static_cast<uint8_t>(opacities[f - 1]));
        h.step();
        fromCopy += h.director().getRenderer()->regionUsedCopy() ? 1 : 0;
        if (h.director().getRenderer()->regionUsedCopy()) {
            EXPECT_EQ(h.director().getRenderer()->getDrawCalls(), 1) << "the fade alone";
        }
        Comparison cmp = compareWithWholeFrame(h);
        ASSERT_TRUE(cmp.same) << cmp.differing << " pixels differ";
    }
    // The first frame of the fade is drawn whole and keeps the copy; the others start from it.
    EXPECT_EQ(fromCopy, 12);
}

// Behind an opaque layer nothing shows: changes there present nothing, and a region the layer
// covers is drawn from the layer on; a change across its edge draws the frame's very picture.
TEST(RegionDrawTest, ChangesUnderAnOpaqueLayerPresentNothing) {
    gvtest::TempDataDir dir;
    Harness h(Size(400, 300));
    FileUtils::setResourceRoot(dir.path());
    writeGradientPng(dir.path() + "back.png", 400, 300, 255);
    writeGradientPng(dir.path() + "see.png", 64, 48, 150);
    Scene* scene = Scene::create();
    Sprite* back = Sprite::create("back.png");
    back->setAnchorPoint(Point(0, 0));
    scene->addChild(back, -1);
    Sprite* mover = Sprite::create("see.png");
    mover->setPosition(200, 100);
    scene->addChild(mover);
    LayerColor* lid = LayerColor::create(Color4B(30, 60, 90, 255), 200, 150);
    lid->setPosition(50.5f, 40.25f);  // between pixels: the covered pixels are the whole ones
    scene->addChild(lid, 5);
    h.run(scene);
    h.advance(0.1);
    // The mover's right edge sweeps across the lid's, a pixel a frame (a third of a pixel off).
    int hidden = 0;
    for (int f = 1; f <= 16; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        unsigned before = h.director().getPresentedFrames();
        mover->setPosition(208.33f + f, 100);
        h.step();
        bool presented = h.director().getPresentedFrames() != before;
        hidden += presented ? 0 : 1;
        if (!presented) continue;
        Comparison cmp = compareWithWholeFrame(h);
        ASSERT_TRUE(cmp.same) << cmp.differing << " pixels differ";
    }
    EXPECT_GE(hidden, 6) << "frames while the mover is wholly under the lid present nothing";
    // Translucent for a frame: everything under it shows.
    lid->setOpacity(128);
    h.step();
    Comparison cmp = compareWithWholeFrame(h);
    EXPECT_TRUE(cmp.same) << cmp.differing << " pixels differ";
}
