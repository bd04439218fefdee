#pragma once

#include "base/Clock.h"
#include "base/Object.h"

// Background music tracks.
enum MusicType { MUSIC_MAIN = 0, MUSIC_GAMEPLAY = 1 };

// Sound effects, 0 to 26.
enum AudioType {
    AUDIO_BTN_ENTER = 0,
    AUDIO_SETTING,
    AUDIO_TIPS,
    AUDIO_SHOP,
    AUDIO_SOLVER,
    AUDIO_BUTTON,
    AUDIO_PAGE_MOVE,
    AUDIO_UNLOCK,
    AUDIO_BACK,
    AUDIO_BASE_SWITCH,
    AUDIO_ALTERNATIVE,
    AUDIO_FILL_DIGITALS,
    AUDIO_FILL_OK,
    AUDIO_FILL_ERROR,
    AUDIO_MILESTONE,
    AUDIO_CLOCK,
    AUDIO_BOX_OPEN,
    AUDIO_DLG_OPEN,
    AUDIO_STAR,
    AUDIO_DIAMOND,
    AUDIO_ACHIEVEMENT,
    AUDIO_ENTER_SUPER,
    AUDIO_LEAVE_SUPER,
    AUDIO_NEXT_STREAK,
    AUDIO_TASK_COMPLETE,
    AUDIO_MISSION_COMPLETE,
    AUDIO_GAME_OVER,
};

// The game's one way to sound: numbered effects and music over gv::AudioEngine::shared(), and the
// player's two switches ("MusicIsDisabled", "SoundIsDisabled").
class AudioUtility : public gv::Object {
  public:
    static constexpr int kMusicCount = 2;
    static constexpr int kEffectCount = 27;

    static AudioUtility* sharedAudio();
    // Drops the instance so the next sharedAudio() reads the switches again (tests).
    static void purgeSharedAudio();
    // File of a music track (0..1) or effect (0..26), or nullptr outside the table.
    static const char* musicFile(int type);
    static const char* effectFile(int type);

    bool init();
    // Reads the switches, sets the music volume to 0.3 and preloads every effect.
    void loadAudios();

    bool isMusicEnabled() const { return !musicDisabled_; }
    bool isSoundEnabled() const { return !soundDisabled_; }
    // Changes and stores the switch; the caller starts or stops the music.
    void enableMusic(bool on);
    void enableSound(bool on);

    // Plays an effect once when effects are on.
    void play(int type);
    // Plays only when at least seconds have passed since the last effect started.
    void playIfExpired(int type, float seconds);
    // Starts a track looping unless it is already the current one.
    void playMusic(int type);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    int currentMusic() const { return currentMusic_; }

  private:
    bool musicDisabled_ = false;
    bool soundDisabled_ = false;
    int currentMusic_ = -1;
    gv::TimeValue lastEffect_{};
};
