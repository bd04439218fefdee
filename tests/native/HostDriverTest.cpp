// The game played through libgridvane.so by the Java host classes on a real JVM, as an activity's
// GL thread plays it. Where to touch comes from the same screens run here on the harness (the
// layout does not depend on the puzzle); what the library's game did is read back from the files
// it saved in the host's files folder.
#include <gtest/gtest.h>
#include <jni.h>

#include <map>
#include <optional>

#include "JvmEnvironment.h"
#include "NodeDump.h"
#include "NodeSelector.h"
#include "ShellFixture.h"
#include "base/SettingsStore.h"
#include "base/controls/DlgModal.h"
#include "base/controls/PagesControl.h"
#include "core/Director.h"
#include "nodes/TransitionScene.h"
#include "records/PuzzlesData.h"
#include "rules/SavedClassicGame.h"
#include "scene/SceneMain.h"
#include "scene/ScreenRouter.h"
#include "scene/classic/SceneChapters.h"
#include "scene/gameplay/GameplayScene.h"
#include "scene/panels/DigitalsPanel.h"
#include "scene/panels/GridPanel.h"
#include "scene/shop/SceneShop.h"
#include "services/Host.h"
#include "services/HostBridge.h"
#include "services/jni/JniHost.h"

#ifdef GV_TEST_GLES
#include <set>

#include "EglOffscreen.h"
#include "records/Profile.h"
#endif

namespace {

// The harness and the library's surface share this size, so a point found on one needs no scaling
// to be tapped on the other.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// The records a player has after the first chapter: the shop and the second chapter are open.
void prepareFolder(const std::string& dir) {
    // Run on the harness's folder and on the library's, so both games start from the same records
    // and meet the same screens.
    Profile profile(dir);
    PuzzlesData* data = PuzzlesData::create(profile, 0);
    data->unlock();
    for (int level = 0; level < data->getLevelCount(); ++level) data->passPuzzle(level, 40, 3, 60);
    // Chapters count from 0, so this is the second one.
    PuzzlesData::create(profile, 1)->unlock();
    profile.settings().setStringForKey("Language", "en");
    // The library opens the folder on its own and shares nothing with this profile object, so the
    // language has to reach the file first.
    profile.settings().flush();
}

// Points for the probe's shop, as the Java wall gives them to the library's.
class ProbeWall : public Host, public HostStaticMethod {
  public:
    // Answers lookups for the two points methods and gives nullptr for any other name. Which of
    // the two was asked for is not kept: the caller picks it by using callInt or
    // callBooleanWithInt.
    std::unique_ptr<HostStaticMethod> findStaticMethod(const std::string&, const std::string& name,
                                                       const std::string&) override {
        if (name != "getConsumePoints" && name != "consumePoints") return nullptr;
        auto self = std::make_unique<ProbeWall>();
        // Each lookup hands out a new object, but all of them share one count, so points consumed
        // through one are gone for the next and for probe(), which holds the same pointer.
        self->points_ = points_;
        return self;
    }
    void callVoid() override {}
    int callInt() override { return *points_; }
    bool callBooleanWithInt(int n) override {
        // All or nothing: with 7 points, a request for 8 returns false and leaves 7, while a
        // request for 7 returns true and leaves 0.
        if (n > *points_) return false;
        *points_ -= n;
        return true;
    }
    // The same 7 points the Java wall is built with in the play test, so the shop goes through the
    // same steps in both runs.
    std::shared_ptr<int> points_ = std::make_shared<int>(7);
};

// Where the host taps: points of the harness's world turned into surface pixels from the top-left.
struct Touches {
    // Listed in the order they are tapped. The points stay in world coordinates here; Driver::tap
    // turns them into pixels.
    gv::Point shop, ok, classic, chapter, level;
    int chapterNumber = -1, levelNumber = -1;  // of the game the taps open
    std::map<int, gv::Point> digit;            // 1..9 in the picker
    std::map<int, gv::Point> cell;             // row * 9 + column
};

// Only the y axis turns over, as the world counts up from the bottom: world (100, 1200) becomes
// pixel (100, 80).
gv::Point hostPixel(gv::Point world) {
    return gv::Point(world.x, kHeight - world.y);
}

// The library's game through GridvaneDriver, every call checked for a Java exception.
class Driver {
  public:
    explicit Driver(const std::string& library) : env_(gvtest::javaEnv()) {
        cls_ = env_->FindClass("com/wexmoor/Gridvane/GridvaneDriver");
        // Leaves object_ null, so ok() is false and every later call does nothing.
        if (!cls_) return;
        jmethodID make = env_->GetMethodID(cls_, "<init>", "(Ljava/lang/String;)V");
        jstring path = env_->NewStringUTF(library.c_str());
        object_ = env_->NewObject(cls_, make, path);
        env_->DeleteLocalRef(path);
    }
    ~Driver() {
        if (object_) call("close", "()V");
    }
    bool ok() const { return object_ != nullptr && !failed_; }

