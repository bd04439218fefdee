#include "GameLauncher.h"

#include <SDL.h>
#include <stdlib.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "AppDelegate.h"
#include "NativeEntry.h"
#include "NodeDump.h"
#include "NodeSelector.h"
#include "Script.h"
#include "base/AudioEngine.h"
#include "base/Clock.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/controls/DlgTip.h"
#include "core/Director.h"
#include "nodes/Scene.h"
#include "platform/Clipboard.h"
#include "platform/HeadlessPlatform.h"
#include "platform/SdlAudioEngine.h"
#include "platform/WindowPlatform.h"
#include "records/DiamondStore.h"
#include "render/Renderer.h"
#include "scene/ScreenRouter.h"
#include "services/DesktopHost.h"

namespace {

// The pencil marks in the store's list of tools.
constexpr int kPencilItem = 1;

// True when the machine has a sound card the sound driver can open.
bool hasSoundCard() {
    std::error_code ec;
    if (!std::filesystem::exists("/dev/snd", ec)) return false;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (!cards || !std::getline(cards, first)) return false;
    return first.find("no soundcards") == std::string::npos;
}

// SDL complains on stderr when XDG_RUNTIME_DIR is missing; a private folder of the process keeps it
// quiet. Returns the folder made (to remove at exit), or "".
std::string ensureRuntimeDir() {
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if (set && *set) return "";
    std::string pattern = (std::filesystem::temp_directory_path() / "gridvane-runtime-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) return "";
    setenv("XDG_RUNTIME_DIR", name.data(), 1);
    return name.data();
}
constexpr double kFrame = 1.0 / 60;

class Lifecycle : public gv::LifecycleListener {
  public:
    void onEnterBackground() override { NativeEntry::onPause(); }
    void onEnterForeground() override { NativeEntry::onResume(); }
    void onQuitRequested() override { quit = true; }
    bool quit = false;
};

bool saveScreenshot(const std::string& path) {
    gv::Director* director = gv::Director::sharedDirector();
    director->drawScene();
    return director->getRenderer() && director->getRenderer()->saveScreenshot(path);
}

// Lines of a script read from standard input by a thread of their own as they arrive; the game
// takes them between frames. The reader is left to the process's end (it may be blocked reading).
// Memory stays bounded whatever comes: the reader waits while kMaxWaiting lines are not yet taken,
// and a line longer than kMaxScriptLine ends the input there (handed on one character too long,
// so the game refuses it with its line number).
struct StdinLines {
    static constexpr size_t kMaxWaiting = 1024;

    std::mutex mutex;
    std::condition_variable arrived;
    std::condition_variable room;
    std::deque<std::string> lines;
    bool closed = false;

    static std::shared_ptr<StdinLines> start() {
        auto shared = std::make_shared<StdinLines>();
        std::thread([shared] {
            std::streambuf* in = std::cin.rdbuf();
            std::string line;
            bool more = in != nullptr;
            while (more) {
                int c = in->sbumpc();
                if (c == std::char_traits<char>::eof()) {
                    if (!line.empty()) shared->push(std::move(line));
                    break;
                }
                if (c != '\n') {
                    line.push_back(static_cast<char>(c));
                    if (line.size() <= kMaxScriptLine) continue;
                    more = false;
                }
                shared->push(std::move(line));
                line.clear();
            }
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->closed = true;
            shared->arrived.notify_all();
        }).detach();
        return shared;
    }
    void push(std::string line) {
        std::unique_lock<std::mutex> lock(mutex);
        room.wait(lock, [this] { return lines.size() < kMaxWaiting; });
        lines.push_back(std::move(line));
        arrived.notify_all();
    }
    // Takes at most `most` of the lines come so far; with wait, first waits for one line or the
    // end of input.
    std::deque<std::string> take(bool wait, size_t most) {
        std::unique_lock<std::mutex> lock(mutex);
        if (wait) arrived.wait(lock, [this] { return !lines.empty() || closed; });
        std::deque<std::string> out;
        while (!lines.empty() && out.size() < most) {
            out.push_back(std::move(lines.front()));
            lines.pop_front();
        }
        room.notify_all();
        return out;
    }
    bool isClosed() {
        std::lock_guard<std::mutex> lock(mutex);
        return closed && lines.empty();
    }
};

// The centre of the first shown node of the running scene that selector names.
std::optional<gv::Point> locateNode(const std::string& selector) {
    std::optional<NodeSelector> parsed = NodeSelector::parse(selector, nullptr);
    if (!parsed) return std::nullopt;
    const gv::Node* node = parsed->find(gv::Director::sharedDirector()->getRunningScene());
    if (!node) return std::nullopt;
    gv::Rect box = nodeBox(node);
    return gv::Point(box.getMidX(), box.getMidY());
}

bool readScript(const std::string& path, std::vector<ScriptStep>& steps) {
    std::string text, why;
    if (!readScriptFile(path, text, why)) {
        std::fprintf(stderr, "gridvane: %s\n", why.c_str());
        return false;
    }
    std::vector<std::string> errors;
    steps = parseScript(text, path, errors);
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return errors.empty();
}
}  // namespace

std::string demoScript(const gv::Size& frame) {
    // From the main menu through the real buttons: Classic, the first chapter, its first level
    // (the guided game, whose five taps lead to the level's board). On the board, positions are
    // laid out for a 720 x 1280 frame and scaled to the frame: the picker's first stack, a cell
    // near the board's centre, and the pause button.
    auto at = [&](double x, double y) {
        return gv::format("%.0f %.0f", x * frame.width / 720, y * frame.height / 1280);
    };
    std::string middle = at(360, 640);
    std::string script =
        "wait 1.5\n"
        "screenshot 1-main.png\n"
        "tap-node class=SimpleMenuItemSprite image=classic_plus.png\n"
        "wait 1.5\n"
        "screenshot 2-chapters.png\n"
        "tap-node class=PageItem image=chapter_rect.png\n"
        "wait 1.5\n"
        "screenshot 3-levels.png\n"
        "tap-node class=SimpleMenuItemSprite tag=0 image=levels_panel.png\n"
        "wait 1.5\n";
    for (int i = 0; i < 5; ++i) script += "tap " + middle + "\nwait 0.2\n";
    // The board comes in and the digits are dealt; then the hint places a digit.
    script +=
        "wait 4\n"
        "tap-node image=find.png\n"
        "wait 1.5\n"
        "screenshot 4-digit-placed.png\n"
        "tap-node class=PellinSwitch\n"
        "wait 0.5\n";
    // In pencil mode every cell of the board is tapped: the blank ones take a pencil mark.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            script +=
                "tap " + at(10 + 700 * (column + 0.5) / 9, 336 + 700 * (row + 0.5) / 9) + "\nwait 0.05\n";
    script +=
        "wait 1\n"
        "screenshot 5-pencil-marks.png\n"
        "tap-node image=pause.png\n"
        "wait 1\n"
        "screenshot 6-pause.png\n"
        "dump scene.json\n"
        "quit\n";
    return script;
}

int runGame(const LaunchOptions& options) {
    gv::setDetailsLogged(options.verbose);
    if (!options.resources.empty()) gv::FileUtils::setResourceRoot(options.resources);
    // A game without its pictures or texts is refused before anything starts.
    if (std::string why; !checkLaunchResources(options, gv::FileUtils::getResourceRoot(), why)) {
        std::fprintf(stderr, "gridvane: %s\n", why.c_str());
        return 2;
    }
    if (!options.dataDir.empty()) {
        if (!gv::FileUtils::createDirectories(options.dataDir)) {
            std::fprintf(stderr, "gridvane: cannot use data directory %s\n", options.dataDir.c_str());
            return 1;
        }
        gv::FileUtils::setWritablePath(options.dataDir);
    }

    std::vector<ScriptStep> steps;
    const bool fromStdin = options.script == "-";
    if (!options.script.empty() && !fromStdin && !readScript(options.script, steps)) return 2;
    // A screen that does not exist is refused before anything starts.
    if (std::string request = launchRequest(options); !request.empty()) {
        std::string why;
        if (!ScreenRouter::requestAtLaunch(request, &why)) {
            std::fprintf(stderr, "gridvane: %s\n", why.c_str());
            return 2;
        }
    }

    std::string runtimeDir = ensureRuntimeDir();
    struct RemoveDir {
        std::string path;
        ~RemoveDir() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    } removeRuntimeDir{runtimeDir};
    // Without a sound card the sound driver prints its errors at every open; the game says once
    // that it runs silently instead (a headless run asked for is silent anyway).
    if (!hasSoundCard()) {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!options.headless) {
            std::printf("gridvane: no sound card was found; the game runs silently\n");
            std::fflush(stdout);
        }
    }

