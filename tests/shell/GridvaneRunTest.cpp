#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "TestSupport.h"

namespace {

// The status is the program's exit code, or -1 when it could not be started or did not exit by
// itself.
struct Outcome {
    int status;
    std::string output;
};

// Runs the program through the shell with SDL's dummy drivers, so that no window or sound device
// is needed, and merges its error output into the text returned. The arguments are pasted into the
// command line as they are, so callers put quotes round their paths.
Outcome runGridvane(const std::string& args) {
    std::string command =
        std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '") + GV_GRIDVANE + "' " + args + " 2>&1";
    Outcome r{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
    // Waits for the program and returns a wait status, not an exit code: a run ended by a signal
    // has no code and becomes -1.
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

struct Rgb {
    int r, g, b;
};

// Needs a surface of four bytes per pixel and a point inside it, as nothing is checked here. The
// pitch is a row's length in bytes, so dividing by 4 turns it into pixels: an unpadded row of 720
// has a pitch of 2880.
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
    Rgb frame = pixel(s, 100, 300);  // the title's board, left of its text (below the back button)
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
    // The first line is valid and the next two are not; both must be reported, so reading goes on
    // after the first error.
    std::ofstream(script) << "wait 1\ntap 1\nfly away\n";
    Outcome bad = runGridvane("--headless --data-dir '" + dir.path() + "game' --script '" + script + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("bad.txt:2: 'tap' takes 2 values, got 1"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("bad.txt:3: unknown step 'fly'"), std::string::npos) << bad.output;
    // Neither this start-up line nor a settings file may appear: the script is checked before the
    // game starts.
    EXPECT_EQ(bad.output.find("load dictionary"), std::string::npos) << bad.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "game/settings.plist"));

    Outcome unknown = runGridvane("--headless --fullscreen");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("unknown option '--fullscreen'"), std::string::npos) << unknown.output;
    EXPECT_NE(unknown.output.find("usage: gridvane"), std::string::npos);
}

// Options that would run a game that never ends or lacks its pictures and texts are refused with
// status 2 and their reason, before the data folder is touched.
TEST_F(GridvaneRunTest, UnusableValuesAreRefusedWithTheirReason) {
    std::filesystem::create_directories(dir.path() + "empty");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--screenshot x.png --after nan", "--after wants 0 to 86400 seconds, such as 1.5, not 'nan'"},
        {"--language xx", "there is no dictionary 'xx' in "},
        {"--resources /nonexistent", "'/nonexistent' is not a folder"},
        {"--resources '" + dir.path() + "empty'", "holds no text dictionaries"},
    };
    for (const auto& [args, reason] : cases) {
        Outcome r = runGridvane("--headless --data-dir '" + dir.path() + "game' " + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find(reason), std::string::npos) << args << "\n" << r.output;
        EXPECT_FALSE(std::filesystem::exists(dir.path() + "game")) << args;
    }
    Outcome listed = runGridvane("--headless --language xx");
    EXPECT_NE(listed.output.find("(there are en, zh_CN)"), std::string::npos) << listed.output;
}

TEST_F(GridvaneRunTest, ScriptTapsShowsTheTipAndDumpsTheTree) {
    // The tap in the middle of the 720x1280 screen brings up the tip, and the second wait gives it
    // time to appear before the picture and the dump are taken.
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
    // A scripted quit passes through the normal termination hook.
    EXPECT_NE(r.output.find("--- applicationWillTerminate"), std::string::npos);
}