    void surfaceCreated(int w, int h, float density, const std::string& files, const std::string& assets) {
        jstring f = env_->NewStringUTF(files.c_str());
        jstring a = env_->NewStringUTF(assets.c_str());
        call("surfaceCreated", "(IIFLjava/lang/String;Ljava/lang/String;)V", w, h, density, f, a);
        env_->DeleteLocalRef(f);
        env_->DeleteLocalRef(a);
    }
    // Counts in frames of a sixtieth of a second; adding 0.5 rounds to the nearest whole frame, so
    // 1.5 seconds are 90 frames and 7 seconds 420.
    void seconds(double s) { call("frames", "(I)V", static_cast<jint>(s * 60 + 0.5)); }
    void frame(float dt) { call("frame", "(F)V", static_cast<jfloat>(dt)); }
    void tap(gv::Point world) {
        gv::Point p = hostPixel(world);
        call("tap", "(FF)V", static_cast<jfloat>(p.x), static_cast<jfloat>(p.y));
    }
    void pause() { call("pause", "()V"); }
    void resume() { call("resume", "()V"); }
    void backKey() { call("backKey", "()V"); }
    void destroy() { call("destroy", "()V"); }
    jobject object() const { return object_; }

  private:
    // Looks the method up by name and JNI signature, then passes the arguments on through a C
    // variadic call, which does not check them against the signature. They must already have the
    // JNI types it names, hence the casts in the callers.
    template <class... A>
    void call(const char* name, const char* signature, A... args) {
        // After the first failure the remaining calls are skipped, so one broken step is reported
        // once and not by each call that follows.
        if (!object_ || failed_) return;
        jmethodID m = env_->GetMethodID(cls_, name, signature);
        if (m) env_->CallVoidMethod(object_, m, args...);
        // A failed lookup also leaves a Java exception pending, so both cases are handled
        // together. It has to be cleared before further JNI calls are made.
        if (!m || env_->ExceptionCheck()) {
            env_->ExceptionDescribe();
            env_->ExceptionClear();
            failed_ = true;
            ADD_FAILURE() << "GridvaneDriver." << name << " failed";
        }
    }
    // A JNIEnv and the local references below belong to one thread, so a Driver must be used on
    // the thread that made it.
    JNIEnv* env_;
    jclass cls_ = nullptr;
    jobject object_ = nullptr;
    bool failed_ = false;
};

#ifdef GV_TEST_GLES
// OffscreenContext's natives: the EGL context of the driver's GL thread.
std::unique_ptr<EglOffscreen>& offscreen() {
    // One context for the whole process, replaced by makeCurrent and dropped by release. It is
    // current on a single thread, so all four natives have to run on that same thread.
    static std::unique_ptr<EglOffscreen> context;
    return context;
}

jboolean JNICALL offscreenMakeCurrent(JNIEnv*, jclass, jint width, jint height) {
    // The old context goes before the new one is made. Assigning directly would build the new one
    // first and destroy the old one afterwards, with the new one already in use.
    offscreen().reset();
    offscreen() = std::make_unique<EglOffscreen>(width, height);
    return offscreen()->ok() ? JNI_TRUE : JNI_FALSE;
}

// Folds every byte into a 64-bit number by an exclusive or and a wrapping multiplication, so the
// order of the pixels counts as well as their values. The result is only compared for equality, so
// a negative jlong does no harm. Without a context it is 0.
jlong JNICALL offscreenDigest(JNIEnv*, jclass) {
    if (!offscreen()) return 0;
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t byte : offscreen()->readPixels()) hash = (hash ^ byte) * 1099511628211ull;
    return static_cast<jlong>(hash);
}

