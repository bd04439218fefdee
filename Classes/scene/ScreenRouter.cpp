/*
 * Turns a screen name with whole-number arguments into a new scene, through one table that pairs
 * each name with a check and a factory function. Text requests go through parseRequest, which
 * splits the text, finds the entry and runs its check before anything is made. The shortcuts the
 * game calls go straight to the factory and skip the check, so their callers must pass chapters
 * and levels that exist. A launch request is parsed when it is asked for, kept in gLaunchRequest
 * and used up by firstAtLaunch. Making a scene does not show it: that takes a call to go.
 */
#include "scene/ScreenRouter.h"

#include <cstdlib>
#include <optional>

#include "base/Log.h"
#include "base/controls/TransitionFadeDelayEnter.h"
#include "data/PuzzlesDefine.h"
#include "model/DataUtils.h"
#include "rules/BoardFiles.h"
#include "rules/BonusRules.h"
#include "rules/SolverRules.h"
#include "scene/SceneAbout.h"
#include "scene/SceneMain.h"
#include "scene/bonus/SceneChaptersBonus.h"
#include "scene/bonus/SceneGameplayBonus.h"
#include "scene/bonus/SceneLevelsBonus.h"
#include "scene/classic/SceneAchievements.h"
#include "scene/classic/SceneChapterStatistics.h"
#include "scene/classic/SceneChapters.h"
#include "scene/classic/ScenePuzzlesLevels.h"
#include "scene/classic/SceneStatistics.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/gameplay/SceneHelp.h"
#include "scene/marathon/SceneGameplayMarathon.h"
#include "scene/marathon/SceneMarathonStart.h"
#include "scene/shop/SceneShop.h"
#include "scene/solver/ScenePlayCustom.h"
#include "scene/solver/SceneSupercomputer.h"
#include "scene/tips/SceneTips.h"
#include "scene/tips/SceneTipsLevels.h"
#include "tips/TipsData.h"