    Lifecycle lifecycle;
    std::unique_ptr<gv::Platform> platform;
    bool headless = options.headless;
    if (!headless) {
        auto window = std::make_unique<gv::WindowPlatform>(options.frame, "Gridvane", &lifecycle);
        // Margins around the frame take the colour of the background picture's edge.
        window->setLetterboxColor(gv::Color4B(0xe4, 0xc6, 0xa2, 255));
        if (window->ok()) {
            platform = std::move(window);
        } else {
            headless = true;
            std::printf("gridvane: no display was found; running headlessly\n");
            std::fflush(stdout);
        }
    }

    // Headless with nothing asked for: the short demo, its pictures in a folder of the build.
    std::string baseDir;
    if (headless && options.script.empty() && options.screenshot.empty()) {
        baseDir =
            options.demoDir.empty() ? gv::FileUtils::executableDir() + "gridvane-demo/" : options.demoDir;
        gv::FileUtils::createDirectories(baseDir);
        // Without a data directory of its own the demo plays on a fresh store of its folder, so
        // it starts from the first chapter and leaves the player's progress alone.
        if (options.dataDir.empty()) {
            std::string data = baseDir + "data/";
            std::error_code ec;
            std::filesystem::remove_all(data, ec);
            gv::FileUtils::createDirectories(data);
            gv::FileUtils::setWritablePath(data);
            // The demo's own store holds the first pencil level, so it can show pencil marks.
            DiamondStore::load();
            DiamondStore::upgradeItem(kPencilItem);
        }
        std::vector<std::string> errors;
        steps = parseScript(demoScript(options.frame), "demo", errors);
        std::printf("gridvane: playing a short scripted demo; screenshots go to %s\n", baseDir.c_str());
        std::fflush(stdout);
    }

