/*
 * Covers the bridge between the game and its host, which looks up a static method by class, name
 * and signature and then calls it. The first tests run against a host that has none of the methods
 * and expect harmless defaults plus a log line; the last installs a host that records each lookup.
 */
#include <gtest/gtest.h>

#include <map>

#include "GameStateTest.h"
#include "services/Host.h"
#include "services/HostBridge.h"

namespace {

class HostBridgeTest : public gvtest::GameStateTest {};

TEST_F(HostBridgeTest, HostWithoutMethodsGivesDefaults) {
    showFullAd();
    EXPECT_EQ(getConsumePoints(), 0);
    EXPECT_FALSE(consumePoints(5));
    showOffer();
    std::vector<std::string> expected = {
        "*** can't find method: showFullAd", "*** can't find method: getConsumePoints",
        "*** can't find method: consumePoints", "*** can't find method: showOffer"};
    EXPECT_EQ(logs.lines(), expected);
}

TEST_F(HostBridgeTest, MissingMethodIsLoggedOncePerHost) {
    // The shop polls the points every 5 s; a host without the offer wall is said once.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(getConsumePoints(), 0);
    // Twelve failed lookups leave one line, because the bridge remembers which method it has
    // reported.
    EXPECT_EQ(logs.lines(), std::vector<std::string>{"*** can't find method: getConsumePoints"});
    // Installing a host, even a null one, resets that memory, so the next call logs a second line.
    Host::install(nullptr);
    getConsumePoints();
    EXPECT_EQ(logs.lines().size(), 2u);
}

// A host answering from a table, to see the bridge ask for the right class, names and signatures.
class TableHost : public Host {
  public:
    struct Method : HostStaticMethod {
        explicit Method(int answer) : answer(answer) {}
        void callVoid() override {}
        int callInt() override { return answer; }
        // Accepts only an argument equal to the answer, so a true result shows that the bridge
        // passed the amount through.
        bool callBooleanWithInt(int argument) override { return argument == answer; }
        int answer;
    };
    std::unique_ptr<HostStaticMethod> findStaticMethod(const std::string& cls, const std::string& name,
                                                       const std::string& signature) override {
        asked.push_back(cls + " " + name + " " + signature);
        // Each lookup copies the points held at that moment, so a later change to them shows up at
        // the next lookup.
        return std::make_unique<Method>(points);
    }
    std::vector<std::string> asked;
    int points = 0;
};

TEST_F(HostBridgeTest, BridgeAsksForTheHostClassMethods) {
    auto owned = std::make_unique<TableHost>();
    // Ownership passes to the bridge on install; this pointer is kept to change the points and
    // read the record afterwards.
    TableHost* host = owned.get();
    Host::install(std::move(owned));
    host->points = 6;
    showFullAd();
    EXPECT_EQ(getConsumePoints(), 6);
    EXPECT_TRUE(consumePoints(6));
    showOffer();
    host->points = -4;  // nonsense from the host never becomes a debt
    EXPECT_EQ(getConsumePoints(), 0);
    std::vector<std::string> expected = {
        "com/wexmoor/Gridvane/Gridvane showFullAd ()V", "com/wexmoor/Gridvane/Gridvane getConsumePoints ()I",
        "com/wexmoor/Gridvane/Gridvane consumePoints (I)Z", "com/wexmoor/Gridvane/Gridvane showOffer ()V",
        "com/wexmoor/Gridvane/Gridvane getConsumePoints ()I"};
    EXPECT_EQ(host->asked, expected);
}

}  // namespace