// Headless mode is not asked for: the dummy video driver set by runGridvane is what leaves the
// program without a display.
TEST_F(GridvaneRunTest, WithoutADisplayTheDemoRunsAndNamesItsFolder) {
    // Its own picture folder: the tests never overwrite the pictures of the player's demo.
    Outcome r = runGridvane("--size 360x640 --demo-dir '" + dir.path() + "demo'");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("no display was found"), std::string::npos) << r.output;
    // Start-up details only with --verbose; SDL's complaint about a missing runtime folder never.
    EXPECT_EQ(r.output.find("contentScale"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("background size"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("XDG_RUNTIME_DIR"), std::string::npos) << r.output;
    size_t at = r.output.find("screenshots go to ");
    ASSERT_NE(at, std::string::npos) << r.output;
    // 18 is the length of the searched phrase, so the folder is what follows it up to the end of
    // the line.
    std::string folder = r.output.substr(at + 18, r.output.find('\n', at) - at - 18);
    EXPECT_EQ(folder, dir.path() + "demo/");
    for (const char* picture : {"1-main.png", "2-chapters.png", "3-levels.png", "4-digit-placed.png",
                                "5-pencil-marks.png", "6-pause.png"})
        EXPECT_TRUE(std::filesystem::exists(folder + picture)) << folder << picture;
    // The demo reached the board through the menus' buttons.
    std::ifstream in(folder + "scene.json");
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(json.find("\"class\": \"GameplayScene\""), std::string::npos);
}

// Scripts name what they tap by what it shows; a name that matches nothing stops the run at
// its line with status 3. The dump tells pictures, texts and what takes touches.
TEST_F(GridvaneRunTest, ScriptsTapAndExpectNodesByWhatTheyShow) {
    std::string script = dir.path() + "find.txt";
    std::ofstream(script) << "wait 1.5\n"
                             "expect class=SimpleMenuItemSprite image=shop_gray.png\n"
                             "tap-node class=SimpleMenuItemSprite image=classic_plus.png\n"
                             "wait 1.5\n"
                             "expect class=SceneChapters\n"
                             "dump "
                          << dir.path()
                          << "chapters.json\n"
                             "# the next step finds nothing\n"
                             "expect text=No such words\n"
                             "screenshot "
                          << dir.path() << "never.png\n";
    Outcome r =
        runGridvane("--headless --language en --data-dir '" + dir.path() + "game' --script '" + script + "'");
    // Status 3 tells a step that failed during play from a script refused before it, which gives
    // 2.
    EXPECT_EQ(r.status, 3) << r.output;
    EXPECT_NE(r.output.find("script line 8: nothing shown matches 'text=No such words'"), std::string::npos)
        << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "never.png"));
    std::ifstream in(dir.path() + "chapters.json");
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(json.find("\"image\": \"chapter_rect.png\""), std::string::npos);
    EXPECT_NE(json.find("\"text\": \"1. First Steps\""), std::string::npos);
    EXPECT_NE(json.find("\"touchable\": true"), std::string::npos);

    // Overwrites the same script. A malformed selector is found while reading, so the program
    // stops with 2 and not 3.
    std::ofstream(script) << "tap-node colour=red\n";
    Outcome bad = runGridvane("--headless --script '" + script + "'");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.output.find("find.txt:1: 'colour=red' is not image=, text=, class= or tag="),
              std::string::npos)
        << bad.output;
}

// The desktop host's offer wall: points from the option and from a script step are credited by
// the shop, and its Free Diamonds button shows the offer wall's notice.
TEST_F(GridvaneRunTest, TheOfferWallPointsOfTheOptionAndTheScriptArePaidInTheShop) {
    std::string script = dir.path() + "offer.txt";
    std::ofstream(script) << "wait 5.5\n"
                             "expect text=You earned 7 free diamonds!\n"
                             "tap-node text=OK\n"
                             "wait 0.5\n"
                             "offer-points 4\n"
                             "wait 5.5\n"
                             "expect text=You earned 4 free diamonds!\n"
                             "tap-node text=OK\n"
                             "wait 0.5\n"
                             "expect class=LabelTTF text=11\n"
                             "tap-node text=Free Diamonds\n"
                             "wait 0.2\n"
                             "expect class=DlgTip\n"
                             "expect text=Offer wall: 0 points waiting\n";
    Outcome r = runGridvane("--headless --language en --screen shop --offer-points 7 --data-dir '" +
                            dir.path() + "game' --script '" + script + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("can't find method"), std::string::npos) << r.output;
    std::ifstream in(dir.path() + "game/settings.plist");
    std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(std::regex_search(settings, std::regex("<key>gDiamondCount</key>\\s*<integer>11</integer>")))
        << settings;
}

// A headless script ends the run when its steps are done, even when it has none.
TEST_F(GridvaneRunTest, AScriptOfCommentsEndsTheRun) {
    std::string script = dir.path() + "empty.txt";
    // Both lines yield no step, and there is no quit: the run must end by itself, through the
    // normal termination.
    std::ofstream(script) << "# nothing to do\n\n";
    Outcome r = runGridvane("--headless --data-dir '" + dir.path() + "game' --script '" + script + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("--- applicationWillTerminate"), std::string::npos);
}

