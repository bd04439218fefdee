#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace gvtest {

// Every process-wide record and service back to its process-start state, in a fresh data
// directory, with the small test dictionary as the text resource.
void resetGameState();

// A fresh game on an empty data directory; boxes and log lines are recorded.
class GameStateTest : public ::testing::Test {
  protected:
    GameStateTest() {
        resetGameState();
        boxes.clear();
        logs.clear();
    }
    ~GameStateTest() override { resetGameState(); }

    // As after a restart: every record and the settings store are read again from disk.
    void restart() {
        dir.reopenSettings();
        resetGameState();
    }
    std::string pathOf(const std::string& name) const { return dir.path() + name; }
    std::vector<uint8_t> fileBytes(const std::string& name) const;
    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // Puts a non-empty directory where the file would go, so writing it fails (even as root).
    void blockFile(const std::string& name) const;

    TempDataDir dir;
    MessageBoxRecorder boxes;
    LogRecorder logs;
};

// Little-endian fields for building and checking files.
void putInt32(std::vector<uint8_t>& bytes, int32_t v);
int32_t int32At(const std::vector<uint8_t>& bytes, size_t offset);
float floatAt(const std::vector<uint8_t>& bytes, size_t offset);

}  // namespace gvtest