// Counts distinct colours without regard to alpha and stops at 1000, since the test only asks
// whether there is exactly one or more than 50.
jint JNICALL offscreenColours(JNIEnv*, jclass) {
    if (!offscreen()) return 0;
    std::vector<uint8_t> pixels = offscreen()->readPixels();
    std::set<uint32_t> colours;
    // Steps a pixel at a time; the i + 3 bound keeps all four of its bytes inside the buffer.
    for (size_t i = 0; i + 3 < pixels.size() && colours.size() < 1000; i += 4)
        colours.insert(pixels[i] | pixels[i + 1] << 8 | pixels[i + 2] << 16);
    return static_cast<jint>(colours.size());
}

void JNICALL offscreenRelease(JNIEnv*, jclass) {
    offscreen().reset();
}

// The functions above are local to this file and lack the names the JVM looks up by itself, so
// they must be registered before Java calls any of them.
bool registerOffscreenNatives(JNIEnv* env) {
    jclass cls = env->FindClass("com/wexmoor/Gridvane/OffscreenContext");
    if (!cls) return false;
    const JNINativeMethod methods[] = {
        {const_cast<char*>("makeCurrent"), const_cast<char*>("(II)Z"),
         reinterpret_cast<void*>(offscreenMakeCurrent)},
        {const_cast<char*>("digest"), const_cast<char*>("()J"), reinterpret_cast<void*>(offscreenDigest)},
        {const_cast<char*>("colours"), const_cast<char*>("()I"), reinterpret_cast<void*>(offscreenColours)},
        {const_cast<char*>("release"), const_cast<char*>("()V"), reinterpret_cast<void*>(offscreenRelease)},
    };
    // The 4 is the number of entries in methods and has to change with it.
    bool ok = env->RegisterNatives(cls, methods, 4) == JNI_OK;
    env->DeleteLocalRef(cls);
    return ok;
}
#endif

class HostDriverTest : public gvtest::ShellTest {
  protected:
    // While one screen gives way to another, the director runs the transition; the incoming scene
    // is the one to search and touch.
    gv::Scene* running() const {
        gv::Scene* s = harness->director().getRunningScene();
        if (auto* t = dynamic_cast<gv::TransitionScene*>(s)) s = t->getInScene();
        return s;
    }
    gv::Point centreOfNode(const gv::Node* node) {
        gv::Rect box = harness->worldRect(node);
        return gv::Point(box.getMidX(), box.getMidY());
    }
    // A node that is missing or cannot be touched fails the test but does not stop it. For a
    // missing one the default point is returned, and probe() goes on until a screen it needs does
    // not appear.
    gv::Point centreOf(const std::string& selector) {
        std::optional<NodeSelector> s = NodeSelector::parse(selector, nullptr);
        const gv::Node* node = s ? s->find(running()) : nullptr;
        EXPECT_TRUE(node && nodeTouchable(node)) << selector;
        if (!node) return gv::Point();
        gv::Rect box = nodeBox(node);
        return gv::Point(box.getMidX(), box.getMidY());
    }
    void tap(gv::Point p) { harness->tap(p); }

