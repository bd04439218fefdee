#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "records/Profile.h"

namespace gvtest {

// Every process-wide record and service back to its process-start state (no profile made
// current), in a fresh data directory, with the small test dictionary as the text resource.
void resetGameState();

// A fresh game on an empty data directory, played on a profile of its own; boxes and log lines
// are recorded.
class GameStateTest : public ::testing::Test {
  protected:
    GameStateTest() {
        resetGameState();
        openProfile();
        boxes.clear();
        logs.clear();
    }
    ~GameStateTest() override {
        profile.reset();
        resetGameState();
    }

    // As after a restart: the services start over and a new profile reads every record and the
    // settings again from the folder.
    void restart() {
        profile.reset();
        resetGameState();
        openProfile();
    }
    void openProfile() {
        profile = std::make_unique<Profile>(dir.path());
        Profile::makeCurrent(profile.get());
    }
    std::string pathOf(const std::string& name) const { return dir.path() + name; }
    std::vector<uint8_t> fileBytes(const std::string& name) const;
    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // Puts a non-empty directory where the file would go, so writing it fails (even as root).
    void blockFile(const std::string& name) const;

    TempDataDir dir;
    std::unique_ptr<Profile> profile;
    MessageBoxRecorder boxes;
    LogRecorder logs;
};

// Little-endian fields for building and checking files.
void putInt32(std::vector<uint8_t>& bytes, int32_t v);
int32_t int32At(const std::vector<uint8_t>& bytes, size_t offset);
float floatAt(const std::vector<uint8_t>& bytes, size_t offset);

}  // namespace gvtest
