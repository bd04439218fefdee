/*
 * Runs the game's host bridge functions against a Java host class in a real JVM. The fixture
 * installs a JniHost, the bridge functions call through it, and the tests read the static fields
 * of the Java class to see what arrived. To count lookups, one test swaps the function table of
 * the thread's JNI environment for a copy whose two lookup entries count and then forward.
 */
#include <gtest/gtest.h>

#include "JvmEnvironment.h"
#include "TestSupport.h"
#include "services/HostBridge.h"
#include "services/jni/JniHost.h"

namespace {

// The lookups made through the test thread's JNI functions, counted.
struct Lookups {
    int classes = 0;
    int methods = 0;
};
// Kept outside the counting class because JNI functions are plain function pointers and cannot
// carry an object.
Lookups& lookups() {
    static Lookups counted;
    return counted;
}
// Set before the table is swapped. The counting functions forward through it, since a call through
// env would come back to themselves without end.
const JNINativeInterface_* realFunctions = nullptr;

jclass JNICALL countedFindClass(JNIEnv* env, const char* name) {
    ++lookups().classes;
    return realFunctions->FindClass(env, name);
}
jmethodID JNICALL countedGetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    ++lookups().methods;
    return realFunctions->GetStaticMethodID(env, cls, name, signature);
}

// While it lives, the thread's JNI functions count the class and static method lookups.
class CountedLookups {
  public:
    CountedLookups() : env_(gvtest::javaEnv()) {
        realFunctions = env_->functions;
        // The whole table is copied, so the entries not replaced below still work as before.
        counting_ = *realFunctions;
        counting_.FindClass = countedFindClass;
        counting_.GetStaticMethodID = countedGetStaticMethodID;
        env_->functions = &counting_;
        lookups() = Lookups();
    }
    // The environment points into this object, so the real table must be back before counting_ is
    // gone.
    ~CountedLookups() { env_->functions = realFunctions; }

  private:
    JNIEnv* env_;
    JNINativeInterface_ counting_;
};

class JniHostTest : public ::testing::Test {
  protected:
    JniHostTest() { Host::install(std::make_unique<JniHost>(gvtest::javaVM())); }
    ~JniHostTest() override { Host::install(nullptr); }
    gvtest::LogRecorder logs;
};

TEST_F(JniHostTest, BridgeCallsTheHostClass) {
    showFullAd();
    showFullAd();
    EXPECT_EQ(gvtest::hostStaticInt("adCount"), 2);
    EXPECT_EQ(getConsumePoints(), 7);
    // A refused request takes nothing: after asking for 8 of 7 points, all 7 can still be
    // consumed.
    EXPECT_FALSE(consumePoints(8));
    EXPECT_TRUE(consumePoints(7));
    EXPECT_EQ(getConsumePoints(), 0);
    showOffer();
    EXPECT_EQ(gvtest::hostStaticInt("offerCount"), 1);
    EXPECT_EQ(getConsumePoints(), 5);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(JniHostTest, JavaExceptionIsClearedAndGivesTheDefault) {
    EXPECT_FALSE(consumePoints(-1));
    EXPECT_TRUE(logs.contains("host call consumePoints raised an exception"));
    // A Java exception left pending would make most further JNI calls invalid, among them the read
    // below.
    EXPECT_FALSE(gvtest::javaEnv()->ExceptionCheck());
    EXPECT_EQ(getConsumePoints(), gvtest::hostStaticInt("points"));
}

// The class is looked up once, when the host is made, and each method once, however often the
// game calls it.
TEST_F(JniHostTest, TheClassAndEachMethodAreLookedUpOnce) {
    CountedLookups counted;
    // Made after the counters were reset, so the lookup of the fixture's own host is not in the
    // count.
    Host::install(std::make_unique<JniHost>(gvtest::javaVM(), kHostClass));
    EXPECT_EQ(lookups().classes, 1) << "when the host was made";
    for (int i = 0; i < 3; ++i) {
        showFullAd();
        getConsumePoints();
    }
    EXPECT_EQ(lookups().classes, 1);
    EXPECT_EQ(lookups().methods, 2) << "showFullAd and getConsumePoints";
    EXPECT_EQ(gvtest::hostStaticInt("adCount"), 3);
}

}  // namespace
