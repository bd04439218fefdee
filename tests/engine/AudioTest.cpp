/*
 * Plays a generated tone through SdlAudioEngine, once with SDL's dummy driver and once with a
 * driver name that does not exist. The fixture writes the tone into a temporary resource root and
 * records log lines, so the tests check both the reported playback state and how often a problem
 * is logged. The driver is picked through an environment variable, which has to be set before the
 * engine is constructed.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "TestSupport.h"
#include "base/FileUtils.h"
#include "platform/SdlAudioEngine.h"

using namespace gv;

namespace {

// A quarter second of a quiet 440 Hz tone as 16-bit mono PCM WAV.
std::vector<uint8_t> toneWav() {
    // 8000 / 4 gives 2000 samples, and at two bytes a sample 4000 bytes of data.
    const uint32_t rate = 8000, samples = rate / 4, dataBytes = samples * 2;
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        // WAV numbers are little-endian, so the lowest byte goes first.
        for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xff);
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(v & 0xff);
        b.push_back(v >> 8);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own eight-byte header: 4 for WAVE, 24 for the format chunk and
    // 8 for the data header make 36.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    // The sign flips after 9 samples, so a period is 18 samples and 8000 / 18 is about 444 Hz.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i / 9) % 2 ? 2000 : -2000));
    return b;
}

int count(const gvtest::LogRecorder& logs, const std::string& fragment) {
    int n = 0;
    // Counts matching lines, not occurrences: a line holding the fragment twice adds one.
    for (const auto& l : logs.lines()) n += l.find(fragment) != std::string::npos;
    return n;
}

struct AudioFixture : ::testing::Test {
    gvtest::TempDataDir dir;
    gvtest::LogRecorder logs;
    void SetUp() override {
        FileUtils::setResourceRoot(dir.path());
        ASSERT_TRUE(FileUtils::writeFileAtomic(dir.path() + "tone.wav", toneWav()));
    }
};

}  // namespace

TEST_F(AudioFixture, EffectsAndMusicOnTheDummyDevice) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioEngine audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.preloadEffect("tone.wav");
    audio.playEffect("tone.wav");
    audio.playEffect("missing.mp3");
    audio.playEffect("missing.mp3");
    EXPECT_EQ(count(logs, "missing.mp3"), 1);
    EXPECT_EQ(count(logs, "tone.wav"), 0);

    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Volumes above 1 are clamped to 1.
    audio.setBackgroundMusicVolume(1.5f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.25f);
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    audio.playBackgroundMusic("nope.mp3", true);  // missing: silent, reported once
    audio.playBackgroundMusic("nope.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(count(logs, "nope.mp3"), 1);
}

TEST_F(AudioFixture, NoDeviceLogsOnceAndGoesOnSilently) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioEngine audio;
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(count(logs, "no audio device"), 1);
    audio.playEffect("tone.wav");
    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // the game's view of the music stays consistent
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // The environment outlives this test, so the working driver is put back for engines created
    // later in the process.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}
