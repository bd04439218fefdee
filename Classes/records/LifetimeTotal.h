#pragma once

#include <string>

namespace gv {
class SettingsStore;
}

// A lifetime counter kept in the settings store: read once on first use (the cache starts at -1),
// written through on every change.
class LifetimeTotal {
  public:
    explicit LifetimeTotal(const char* key) : key_(key) {}
    // The total in store; a negative stored value reads as 0.
    int get(gv::SettingsStore& store);
    // Adds amount when it is at least 1 (saturating at the int range); smaller amounts do nothing.
    void add(gv::SettingsStore& store, int amount);
    // Forgets the cached value so the next get() reads the store again.
    void purge() { cache_ = -1; }

  private:
    const char* key_;
    int cache_ = -1;
};

// The best rating reached: exact in memory for the process, its integer part in the store.
class LifetimeRating {
  public:
    explicit LifetimeRating(const char* key) : key_(key) {}
    float get(gv::SettingsStore& store);
    // Keeps rating when it beats the current best; the store receives it truncated toward zero.
    void set(gv::SettingsStore& store, float rating);
    void purge() { cache_ = -1.0f; }

  private:
    const char* key_;
    float cache_ = -1.0f;
};

// A lifetime counter whose changes stay in memory until its owner saves it with what they
// belong to: read once on first use, written only by save.
class HeldTotal {
  public:
    explicit HeldTotal(const char* key) : key_(key) {}
    // The total in memory, read from store on first use; a negative stored value reads as 0.
    int get(gv::SettingsStore& store);
    // Adds amount in memory when it is at least 1 (saturating at the int range).
    void add(gv::SettingsStore& store, int amount);
    // The total in memory back to 0 (not written).
    void reset() { cache_ = 0; }
    // Writes the total with more still to come added, and flushes store (held by an open batch).
    void save(gv::SettingsStore& store, int more);

  private:
    const char* key_;
    int cache_ = -1;
};