    // Virtual time starts at the time of day, so an unseeded run still draws fresh numbers.
    gv::VirtualClock clock(gv::Clock::systemNow().toSeconds());
    if (headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto offscreen = std::make_unique<gv::HeadlessPlatform>(options.frame);
        if (!offscreen->ok()) {
            std::fprintf(stderr, "gridvane: the offscreen surface could not be made\n");
            return 1;
        }
        platform = std::move(offscreen);
        clock.install();
        gv::AudioEngine::install(std::make_unique<gv::RecordingAudioEngine>());
    } else {
        gv::AudioEngine::install(std::make_unique<gv::SdlAudioEngine>());
    }

    // The desktop's host: its offer wall pays through the shop; its advertisement and offer wall
    // are a notice on the running screen.
    auto desktopHost = std::make_unique<DesktopHost>(options.offerPoints, [](const std::string& text) {
        if (gv::Scene* scene = gv::Director::sharedDirector()->getRunningScene()) DlgTip::create(scene, text);
    });
    DesktopHost* host = desktopHost.get();
    Host::install(std::move(desktopHost));

    NativeEntry::setApplicationFactory([&options]() -> std::unique_ptr<AppDelegate> {
        auto app = std::make_unique<AppDelegate>();
        if (options.seed) app->setRandomSeed(*options.seed);
        app->setLanguage(options.language);
        return app;
    });