    // Plays the library's run on the harness, noting where each touch lands.
    std::optional<Touches> probe() {
        Touches t;
        // The records are written before the profile restarts, so that the harness's game begins
        // with them.
        prepareFolder(dir.path());
        restartProfile();
        auto wall = std::make_unique<ProbeWall>();
        // Taken before the wall is moved into Host, so the balance can still be read afterwards.
        std::shared_ptr<int> points = wall->points_;
        Host::install(std::move(wall));
        harness->run(ScreenRouter::firstAtLaunch());
        harness->advance(1.5);
        t.shop = centreOf("class=SimpleMenuItemSprite image=shop.png");
        tap(t.shop);
        // The waits in this function match those the play test gives the library after the same
        // taps; a change to one needs the same change in the other.
        harness->advance(7);
        auto* dialog = harness->find<DlgModal>();
        if (!dialog) return std::nullopt;
        gv::Rect ok = harness->worldRect(dialog->getOkItem());
        t.ok = gv::Point(ok.getMidX(), ok.getMidY());
        tap(t.ok);
        harness->advance(1);
        EXPECT_EQ(*points, 0);
        harness->director().handleBackKey();
        harness->advance(1.5);
        t.classic = centreOf("class=SimpleMenuItemSprite image=classic_plus.png");
        tap(t.classic);
        harness->advance(1.5);
        auto* chapters = dynamic_cast<SceneChapters*>(running());
        if (!chapters) return std::nullopt;
        PagesControl* pages = chapters->getPages();
        // Whichever chapter the pages open at is tapped; its number is read from the game further
        // down.
        t.chapter = centreOfNode(pages->getPageItem(pages->getCurrentPage()));
        tap(t.chapter);
        harness->advance(1.5);
        t.level = centreOf("class=SimpleMenuItemSprite tag=1 image=levels_panel.png");
        tap(t.level);
        harness->advance(5);
        auto* game = dynamic_cast<GameplayScene*>(running());
        // A paused game would have something other than the bare board to touch, so the points
        // would be of no use.
        if (!game || game->isPaused()) return std::nullopt;
        t.chapterNumber = game->getChapter();
        t.levelNumber = game->getLevel();
        DigitalsPanel* p = game->getDigitalsPanel();
        // columnCenter counts from the digits layer, so the layer's own offset is added before the
        // panel converts the point to the world.
        for (int d = 1; d <= 9; ++d)
            t.digit[d] = p->convertToWorldSpace(gv::Point(
                p->digitsLayer()->getPositionX() + p->columnCenter(d), p->getContentSize().height / 4));
        GridPanel* g = game->getGridPanel();
        // Cells are numbered along the rows, as in the saved board: cell 40 is row 4, column 4,
        // both from 0. A saved index can therefore be used directly as a key.
        for (int c = 0; c < 81; ++c) t.cell[c] = g->convertToWorldSpace(g->cellCenter(c / 9, c % 9));
        Host::install(nullptr);
        return t;
    }

    // What the library saved in its files folder, read as the next launch would.
    std::optional<SavedClassicGame> savedGame(const std::string& folder) {
        // A fresh profile each time, so the answer comes from the files and not from anything an
        // earlier read kept.
        Profile next(folder);
        return SavedClassicGame::load(next);
    }
    int savedDiamonds(const std::string& folder) {
        // The file name is appended as it is, so the folder must end with a separator.
        return gv::SettingsStore(folder + "settings.plist").getIntegerForKey("gDiamondCount");
    }
    // The first blank cell of a saved game after the cell `after`.
    static int blankAfter(const SavedClassicGame& g, int after) {
        // Pass -1 to start from the first cell. A 0 in play marks a blank; -1 comes back when none
        // is left, which callers check before using it as an index.
        for (int c = after + 1; c < 81; ++c)
            if (g.play[c] == 0) return c;
        return -1;
    }
    int wallField(jobject wall, const char* name) {
        JNIEnv* env = gvtest::javaEnv();
        jclass cls = env->GetObjectClass(wall);
        int value = env->GetIntField(wall, env->GetFieldID(cls, name, "I"));
        env->DeleteLocalRef(cls);
        return value;
    }
};

