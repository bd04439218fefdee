#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gv {

// What the game asks of the audio device: effects by file name and one music track.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // Loads an effect ahead of its first play.
    virtual void preloadEffect(const std::string& file) = 0;
    // Plays an effect once.
    virtual void playEffect(const std::string& file) = 0;
    // Starts a music track, replacing any playing one.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Music volume, 0 to 1.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    // The installed engine; a RecordingAudioEngine (silent) until the platform installs its own.
    static AudioEngine& shared();
    // Installs an engine (nullptr restores a fresh recording one). Returns the installed engine.
    static AudioEngine& install(std::unique_ptr<AudioEngine> engine);
};

// A silent engine that remembers what was asked of it: headless runs and tests read it.
class RecordingAudioEngine : public AudioEngine {
public:
    struct Event {
        std::string call;  // "preload", "effect", "music", "stop", "pause", "resume", "volume"
        std::string file;
        bool loop = false;
        float volume = 0;
    };

    void preloadEffect(const std::string& file) override { events_.push_back({"preload", file}); }
    void playEffect(const std::string& file) override { events_.push_back({"effect", file}); }
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return volume_; }
    bool isBackgroundMusicPlaying() const override { return playing_ && !paused_; }

    const std::vector<Event>& events() const { return events_; }
    // File names of the effects played, in order.
    std::vector<std::string> effectsPlayed() const;
    // How many times one effect was played.
    int effectCount(const std::string& file) const;
    const std::string& currentMusic() const { return music_; }
    void clear() { events_.clear(); }

private:
    std::vector<Event> events_;
    std::string music_;
    bool playing_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
};

}  // namespace gv
