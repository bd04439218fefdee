#pragma once

#include <functional>
#include <memory>
#include <string>

#include "services/Host.h"

// The desktop game's host: an offer wall whose points the player (--offer-points) and scripts
// add, and a small notice where a phone would show its advertisement or its offer wall.
class DesktopHost : public Host {
  public:
    static constexpr int kMaxPoints = 1000000;
    // Shows a line of text to the player (the launcher puts it on the running screen).
    using Notice = std::function<void(const std::string& text)>;

    explicit DesktopHost(int points = 0, Notice notice = {});

    // Adds points to the offer wall, up to kMaxPoints; an amount below 1 does nothing.
    void addPoints(int points);
    // Points earned and not yet consumed.
    int points() const;

    std::unique_ptr<HostStaticMethod> findStaticMethod(const std::string& classPath, const std::string& name,
                                                       const std::string& signature) override;

  private:
    struct State {
        int points = 0;
        Notice notice;
    };
    std::shared_ptr<State> state_;
};
