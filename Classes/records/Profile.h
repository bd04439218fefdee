#pragma once

#include <memory>
#include <string>

namespace gv {
class SettingsStore;
}

struct ProfileRecords;

// The player's stores in one object: the settings store, the classic chapter records, the bonus
// records and the chapters bought, the marathon missions, diamonds and tool levels, and the
// lifetime totals. The static operations of the records (PuzzlesData::create, DiamondStore::...,
// MarathonMissions, BonusChapterProducts) forward to the current profile.
class Profile {
  public:
    // A profile kept in folder (ending with '/'): its settings store is opened now from
    // "<folder>settings.plist", each record file is read on first use.
    explicit Profile(std::string folder);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // The profile of the process's data folder at launch: its settings store is the one already
    // open for the process (the shared store), so nothing set before the launch is read again;
    // when that store is a profile's on another folder (the writable folder moved since), the
    // folder's own store.
    static std::unique_ptr<Profile> ofProcess();

    // Makes profile the one the static operations reach; a profile built on a folder also makes
    // its folder the writable folder and its settings the shared store. nullptr goes back to the
    // default profile and the store of the writable folder. The caller keeps it alive while it is
    // current. A profile that is destroyed undoes only what it did: a current profile on a folder
    // goes back to the default, a current profile of the process to the profile whose store it
    // used (the default when none), and a store it installed stops being shared.
    static void makeCurrent(Profile* profile);
    // The current profile; without one made current, a default profile on the writable folder
    // and the shared store, made on first use.
    static Profile& current();

    // The folder the profile's files are kept in (ending with '/').
    std::string folder() const;
    // Where the profile keeps a record file of this name.
    std::string pathOf(const std::string& name) const { return folder() + name; }
    gv::SettingsStore& settings();
    // What the records keep in memory for this profile.
    ProfileRecords& records() { return *records_; }
    // Drops what the records keep in memory, so that each is read again from the folder on its
    // next use, as in a new process; the settings store stays open.
    void forgetRecords();

  private:
    struct Process {};
    Profile(std::string folder, Process);

    std::string folder_;
    std::unique_ptr<gv::SettingsStore> ownSettings_;  // null: the shared store
    std::unique_ptr<ProfileRecords> records_;
};
