/*
 * Keeps the process's one Host in a function-local static that is filled with a NoHost before
 * anyone reads it.
 */
#include "services/Host.h"

namespace {
std::unique_ptr<Host>& slot() {
    static std::unique_ptr<Host> host;
    return host;
}
}  // namespace

Host& Host::shared() {
    if (!slot()) slot() = std::make_unique<NoHost>();
    return *slot();
}

Host& Host::install(std::unique_ptr<Host> host) {
    // Destroys the previous host, so references to it end here.
    slot() = host ? std::move(host) : std::make_unique<NoHost>();
    return *slot();
}
