#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

namespace gv {

// The persistent key-value store of the player's settings and counters. Writes are visible at
// once and become durable on flush(). One XML property list in the writable directory.
class SettingsStore {
  public:
    // The process-wide store, opened from "<writable>/settings.plist" on first use.
    static SettingsStore& shared();
    // Drops the shared store so the next shared() reopens it from disk (tests, --data-dir).
    static void purgeShared();
    // Makes store (kept alive by the caller) the shared one until another is installed; nullptr
    // goes back to the store opened from the writable directory.
    static void installShared(SettingsStore* store);

    // Opens the store kept at path. A missing file is an empty store. A malformed one (an XML
    // error, a value of an unexpected type) is moved aside to "<path>.corrupt-<n>"; every value
    // that still reads is kept and each dropped key is logged. A file that cannot be read at all
    // (permissions, not a regular file, too large) is never replaced: the store runs on defaults
    // in memory and flush() fails.
    explicit SettingsStore(std::string path);

    // A stored number outside an int's range reads as the nearest bound (NaN as fallback), logged.
    int getIntegerForKey(const std::string& key, int fallback = 0) const;
    bool getBoolForKey(const std::string& key, bool fallback = false) const;
    double getDoubleForKey(const std::string& key, double fallback = 0.0) const;
    float getFloatForKey(const std::string& key, float fallback = 0.0f) const;
    std::string getStringForKey(const std::string& key, const std::string& fallback = "") const;

    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setDoubleForKey(const std::string& key, double value);
    void setFloatForKey(const std::string& key, float value) { setDoubleForKey(key, value); }
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }
    void removeKey(const std::string& key);

    // Writes every value to disk atomically. False (and logged) when the file cannot be written;
    // the values stay in memory. While a Batch is open it only notes that a write is due.
    bool flush();

    // Holds the flushes of the store for its life and flushes once at its end, when any was
    // asked for: the values set meanwhile reach the disk together or not at all.
    class Batch {
      public:
        explicit Batch(SettingsStore& store);
        ~Batch() { close(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Ends the hold now; false when the flush it owed failed. An inner batch leaves the flush
        // to the outermost one and returns true.
        bool close();

      private:
        SettingsStore& store_;
        bool closed_ = false;
    };

    const std::string& path() const { return path_; }
    // Where a malformed file was moved on open, or empty.
    const std::string& keptAsidePath() const { return keptAside_; }

  private:
    using Value = std::variant<long long, bool, double, std::string>;
    void load();
    const Value* find(const std::string& key) const;
    int toInteger(const std::string& key, long double number, int fallback) const;

    std::string path_;
    std::string keptAside_;
    std::map<std::string, Value> values_;
    mutable std::set<std::string> outOfRangeLogged_;
    int batchDepth_ = 0;
    bool flushDue_ = false;
};

}  // namespace gv
