#pragma once

#include <string>

// A lifetime counter kept in the settings store: read once on first use (the cache starts at -1),
// written through on every change.
class LifetimeTotal {
  public:
    explicit LifetimeTotal(const char* key) : key_(key) {}
    // The total; a negative stored value reads as 0.
    int get();
    // Adds amount when it is at least 1 (saturating at the int range); smaller amounts do nothing.
    void add(int amount);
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
    float get();
    // Keeps rating when it beats the current best; the store receives it truncated toward zero.
    void set(float rating);
    void purge() { cache_ = -1.0f; }

  private:
    const char* key_;
    float cache_ = -1.0f;
};
