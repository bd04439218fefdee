#include "scene/ScreenRouter.h"

#include <cstdlib>
#include <optional>

#include "base/Log.h"
#include "base/controls/TransitionFadeDelayEnter.h"
#include "data/PuzzlesDefine.h"
#include "scene/SceneAbout.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/gameplay/SceneHelp.h"
#include "scene/tips/SceneTips.h"
#include "scene/tips/SceneTipsLevels.h"
#include "tips/TipsData.h"

namespace {

using Args = std::vector<int>;

bool anyArgs(const Args&, std::string*) {
    return true;
}

bool chapterExists(int chapter, std::string* why) {
    if (chapter >= 0 && chapter < PuzzlesDefine::chapterCount()) return true;
    if (why)
        *why = gv::format("chapter %d does not exist (0 to %d)", chapter, PuzzlesDefine::chapterCount() - 1);
    return false;
}

bool levelExists(int chapter, int level, std::string* why) {
    if (!chapterExists(chapter, why)) return false;
    if (level >= 0 && level < PuzzlesDefine::count(chapter)) return true;
    if (why)
        *why = gv::format("level %d does not exist in chapter %d (0 to %d)", level, chapter,
                          PuzzlesDefine::count(chapter) - 1);
    return false;
}

bool checkTipsStage(const Args& a, std::string* why) {
    if (a[0] >= TipsData::levelCount()) {
        if (why)
            *why = gv::format("tips level %d does not exist (0 to %d)", a[0], TipsData::levelCount() - 1);
        return false;
    }
    int stages = TipsData::create(a[0])->stageCount();
    if (a[1] < stages) return true;
    if (why) *why = gv::format("stage %d does not exist in tips level %d (0 to %d)", a[1], a[0], stages - 1);
    return false;
}

bool checkChapter(const Args& a, std::string* why) {
    return chapterExists(a[0], why);
}

bool checkLevel(const Args& a, std::string* why) {
    return levelExists(a[0], a[1], why);
}

gv::Scene* makeNewClassic(int chapter, int level) {
    GameplayScene* scene = GameplayScene::create();
    if (scene) scene->reset(chapter, level);
    return scene;
}

// The main menu is not built yet: the about screen (title, board, welcome) stands in for it.
gv::Scene* makeMain(const Args&) {
    return SceneAbout::create();
}

// Chapter and level selection are not built yet: the main menu's entry stands in for both.
gv::Scene* makeChapters(const Args& a) {
    return makeMain(a);
}

gv::Scene* makeLevels(const Args& a) {
    return makeMain(a);
}

gv::Scene* makeClassic(const Args& a) {
    return makeNewClassic(a[0], a[1]);
}

gv::Scene* makeResume(const Args&) {
    return GameplayScene::createResumed();
}

gv::Scene* makeHelpGame(const Args&) {
    return SceneHelp::create();
}

gv::Scene* makeTips(const Args&) {
    return SceneTipsLevels::create();
}

gv::Scene* makeTipsStage(const Args& a) {
    return SceneTips::makeForLevel(a[0], a[1]);
}

gv::Scene* makeAbout(const Args&) {
    return SceneAbout::create();
}

// A plain launch: the saved classic game when there is one, otherwise chapter 0 level 0 (until
// the main menu exists, the game opens on a board).
gv::Scene* makeLaunch(const Args&) {
    if (GameplayScene::hasOldGameScene()) return GameplayScene::createResumed();
    return makeNewClassic(0, 0);
}

const ScreenRouter::Entry kLaunchEntry{"launch", "", 0, anyArgs, makeLaunch};

// A whole number from 0, the whole text.
std::optional<int> readArg(const std::string& text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::atoi(text.c_str());
}

const ScreenRouter::Entry* findEntry(const std::string& name) {
    for (const ScreenRouter::Entry& e : ScreenRouter::entries())
        if (name == e.name) return &e;
    return nullptr;
}

std::string usageOf(const ScreenRouter::Entry& e) {
    return e.argCount == 0 ? std::string(e.name) : std::string(e.name) + ":" + e.argsHelp;
}

// The entry and arguments of a request, or nullptr with the reason.
const ScreenRouter::Entry* parseRequest(const std::string& request, Args& args, std::string* why) {
    std::string name = request, rest;
    bool hasArgs = false;
    if (size_t colon = request.find(':'); colon != std::string::npos) {
        name = request.substr(0, colon);
        rest = request.substr(colon + 1);
        hasArgs = true;
    }
    const ScreenRouter::Entry* entry = findEntry(name);
    if (!entry) {
        if (why) *why = "no screen is called '" + name + "'; known screens: " + ScreenRouter::knownNames();
        return nullptr;
    }
    args.clear();
    if (hasArgs) {
        size_t start = 0;
        for (;;) {
            size_t comma = rest.find(',', start);
            std::optional<int> value =
                readArg(rest.substr(start, comma == std::string::npos ? comma : comma - start));
            if (!value) {
                args.clear();
                args.resize(entry->argCount + 1);  // reported as malformed below
                break;
            }
            args.push_back(*value);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    if (static_cast<int>(args.size()) != entry->argCount || (hasArgs && entry->argCount == 0)) {
        if (why)
            *why = entry->argCount == 0 ? "'" + name + "' takes no arguments"
                                        : "'" + name + "' wants " + usageOf(*entry) +
                                              " as whole numbers from 0, not '" + request + "'";
        return nullptr;
    }
    if (!entry->check(args, why)) return nullptr;
    return entry;
}

struct LaunchRequest {
    const ScreenRouter::Entry* entry = nullptr;
    Args args;
} gLaunchRequest;

gv::Scene* make(const char* name, const Args& args) {
    const ScreenRouter::Entry* entry = findEntry(name);
    return entry ? entry->make(args) : nullptr;
}

}  // namespace

const std::vector<ScreenRouter::Entry>& ScreenRouter::entries() {
    static const std::vector<Entry> table = {
        {"main", "", 0, anyArgs, makeMain},
        {"chapters", "", 0, anyArgs, makeChapters},
        {"levels", "C", 1, checkChapter, makeLevels},
        {"classic", "C,L", 2, checkLevel, makeClassic},
        {"resume", "", 0, anyArgs, makeResume},
        {"help-game", "", 0, anyArgs, makeHelpGame},
        {"about", "", 0, anyArgs, makeAbout},
        {"tips", "", 0, anyArgs, makeTips},
        {"tips-stage", "L,S", 2, checkTipsStage, makeTipsStage},
    };
    return table;
}

std::string ScreenRouter::knownNames() {
    std::string out;
    for (const Entry& e : entries()) {
        if (!out.empty()) out += ", ";
        out += usageOf(e);
    }
    return out;
}

gv::Scene* ScreenRouter::mainMenu() {
    return make("main", {});
}

gv::Scene* ScreenRouter::chapters() {
    return make("chapters", {});
}

gv::Scene* ScreenRouter::levels(int chapter) {
    return make("levels", {chapter});
}

gv::Scene* ScreenRouter::shop() {
    return make("shop", {});
}

gv::Scene* ScreenRouter::classic(int chapter, int level) {
    return make("classic", {chapter, level});
}

gv::Scene* ScreenRouter::resumeClassic() {
    return make("resume", {});
}

gv::Scene* ScreenRouter::tips() {
    return make("tips", {});
}

gv::Scene* ScreenRouter::tipsStage(int level, int stage) {
    return make("tips-stage", {level, stage});
}

gv::Scene* ScreenRouter::chosenLevel(int chapter, int level) {
    if (chapter == 0 && level == 0) return make("help-game", {});
    return classic(chapter, level);
}

bool ScreenRouter::requestAtLaunch(const std::string& request, std::string* why) {
    Args args;
    const Entry* entry = parseRequest(request, args, why);
    if (!entry) return false;
    gLaunchRequest = {entry, args};
    return true;
}

gv::Scene* ScreenRouter::firstAtLaunch() {
    LaunchRequest request = gLaunchRequest;
    gLaunchRequest = {};
    if (request.entry) return request.entry->make(request.args);
    return kLaunchEntry.make({});
}

gv::Scene* ScreenRouter::open(const std::string& request, std::string* why) {
    Args args;
    const Entry* entry = parseRequest(request, args, why);
    if (!entry) return nullptr;
    gv::Scene* scene = entry->make(args);
    if (!scene && why) *why = "the screen '" + request + "' could not be made";
    return scene;
}

void ScreenRouter::go(gv::Scene* scene) {
    if (scene) replaceSceneWithFade(scene);
}
