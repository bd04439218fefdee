/*
 * Checks command-line parsing, step scripts and the JSON dump of a node tree, on good and on bad
 * input. Script text goes through a parser that yields steps and adds a message to a list for a
 * refused line. The steps then go to a player, which holds them against the time passed to its
 * update and calls lambdas that record what happened. Time is a plain number supplied by the
 * tests, so nothing sleeps. The dump test is the one that needs a running scene, which it gets
 * from the harness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "LaunchOptions.h"
#include "NodeDump.h"
#include "Script.h"
#include "TestSupport.h"
#include "base/Log.h"
#include "core/Director.h"
#include "nodes/LabelTTF.h"
#include "nodes/Scene.h"
#include "testing/Harness.h"

using gv::Point;

// The parser fills the options object it is given and explains a refusal through the error string,
// which is why the first assertion prints it.
TEST(LaunchOptionsTest, ReadsEveryOptionAndRefusesBadOnes) {
    LaunchOptions o;
    std::string error;
    // The list holds no program name. The -7 after --seed shows that a value may begin with a dash
    // and is still read as the value, not as the next option.
    ASSERT_TRUE(parseLaunchOptions({"--headless", "--size", "768x1024", "--data-dir", "/tmp/d",
                                    "--screenshot", "a.png", "--after", "2.5", "--seed", "-7", "--script",
                                    "s.txt", "--language", "en", "--resources", "/r", "--offer-points", "40"},
                                   o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frame, gv::Size(768, 1024));
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(*o.after, 2.5);
    EXPECT_EQ(*o.seed, -7);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.language, "en");
    EXPECT_EQ(o.resources, "/r");
    EXPECT_EQ(o.offerPoints, 40);

    // An empty list is valid and leaves the defaults, with the seed unset rather than 0.
    LaunchOptions defaults;
    ASSERT_TRUE(parseLaunchOptions({}, defaults, error));
    EXPECT_FALSE(defaults.headless);
    EXPECT_EQ(defaults.frame, gv::Size(720, 1280));
    EXPECT_FALSE(defaults.seed);

    // Each row pairs arguments with a piece of text the error must contain. The rows with a bad
    // --after value also pass --screenshot, because the two options need each other and a lone
    // --after would be refused for that instead. NaN compares false with both ends of a range, so
    // a test for below 0 or above 86400 would let it through. 1000001 is the first whole number
    // past the --offer-points limit.
    const std::vector<std::pair<std::vector<std::string>, std::string>> bad = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--size", "720"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "720x1280x3"}, "--size"},
        {{"--size"}, "--size needs a value"},
        {{"--after", "soon", "--screenshot", "a.png"}, "--after"},
        {{"--after", "-1", "--screenshot", "a.png"}, "--after"},
        {{"--after", "nan", "--screenshot", "a.png"}, "--after wants 0 to 86400 seconds"},
        {{"--after", "inf", "--screenshot", "a.png"}, "--after"},
        {{"--screenshot", "a.png"}, "--screenshot needs --after"},
        {{"--after", "1"}, "--after needs --screenshot"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--language", "../x"}, "--language"},
        {{"--script"}, "--script needs a value"},
        {{"--offer-points", "-1"}, "--offer-points wants 0 to 1000000 points"},
        {{"--offer-points", "1000001"}, "--offer-points"},
        {{"--offer-points", "2.5"}, "--offer-points"},
    };
    for (const auto& [args, message] : bad) {
        LaunchOptions x;
        std::string e;
        // The first argument labels a failure, so a row needs at least one.
        EXPECT_FALSE(parseLaunchOptions(args, x, e)) << args[0];
        EXPECT_NE(e.find(message), std::string::npos) << e;
    }
}

TEST(ScriptTest, ReadsStepsAndReportsEveryMalformedLineWithItsNumber) {
    std::vector<std::string> errors;
    auto steps = parseScript(
        "# a comment\n"
        "wait 0.5\n"
        "\n"
        "tap 10 20   # trailing comment\n"
        "drag 1 2 3 4 0.25\n"
        "key back\n"
        "screenshot shot.png\n"
        "dump tree.json\n"
        "quit\n"
        "offer-points 12\n",
        "good.txt", errors);
    // The streamed part runs only when the assertion fails, so errors[0] is not touched while the
    // list is empty.
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Wait);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 0.5);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, ScriptStep::Tap);
    EXPECT_EQ(steps[1].from, Point(10, 20));
    EXPECT_EQ(steps[2].kind, ScriptStep::Drag);
    EXPECT_EQ(steps[2].to, Point(3, 4));
    EXPECT_DOUBLE_EQ(steps[2].seconds, 0.25);
    // The back key has a step kind of its own; other keys share ScriptStep::Key and carry a key
    // code.
    EXPECT_EQ(steps[3].kind, ScriptStep::KeyBack);
    EXPECT_EQ(steps[4].file, "shot.png");
    EXPECT_EQ(steps[5].kind, ScriptStep::Dump);
    EXPECT_EQ(steps[6].kind, ScriptStep::Quit);
    EXPECT_EQ(steps[7].kind, ScriptStep::OfferPoints);
    EXPECT_EQ(steps[7].points, 12);

    // The list is emptied so that the comparison below sees the messages of the second script
    // alone.
    errors.clear();
    // The first line is valid, so the numbering of the messages starts at 2. The last line has 6 +
    // 4096 characters and is refused for its length, before its unknown step name is looked at.
    parseScript(
        "wait 1\n"
        "tapp 1 2\n"
        "tap 1\n"
        "tap x 2\n"
        "wait -1\n"
        "drag 1 2 3 4\n"
        "key home\n"
        "screenshot\n"
        "quit now\n"
        "wait nan\n"
        "offer-points 0\n"
        "offer-points 1.5\n" +
            std::string("paste ") + std::string(kMaxScriptLine, '1') + "\n",
        "bad.txt", errors);
    // The whole list is compared, so a bad line must give exactly one message, in file order, and
    // parsing must go on after an error. A NaN is refused as not being a number, while -1 is a
    // number out of range. The script step wants at least 1 point, unlike the command-line option,
    // whose range starts at 0.
    const std::vector<std::string> expected = {
        "bad.txt:2: unknown step 'tapp'",
        "bad.txt:3: 'tap' takes 2 values, got 1",
        "bad.txt:4: 'x' is not a number",
        "bad.txt:5: wait wants 0 to 86400 seconds",
        "bad.txt:6: 'drag' takes 5 values, got 4",
        "bad.txt:7: no key is named 'home'",
        "bad.txt:8: 'screenshot' takes one file name (without spaces)",
        "bad.txt:9: 'quit' takes no value",
        "bad.txt:10: 'nan' is not a number",
        "bad.txt:11: offer-points wants a whole number of points from 1 to 1000000",
        "bad.txt:12: offer-points wants a whole number of points from 1 to 1000000",
        "bad.txt:13: line longer than 4096 characters",
    };
    EXPECT_EQ(errors, expected);
}

// A script file is read up to its bound and no further, so an endless one is refused at once.
TEST(ScriptTest, ScriptFilesAreBounded) {
    gvtest::TempDataDir dir;
    std::string text, error;
    // This device never reports an end of file, so a reader without a bound would not return.
    EXPECT_FALSE(readScriptFile("/dev/zero", text, error));
    EXPECT_EQ(error, "script /dev/zero is longer than 1048576 bytes");
    // One byte past the bound is enough to tell a file that is too long from one that just fits.
    // Checking the capacity also catches a buffer that grew by doubling.
    EXPECT_LE(text.capacity(), kMaxScriptBytes + 1);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(dir.path() + "long.txt") << std::string(kMaxScriptBytes + 1, '\n');
    EXPECT_FALSE(readScriptFile(dir.path() + "long.txt", text, error));
    // A file of exactly the bound is still accepted, so the limit is inclusive.
    std::ofstream(dir.path() + "full.txt") << std::string(kMaxScriptBytes, '\n');
    EXPECT_TRUE(readScriptFile(dir.path() + "full.txt", text, error)) << error;
    EXPECT_EQ(text.size(), kMaxScriptBytes);
    EXPECT_FALSE(readScriptFile(dir.path() + "none.txt", text, error));
    EXPECT_EQ(error, "cannot read script " + dir.path() + "none.txt");
}

TEST(ScriptTest, KeyStepsNameEveryKeyOfTheKeyboard) {
    struct Case {
        const char* line;
        ScriptStep::Kind kind;
        gv::KeyCode code;
        int digit;
        char letter;
    };
    // Fields that do not apply to a key are 0. Case is ignored, so "Down" matches and "P" gives
    // 'p'. The key code in the two KeyBack rows is a filler that the loop does not compare.
    const Case cases[] = {
        {"key 5", ScriptStep::Key, gv::KeyCode::Digit, 5, 0},
        {"key 0", ScriptStep::Key, gv::KeyCode::Digit, 0, 0},
        {"key left", ScriptStep::Key, gv::KeyCode::Left, 0, 0},
        {"key Down", ScriptStep::Key, gv::KeyCode::Down, 0, 0},
        {"key space", ScriptStep::Key, gv::KeyCode::Space, 0, 0},
        {"key enter", ScriptStep::Key, gv::KeyCode::Enter, 0, 0},
        {"key backspace", ScriptStep::Key, gv::KeyCode::Backspace, 0, 0},
        {"key f1", ScriptStep::Key, gv::KeyCode::Help, 0, 0},
        {"key ?", ScriptStep::Key, gv::KeyCode::Help, 0, 0},
        {"key h", ScriptStep::Key, gv::KeyCode::Letter, 0, 'h'},
        {"key P", ScriptStep::Key, gv::KeyCode::Letter, 0, 'p'},
        {"key escape", ScriptStep::KeyBack, gv::KeyCode::Digit, 0, 0},
        {"key back", ScriptStep::KeyBack, gv::KeyCode::Digit, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<std::string> errors;
        auto step = parseScriptLine(c.line, "k", 1, errors);
        ASSERT_TRUE(step.has_value()) << (errors.empty() ? "" : errors[0]);
        EXPECT_EQ(step->kind, c.kind);
        // A KeyBack step is told by its kind alone, so its key fields are left unchecked.
        if (c.kind != ScriptStep::Key) continue;
        EXPECT_EQ(step->key.code, c.code);
        EXPECT_EQ(step->key.digit, c.digit);
        EXPECT_EQ(step->key.letter, c.letter);
    }
    std::vector<std::string> errors;
    // Digit keys are single characters, so "12" is an unknown name and not two presses.
    EXPECT_FALSE(parseScriptLine("key 12", "k", 4, errors).has_value());
    EXPECT_FALSE(parseScriptLine("key", "k", 5, errors).has_value());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(errors,
              (std::vector<std::string>{"k:4: no key is named '12'", "k:5: 'key' takes one key name"}));
    // The player hands a key step to the running game.
    std::vector<gv::KeyPress> pressed;
    ScriptPlayer::Actions actions;
    actions.key = [&](const gv::KeyPress& k) { pressed.push_back(k); };
    ScriptPlayer player(parseScript("key 7\nkey right\n", "k", errors), actions);
    // Neither step waits, so one update at time 0 runs both.
    player.update(0);
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0].digit, 7);
    EXPECT_EQ(pressed[1].code, gv::KeyCode::Right);
}

// An endless script read as it comes: steps already run are let go, and every step still runs in
// its order and at its time.
TEST(ScriptTest, AStreamOfStepsRunsInOrderWhileTheRunOnesAreLetGo) {
    std::vector<std::string> errors;
    std::vector<Point> taps;
    ScriptPlayer::Actions actions;
    // A tap also ends its touch; counting the beginnings alone gives one entry per tap.
    actions.touch = [&](ScriptPlayer::TouchPhase phase, const Point& p) {
        if (phase == ScriptPlayer::Began) taps.push_back(p);
    };
    ScriptPlayer player({}, actions);
    double now = 0;
    // The clock gains 0.25 s a round, 1250 s in total, while script time grows by the waits alone.
    // The clock is therefore far ahead of the script, and appended steps are due almost at once.
    for (int i = 0; i < 5000; ++i) {
        player.append(*parseScriptLine(gv::format("tap %d 0", i), "stdin", i + 1, errors));
        if (i % 1000 == 999) player.append(*parseScriptLine("wait 0.5", "stdin", i + 1, errors));
        player.update(now);
        // At most one step may be left after an update, which shows that finished steps do not
        // pile up in the player.
        EXPECT_LE(player.pending(), 1u);
        now += 0.25;
    }
    ASSERT_TRUE(errors.empty());
    // A last update runs whatever the loop left pending.
    player.update(now);
    ASSERT_EQ(taps.size(), 5000u);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(taps[static_cast<size_t>(i)], Point(static_cast<float>(i), 0));
    EXPECT_DOUBLE_EQ(player.scriptTime(), 2.5);  // five waits of 0.5 s
}

TEST(ScriptTest, PlayerRunsStepsAtTheirTimes) {
    std::vector<std::string> errors;
    // Steps without a duration take no script time: the tap comes at 1 s, the drag runs from 1 to
    // 1.5 s, the key, screenshot and dump follow at 1.5 s, and the quit comes at 1.75 s.
    auto steps = parseScript(
        "wait 1\ntap 5 6\ndrag 0 0 60 0 0.5\nkey back\nscreenshot a.png\ndump /abs/t.json\n"
        "wait 0.25\nquit\ntap 1 1\n",
        "s", errors);
    ASSERT_TRUE(errors.empty());
    struct Event {
        double at;
        std::string what;
        Point p;
    };
    std::vector<Event> events;
    double now = 0;
    ScriptPlayer::Actions actions;
    actions.touch = [&](ScriptPlayer::TouchPhase phase, const Point& p) {
        // The phase is used as an index, so the order of these names must match the values of
        // TouchPhase.
        const char* names[] = {"down", "move", "up"};
        events.push_back({now, names[phase], p});
    };
    actions.back = [&] { events.push_back({now, "back", {}}); };
    actions.screenshot = [&](const std::string& path) {
        events.push_back({now, "shot " + path, {}});
        return true;
    };
    actions.dump = [&](const std::string& path) {
        events.push_back({now, "dump " + path, {}});
        // Returning false reports a failed dump; it is the one failure counted at the end, and the
        // script carries on after it.
        return false;
    };
    // The last argument is the folder put before relative file names: a.png becomes /out/a.png,
    // while the absolute /abs/t.json stays as it is.
    ScriptPlayer player(steps, actions, "/out");
    long frame = 0;
    // The frame limit ends the loop if the player never asks to quit.
    while (!player.quitRequested() && frame < 600) {
        // The lambdas capture now by reference, so it has to be set before update. Multiplying
        // instead of adding up keeps rounding errors from growing, which the 1e-9 tolerances rely
        // on.
        now = frame * gv::Harness::kFrame;
        player.update(now);
        ++frame;
    }
    ASSERT_TRUE(player.quitRequested());
    EXPECT_NEAR(now, 1.75, 1e-9);  // the last tap never runs
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0].what, "down");
    EXPECT_NEAR(events[0].at, 1.0, 1e-9);
    EXPECT_EQ(events[1].what, "up");
    EXPECT_EQ(events[2].what, "down");  // the drag starts at once
    EXPECT_EQ(events[2].p, Point(0, 0));
    // Halfway through the drag the finger is halfway.
    for (const Event& e : events)
        if (e.what == "move" && std::abs(e.at - 1.25) < 1e-9) {
            // At 1.25 s, 0.25 of the drag's 0.5 s has passed, so x is 60 * 0.5 = 30.
            EXPECT_NEAR(e.p.x, 30, 1e-3);
        }
    // The number of moves depends on the frame length, so the last events are counted from the
    // end: up, back, screenshot, dump. Quitting adds no event.
    const Event& up = events[events.size() - 4];
    EXPECT_EQ(up.what, "up");
    EXPECT_NEAR(up.at, 1.5, 1e-9);
    EXPECT_EQ(up.p, Point(60, 0));
    EXPECT_EQ(events[events.size() - 3].what, "back");
    EXPECT_EQ(events[events.size() - 2].what, "shot /out/a.png");
    EXPECT_EQ(events[events.size() - 1].what, "dump /abs/t.json");
    EXPECT_EQ(player.failures(), 1);
}

TEST(NodeDumpTest, WritesTheTreeWithWorldGeometryAndTexts) {
    gv::Harness h(gv::Size(320, 480));
    auto* scene = gv::Scene::create();
    auto* holder = gv::Node::create();
    holder->setPosition(100, 50);
    holder->setTag(9);
    holder->setScale(2);
    scene->addChild(holder, 3);
    // The quotes and the line break are there to be escaped in the JSON.
    auto* label = gv::LabelTTF::create("say \"hi\"\n", "/usr/share/fonts/truetype/play/Play-Regular.ttf", 12);
    label->setPosition(10, 10);
    label->setColor(gv::Color3B(1, 2, 3));
    label->setOpacity(77);
    label->setVisible(false);
    holder->addChild(label);
    h.run(scene);
    std::string json = dumpNodeTree(h.director().getRunningScene());
    // Searching backwards from position 0 matches at the very start or not at all, so this tests a
    // prefix.
    EXPECT_EQ(json.rfind("{\"class\": \"Scene\"", 0), 0u) << json;
    EXPECT_NE(json.find("{\"class\": \"Node\", \"tag\": 9, \"position\": [100, 50]"), std::string::npos)
        << json;
    EXPECT_NE(json.find("\"scale\": [2, 2]"), std::string::npos);
    EXPECT_NE(json.find("\"z\": 3"), std::string::npos);
    // The position is in world space: the holder's scale of 2 applies to the label's offset,
    // giving 100 + 2 * 10 = 120 and 50 + 2 * 10 = 70.
    EXPECT_NE(json.find("\"class\": \"LabelTTF\", \"tag\": -1, \"position\": [120, 70]"), std::string::npos)
        << json;
    EXPECT_NE(
        json.find(
            "\"visible\": false, \"opacity\": 77, \"color\": [1, 2, 3], \"text\": \"say \\\"hi\\\"\\n\""),
        std::string::npos)
        << json;
    // Balanced brackets: one object per node.
    int depth = 0, objects = 0;
    bool inString = false;
    // Braces inside quoted text must not count, so strings are skipped. A backslash also skips the
    // character after it; otherwise the escaped quote before hi would end the string too early.
    for (size_t i = 0; i < json.size(); ++i) {
        char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '{') ++objects, ++depth;
        if (c == '}') --depth;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    // The scene, the holder and the label make three objects; the hidden label is written too.
    EXPECT_EQ(objects, 3);
}