// The bridge's four calls reach the shipped host class and, through it, the application's wall;
// without a wall they give the bridge's defaults.
TEST_F(HostDriverTest, TheBridgeReachesTheShippedHostClass) {
    JNIEnv* env = gvtest::javaEnv();
    jclass host = env->FindClass("com/wexmoor/Gridvane/Gridvane");
    ASSERT_NE(host, nullptr);
    jmethodID setServices =
        env->GetStaticMethodID(host, "setServices", "(Lcom/wexmoor/Gridvane/Gridvane$Services;)V");
    jclass wallClass = env->FindClass("com/wexmoor/Gridvane/PointsWall");
    ASSERT_NE(wallClass, nullptr);
    jobject wall = env->NewObject(wallClass, env->GetMethodID(wallClass, "<init>", "(I)V"), 4);
    Host::install(std::make_unique<JniHost>(gvtest::javaVM()));

    env->CallStaticVoidMethod(host, setServices, wall);
    showFullAd();
    showOffer();
    EXPECT_EQ(wallField(wall, "adsShown"), 1);
    EXPECT_EQ(wallField(wall, "offersShown"), 1);
    EXPECT_EQ(getConsumePoints(), 4);
    // One more than the wall holds: the refusal must take nothing, or the next request for 4 would
    // fail.
    EXPECT_FALSE(consumePoints(5));
    EXPECT_TRUE(consumePoints(4));
    EXPECT_EQ(getConsumePoints(), 0);

    env->CallStaticVoidMethod(host, setServices, nullptr);
    // The detached wall is given 9 points, so the 0 read next can only be the bridge's default and
    // not an empty wall's answer.
    env->SetIntField(wall, env->GetFieldID(wallClass, "points", "I"), 9);
    showFullAd();
    EXPECT_EQ(getConsumePoints(), 0);
    EXPECT_FALSE(consumePoints(9));
    // Still 1 from the first part: the second showFullAd never reached the detached wall.
    EXPECT_EQ(wallField(wall, "adsShown"), 1);
    EXPECT_FALSE(logs.contains("can't find method")) << "every method was found";
    Host::install(nullptr);
}

TEST_F(HostDriverTest, TheJavaHostPlaysTheGameThroughTheLibrary) {
    start(gv::Size(kWidth, kHeight));
    std::optional<Touches> t = probe();
    ASSERT_TRUE(t) << "the screens did not run as the host's run expects";

    // Declared before the driver, so the driver is closed before this folder goes.
    gvtest::TempDataDir files;
    prepareFolder(files.path());
    // The shop's credit is checked as a gain over this count, whatever the prepared records hold.
    const int diamondsBefore = savedDiamonds(files.path());

    JNIEnv* env = gvtest::javaEnv();
    jclass wallClass = env->FindClass("com/wexmoor/Gridvane/PointsWall");
    ASSERT_NE(wallClass, nullptr);
    jobject wall = env->NewObject(wallClass, env->GetMethodID(wallClass, "<init>", "(I)V"), 7);
    jclass host = env->FindClass("com/wexmoor/Gridvane/Gridvane");
    ASSERT_NE(host, nullptr);
    env->CallStaticVoidMethod(
        host, env->GetStaticMethodID(host, "setServices", "(Lcom/wexmoor/Gridvane/Gridvane$Services;)V"),
        wall);
    ASSERT_FALSE(env->ExceptionCheck());

    Driver driver(GV_NATIVE_LIBRARY);
    ASSERT_TRUE(driver.ok());
#ifdef GV_TEST_GLES
    // The GL view's context, current on the driver's GL thread: the library shows its frames there.
    ASSERT_TRUE(registerOffscreenNatives(env));
    jclass context = env->FindClass("com/wexmoor/Gridvane/OffscreenContext");
    const char* const onDriver = "(Lcom/wexmoor/Gridvane/GridvaneDriver;)";
    // The Java side makes the context on the driver's GL thread, because a context is current only
    // on the thread that claimed it.
    auto newContext = [&] {
        jmethodID m =
            env->GetStaticMethodID(context, "makeCurrentOn", "(Lcom/wexmoor/Gridvane/GridvaneDriver;II)Z");
        return env->CallStaticBooleanMethod(context, m, driver.object(), kWidth, kHeight) == JNI_TRUE;
    };
    auto shown = [&] {
        jmethodID m = env->GetStaticMethodID(context, "digestOn", (std::string(onDriver) + "J").c_str());
        return env->CallStaticLongMethod(context, m, driver.object());
    };
    auto colours = [&] {
        jmethodID m = env->GetStaticMethodID(context, "coloursOn", (std::string(onDriver) + "I").c_str());
        return env->CallStaticIntMethod(context, m, driver.object());
    };
    // Must come before surfaceCreated, which needs a current context to draw on.
    ASSERT_TRUE(newContext());
#endif
    driver.surfaceCreated(kWidth, kHeight, 2.0f, files.path(), GV_RESOURCES);
    driver.seconds(1.5);
#ifdef GV_TEST_GLES
    const jlong menu = shown();
    EXPECT_GT(colours(), 50) << "the main menu is on the context";
#endif

    // The shop finds the wall's points, consumes them and credits them once the dialog closes.
    driver.tap(t->shop);
    driver.seconds(7);
    EXPECT_EQ(wallField(wall, "points"), 0) << "the library's shop consumed the points";
    driver.tap(t->ok);
    driver.seconds(1);
    EXPECT_EQ(savedDiamonds(files.path()), diamondsBefore + 7);
    driver.backKey();
    driver.seconds(1.5);

    // A classic level opened by touch; going to the background saves it.
    driver.tap(t->classic);
    driver.seconds(1.5);
    driver.tap(t->chapter);
    driver.seconds(1.5);
    driver.tap(t->level);
    driver.seconds(5);
    driver.pause();
    std::optional<SavedClassicGame> saved = savedGame(files.path());
    ASSERT_TRUE(saved) << "the game in progress was saved on pause";
    EXPECT_EQ(saved->chapter, t->chapterNumber);
    EXPECT_EQ(saved->level, t->levelNumber);
    // The library's puzzle need not be the harness's, so the blank cell and its digit come from
    // the library's own save.
    int first = blankAfter(*saved, -1);
    ASSERT_GE(first, 0);

    // Back from the background, a digit placed by touch lands in the saved board.
    driver.resume();
    driver.seconds(0.5);
    // The digit is picked first and then the cell, the order in which the game is played here.
    driver.tap(t->digit.at(saved->answer[first]));
    driver.tap(t->cell.at(first));
    driver.seconds(1);
    driver.pause();
    saved = savedGame(files.path());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->play[first], saved->answer[first]);

    // A new GL context (the app came back): the same game goes on, and shows on the new context
    // the picture it showed on the old one.
    driver.resume();
