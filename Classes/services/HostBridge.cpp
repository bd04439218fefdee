/*
 * Turns each game call into a lookup by name and JNI signature on the installed host, followed by
 * one call. The lookup is repeated every time, so a newly installed host takes effect at the next
 * call.
 */
#include "services/HostBridge.h"

#include "base/Log.h"
#include "services/Host.h"

const char* const kHostClass = "com/wexmoor/Gridvane/Gridvane";

namespace {

// A missing method is logged once per host: the shop asks for the points every few seconds.
std::unique_ptr<HostStaticMethod> find(const char* name, const char* signature) {
    Host& host = Host::shared();
    auto method = host.findStaticMethod(kHostClass, name, signature);
    // firstMiss records the name it is given, so it must be asked only after the lookup has
    // failed.
    if (!method && host.firstMiss(name)) gv::log("*** can't find method: %s", name);
    return method;
}
}  // namespace

void showFullAd() {
    if (auto method = find("showFullAd", "()V")) method->callVoid();
}

int getConsumePoints() {
    auto method = find("getConsumePoints", "()I");
    int points = method ? method->callInt() : 0;
    if (points < 0) {
        gv::log("host reported %d points, read as 0", points);
        points = 0;
    }
    return points;
}

bool consumePoints(int points) {
    // In JNI notation this takes an int and returns a boolean.
    auto method = find("consumePoints", "(I)Z");
    return method ? method->callBooleanWithInt(points) : false;
}

void showOffer() {
    if (auto method = find("showOffer", "()V")) method->callVoid();
}
