/*
 * Draws one opaque picture in four ways over a known background and compares captured pixels with
 * blends worked out by hand. The four sprites share a file and differ in opacity, tint or
 * rotation, so a wrong choice between copying and blending would show up as a wrong colour in its
 * own part of the frame.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "base/FileUtils.h"
#include "nodes/Layer.h"
#include "nodes/Scene.h"
#include "nodes/Sprite.h"
#include "render/Texture2D.h"
#include "testing/Harness.h"

using namespace gv;

namespace {

const Color4B kBackground(10, 20, 30, 255);

// A picture without an alpha channel, like the game's JPEG backgrounds.
std::string writeOpaquePng(const std::string& path, Color4B colour) {
    // The 24-bit format has no alpha channel, which is what lets the loaded texture report itself
    // as opaque.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, colour.r, colour.g, colour.b));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

// Alpha is left out of the comparison; tol is the allowed difference per colour channel.
bool near(Color4B a, Color4B b, int tol = 2) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

}  // namespace

// Opaque pictures are copied instead of blended when drawn at full opacity; they must still fade,
// tint and rotate like any other.
TEST(OpaqueDrawTest, AnOpaquePictureCopiesAtFullOpacityAndStillBlendsWhenFaded) {
    gvtest::TempDataDir dir;
    Harness h{Size(400, 300)};
    FileUtils::setResourceRoot(dir.path());
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(kBackground), -10);
    h.run(scene);
    writeOpaquePng(dir.path() + "plain.png", Color4B(200, 100, 50, 255));

    Sprite* full = Sprite::create("plain.png");
    ASSERT_NE(full, nullptr);
    ASSERT_TRUE(full->getTexture()->isOpaque());
    full->setPosition(Point(50, 150));
    Sprite* faded = Sprite::create("plain.png");
    faded->setPosition(Point(150, 150));
    faded->setOpacity(0);
    Sprite* tinted = Sprite::create("plain.png");
    tinted->setPosition(Point(250, 150));
    tinted->setColor(Color3B(0, 255, 0));
    Sprite* turned = Sprite::create("plain.png");
    turned->setPosition(Point(350, 150));
    turned->setRotation(45);
    turned->setOpacity(60);
    for (Sprite* s : {full, faded, tinted, turned}) scene->addChild(s);

    auto pic = h.capture();
    // The half-point offsets sample the middle of a pixel and not the border between two.
    EXPECT_TRUE(near(pic.at(Point(50.5f, 150.5f)), Color4B(200, 100, 50, 255)));
    EXPECT_TRUE(near(pic.at(Point(150.5f, 150.5f)), kBackground)) << "a faded-out copy shows nothing";
    // The tint multiplies channel by channel: red and blue go to 0, and green stays 100.
    EXPECT_TRUE(near(pic.at(Point(250.5f, 150.5f)), Color4B(0, 100, 0, 255)));
    // Opacity 60 of 255 is about 0.235, so red is 10 + 190 * 0.235, about 55; green and blue come
    // to 39 and 35 in the same way.
    EXPECT_TRUE(near(pic.at(Point(350.5f, 150.5f)), Color4B(55, 39, 35, 255), 3))
        << "a turned picture blends by its vertices";

    // Half faded: half the picture over half the background.
    faded->setOpacity(128);
    pic = h.capture();
    // 128 of 255 is about half: red 10 + 190 / 2 = 105, green 60, blue 40.
    EXPECT_TRUE(near(pic.at(Point(150.5f, 150.5f)), Color4B(105, 60, 40, 255), 3));
}