    int status = 0;
    if (!NativeEntry::onSurfaceCreated(*platform, static_cast<int>(options.frame.width),
                                       static_cast<int>(options.frame.height))) {
        status = 1;
    } else {
        gv::Director* director = gv::Director::sharedDirector();
        ScriptPlayer::Actions actions;
        actions.touch = [](ScriptPlayer::TouchPhase phase, const gv::Point& p) {
            if (phase == ScriptPlayer::Began) NativeEntry::onTouchBegan(1, p.x, p.y);
            if (phase == ScriptPlayer::Moved) NativeEntry::onTouchMoved(1, p.x, p.y);
            if (phase == ScriptPlayer::Ended) NativeEntry::onTouchEnded(1, p.x, p.y);
        };
        actions.back = [] { NativeEntry::onBackKey(); };
        actions.key = [](const gv::KeyPress& key) { gv::Director::sharedDirector()->handleKey(key); };
        actions.paste = [](const std::string& text) {
            gv::Clipboard::shared().setText(text);
            gv::Director::sharedDirector()->handleKey(gv::KeyPress{gv::KeyCode::Paste, 0, 0});
        };
        actions.screenshot = saveScreenshot;
        actions.dump = writeNodeDump;
        actions.locate = locateNode;
        actions.offerPoints = [host](int points) { host->addPoints(points); };
        ScriptPlayer player(steps, actions, baseDir);
        // A headless run with a script (or the demo) ends with it, even when it holds no step.
        bool scripted = !options.script.empty() || !baseDir.empty();
        std::shared_ptr<StdinLines> input = fromStdin ? StdinLines::start() : nullptr;
        int stdinLine = 0;

        long frames = 0;
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 start = SDL_GetPerformanceCounter(), last = start;
        for (;;) {
            double now =
                headless ? frames * kFrame : static_cast<double>(SDL_GetPerformanceCounter() - start) / freq;
            if (input) {
                // Headless, the game stands still until the next line comes: time moves only on wait.
                bool idle = headless && player.finished();
                // Lines are taken only as the player gets through them, so the input waits
                // rather than growing the steps without end.
                size_t room = StdinLines::kMaxWaiting - std::min(player.pending(), StdinLines::kMaxWaiting);
                std::vector<std::string> errors;
                for (const std::string& line : input->take(idle && room > 0, room)) {
                    if (std::optional<ScriptStep> step = parseScriptLine(line, "stdin", ++stdinLine, errors))
                        player.append(*step);
                }
                if (!errors.empty()) {
                    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
                    status = 2;
                    break;
                }
            }
            player.update(now);
            if (player.lookupFailed()) {
                status = 3;
                break;
            }
            if (player.quitRequested() || lifecycle.quit) break;
            if (options.after && now + 1e-6 >= *options.after) {
                if (!saveScreenshot(options.screenshot)) {
                    std::fprintf(stderr, "gridvane: cannot write %s\n", options.screenshot.c_str());
                    status = 1;
                }
                break;
            }
            if (headless && scripted && player.finished() && (!input || input->isClosed())) break;
            if (headless) {
                clock.advance(kFrame);
                NativeEntry::onDrawFrame(static_cast<float>(kFrame));
                ++frames;
                continue;
            }
            Uint64 tick = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(tick - last) / freq;
            last = tick;
            if (director->isAnimating()) {
                // A long stall (a dialog, a debugger) counts as one frame, not a jump in time.
                NativeEntry::onDrawFrame(static_cast<float>(std::min(dt, 0.25)));
            } else {
                platform->pollEvents();
                SDL_Delay(50);
            }
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - tick) / freq;
            platform->waitForInput(director->getWaitBeforeNextFrame(spent));
        }
        if (status == 0 && player.failures() > 0) status = 1;
        // Leaving, by the window, the script or the end of a headless run: the game is saved.
        NativeEntry::onQuit();
    }
    NativeEntry::shutdown();
    NativeEntry::releaseStores();
    platform.reset();
    gv::AudioEngine::install(nullptr);
    Host::install(nullptr);
    if (headless) gv::VirtualClock::uninstall();
    return status;
}

int gridvaneMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    LaunchOptions options;
    std::string error;
    if (!parseLaunchOptions(args, options, error)) {
        std::fprintf(stderr, "gridvane: %s\n%s", error.c_str(), launchUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(launchUsage(), stdout);
        // The help text is this run's whole output: one not written is a failure.
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            std::fprintf(stderr, "gridvane: cannot write the help text\n");
            return 1;
        }
        return 0;
    }
    return runGame(options);
}
