#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

struct Outcome {
    int status;
    std::string output;
};

Outcome runGridvane(const std::string& args) {
    std::string command =
        std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + GV_GRIDVANE + "' " + args + " 2>&1";
    Outcome r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

struct Rgb {
    int r, g, b;
};

Rgb pixel(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b};
}

}  // namespace

class GridvaneRunTest : public ::testing::Test {
  protected:
    gvtest::TempDataDir dir;
};

TEST_F(GridvaneRunTest, HeadlessScreenshotShowsTheFirstScreen) {
    std::string shot = dir.path() + "shot.png";
    Outcome r = runGridvane("--headless --about --data-dir '" + dir.path() + "game' --seed 5 --screenshot '" +
                            shot + "' --after 1");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("random seed: 5"), std::string::npos) << r.output;
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(s->w, 720);
    ASSERT_EQ(s->h, 1280);
    // Paper-coloured cells of the board in the middle, the title's dark wood above it, and the
    // light background paper at the edge.
    Rgb cell = pixel(s, 330, 620);
    EXPECT_GT(cell.r, 225);
    EXPECT_GT(cell.g, 215);
    EXPECT_GT(cell.b, 195);
    Rgb frame = pixel(s, 100, 200);  // the title's board, left of its text
    EXPECT_LT(frame.r, 140);
    EXPECT_LT(frame.b, 60);
    EXPECT_GT(frame.r, frame.b + 30);
    Rgb paper = pixel(s, 5, 1270);
    EXPECT_GT(paper.r, 200);
    EXPECT_LT(std::abs(paper.r - cell.r) + std::abs(paper.b - cell.b), 120);
    SDL_FreeSurface(s);
}

TEST_F(GridvaneRunTest, BadOptionsAndScriptsStopBeforeStarting) {
    std::string script = dir.path() + "bad.txt";
    std::ofstream(script) << "wait 1\ntap 1\nfly away\n";
    Outcome bad = runGridvane("--headless --data-dir '" + dir.path() + "game' --script '" + script + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("bad.txt:2: 'tap' takes 2 values, got 1"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("bad.txt:3: unknown step 'fly'"), std::string::npos) << bad.output;
    EXPECT_EQ(bad.output.find("load dictionary"), std::string::npos) << bad.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "game/settings.plist"));

    Outcome unknown = runGridvane("--headless --fullscreen");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("unknown option '--fullscreen'"), std::string::npos) << unknown.output;
    EXPECT_NE(unknown.output.find("usage: gridvane"), std::string::npos);
}

TEST_F(GridvaneRunTest, ScriptTapsShowsTheTipAndDumpsTheTree) {
    std::string script = dir.path() + "play.txt";
    std::ofstream(script) << "wait 1\ntap 360 640\nwait 1\nscreenshot " << dir.path() << "tip.png\ndump "
                          << dir.path() << "tree.json\nquit\n";
    Outcome r = runGridvane("--headless --about --language en --data-dir '" + dir.path() +
                            "game' --script '" + script + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "tip.png"));
    std::ifstream in(dir.path() + "tree.json");
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(json.find("\"class\": \"SceneAbout\""), std::string::npos);
    EXPECT_NE(json.find("\"text\": \"Each row holds 1 to 9 once.\""), std::string::npos)
        << json.substr(0, 400);
    EXPECT_NE(r.output.find("--- applicationWillTerminate"), std::string::npos);
}

TEST_F(GridvaneRunTest, WithoutADisplayTheDemoRunsAndNamesItsFolder) {
    Outcome r = runGridvane("--size 360x640 --data-dir '" + dir.path() + "game'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("no display was found"), std::string::npos) << r.output;
    size_t at = r.output.find("screenshots go to ");
    ASSERT_NE(at, std::string::npos) << r.output;
    std::string folder = r.output.substr(at + 18, r.output.find('\n', at) - at - 18);
    EXPECT_TRUE(std::filesystem::exists(folder + "1-board.png")) << folder;
    EXPECT_TRUE(std::filesystem::exists(folder + "2-after-taps.png"));
    EXPECT_TRUE(std::filesystem::exists(folder + "3-pause.png"));
    EXPECT_TRUE(std::filesystem::exists(folder + "scene.json"));
}
