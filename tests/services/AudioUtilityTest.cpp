/*
 * Puts a recording engine and a virtual clock under the shared AudioUtility, then checks which
 * calls reach the engine. Effects and music are requested by number, and the recorded events show
 * the file played or that nothing happened. Time moves only through the clock's advance calls, so
 * the repeat limits can be tested to the hundredth of a second without waiting.
 */
#include <gtest/gtest.h>

#include "RecordsFixture.h"
#include "base/AudioEngine.h"
#include "base/Clock.h"
#include "base/SettingsStore.h"
#include "services/AudioUtility.h"

namespace {

class AudioUtilityTest : public gvtest::GameStateTest {
  protected:
    AudioUtilityTest() {
        auto recording = std::make_unique<gv::RecordingAudioEngine>();
        // The raw pointer has to be taken before the move, because install then owns the engine.
        // It must be replaced whenever a test installs another one.
        engine = recording.get();
        gv::AudioEngine::install(std::move(recording));
        clock.install();
    }
    // The clock is a member of this fixture, so it is uninstalled in the destructor body, before
    // the member itself is destroyed.
    ~AudioUtilityTest() override { gv::VirtualClock::uninstall(); }
    int musicStarts() const {
        int n = 0;
        for (const auto& e : engine->events()) n += e.call == "music";
        return n;
    }
    gv::RecordingAudioEngine* engine;
    gv::VirtualClock clock;
};

TEST_F(AudioUtilityTest, LoadPreloadsEveryEffectAtLowMusicVolume) {
    AudioUtility* audio = AudioUtility::sharedAudio();
    EXPECT_TRUE(audio->isMusicEnabled());
    EXPECT_TRUE(audio->isSoundEnabled());
    EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 0.3f);
    int preloads = 0;
    for (const auto& e : engine->events()) preloads += e.call == "preload";
    EXPECT_EQ(preloads, 27);
    struct Case {
        int type;
        const char* file;
    } table[] = {{0, "btn_enter.mp3"}, {5, "button.mp3"}, {13, "fill_error.mp3"}, {26, "game_over.mp3"}};
    for (const Case& c : table) {
        audio->play(c.type);
        EXPECT_EQ(engine->effectsPlayed().back(), c.file);
    }
    // Starting from an empty list, the final check covers just the three calls below: effect 27 is
    // one past the last, -1 is below the first, and music 2 is not a known track. Each must be
    // ignored without an engine call.
    engine->clear();
    audio->play(27);
    audio->play(-1);
    audio->playMusic(2);
    EXPECT_TRUE(engine->events().empty());
}

TEST_F(AudioUtilityTest, SwitchesArePersistedAndSilence) {
    AudioUtility* audio = AudioUtility::sharedAudio();
    audio->playMusic(0);
    audio->enableMusic(false);
    audio->stopMusic();
    audio->enableSound(false);
    EXPECT_TRUE(gv::SettingsStore::shared().getBoolForKey("MusicIsDisabled"));
    restart();
    // A new engine starts with no events, so the zero counts below concern only calls made after
    // the restart. The shared object is fetched again as well, to show that both switches were
    // read from the settings.
    engine = static_cast<gv::RecordingAudioEngine*>(
        &gv::AudioEngine::install(std::make_unique<gv::RecordingAudioEngine>()));
    clock.install();
    audio = AudioUtility::sharedAudio();
    EXPECT_FALSE(audio->isMusicEnabled());
    EXPECT_FALSE(audio->isSoundEnabled());
    audio->playMusic(0);
    audio->play(5);
    audio->playIfExpired(5, 0.0f);
    EXPECT_EQ(musicStarts(), 0);
    EXPECT_TRUE(engine->effectsPlayed().empty());
    audio->enableMusic(true);
    audio->playMusic(1);
    EXPECT_EQ(engine->currentMusic(), "music_gameplay.mp3");
}

TEST_F(AudioUtilityTest, PlayIfExpiredHoldsBackRepeats) {
    AudioUtility* audio = AudioUtility::sharedAudio();
    audio->playIfExpired(5, 0.1f);
    // At 0.05 s the repeat is held back; at 0.10 s, exactly the limit, it plays. The held call
    // must not restart the wait, or only 0.05 s would have passed at the second try.
    clock.advance(0.05);
    audio->playIfExpired(5, 0.1f);
    EXPECT_EQ(engine->effectCount("button.mp3"), 1);
    clock.advance(0.05);
    audio->playIfExpired(5, 0.1f);
    EXPECT_EQ(engine->effectCount("button.mp3"), 2);
    clock.advance(0.02);
    audio->playIfExpired(12, 0.1f);  // any effect counts as the last one
    EXPECT_EQ(engine->effectCount("fill_ok.mp3"), 0);

    // With effects off nothing plays and the last start stays where it was.
    audio->enableSound(false);
    // The last start was at 0.10 s and the time is now 0.32 s. After effects return, 0.22 s is
    // still under the 0.3 limit; 0.08 s later the limit is met. Had the silent call counted as a
    // start, that last call would be held back too.
    clock.advance(0.2);
    audio->playIfExpired(5, 0.1f);
    audio->enableSound(true);
    audio->playIfExpired(5, 0.3f);
    EXPECT_EQ(engine->effectCount("button.mp3"), 2);
    clock.advance(0.08);
    audio->playIfExpired(5, 0.3f);
    EXPECT_EQ(engine->effectCount("button.mp3"), 3);
}

TEST_F(AudioUtilityTest, MusicIsNotRestartedWhileCurrent) {
    AudioUtility* audio = AudioUtility::sharedAudio();
    audio->playMusic(0);
    audio->playMusic(0);
    EXPECT_EQ(musicStarts(), 1);
    EXPECT_EQ(audio->currentMusic(), 0);
    EXPECT_TRUE(engine->events().back().loop);
    audio->stopMusic();
    // Stopping resets the current track to -1, which is why the same number can start again below;
    // without the stop it was ignored as already current.
    EXPECT_EQ(audio->currentMusic(), -1);
    audio->playMusic(0);
    EXPECT_EQ(musicStarts(), 2);
    audio->pauseMusic();
    EXPECT_FALSE(engine->isBackgroundMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(engine->isBackgroundMusicPlaying());
}

}  // namespace
