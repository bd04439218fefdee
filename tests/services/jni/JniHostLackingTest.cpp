/*
 * Runs the bridge over a real Java virtual machine whose host class has showFullAd but lacks the
 * other three methods. Failed lookups must give the same log lines and defaults as a host with no
 * methods, and must leave the JNI environment usable.
 */
#include <gtest/gtest.h>

#include "JvmEnvironment.h"
#include "TestSupport.h"
#include "services/HostBridge.h"
#include "services/jni/JniHost.h"

namespace {

class JniHostLackingTest : public ::testing::Test {
  protected:
    JniHostLackingTest() { Host::install(std::make_unique<JniHost>(gvtest::javaVM())); }
    // Removes the host after each test, so that later tests do not reach it.
    ~JniHostLackingTest() override { Host::install(nullptr); }
    gvtest::LogRecorder logs;
};

TEST_F(JniHostLackingTest, MissingMethodsAreLoggedAndGiveDefaults) {
    EXPECT_EQ(getConsumePoints(), 0);
    EXPECT_FALSE(consumePoints(3));
    showOffer();
    std::vector<std::string> expected = {"*** can't find method: getConsumePoints",
                                         "*** can't find method: consumePoints",
                                         "*** can't find method: showOffer"};
    EXPECT_EQ(logs.lines(), expected);
    // A failed JNI lookup raises a Java exception, which has to be cleared before most other JNI
    // calls may be made, including the one below.
    EXPECT_FALSE(gvtest::javaEnv()->ExceptionCheck());
    showFullAd();  // the method the host has still works afterwards
    EXPECT_EQ(gvtest::hostStaticInt("adCount"), 1);
}

TEST_F(JniHostLackingTest, MissingClassFindsNothing) {
    JniHost host(gvtest::javaVM());
    EXPECT_EQ(host.findStaticMethod("com/wexmoor/Nowhere/Nothing", "showFullAd", "()V"), nullptr);
    // JNI matches name and signature together, so the existing method is not found with an int
    // argument.
    EXPECT_EQ(host.findStaticMethod("com/wexmoor/Gridvane/Gridvane", "showFullAd", "(I)V"), nullptr);
    EXPECT_FALSE(gvtest::javaEnv()->ExceptionCheck());
}

}  // namespace
