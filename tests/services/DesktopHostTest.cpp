/*
 * Drives the desktop host through the same bridge functions the game calls, following one points
 * balance from 7 up to the cap and down to zero. Notices go to a callback that collects them in
 * the fixture, so their text and order can be compared at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStateTest.h"
#include "base/Log.h"
#include "services/DesktopHost.h"
#include "services/HostBridge.h"
#include "text/LocalizedString.h"

namespace {

class DesktopHostTest : public gvtest::GameStateTest {
  protected:
    // The host's callback captures this fixture, so the host is replaced before the list it writes
    // to is destroyed.
    ~DesktopHostTest() override { Host::install(nullptr); }
    DesktopHost& install(int points) {
        auto host =
            std::make_unique<DesktopHost>(points, [this](const std::string& text) { shown.push_back(text); });
        // Taken before the move empties the pointer; the object itself stays where it is.
        DesktopHost& h = *host;
        Host::install(std::move(host));
        return h;
    }
    std::vector<std::string> shown;
};

TEST_F(DesktopHostTest, EveryBridgeCallIsAnsweredAndTheOfferWallPaysWhatWasAdded) {
    DesktopHost& host = install(7);
    EXPECT_EQ(getConsumePoints(), 7);
    EXPECT_FALSE(consumePoints(8)) << "more than it holds";
    EXPECT_FALSE(consumePoints(0));
    EXPECT_TRUE(consumePoints(5));
    EXPECT_EQ(getConsumePoints(), 2);
    host.addPoints(4);
    // A negative amount is ignored: 2 + 4 gives 6, and it stays 6.
    host.addPoints(-3);
    EXPECT_EQ(getConsumePoints(), 6);
    host.addPoints(DesktopHost::kMaxPoints);
    EXPECT_EQ(host.points(), DesktopHost::kMaxPoints);
    EXPECT_TRUE(consumePoints(DesktopHost::kMaxPoints));

    showFullAd();
    showOffer();
    const std::vector<std::string> expected = {
        localizedString("Desktop Ad Notice"), gv::format(localizedString("Desktop Offer Notice").c_str(), 0)};
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(logs.contains("can't find method"));
}

}  // namespace
