#pragma once

// Where a game in progress stands: paused (its clock stopped), under its pause menu, over (lost),
// or complete. The board session owns it; a mode's rules read and change it through the session.
struct GamePhase {
    bool paused = false;
    bool menuOpen = false;
    bool gameOver = false;
    bool completed = false;
};

// A mode's hold on a phase: the board session's when it is given one, else a phase of its own.
// Copying a holder copies the phase's values, never where it points, so a mode's rules can be
// copied and assigned member by member.
class GamePhaseLink {
  public:
    GamePhaseLink() = default;
    explicit GamePhaseLink(GamePhase& shared) : phase_(&shared) {}
    GamePhaseLink(const GamePhaseLink& other) : own_(*other.phase_) {}
    GamePhaseLink& operator=(const GamePhaseLink& other) {
        *phase_ = *other.phase_;
        return *this;
    }
    GamePhase* operator->() { return phase_; }
    const GamePhase* operator->() const { return phase_; }

  private:
    GamePhase own_;
    GamePhase* phase_ = &own_;
};
