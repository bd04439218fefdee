#pragma once

#include <map>
#include <set>
#include <string>

#include "base/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace gv {

// Effects and music through SDL2_mixer. Files are looked up as resources. Without an audio
// device, or for a file that cannot be loaded, it logs once and stays silent; the music state
// (playing, paused, volume) is still kept so the game's queries answer consistently.
class SdlAudioEngine : public AudioEngine {
public:
    SdlAudioEngine();
    ~SdlAudioEngine() override;
    bool hasDevice() const { return open_; }

    void preloadEffect(const std::string& file) override;
    void playEffect(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return volume_; }
    bool isBackgroundMusicPlaying() const override;

private:
    Mix_Chunk* effect(const std::string& file);
    void reportOnce(const std::string& what, const std::string& file);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> effects_;
    Mix_Music* music_ = nullptr;
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1;
    std::set<std::string> reported_;
};

}  // namespace gv
