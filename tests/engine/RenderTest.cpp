/*
 * Draws small scenes through a Harness and checks the pixels of the captured picture, along with
 * node sizes, positions and label render counts. The fixture tests put nodes over one dark
 * background, call capture() and compare sampled points with near(). Points are in the scene's
 * units with y growing upward, and the .5 in each sample aims at the middle of a pixel.
 * SlidingSprite and Fan supply the touch handling and custom drawing that some tests need. The
 * last two tests build their own Harness, since they use another content scale or their own folder
 * layout.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineTestUtil.h"
#include "TestSupport.h"
#include "actions/ActionInterval.h"
#include "base/FileUtils.h"
#include "core/Director.h"
#include "core/Touch.h"
#include "nodes/LabelAtlas.h"
#include "nodes/LabelTTF.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "testing/Harness.h"

using namespace gv;

namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);
// The three channels differ by 10, more than near() allows, so a picture with its channels in the
// wrong order does not pass as background.
const Color4B kBackground(10, 20, 30, 255);

// The engine's first demo: a sprite that slides 200 points right over one second when touched.
class SlidingSprite : public Sprite, public TouchDelegate {
  public:
    static SlidingSprite* create(const std::string& file) { return createObject<SlidingSprite>(file); }
    bool init(const std::string& file) { return Sprite::init(file); }
    // Registration follows the time on stage: onExit takes the delegate out again, so the
    // dispatcher is not left with a pointer to a sprite that has gone.
    void onEnter() override {
        Director::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, -128, true);
        Sprite::onEnter();
    }
    void onExit() override {
        Director::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
        Sprite::onExit();
    }
    // The touch is converted into the sprite's own space, where its box starts at (0, 0) whatever
    // its position or anchor, so the test still holds while the sprite slides.
    bool onTouchBegan(Touch* t) override {
        return Rect(0, 0, size_.width, size_.height).containsPoint(convertTouchToNodeSpace(t));
    }
    void onTouchEnded(Touch*) override { runAction(MoveBy::create(1, Point(200, 0))); }
};

// Custom drawing: a fan around the node's origin.
class Fan : public Node {
  public:
    static Fan* create(Texture2D* tex, std::vector<Vertex> v) { return createObject<Fan>(tex, std::move(v)); }
    bool init(Texture2D* tex, std::vector<Vertex> v) {
        // Only the pointer is kept, with no retain, so the texture must outlive the node. Null is
        // allowed and draws the fan in its vertex colours alone.
        tex_ = tex;
        v_ = std::move(v);
        return true;
    }
    void draw(Renderer& r) override { r.drawTriangleFan(tex_, v_.data(), static_cast<int>(v_.size())); }

  private:
    Texture2D* tex_ = nullptr;
    std::vector<Vertex> v_;
};

// Compares red, green and blue, each within tol levels, and ignores alpha. The slack takes up
// rounding in blending and texture sampling.
bool near(Color4B a, Color4B b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Members are built in the order declared, so the harness already exists when Scene::create()
// runs. Keep h above scene.
struct RenderFixture : ::testing::Test {
    gvtest::TempDataDir dir;
    Harness h{Size(400, 300)};
    Scene* scene = Scene::create();
    void SetUp() override {
        FileUtils::setResourceRoot(dir.path());
        // At z -10 the background lies under the nodes the tests add at the default order, so an
        // undrawn spot reads as kBackground.
        scene->addChild(LayerColor::create(kBackground), -10);
        h.run(scene);
    }
    // Writes into the folder that is also the resource root, so a sprite can be loaded by the bare
    // name or by the full path returned here.
    std::string png(const std::string& name, int w, int hgt, Color4B left, Color4B right) {
        return gvtest::writePng(dir.path() + name, w, hgt, left, right);
    }
};

}  // namespace

TEST_F(RenderFixture, DemoTouchMovesASpriteAndTheScreenshotShowsIt) {
    png("red.png", 40, 40, kRed, kRed);
    SlidingSprite* s = SlidingSprite::create("red.png");
    ASSERT_NE(s, nullptr);
    s->setPosition(Point(60, 150));
    scene->addChild(s);
    h.tap(Point(300, 150));  // misses it
    // Half a second gives a slide started by mistake time to show: it would have carried the
    // sprite to x 160.
    h.advance(0.5);
    EXPECT_EQ(s->getPosition(), Point(60, 150));
    h.tapNode(s);
    h.advance(0.5);
    // Half of the one-second, 200-point move is done: 60 + 100 = 160. The tolerance covers the
    // float sums of the frames in between.
    EXPECT_NEAR(s->getPositionX(), 160, 1e-3);
    EXPECT_EQ(h.worldPosition(s), s->getPosition());

    std::string shot = dir.path() + "shot.png";
    ASSERT_TRUE(h.screenshot(shot));
    SDL_Surface* img = IMG_Load(shot.c_str());
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->w, 400);
    EXPECT_EQ(img->h, 300);
    SDL_FreeSurface(img);
    auto pic = h.capture();
    // The 40-point sprite is centred on x 160 and so spans 140 to 180. Its old place around x 60
    // must show the background again.
    EXPECT_TRUE(near(pic.at(Point(160.5f, 150.5f)), kRed));
    EXPECT_TRUE(near(pic.at(Point(60.5f, 150.5f)), kBackground));
    EXPECT_TRUE(near(pic.at(Point(181.5f, 150.5f)), kBackground));  // just past its right edge
}

// A screenshot that is not kept whole is a failure: a full device, a folder that is not there, a
// path that is a folder (left as it is).
TEST_F(RenderFixture, ScreenshotThatCannotBeWrittenFails) {
    std::filesystem::create_directories(dir.path() + "taken");
    // On Linux /dev/full can be opened but refuses the data written to it, so this path fails only
    // if errors in writing are noticed, not just errors in opening.
    for (std::string path : {std::string("/dev/full"), dir.path() + "missing/shot.png", dir.path() + "taken"})
        EXPECT_FALSE(h.screenshot(path)) << path;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "taken"));
    EXPECT_TRUE(h.screenshot(dir.path() + "shot.png"));
    EXPECT_TRUE(h.screenshot(dir.path() + "shot.png"));  // replaces its own file
}

TEST_F(RenderFixture, NestedClipsDrawOnlyInTheOverlap) {
    Layer* outer = Layer::create();
    outer->setContentSize(Size(100, 100));
    outer->setPosition(Point(50, 50));
    outer->setClipToBounds(true);
    Layer* inner = Layer::create();
    inner->setContentSize(Size(100, 100));
    inner->setPosition(Point(50, 50));  // world (100, 100)
    inner->setClipToBounds(true);
    LayerColor* fill = LayerColor::create(kWhite, 400, 300);
    // Undoes the offset of both clips, so the 400 x 300 fill would cover the whole screen and only
    // the clips limit it.
    fill->setPosition(Point(-100, -100));
    inner->addChild(fill);
    outer->addChild(inner);
    scene->addChild(outer);
    LayerColor* after = LayerColor::create(kGreen, 10, 10);  // drawn after the clips end
    after->setPosition(Point(380, 280));
    scene->addChild(after);
    auto pic = h.capture();
    // The outer clip spans 50 to 150 on both axes and the inner one 100 to 200, so white may show
    // only from 100 to 150. The point at 75.5 is inside the outer clip alone, and 175.5 inside the
    // inner alone.
    EXPECT_TRUE(near(pic.at(Point(125.5f, 125.5f)), kWhite));
    EXPECT_TRUE(near(pic.at(Point(75.5f, 75.5f)), kBackground));
    EXPECT_TRUE(near(pic.at(Point(175.5f, 175.5f)), kBackground));
    EXPECT_TRUE(near(pic.at(Point(385.5f, 285.5f)), kGreen));
}

TEST_F(RenderFixture, TriangleFansWithTextureAndVertexColour) {
    Texture2D* halves = TextureCache::sharedTextureCache().addImage(png("halves.png", 20, 20, kRed, kGreen));
    ASSERT_NE(halves, nullptr);
    // A 100-point square as a fan: the centre first, then the corners, with the first corner
    // repeated to close the last triangle. Texture v is 1 at the bottom and 0 at the top, against
    // the scene's upward y.
    auto square = [](Color4B c) {
        return std::vector<Vertex>{{{0, 0}, {0.5f, 0.5f}, c}, {{-50, -50}, {0, 1}, c},
                                   {{50, -50}, {1, 1}, c},    {{50, 50}, {1, 0}, c},
                                   {{-50, 50}, {0, 0}, c},    {{-50, -50}, {0, 1}, c}};
    };
    Fan* textured = Fan::create(halves, square(kWhite));
    textured->setPosition(Point(100, 150));
    scene->addChild(textured);
    Fan* tinted = Fan::create(nullptr, square(kBlue));
    tinted->setPosition(Point(300, 150));
    scene->addChild(tinted);
    auto pic = h.capture();
    // The fan spans x 50 to 150, so 70.5 maps to u of about 0.2, in the red half, and 130.5 to
    // about 0.8, in the green half.
    EXPECT_TRUE(near(pic.at(Point(70.5f, 150.5f)), kRed));
    EXPECT_TRUE(near(pic.at(Point(130.5f, 150.5f)), kGreen));
    EXPECT_TRUE(near(pic.at(Point(300.5f, 170.5f)), kBlue));
    EXPECT_TRUE(near(pic.at(Point(360.5f, 150.5f)), kBackground));
}

TEST_F(RenderFixture, TextureRectCutsStretchesAndFlips) {
    std::string file = png("halves2.png", 20, 10, kRed, kGreen);
    Sprite* left = Sprite::create(file, Rect(0, 0, 10, 10));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->getContentSize(), Size(10, 10));
    left->setScale(4);
    left->setPosition(Point(50, 50));
    scene->addChild(left);
    Sprite* flipped = Sprite::create(file);
    flipped->setFlipX(true);
    flipped->setScale(4);
    flipped->setPosition(Point(200, 50));
    scene->addChild(flipped);
    Sprite* tall = Sprite::create(file);
    tall->setTextureRect(Rect(0, 0, 20, 40));  // taller than the picture: the picture stretches
    tall->setPosition(Point(300, 150));
    scene->addChild(tall);
    EXPECT_EQ(tall->getContentSize(), Size(20, 40));
    auto pic = h.capture();
    // The 10-point cut at scale 4 spans x 30 to 70. A sample this near the right edge would show
    // green if the draw read past the cut.
    EXPECT_TRUE(near(pic.at(Point(68.5f, 50.5f)), kRed));
    // Flipped, the 80-point picture around x 200 has its green half on the left and its red half
    // on the right.
    EXPECT_TRUE(near(pic.at(Point(180.5f, 50.5f)), kGreen));
    EXPECT_TRUE(near(pic.at(Point(219.5f, 50.5f)), kRed));
    // The sprite spans y 130 to 170. Samples close to its top and bottom show that the
    // 10-pixel-high picture fills the full height.
    EXPECT_TRUE(near(pic.at(Point(295.5f, 168.5f)), kRed));
    EXPECT_TRUE(near(pic.at(Point(305.5f, 132.5f)), kGreen));
}

TEST_F(RenderFixture, OpacityTintAndCascading) {
    png("white.png", 10, 10, kWhite, kWhite);
    Sprite* s = Sprite::create("white.png");
    s->setPosition(Point(100, 100));
    s->setColor(Color3B(255, 0, 0));
    s->setOpacity(128);
    scene->addChild(s);
    LayerColor* parent = LayerColor::create(Color4B(0, 0, 0, 0), 50, 50);
    parent->setCascadeOpacityEnabled(true);
    // The child keeps its own opacity. It vanishes only because the parent's zero is multiplied
    // into what it displays.
    parent->setOpacity(0);
    parent->setPosition(Point(200, 200));
    Sprite* hidden = Sprite::create("white.png");
    hidden->setPosition(Point(10, 10));
    parent->addChild(hidden);
    scene->addChild(parent);
    auto pic = h.capture();
    Color4B c = pic.at(Point(100.5f, 100.5f));
    // Opacity 128 is about half, so red is the mean of 255 and the background's 10, near 132. The
    // tint removes the sprite's green, leaving half of the background's 20.
    EXPECT_NEAR(c.r, (255 + 10) / 2, 3);
    EXPECT_NEAR(c.g, 20 / 2, 3);
    EXPECT_TRUE(near(pic.at(Point(210.5f, 210.5f)), kBackground));
    EXPECT_EQ(hidden->getDisplayedOpacity(), 0);
}

TEST_F(RenderFixture, LabelsRenderOnceAndAlignInTheirBox) {
    LabelTTF* l = LabelTTF::create("Hi", gvtest::kTestFont, 20);
    ASSERT_NE(l, nullptr);
    EXPECT_GT(l->getContentSize().width, 10);
    EXPECT_GT(l->getContentSize().height, 15);
    // The count is compared with this starting value: an unchanged string, a colour or an opacity
    // must not rasterise the text again, while a new string or font size does so once.
    unsigned renders = l->getRenderCount();
    l->setString("Hi");
    l->setColor(Color3B(255, 0, 0));
    l->setOpacity(100);
    EXPECT_EQ(l->getRenderCount(), renders);
    l->setString("Hello");
    EXPECT_EQ(l->getRenderCount(), renders + 1);
    l->setFontSize(30);
    EXPECT_EQ(l->getRenderCount(), renders + 2);

    // Draws a 200 x 60 box at the origin, so picture coordinates are box coordinates, and returns
    // the first and last lit columns and the highest lit row. The label is removed after the
    // capture so that the next alignment is measured alone.
    auto litColumns = [&](TextAlignment a) {
        LabelTTF* boxed =
            LabelTTF::create("Hi", gvtest::kTestFont, 20, Size(200, 60), a, VerticalTextAlignment::Center);
        EXPECT_EQ(boxed->getContentSize(), Size(200, 60));
        boxed->setAnchorPoint(Point(0, 0));
        boxed->setPosition(Point(0, 0));
        scene->addChild(boxed);
        auto pic = h.capture();
        boxed->removeFromParent();
        // These stay at -1 if nothing is lit. The lower bounds on r1 and lt below then fail, so a
        // blank label cannot pass as aligned.
        int first = -1, last = -1, top = -1;
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 60; ++y)
                if (pic.at(Point(x + 0.5f, y + 0.5f)).r > 128) {
                    if (first < 0) first = x;
                    last = x;
                    top = std::max(top, y);
                }
        return std::make_tuple(first, last, top);
    };
    auto [l0, l1, lt] = litColumns(TextAlignment::Left);
    auto [c0, c1, ct] = litColumns(TextAlignment::Center);
    auto [r0, r1, rt] = litColumns(TextAlignment::Right);
    EXPECT_LT(l0, 10);
    EXPECT_NEAR((c0 + c1) / 2.0, 100, 4);
    EXPECT_GT(r1, 190);
    EXPECT_GT(lt, 30);  // vertically centred: ink above the middle
    EXPECT_LT(lt, 55);

    // A box narrower than the text wraps it onto more lines.
    LabelTTF* wrapped =
        LabelTTF::create("one two three four", gvtest::kTestFont, 20, Size(80, 0), TextAlignment::Left);
    // l is at size 30 by now, so its height times 20 / 30 estimates one line at size 20. The
    // wrapped text must be taller than two such lines.
    EXPECT_GT(wrapped->getContentSize().height, 2 * l->getContentSize().height * 20 / 30);
    EXPECT_EQ(wrapped->getContentSize().width, 80);
}

TEST_F(RenderFixture, AtlasLabelDrawsGlyphsFromItsImage) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    Color4B colors[3] = {kRed, kGreen, kBlue};
    for (int i = 0; i < 3; ++i) {
        SDL_Rect r{i * 10, 0, 10, 10};
        SDL_FillRect(s, &r, SDL_MapRGBA(s->format, colors[i].r, colors[i].g, colors[i].b, 255));
    }
    IMG_SavePNG(s, (dir.path() + "digits.png").c_str());
    SDL_FreeSurface(s);
    // Cells are counted from '0', so '2' takes the third cell, which is blue. The string runs
    // backwards through the image, and drawing the cells in image order would fail.
    LabelAtlas* a = LabelAtlas::create("210", "digits.png", 10, 10, '0');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(30, 10));
    a->setPosition(Point(100, 100));
    scene->addChild(a);
    auto pic = h.capture();
    EXPECT_TRUE(near(pic.at(Point(105.5f, 105.5f)), kBlue));
    EXPECT_TRUE(near(pic.at(Point(115.5f, 105.5f)), kGreen));
    EXPECT_TRUE(near(pic.at(Point(125.5f, 105.5f)), kRed));
    a->setString("1");
    EXPECT_EQ(a->getContentSize(), Size(10, 10));
    EXPECT_EQ(h.findLabel("1"), a);
}

TEST(ContentScale, ImageSizeInPointsIsPixelsOverTheFactor) {
    gvtest::TempDataDir dir;
    FileUtils::setResourceRoot(dir.path());
    Harness h(Size(350, 500), 2.0f);
    h.run(Scene::create());
    Sprite* s = Sprite::create(gvtest::writePng(dir.path() + "big.png", 80, 40, kRed, kRed));
    ASSERT_NE(s, nullptr);
    // 80 x 40 pixels at factor 2 make 40 x 20 points, while the texture itself still reports its
    // 80 pixels.
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 80);
    EXPECT_EQ(h.director().getWinSize(), Size(350, 500));
    LabelTTF* l = LabelTTF::create("Hi", gvtest::kTestFont, 20);
    EXPECT_LT(l->getContentSize().height, 40);  // rendered at 40 px, sized in points
}

TEST(TextureCacheLookup, SuffixFolderFirstAndMissingImagesFailQuietly) {
    gvtest::TempDataDir dir;
    gvtest::LogRecorder logs;
    FileUtils::setResourceRoot(dir.path());
    Harness h(Size(100, 100));
    FileUtils::createDirectories(dir.path() + "-ipad");
    gvtest::writePng(dir.path() + "pic.png", 10, 10, kRed, kRed);
    // The two files differ in size, so the sprite's content size tells which folder was used.
    gvtest::writePng(dir.path() + "-ipad/pic.png", 20, 20, kRed, kRed);
    FileUtils::setSearchSuffix("-ipad");
    Sprite* s = Sprite::create("pic.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    // The same pointer shows that the second lookup is served from the cache, not loaded again.
    EXPECT_EQ(TextureCache::sharedTextureCache().addImage("pic.png"), s->getTexture());
    FileUtils::setSearchSuffix("");
    SDL_Surface* photo = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(IMG_SaveJPG(photo, (dir.path() + "photo.jpg").c_str(), 90), 0);
    SDL_FreeSurface(photo);
    Sprite* jpeg = Sprite::create("photo.jpg");
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->getContentSize(), Size(16, 8));
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    // The repeated request must fail as the first did but add no second log line; the count below
    // expects a single report for the name.
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    int reports = 0;
    for (const auto& line : logs.lines()) reports += line.find("nothing.png") != std::string::npos;
    EXPECT_EQ(reports, 1);
}
