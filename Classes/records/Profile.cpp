#include "records/Profile.h"

#include "base/FileUtils.h"
#include "base/SettingsStore.h"
#include "records/PellinGameCenter.h"
#include "records/ProfileRecords.h"
#include "records/PuzzlesData.h"

namespace {
Profile*& currentSlot() {
    static Profile* profile = nullptr;
    return profile;
}

// The profile whose own settings store is the shared one (installed by makeCurrent), if any.
Profile*& installerSlot() {
    static Profile* profile = nullptr;
    return profile;
}
}  // namespace

ProfileRecords::ProfileRecords() = default;

ProfileRecords::~ProfileRecords() {
    forgetClassic();
    forgetBonus();
    gv::releaseAndClear(achievements);
}

void ProfileRecords::forgetClassic() {
    for (PuzzlesData*& data : classicChapters) gv::releaseAndClear(data);
    classicChapters.clear();
    classicComplete.purge();
    classicDiamonds.purge();
    classicTime.purge();
    classicRating.purge();
}

void ProfileRecords::forgetBonus() {
    for (PuzzlesBonusData*& data : bonusChapters) gv::releaseAndClear(data);
    bonusComplete.purge();
    bonusDiamonds.purge();
    bonusTime.purge();
    bonusRating.purge();
}

Profile::Profile(std::string folder)
    : folder_(std::move(folder)),
      ownSettings_(std::make_unique<gv::SettingsStore>(folder_ + "settings.plist")),
      records_(std::make_unique<ProfileRecords>()) {}

Profile::Profile(std::string folder, Process)
    : folder_(std::move(folder)), records_(std::make_unique<ProfileRecords>()) {}

Profile::~Profile() {
    // Undoes what this profile did, and only that: the store it installed stops being shared, and
    // a profile of the process hands back to the profile whose store it used.
    if (currentSlot() == this) currentSlot() = ownSettings_ ? nullptr : installerSlot();
    if (installerSlot() == this) {
        installerSlot() = nullptr;
        gv::SettingsStore::installShared(nullptr);
    }
}

std::unique_ptr<Profile> Profile::ofProcess() {
    std::string folder = gv::FileUtils::getWritablePath();
    // A store shared by a profile on another folder is not this folder's: open the folder's own.
    if (Profile* installer = installerSlot(); installer && installer->folder_ != folder)
        return std::make_unique<Profile>(std::move(folder));
    return std::unique_ptr<Profile>(new Profile(std::move(folder), Process{}));
}

void Profile::makeCurrent(Profile* profile) {
    currentSlot() = profile;
    if (!profile) {
        installerSlot() = nullptr;
        gv::SettingsStore::installShared(nullptr);
        return;
    }
    // A profile of the process uses the store that is shared already; it changes nothing here.
    if (!profile->ownSettings_) return;
    installerSlot() = profile;
    gv::SettingsStore::installShared(profile->ownSettings_.get());
    gv::FileUtils::setWritablePath(profile->folder_);
}

Profile& Profile::current() {
    if (Profile* profile = currentSlot()) return *profile;
    // The default follows the writable folder as it is set at each use.
    static Profile* fallback = new Profile(std::string(), Process{});
    return *fallback;
}

void Profile::forgetRecords() {
    records_ = std::make_unique<ProfileRecords>();
}

std::string Profile::folder() const {
    return folder_.empty() ? gv::FileUtils::getWritablePath() : folder_;
}

gv::SettingsStore& Profile::settings() {
    return ownSettings_ ? *ownSettings_ : gv::SettingsStore::shared();
}