TEST_F(GridvaneRunTest, ADumpReplacesOnlyARegularFile) {
    // A folder already stands where the dump should go, so the write has to fail and leave it in
    // place.
    std::filesystem::create_directories(dir.path() + "taken");
    std::string script = dir.path() + "dump.txt";
    std::ofstream(script) << "dump " << dir.path() << "taken\n";
    Outcome r = runGridvane("--headless --data-dir '" + dir.path() + "game' --script '" + script + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write " + dir.path() + "taken"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "taken"));
}

// Endless input is refused with status 2 and a clear error before it fills the memory: a script
// file past its bound, a line past its bound on standard input.
TEST_F(GridvaneRunTest, EndlessScriptsAreRefused) {
    Outcome file = runGridvane("--headless --data-dir '" + dir.path() + "game' --script /dev/zero");
    EXPECT_EQ(file.status, 2) << file.output;
    EXPECT_NE(file.output.find("script /dev/zero is longer than 1048576 bytes"), std::string::npos)
        << file.output;
    Outcome input = runGridvane("--headless --data-dir '" + dir.path() + "game' --script - < /dev/zero");
    EXPECT_EQ(input.status, 2) << input.output;
    EXPECT_NE(input.output.find("stdin:1: line longer than 4096 characters"), std::string::npos)
        << input.output;
}

// Output that cannot be written makes the run fail: a screenshot, whether asked on the command
// line or by a script step, the help text, a dump to standard output.
TEST_F(GridvaneRunTest, OutputToAFullDeviceFails) {
    Outcome shot =
        runGridvane("--headless --data-dir '" + dir.path() + "game' --screenshot /dev/full --after 1");
    EXPECT_EQ(shot.status, 1) << shot.output;
    EXPECT_NE(shot.output.find("cannot write /dev/full"), std::string::npos) << shot.output;
    std::string script = dir.path() + "shot.txt";
    std::ofstream(script) << "wait 0.5\nscreenshot /dev/full\n";
    Outcome step = runGridvane("--headless --data-dir '" + dir.path() + "game' --script '" + script + "'");
    EXPECT_EQ(step.status, 1) << step.output;
    EXPECT_NE(step.output.find("script line 2: cannot write /dev/full"), std::string::npos) << step.output;
    // Nor is a help text or a dump that standard output did not take.
    EXPECT_EQ(runGridvane("--help >/dev/full").status, 1);
    std::string dump = dir.path() + "dump.txt";
    std::ofstream(dump) << "dump -\n";
    EXPECT_EQ(runGridvane("--headless --data-dir '" + dir.path() + "game' --script '" + dump + "' >/dev/full")
                  .status,
              1);
}

// Commands read from standard input act as they come, before the input ends; "dump -" answers
// with one line on standard output.
TEST_F(GridvaneRunTest, StandardInputDrivesTheGameLineByLine) {
    std::string fifo = dir.path() + "in";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The timeout ends a program that hangs, which closes its output and so lets the reading loops
    // below finish.
    std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 '") +
                          GV_GRIDVANE + "' --headless --language en --data-dir '" + dir.path() +
                          "game' --script - < '" + fifo + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    // Opening a FIFO blocks until the other end is opened as well. The program's shell must
    // therefore already be running, or this call would wait for ever.
    FILE* in = std::fopen(fifo.c_str(), "w");
    ASSERT_NE(in, nullptr);
    std::fputs("wait 1.5\ntap-node image=classic_plus.png\nwait 1.5\ndump -\n", in);
    // The stream is buffered; without the flush the commands would stay here while the test waits
    // for an answer.
    std::fflush(in);
    // The answer comes while the input is still open.
    std::string line;
    // Reads one line only. Reading to the end would block, since the program is still waiting for
    // more commands.
    for (int c; (c = std::fgetc(out)) != EOF && c != '\n';) line += static_cast<char>(c);
    // A search limited to position 0 tests for a prefix: the answer starts with the running scene.
    EXPECT_EQ(line.rfind("{\"class\": \"SceneChapters\"", 0), 0u) << line.substr(0, 200);
    EXPECT_NE(line.find("\"image\": \"chapter_rect.png\""), std::string::npos);
    std::fputs("expect text=1. First Steps\nquit\n", in);
    std::fclose(in);
    std::string rest;
    // Empties the pipe before pclose, so the program cannot block on a full one while it is being
    // waited for.
    for (int c; (c = std::fgetc(out)) != EOF;) rest += static_cast<char>(c);
    int raw = pclose(out);
    EXPECT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << rest;
}

namespace {
// Every file of a folder (names and bytes), the settings store included.
std::map<std::string, std::string> filesOf(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}
}  // namespace

// The same moves on the same seed give the same game twice: the board under the pause menu (a
// miss, a hint, a placement) and every file the game saved on leaving, byte for byte.
TEST_F(GridvaneRunTest, RecordedMovesReplayToTheSameGame) {
    std::ofstream(dir.path() + "moves") << "wait 3\nkey up\nkey 5\nkey f\nwait 3\nkey right\nkey right\n"
                                           "key 3\nwait 3\nkey escape\nwait 1\ndump "
                                        << dir.path() << "board.json\ntap-node image=levels.png\nwait 3\n";
    std::map<std::string, std::string> files[2];
    std::string boards[2];
    for (int run = 0; run < 2; ++run) {
        std::string data = dir.path() + "game" + std::to_string(run);
        Outcome r = runGridvane("--headless --language en --seed 7 --screen classic:1,0 --data-dir '" + data +
                                "' --script '" + dir.path() + "moves'");
        ASSERT_EQ(r.status, 0) << r.output;
        files[run] = filesOf(data);
        std::ifstream in(dir.path() + "board.json");
        boards[run] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool saved = std::any_of(files[0].begin(), files[0].end(),
                             [](const auto& f) { return f.first.rfind("OldGameDataKey.", 0) == 0; });
    ASSERT_TRUE(saved) << "the game was saved";
    EXPECT_NE(files[0]["settings.plist"].find("<key>mErrorCount</key>\n    <integer>1</integer>"),
              std::string::npos)
        << files[0]["settings.plist"];
    EXPECT_NE(files[0]["settings.plist"].find("<key>mLeftFindCount</key>\n    <integer>2</integer>"),
              std::string::npos);
    EXPECT_EQ(files[0], files[1]);
    EXPECT_FALSE(boards[0].empty());
    EXPECT_EQ(boards[0], boards[1]);
}
