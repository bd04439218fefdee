/*
 * Plays effects and looping music by number through the audio engine, subject to two stored
 * switches. The shared instance is made on first use and reads the switches then; from there on
 * the play calls check its members, and the store is written only when a switch changes.
 * currentMusic_ holds the track last started, or -1 after a stop, and lastEffect_ the time of the
 * latest effect.
 */
#include "services/AudioUtility.h"

#include "base/AudioEngine.h"
#include "base/SettingsStore.h"
#include "services/TimeUtility.h"

namespace {
// Music first, then the effects: effect n is entry n + 2.
const char* const kFiles[AudioUtility::kMusicCount + AudioUtility::kEffectCount] = {
    "music_main.mp3",  "music_gameplay.mp3", "btn_enter.mp3",     "setting.mp3",
    "tips.mp3",        "shop.mp3",           "solver.mp3",        "button.mp3",
    "page_move.mp3",   "unlock.mp3",         "back.mp3",          "base_switch.mp3",
    "alternative.mp3", "fill_digitals.mp3",  "fill_ok.mp3",       "fill_error.mp3",
    "milestone.mp3",   "clock.mp3",          "box_open.mp3",      "dlg_open.mp3",
    "star.mp3",        "diamond.mp3",        "achievement.mp3",   "enter_super.mp3",
    "leave_super.mp3", "next_streak.mp3",    "task_complete.mp3", "mission_complete.mp3",
    "game_over.mp3",
};

AudioUtility* gShared = nullptr;
}  // namespace

AudioUtility* AudioUtility::sharedAudio() {
    if (!gShared) {
        gShared = new AudioUtility();
        gShared->init();
    }
    return gShared;
}

void AudioUtility::purgeSharedAudio() {
    gv::releaseAndClear(gShared);
}

const char* AudioUtility::musicFile(int type) {
    return type >= 0 && type < kMusicCount ? kFiles[type] : nullptr;
}

const char* AudioUtility::effectFile(int type) {
    // Effects follow the music in the table: AUDIO_BUTTON is 5, so it reads entry 5 + 2 = 7,
    // button.mp3. The enum and the table have to keep the same order.
    return type >= 0 && type < kEffectCount ? kFiles[type + kMusicCount] : nullptr;
}

bool AudioUtility::init() {
    loadAudios();
    currentMusic_ = -1;
    return true;
}

void AudioUtility::loadAudios() {
    gv::SettingsStore& settings = gv::SettingsStore::shared();
    musicDisabled_ = settings.getBoolForKey("MusicIsDisabled", false);
    soundDisabled_ = settings.getBoolForKey("SoundIsDisabled", false);
    gv::AudioEngine& engine = gv::AudioEngine::shared();
    engine.setBackgroundMusicVolume(0.3f);
    for (int i = 0; i < kEffectCount; ++i) engine.preloadEffect(effectFile(i));
}

void AudioUtility::enableMusic(bool on) {
    if (isMusicEnabled() == on) return;
    musicDisabled_ = !on;
    gv::SettingsStore& settings = gv::SettingsStore::shared();
    settings.setBoolForKey("MusicIsDisabled", musicDisabled_);
    settings.flush();
}

void AudioUtility::enableSound(bool on) {
    if (isSoundEnabled() == on) return;
    soundDisabled_ = !on;
    gv::SettingsStore& settings = gv::SettingsStore::shared();
    settings.setBoolForKey("SoundIsDisabled", soundDisabled_);
    settings.flush();
}

void AudioUtility::play(int type) {
    const char* file = effectFile(type);
    if (!isSoundEnabled() || !file) return;
    gv::AudioEngine::shared().playEffect(file);
    lastEffect_ = gv::Clock::now();
}

// One time is shared by all effects, so a different effect also holds this one back: with seconds
// 0.5 and any effect started 0.3 ago, nothing plays.
void AudioUtility::playIfExpired(int type, float seconds) {
    if (TimeUtility::timeIntervalToNow(lastEffect_) >= seconds) play(type);
}

void AudioUtility::playMusic(int type) {
    const char* file = musicFile(type);
    if (!isMusicEnabled() || !file || type == currentMusic_) return;
    gv::AudioEngine& engine = gv::AudioEngine::shared();
    engine.playBackgroundMusic(file, true);
    // Recorded only when the engine reports that music is playing, so a failed start is tried
    // again on the next call.
    if (engine.isBackgroundMusicPlaying()) currentMusic_ = type;
}

void AudioUtility::stopMusic() {
    gv::AudioEngine::shared().stopBackgroundMusic();
    currentMusic_ = -1;
}

void AudioUtility::pauseMusic() {
    // currentMusic_ keeps its value, so after a pause playMusic with the same track does nothing;
    // resumeMusic is the way back.
    gv::AudioEngine::shared().pauseBackgroundMusic();
}

void AudioUtility::resumeMusic() {
    gv::AudioEngine::shared().resumeBackgroundMusic();
}
