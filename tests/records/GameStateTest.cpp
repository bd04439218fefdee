/*
 * Puts process-wide records and services back to their starting state and gives tests raw access
 * to the files of the data directory. The fixture calls resetGameState() before it opens a profile
 * and again after it drops one, so no test sees the state of another. The file helpers work beside
 * the game's own classes, so a test can plant or inspect exact bytes.
 */
#include "GameStateTest.h"

#include <bit>
#include <filesystem>
#include <fstream>

#include "base/AudioEngine.h"
#include "base/Clock.h"
#include "base/FileUtils.h"
#include "records/DiamondStore.h"
#include "records/Profile.h"
#include "services/AudioUtility.h"
#include "services/GameConfig.h"
#include "services/Host.h"
#include "services/SaveNotice.h"
#include "text/LocalizedString.h"

namespace gvtest {

void resetGameState() {
    gv::FileUtils::setResourceRoot(GV_TEST_RESOURCES);
    gv::FileUtils::setSearchSuffix("");
    setLocalizedDictionaryFile("language/zh_CN.plist");
    // Detaches the test's profile first, so current() on the next line is no longer that one when
    // its records are forgotten.
    Profile::makeCurrent(nullptr);
    Profile::current().forgetRecords();
    DiamondStore::load();
    AudioUtility::purgeSharedAudio();
    GameConfig::purgeSharedConfig();
    Host::install(nullptr);
    SaveNotice::forget();
    gv::AudioEngine::install(nullptr);
    gv::VirtualClock::uninstall();
}

// A missing file and an empty one both come back as an empty vector.
std::vector<uint8_t> GameStateTest::fileBytes(const std::string& name) const {
    auto bytes = gv::FileUtils::readFile(pathOf(name));
    return bytes ? *bytes : std::vector<uint8_t>{};
}

void GameStateTest::writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(pathOf(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Whatever the file held is lost, and undoing this takes remove_all, since the directory is not
// empty.
void GameStateTest::blockFile(const std::string& name) const {
    std::filesystem::remove(pathOf(name));
    std::filesystem::create_directory(pathOf(name));
    std::ofstream(pathOf(name) + "/keep") << "x";
}

// Lowest byte first: 258 is appended as 2, 1, 0, 0. The unsigned copy keeps the shifts well
// defined for negative values.
void putInt32(std::vector<uint8_t>& bytes, int32_t v) {
    auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// at() throws when fewer than four bytes remain, so a short file fails the test instead of reading
// past its end.
int32_t int32At(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t(bytes.at(offset + i)) << (8 * i);
    return static_cast<int32_t>(u);
}

// Reinterprets the bits without converting the number: bytes 0, 0, 128, 63 give 1.0.
float floatAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return std::bit_cast<float>(int32At(bytes, offset));
}

}  // namespace gvtest
