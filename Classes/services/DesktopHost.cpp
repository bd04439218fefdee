/*
 * Answers the host method lookups on the desktop by wrapping small lambdas in method objects. The
 * lambdas share one state block with the host, so points added later show up in methods already
 * handed out, and such a method stays usable after the host is gone.
 */
#include "services/DesktopHost.h"

#include <algorithm>

#include "base/Log.h"
#include "text/LocalizedString.h"

namespace {
using Call = std::function<int(int)>;

// Serves all three call forms with one callable; the forms without an argument pass 0, which their
// lambdas ignore.
class Method : public HostStaticMethod {
  public:
    explicit Method(Call call) : call_(std::move(call)) {}
    void callVoid() override { call_(0); }
    int callInt() override { return call_(0); }
    bool callBooleanWithInt(int argument) override { return call_(argument) != 0; }

  private:
    Call call_;
};
}  // namespace

DesktopHost::DesktopHost(int points, Notice notice) : state_(std::make_shared<State>()) {
    state_->notice = std::move(notice);
    addPoints(points);
}

void DesktopHost::addPoints(int points) {
    if (points < 1) return;
    // The sum is made in long long so that a huge amount cannot overflow int before the cap:
    // 999990 + 50 gives 1000000.
    state_->points =
        static_cast<int>(std::min<long long>(static_cast<long long>(state_->points) + points, kMaxPoints));
}

int DesktopHost::points() const {
    return state_->points;
}

// Only the name selects the method; class path and signature are ignored.
std::unique_ptr<HostStaticMethod> DesktopHost::findStaticMethod(const std::string&, const std::string& name,
                                                                const std::string&) {
    std::shared_ptr<State> state = state_;
    auto tell = [state](const std::string& text) {
        gv::log("desktop host: %s", text.c_str());
        if (state->notice) state->notice(text);
    };
    if (name == "showFullAd")
        return std::make_unique<Method>([tell](int) {
            tell(localizedString("Desktop Ad Notice"));
            return 0;
        });
    if (name == "showOffer")
        return std::make_unique<Method>([tell, state](int) {
            tell(gv::format(localizedString("Desktop Offer Notice").c_str(), state->points));
            return 0;
        });
    if (name == "getConsumePoints") return std::make_unique<Method>([state](int) { return state->points; });
    if (name == "consumePoints")
        return std::make_unique<Method>([state](int n) {
            // All or nothing: with 30 points, asking for 31 returns 0 and leaves the 30 untouched.
            if (n < 1 || n > state->points) return 0;
            state->points -= n;
            return 1;
        });
    return nullptr;
}