#ifdef GV_TEST_GLES
    driver.seconds(0.5);
    const jlong board = shown();
    EXPECT_NE(board, menu);
    ASSERT_TRUE(newContext());
    EXPECT_EQ(colours(), 1) << "a new context shows nothing yet";
#endif
    driver.surfaceCreated(kWidth, kHeight, 2.0f, files.path(), GV_RESOURCES);
#ifdef GV_TEST_GLES
    // A frame with no time passed, so nothing moves on and the digests can match exactly.
    driver.frame(0);
    EXPECT_EQ(shown(), board) << "every texture was uploaded again";
#endif
    driver.seconds(0.5);
    // The search goes on past the first cell, in the board saved before the context changed.
    int second = blankAfter(*saved, first);
    ASSERT_GE(second, 0);
    driver.tap(t->digit.at(saved->answer[second]));
    driver.tap(t->cell.at(second));
    driver.seconds(1);
    // No pause comes first, so this checks that destroy saves the game by itself.
    driver.destroy();
    saved = savedGame(files.path());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->play[first], saved->answer[first]);
    EXPECT_EQ(saved->play[second], saved->answer[second]);

    // The process outlives the activity: a new one starts the game again, its saved game kept.
    driver.surfaceCreated(kWidth, kHeight, 2.0f, files.path(), GV_RESOURCES);
    driver.seconds(1.5);
    // This launch ends without opening the saved game, which must not be lost or overwritten by
    // that.
    driver.destroy();
    saved = savedGame(files.path());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->play[second], saved->answer[second]);
#ifdef GV_TEST_GLES
    // Done while the driver still has its GL thread; its destructor closes it at the end of the
    // test.
    jmethodID release = env->GetStaticMethodID(context, "releaseOn", (std::string(onDriver) + "V").c_str());
    env->CallStaticVoidMethod(context, release, driver.object());
    EXPECT_FALSE(env->ExceptionCheck());
#endif
    // Catches a failure in any earlier call, after which the rest were skipped.
    EXPECT_TRUE(driver.ok());
}

}  // namespace