namespace {

using Args = std::vector<int>;

// The check of the screens without arguments. parseRequest has already refused any request that
// gives them some, so nothing is left to test.
bool anyArgs(const Args&, std::string*) {
    return true;
}

// Like the other checks here, it writes a reason only when it fails and only when why is not null,
// so a caller that just wants the answer can pass nullptr.
bool chapterExists(int chapter, std::string* why) {
    if (chapter >= 0 && chapter < PuzzlesDefine::chapterCount()) return true;
    if (why)
        *why = gv::format("chapter %d does not exist (0 to %d)", chapter, PuzzlesDefine::chapterCount() - 1);
    return false;
}

// The chapter is tested first because PuzzlesDefine::count is asked about it next. A wrong chapter
// therefore gives the chapter's reason, not the level's.
bool levelExists(int chapter, int level, std::string* why) {
    if (!chapterExists(chapter, why)) return false;
    if (level >= 0 && level < PuzzlesDefine::count(chapter)) return true;
    if (why)
        *why = gv::format("level %d does not exist in chapter %d (0 to %d)", level, chapter,
                          PuzzlesDefine::count(chapter) - 1);
    return false;
}

// Only the upper bounds are tested: the arguments come from readArg, which accepts digits alone
// and so never yields a negative number. The level must pass before its TipsData is created to
// learn how many stages it has.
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

// reset is what puts the chosen level on the board, so it must follow create. A failed create is
// passed on as nullptr.
gv::Scene* makeNewClassic(int chapter, int level) {
    GameplayScene* scene = GameplayScene::create();
    if (scene) scene->reset(chapter, level);
    return scene;
}

gv::Scene* makeMain(const Args&) {
    return SceneMain::create();
}

gv::Scene* makeChapters(const Args&) {
    return SceneChapters::create();
}

gv::Scene* makeLevels(const Args& a) {
    return ScenePuzzlesLevels::create(a[0]);
}

gv::Scene* makeStatistics(const Args&) {
    return SceneStatistics::create();
}

gv::Scene* makeChapterStatistics(const Args& a) {
    return SceneChapterStatistics::create(a[0]);
}

gv::Scene* makeAchievements(const Args&) {
    return SceneAchievements::create();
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

gv::Scene* makeShop(const Args&) {
    return SceneShop::create();
}

gv::Scene* makeSolver(const Args&) {
    return SceneSupercomputer::create();
}

// The custom play of the puzzle the solver keeps (an empty board when it keeps none).
gv::Scene* makeCustom(const Args&) {
    // This function owns the grid. customPlay is declared to copy it, which is why it can be
    // destroyed before the scene is ever shown.
    int** grid = DataUtils::createData();
    // The 81 cells are stored row by row: index 13 goes to row 13 / 9 = 1 and column 13 % 9 = 4.
    // When no board can be loaded the grid stays as createData made it.
    if (auto cells = BoardFiles::loadBoard(SolverRules::kDataFile))
        for (int i = 0; i < 81; ++i) grid[i / 9][i % 9] = (*cells)[i];
    // This must pass a real grid. With nullptr customPlay would make the "custom" entry, which
    // calls this function again.
    gv::Scene* scene = ScreenRouter::customPlay(grid);
    DataUtils::destroyData(grid);
    return scene;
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

// A plain launch opens the main menu; a saved classic game waits on its chapter's level screen.
gv::Scene* makeLaunch(const Args& a) {
    return makeMain(a);
}

// Stricter than its name: a chapter inside the range is still refused while it is not bought, with
// a reason of its own. The range comes first so that chapterPurchased is only asked about chapters
// from 0 to kChapterCount - 1.
bool bonusChapterExists(int chapter, std::string* why) {
    if (chapter < 0 || chapter >= BonusRules::kChapterCount) {
        if (why)
            *why = gv::format("bonus chapter %d does not exist (0 to %d)", chapter,
                              BonusRules::kChapterCount - 1);
        return false;
    }
    if (SceneChaptersBonus::chapterPurchased(chapter)) return true;
    if (why) *why = gv::format("bonus chapter %d is not bought", chapter);
    return false;
}

bool checkBonusChapter(const Args& a, std::string* why) {
    return bonusChapterExists(a[0], why);
}

// The chapter has to pass before levelCount is asked about it, so a level of a chapter not yet
// bought is refused with the chapter's reason.
bool checkBonusLevel(const Args& a, std::string* why) {
    if (!bonusChapterExists(a[0], why)) return false;
    int count = BonusRules::levelCount(a[0]);
    if (a[1] >= 0 && a[1] < count) return true;
    if (why)
        *why = gv::format("level %d does not exist in bonus chapter %d (0 to %d)", a[1], a[0], count - 1);
    return false;
}

gv::Scene* makeBonusChapters(const Args&) {
    return SceneChaptersBonus::create();
}

gv::Scene* makeBonusLevels(const Args& a) {
    return SceneLevelsBonus::create(a[0]);
}

gv::Scene* makeBonus(const Args& a) {
    return SceneGameplayBonus::createForLevel(a[0], a[1]);
}

gv::Scene* makeMarathonStart(const Args&) {
    return SceneMarathonStart::create();
}

gv::Scene* makeMarathonPlay(const Args&) {
    if (SceneGameplayMarathon::hasOldGameScene()) return SceneGameplayMarathon::createResumed();
    return SceneGameplayMarathon::createNewRun();
}

// Kept out of the table, so knownNames does not list it and a request for "launch" finds no
// screen. Only firstAtLaunch uses it.
const ScreenRouter::Entry kLaunchEntry{"launch", "", 0, anyArgs, makeLaunch, {}};

// A whole number from 0, the whole text.
std::optional<int> readArg(const std::string& text) {
    // Six digits at most keeps the value at 999999 or below, so atoi cannot overflow an int. Empty
    // text is what "levels:" or the end of "classic:1," leaves, and it counts as malformed.
    if (text.empty() || text.size() > 6) return std::nullopt;
    // Signs, spaces and a second colon are refused here too, while leading zeros pass: "007" reads
    // as 7.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return std::atoi(text.c_str());
}

// The pointer leads into the static table of entries(), which never changes once built. That lets
// gLaunchRequest hold it for as long as the program runs.
const ScreenRouter::Entry* findEntry(const std::string& name) {
    for (const ScreenRouter::Entry& e : ScreenRouter::entries())
        if (name == e.name) return &e;
    return nullptr;
}

// Gives "main" for a screen without arguments and "classic:C,L" for one with two.
std::string usageOf(const ScreenRouter::Entry& e) {
    return e.argCount == 0 ? std::string(e.name) : std::string(e.name) + ":" + e.argsHelp;
}

// The entry and arguments of a request, or nullptr with the reason.
const ScreenRouter::Entry* parseRequest(const std::string& request, Args& args, std::string* why) {
    // The first colon splits the request: "classic:2,5" becomes the name "classic" and the rest
    // "2,5". hasArgs remembers that a colon was there, which an empty rest alone would not tell.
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
            // Each round reads up to the next comma. After the last one find gives npos, which
            // substr takes as "to the end", and the loop stops once that piece is read.
            size_t comma = rest.find(',', start);
            std::optional<int> value =
                readArg(rest.substr(start, comma == std::string::npos ? comma : comma - start));
            if (!value) {
                // The values read so far must not survive a bad one: "levels:3,x" would otherwise
                // be left with the single value 3 and pass as "levels:3". One value too many can
                // never match argCount, so the test below refuses it.
                args.clear();
                args.resize(entry->argCount + 1);  // reported as malformed below
                break;
            }
            args.push_back(*value);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    // Covers a wrong number of values, a malformed value and a colon after a screen that takes
    // none, so even "main:" is refused.
    if (static_cast<int>(args.size()) != entry->argCount || (hasArgs && entry->argCount == 0)) {
        if (why)
            *why = entry->argCount == 0 ? "'" + name + "' takes no arguments"
                                        : "'" + name + "' wants " + usageOf(*entry) +
                                              " as whole numbers from 0, not '" + request + "'";
        return nullptr;
    }
    // The entry's check runs last because it reads a[0] and a[1] without looking at the size,
    // which is only certain to be right from here on.
    if (!entry->check(args, why)) return nullptr;
    return entry;
}

// The one slot for a launch request; a null entry means nothing was asked. A later valid request
// replaces an earlier one.
struct LaunchRequest {
    const ScreenRouter::Entry* entry = nullptr;
    Args args;
} gLaunchRequest;

// Makes a screen by its table name without running the entry's check. args must hold as many
// values as the factory reads; a name not in the table gives nullptr.
gv::Scene* make(const char* name, const Args& args) {
    const ScreenRouter::Entry* entry = findEntry(name);
    return entry ? entry->make(args) : nullptr;
}

}  // namespace

// Built on the first call and shared from then on. Each look lists its folder, arguments, state,
// the request played before it and the seconds to run, so a look that sets only the time has to
// write nullptr first, as "help-game-end" does with its 20 seconds. The shortcuts below find their
// screens by these names, so a renamed entry must be renamed there as well.
const std::vector<ScreenRouter::Entry>& ScreenRouter::entries() {
    using S = LayoutState;
    // clang-format off
    static const std::vector<Entry> table = {
        {"main", "", 0, anyArgs, makeMain, {{"main", {}, S::Shown}, {"main-keys", {}, S::KeysShown}}},
        {"chapters", "", 0, anyArgs, makeChapters,
         {{"chapters", {}, S::Shown}, {"chapters-reset", {}, S::ResetAsked}}},
        {"levels", "C", 1, checkChapter, makeLevels, {{"levels", {0}, S::Shown}}},
        {"classic", "C,L", 2, checkLevel, makeClassic,
         {{"classic-play", {1, 2}, S::Playing},
          {"classic-marks", {1, 2}, S::Marks},
          {"classic-miss", {1, 2}, S::Missed},
          {"classic-hint", {1, 2}, S::Hinted},
          {"classic-pause", {1, 2}, S::Paused},
          {"classic-result", {1, 2}, S::Result},
          {"classic-gameover", {0, 1}, S::GameOver},
          {"classic-keys", {1, 2}, S::KeysShown}}},
        {"resume", "", 0, anyArgs, makeResume,
         {{"resume-play", {}, S::Playing, "classic:1,2"}, {"resume-pause", {}, S::Paused, "classic:1,2"}}},
        {"help-game", "", 0, anyArgs, makeHelpGame,
         {{"help-game", {}, S::Shown}, {"help-game-end", {}, S::Shown, nullptr, 20}}},
        {"about", "", 0, anyArgs, makeAbout, {{"about", {}, S::Shown}}},
        {"shop", "", 0, anyArgs, makeShop, {{"shop", {}, S::Shown}}},
        {"solver", "", 0, anyArgs, makeSolver, {{"solver", {}, S::Shown}, {"solver-solved", {}, S::Solved}}},
        {"custom", "", 0, anyArgs, makeCustom,
         {{"custom-play", {}, S::Playing},
          {"custom-marks", {}, S::Marks},
          {"custom-pause", {}, S::Paused},
          {"custom-failed", {}, S::Failed}}},
        {"bonus-chapters", "", 0, anyArgs, makeBonusChapters, {{"bonus-chapters", {}, S::Shown}}},
        {"bonus-levels", "C", 1, checkBonusChapter, makeBonusLevels, {{"bonus-levels", {0}, S::Shown}}},
        {"bonus", "C,L", 2, checkBonusLevel, makeBonus,
         {{"bonus-play", {0, 0}, S::Playing},
          {"bonus-miss", {0, 0}, S::Missed},
          {"bonus-pause", {0, 0}, S::Paused},
          {"bonus-result", {0, 0}, S::Result},
          {"bonus-gameover", {0, 0}, S::GameOver},
          {"bonus-timeup", {0, 0}, S::TimeUp}}},
        {"marathon", "", 0, anyArgs, makeMarathonStart, {{"marathon", {}, S::Shown}}},
        {"marathon-play", "", 0, anyArgs, makeMarathonPlay,
         {{"marathon-play", {}, S::Playing},
          {"marathon-marks", {}, S::Marks},
          {"marathon-miss", {}, S::Missed},
          {"marathon-pause", {}, S::Paused},
          {"marathon-gameover", {}, S::GameOver},
          {"marathon-timeup", {}, S::TimeUp}}},
        {"statistics", "", 0, anyArgs, makeStatistics, {{"statistics", {}, S::Shown}}},
        {"chapter-statistics", "C", 1, checkChapter, makeChapterStatistics,
         {{"chapter-statistics", {0}, S::Shown}}},
        {"achievements", "", 0, anyArgs, makeAchievements, {{"achievements", {}, S::Shown}}},
        {"tips", "", 0, anyArgs, makeTips, {{"tips", {}, S::Shown}, {"tips-unlocked", {}, S::ToolsBought}}},
        // The trial level's first "Suppose" dialog is up from 14 s to 16.5 s.
        {"tips-stage", "L,S", 2, checkTipsStage, makeTipsStage,
         {{"tips-stage", {0, 0}, S::Shown}, {"tips-stage-suppose", {6, 0}, S::Shown, nullptr, 15}}},
    };
    // clang-format on
    return table;
}

// The reverse of parseRequest: "classic" with {2, 5} gives "classic:2,5", and no arguments give
// the bare name. The number of arguments is not compared with argCount.
std::string ScreenRouter::requestFor(const Entry& entry, const std::vector<int>& args) {
    std::string request = entry.name;
    for (size_t i = 0; i < args.size(); ++i) request += (i == 0 ? ":" : ",") + std::to_string(args[i]);
    return request;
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

gv::Scene* ScreenRouter::statistics() {
    return make("statistics", {});
}

gv::Scene* ScreenRouter::chapterStatistics(int chapter) {
    return make("chapter-statistics", {chapter});
}

gv::Scene* ScreenRouter::achievements() {
    return make("achievements", {});
}

gv::Scene* ScreenRouter::bonusChapters() {
    return make("bonus-chapters", {});
}

gv::Scene* ScreenRouter::marathon() {
    return make("marathon", {});
}

gv::Scene* ScreenRouter::shop() {
    return make("shop", {});
}

gv::Scene* ScreenRouter::solver() {
    return make("solver", {});
}

// A grid cannot travel through the table, whose arguments are plain numbers, so a given puzzle is
// set on the scene directly. The puzzle remains the caller's to free.
gv::Scene* ScreenRouter::customPlay(int** puzzle) {
    if (!puzzle) return make("custom", {});
    ScenePlayCustom* scene = ScenePlayCustom::create();
    if (scene) scene->resetData(puzzle);
    return scene;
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

// Only this choice leads to the guided game. classic(0, 0) and the request "classic:0,0" open
// level 0 of chapter 0 as an ordinary game.
gv::Scene* ScreenRouter::chosenLevel(int chapter, int level) {
    if (chapter == 0 && level == 0) return make("help-game", {});
    return classic(chapter, level);
}

// Whether the chapter is bought is for the caller to test, since checkBonusChapter runs only for
// text requests. The chapter screen asks chapterPurchased before it comes here.
gv::Scene* ScreenRouter::bonusLevels(int chapter) {
    return make("bonus-levels", {chapter});
}

gv::Scene* ScreenRouter::bonus(int chapter, int level) {
    return make("bonus", {chapter, level});
}

// Goes past the "marathon-play" entry on purpose: that one resumes a saved run when there is one,
// while this starts afresh.
gv::Scene* ScreenRouter::newMarathonRun() {
    return SceneGameplayMarathon::createNewRun();
}

gv::Scene* ScreenRouter::marathonPlay() {
    return make("marathon-play", {});
}

// The arguments are checked now, so a bad request is reported to whoever asked. A refused request
// leaves the slot as it was.
bool ScreenRouter::requestAtLaunch(const std::string& request, std::string* why) {
    Args args;
    const Entry* entry = parseRequest(request, args, why);
    if (!entry) return false;
    gLaunchRequest = {entry, args};
    return true;
}

gv::Scene* ScreenRouter::firstAtLaunch() {
    // Copied and cleared before the screen is made, so the request serves once and a second call
    // gets the plain launch screen.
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
    // Good arguments do not promise a scene, as the factory may still return nullptr. parseRequest
    // has left no reason in that case, so it is given here.
    if (!scene && why) *why = "the screen '" + request + "' could not be made";
    return scene;
}

// Accepting nullptr lets callers pass a shortcut's result straight in; when the screen could not
// be made, the current one stays.
void ScreenRouter::go(gv::Scene* scene) {
    if (scene) replaceSceneWithFade(scene);
}
