/*
 * Opens screens by the text requests of ScreenRouter, a name with optional numbers as in
 * "classic:2,5", and checks the scene that comes back by its class and by the numbers it holds.
 * The first two tests and the one on mode operations walk the router's own table, so the table and
 * the cases here have to agree. Others go through the running engine: a change is made, time is
 * advanced, and the Director is asked what it shows. Requests given at launch, refused requests
 * and the choice of a level are covered as well. Every test calls start first, because the harness
 * does not exist before that.
 */
#include <set>
#include <string>
#include <typeinfo>

#include "ShellFixture.h"
#include "base/SettingsStore.h"
#include "base/controls/TransitionFadeDelayEnter.h"
#include "core/Director.h"
#include "nodes/Scene.h"
#include "records/BonusChapterProducts.h"
#include "scene/SceneAbout.h"
#include "scene/SceneMain.h"
#include "scene/ScreenRouter.h"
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

using gv::Size;

namespace {

// Adds nothing to the shell fixture but a suite name. Each test still gets its own profile on its
// own data directory, so a game saved by one test cannot be resumed by another.
class ScreenRouterTest : public gvtest::ShellTest {};

// Compares the dynamic type of the scene, so an object of a class derived from T fails here
// although dynamic_cast would accept it. The null test comes first because typeid on a
// dereferenced null pointer throws.
template <typename T>
bool isExactly(gv::Scene* s) {
    return s && typeid(*s) == typeid(T);
}

// The name of a request, without its arguments.
std::string nameOf(const std::string& request) {
    // Without a colon find returns npos and substr then takes the whole text: "levels:6" gives
    // "levels", while "main" stays "main".
    return request.substr(0, request.find(':'));
}

// Each entry of the table makes its screen; the class it makes is what a player reaches. The
// cases are checked against the table, so an entry added later without a case fails here.
TEST_F(ScreenRouterTest, EveryEntryMakesItsScreen) {
    start(Size(720, 1280));
    // Has to happen before the loop below, which opens both "bonus-levels:2" and "bonus:2,5".
    BonusChapterProducts::setPurchased(2);  // the router opens only a bought bonus chapter
    // The checks are plain function pointers, so their lambdas capture nothing. The numbers of a
    // request are therefore written a second time inside its check and must be changed together
    // with it.
    struct Case {
        const char* request;
        bool (*is)(gv::Scene*);
    } cases[] = {
        {"main", [](gv::Scene* s) { return dynamic_cast<SceneMain*>(s) != nullptr; }},
        {"chapters", [](gv::Scene* s) { return dynamic_cast<SceneChapters*>(s) != nullptr; }},
        {"levels:6",
         [](gv::Scene* s) {
             auto* l = dynamic_cast<ScenePuzzlesLevels*>(s);
             return l && l->getChapter() == 6;
         }},
        {"statistics", [](gv::Scene* s) { return dynamic_cast<SceneStatistics*>(s) != nullptr; }},
        {"chapter-statistics:3",
         [](gv::Scene* s) {
             auto* c = dynamic_cast<SceneChapterStatistics*>(s);
             return c && c->getChapter() == 3;
         }},
        {"achievements", [](gv::Scene* s) { return dynamic_cast<SceneAchievements*>(s) != nullptr; }},
        {"about", [](gv::Scene* s) { return dynamic_cast<SceneAbout*>(s) != nullptr; }},
        {"help-game", [](gv::Scene* s) { return dynamic_cast<SceneHelp*>(s) != nullptr; }},
        {"classic:2,5",
         [](gv::Scene* s) {
             auto* g = dynamic_cast<GameplayScene*>(s);
             // isExactly is asked first: once it holds, the cast above has succeeded too and g can
             // be used without a null test of its own.
             return isExactly<GameplayScene>(s) && !g->isResumed() && g->getChapter() == 2 &&
                    g->getLevel() == 5;
         }},
        {"resume",
         [](gv::Scene* s) {
             auto* g = dynamic_cast<GameplayScene*>(s);
             // Asks only whether the game is a resumed one. Which chapter and level a resume
             // brings back is checked in the test of the board screens' changes.
             return isExactly<GameplayScene>(s) && g->isResumed();
         }},
        {"shop", [](gv::Scene* s) { return dynamic_cast<SceneShop*>(s) != nullptr; }},
        {"solver", [](gv::Scene* s) { return dynamic_cast<SceneSupercomputer*>(s) != nullptr; }},
        {"custom", [](gv::Scene* s) { return dynamic_cast<ScenePlayCustom*>(s) != nullptr; }},
        {"bonus-chapters", [](gv::Scene* s) { return dynamic_cast<SceneChaptersBonus*>(s) != nullptr; }},
        {"bonus-levels:2",
         [](gv::Scene* s) {
             auto* l = dynamic_cast<SceneLevelsBonus*>(s);
             return l && l->getChapter() == 2;
         }},
        {"bonus:2,5",
         [](gv::Scene* s) {
             auto* g = dynamic_cast<SceneGameplayBonus*>(s);
             return isExactly<SceneGameplayBonus>(s) && g->getChapter() == 2 && g->getLevel() == 5;
         }},
        {"marathon", [](gv::Scene* s) { return dynamic_cast<SceneMarathonStart*>(s) != nullptr; }},
        // No run is saved: a new run.
        {"marathon-play",
         [](gv::Scene* s) {
             auto* g = dynamic_cast<SceneGameplayMarathon*>(s);
             return isExactly<SceneGameplayMarathon>(s) && !g->isResumed();
         }},
        {"tips", [](gv::Scene* s) { return dynamic_cast<SceneTipsLevels*>(s) != nullptr; }},
        {"tips-stage:2,3",
         [](gv::Scene* s) {
             auto* t = dynamic_cast<SceneTips*>(s);
             return t && t->getLevel() == 2 && t->getStage() == 3;
         }},
    };
    // Runs over the table and looks for the cases of each entry, so the scenes are opened in the
    // order of the table and not in that of the cases above.
    for (const ScreenRouter::Entry& e : ScreenRouter::entries()) {
        SCOPED_TRACE(e.name);
        // Has to end at exactly 1. An entry without a case leaves it at 0, and two cases for one
        // name bring it to 2; both fail.
        int found = 0;
        for (const Case& c : cases) {
            if (nameOf(c.request) != e.name) continue;
            ++found;
            std::string why;
            gv::Scene* scene = ScreenRouter::open(c.request, &why);
            // A refused request ends the whole test here, with the router's reason in the output;
            // a scene of the wrong class only marks a failure and the loop goes on.
            ASSERT_NE(scene, nullptr) << why;
            EXPECT_TRUE(c.is(scene)) << c.request;
        }
        EXPECT_EQ(found, 1) << "each entry wants one case here";
    }
    // The opposite direction. A case whose name is not in the table is passed over by the continue
    // above for each entry and would never be opened, so it has to be caught separately.
    for (const Case& c : cases) {
        bool listed = false;
        for (const ScreenRouter::Entry& e : ScreenRouter::entries())
            listed = listed || nameOf(c.request) == e.name;
        EXPECT_TRUE(listed) << c.request << " names no entry";
    }
}

// The layout check looks at every entry through its looks: each entry has one, each look opens its
// screen with its arguments, only a board screen is brought to a board state (with the check's own
// timing), and what a look plays first is a board. The pictures of each look go to a folder of their own.
TEST_F(ScreenRouterTest, EveryEntryHasLayoutLooksThatOpenItsScreen) {
    start(Size(720, 1280));
    // Lives outside both loops, so a folder name has to be unique across all screens and not just
    // among the looks of one entry.
    std::set<std::string> folders;
    for (const ScreenRouter::Entry& e : ScreenRouter::entries()) {
        SCOPED_TRACE(e.name);
        EXPECT_FALSE(e.looks.empty()) << "the layout check never looks at this screen";
        for (const ScreenRouter::LayoutLook& look : e.looks) {
            SCOPED_TRACE(look.folder);
            // The second part of what insert returns is false when the name was already in the
            // set.
            EXPECT_TRUE(folders.insert(look.folder).second) << "two looks share a folder";
            std::string request = ScreenRouter::requestFor(e, look.args), why;
            gv::Scene* scene = ScreenRouter::open(request, &why);
            ASSERT_NE(scene, nullptr) << request << ": " << why;
            using S = ScreenRouter::LayoutState;
            // Sorts the states by the screen they need. Three states belong to one particular
            // screen, and Shown, KeysShown and ToolsBought are free to appear on any. The last
            // branch takes whatever remains, so a state newly added to the enum counts as a board
            // state until it is named in this chain.
            if (look.state == S::Solved) {
                EXPECT_NE(dynamic_cast<SceneSupercomputer*>(scene), nullptr) << "a solve on no solver";
            } else if (look.state == S::ResetAsked) {
                EXPECT_NE(dynamic_cast<SceneChapters*>(scene), nullptr) << "a reset asked off the chapters";
            } else if (look.state == S::TimeUp) {
                EXPECT_NE(dynamic_cast<SceneGameplayBonus*>(scene), nullptr)
                    << "a time-out without a countdown";
            } else if (look.state != S::Shown && look.state != S::KeysShown && look.state != S::ToolsBought) {
                EXPECT_NE(dynamic_cast<GameplayScene*>(scene), nullptr) << "a board state on no board";
            }
            // The default look supplies the expected time, which keeps the number itself out of
            // the test. ToolsBought is exempt along with Shown, so both may set a time of their
            // own.
            if (look.state != S::Shown && look.state != S::ToolsBought) {
                EXPECT_EQ(look.seconds, ScreenRouter::LayoutLook{}.seconds)
                    << "a time only a shown look takes";
            }
            // Optional, and a complete request in itself: it goes to open as it stands, while the
            // look's own arguments are first joined to the entry by requestFor.
            if (look.after) {
                EXPECT_NE(dynamic_cast<GameplayScene*>(ScreenRouter::open(look.after, &why)), nullptr)
                    << look.after << " is no board to leave pencil marks on: " << why;
            }
        }
    }
}

// The board screens' own ways to a game change screens as every button does: through the fade
// change, to the screen of the router's entry. Each game is played a little and left, so the
// classic resume that follows finds it saved.
TEST_F(ScreenRouterTest, TheBoardScreensChangesFadeToTheRoutersScreens) {
    start(Size(720, 1280));
    // Unlike an entry of the table, go returns no scene. It changes the running one, so the result
    // has to be read from the Director after the fade.
    struct Case {
        const char* change;
        void (*go)();
        bool (*is)(gv::Scene*);
    } cases[] = {
        {"GameplayScene::goToScene", [] { GameplayScene::goToScene(3, 4); },
         [](gv::Scene* s) {
             auto* g = dynamic_cast<GameplayScene*>(s);
             return isExactly<GameplayScene>(s) && !g->isResumed() && g->getChapter() == 3 &&
                    g->getLevel() == 4;
         }},
        {"GameplayScene::resumeScene", [] { GameplayScene::resumeScene(); },
         [](gv::Scene* s) {
             // Chapter 3 and level 4 are those of the row before, whose game is the one being
             // resumed. This row therefore depends on its place in the list.
             auto* g = dynamic_cast<GameplayScene*>(s);
             return isExactly<GameplayScene>(s) && g->isResumed() && g->getChapter() == 3 &&
                    g->getLevel() == 4;
         }},
        {"SceneGameplayBonus::goToScene", [] { SceneGameplayBonus::goToScene(1, 7); },
         [](gv::Scene* s) {
             auto* g = dynamic_cast<SceneGameplayBonus*>(s);
             return isExactly<SceneGameplayBonus>(s) && g->getChapter() == 1 && g->getLevel() == 7;
         }},
        {"SceneGameplayMarathon::goToScene", [] { SceneGameplayMarathon::goToScene(); },
         [](gv::Scene* s) {
             auto* g = dynamic_cast<SceneGameplayMarathon*>(s);
             return isExactly<SceneGameplayMarathon>(s) && !g->isResumed();
         }},
        // A run without a digit placed is not kept: a new run.
        {"SceneGameplayMarathon::resumeScene", [] { SceneGameplayMarathon::resumeScene(); },
         [](gv::Scene* s) {
             auto* g = dynamic_cast<SceneGameplayMarathon*>(s);
             return isExactly<SceneGameplayMarathon>(s) && !g->isResumed();
         }},
        {"SceneTips::goToLevel", [] { SceneTips::goToLevel(1, 2); },
         [](gv::Scene* s) {
             auto* t = dynamic_cast<SceneTips*>(s);
             return t && t->getLevel() == 1 && t->getStage() == 2;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Gives each case the same start, and also takes the previous case's game off the screen,
        // which is the leaving that the resume row relies on.
        harness->run(ScreenRouter::mainMenu());
        c.go();
        // A tenth of a second into the change the running scene is still the transition itself.
        // Only after the further 4 seconds below does the Director report the screen it leads to.
        harness->advance(0.1);
        EXPECT_NE(dynamic_cast<TransitionFadeDelayEnter*>(gv::Director::sharedDirector()->getRunningScene()),
                  nullptr);
        harness->advance(4);
        EXPECT_TRUE(c.is(gv::Director::sharedDirector()->getRunningScene()));
    }
}

// Each request has to be refused both by open and by requestAtLaunch. The reason is searched for
// inside the message, so the message may say more than the part given here.
TEST_F(ScreenRouterTest, MalformedRequestsAreRefusedWithTheReason) {
    start(Size(720, 1280));
    // Form is judged apart from range. "classic:1,10" has two proper numbers and is told that
    // levels run from 0 to 9, while "classic:1,x" and "classic:-1,0" are answered with the usage
    // text, so a minus sign counts as bad form and not as a chapter out of range.
    struct Case {
        const char* request;
        const char* reason;
    } cases[] = {
        {"menu", "known screens: main, chapters, levels:C, classic:C,L"},
        {"chapter-statistics:7", "chapter 7 does not exist"},
        {"statistics:1", "'statistics' takes no arguments"},
        {"", "no screen is called ''"},
        {"classic:9,9", "chapter 9 does not exist"},
        {"classic:1,10", "level 10 does not exist in chapter 1 (0 to 9)"},
        {"classic:1", "'classic' wants classic:C,L"},
        {"classic:1,2,3", "'classic' wants classic:C,L"},
        {"classic:1,x", "'classic' wants classic:C,L"},
        {"classic:-1,0", "'classic' wants classic:C,L"},
        {"levels:", "'levels' wants levels:C"},
        {"main:1", "'main' takes no arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // New for each case, so a reason left by an earlier request cannot satisfy the search. It
        // is read before requestAtLaunch below is handed the same string.
        std::string why;
        EXPECT_EQ(ScreenRouter::open(c.request, &why), nullptr);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_FALSE(ScreenRouter::requestAtLaunch(c.request, &why));
    }
}

TEST_F(ScreenRouterTest, ALaunchRequestIsOpenedOnceThenThePlainLaunch) {
    start(Size(720, 1280));
    std::string why;
    // Accepting the request opens nothing yet. It is kept until firstAtLaunch asks for it, and
    // that first call uses it up, so the second one falls back to the main menu.
    ASSERT_TRUE(ScreenRouter::requestAtLaunch("help-game", &why)) << why;
    EXPECT_NE(dynamic_cast<SceneHelp*>(ScreenRouter::firstAtLaunch()), nullptr);

    // A plain launch opens the main menu, with or without a saved game.
    EXPECT_NE(dynamic_cast<SceneMain*>(ScreenRouter::firstAtLaunch()), nullptr);
    // Sets only the flag of a saved game; no game is played. That is enough to show that the
    // launch does not turn into a resume.
    gv::SettingsStore::shared().setBoolForKey(GameplayScene::kOldGameKey, true);
    EXPECT_NE(dynamic_cast<SceneMain*>(ScreenRouter::firstAtLaunch()), nullptr);
}

// The modes' named operations make a screen exactly when the table lists it, so a button that
// leads to a mode never opens anything the table does not name.
TEST_F(ScreenRouterTest, ModeOperationsMakeAScreenExactlyWhenTheTableListsIt) {
    start(Size(720, 1280));
    struct Case {
        const char* name;
        gv::Scene* (*op)();
    } cases[] = {
        {"bonus-chapters", ScreenRouter::bonusChapters},
        {"marathon", ScreenRouter::marathon},
        {"tips", ScreenRouter::tips},
        {"shop", ScreenRouter::shop},
        {"solver", ScreenRouter::solver},
    };
    for (const Case& c : cases) {
        bool listed = false;
        for (const ScreenRouter::Entry& e : ScreenRouter::entries())
            listed = listed || std::string(e.name) == c.name;
        EXPECT_TRUE(listed) << c.name;
        // Compares two truths and not just the scene with null, so an operation that makes a
        // screen for an unlisted name fails as well as one that makes none for a listed name.
        EXPECT_EQ(c.op() != nullptr, listed) << c.name;
    }
}

TEST_F(ScreenRouterTest, TheLevelChoiceOpensTheGuidedGameOnlyForTheFirstLevel) {
    start(Size(720, 1280));
    // Chapters and levels count from 0. The calls with (0, 1) and (1, 0) each change one of the
    // two numbers, which shows that both have to be 0 for the guided game.
    EXPECT_NE(dynamic_cast<SceneHelp*>(ScreenRouter::chosenLevel(0, 0)), nullptr);
    auto* game = dynamic_cast<GameplayScene*>(ScreenRouter::chosenLevel(0, 1));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevel(), 1);
    EXPECT_NE(dynamic_cast<GameplayScene*>(ScreenRouter::chosenLevel(1, 0)), nullptr);
}

}  // namespace
