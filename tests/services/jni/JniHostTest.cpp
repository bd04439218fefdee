/*
 * Drives the bridge functions through a real JVM. The fixture installs a JniHost for the length of
 * a test and removes it afterwards; outcomes are read from the bridge's return values and from
 * static fields of the Java host class.
 */
#include <gtest/gtest.h>

#include "JvmEnvironment.h"
#include "TestSupport.h"
#include "services/HostBridge.h"
#include "services/jni/JniHost.h"

namespace {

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
    EXPECT_FALSE(consumePoints(8));
    EXPECT_TRUE(consumePoints(7));
    // The refused 8 took nothing, so taking 7 leaves exactly 0.
    EXPECT_EQ(getConsumePoints(), 0);
    showOffer();
    EXPECT_EQ(gvtest::hostStaticInt("offerCount"), 1);
    EXPECT_EQ(getConsumePoints(), 5);
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(JniHostTest, JavaExceptionIsClearedAndGivesTheDefault) {
    EXPECT_FALSE(consumePoints(-1));
    EXPECT_TRUE(logs.contains("host call consumePoints raised an exception"));
    // JNI forbids most calls while an exception is pending.
    EXPECT_FALSE(gvtest::javaEnv()->ExceptionCheck());
    EXPECT_EQ(getConsumePoints(), 7);
}

}  // namespace
