/*
 * Holds the one audio engine of the program and provides an engine that logs calls instead of
 * playing sound. shared() and install() both work on the same slot, which is never left empty
 * after either returns. The recording engine appends an event for each call and tracks the music
 * state beside it; the effect queries filter that log.
 */
#include "AudioEngine.h"

namespace gv {

namespace {
std::unique_ptr<AudioEngine>& slot() {
    // Built on first use, so it is ready even when called during static initialisation elsewhere.
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}
}  // namespace

AudioEngine& AudioEngine::shared() {
    if (!slot()) slot() = std::make_unique<RecordingAudioEngine>();
    return *slot();
}

AudioEngine& AudioEngine::install(std::unique_ptr<AudioEngine> engine) {
    // Passing null goes back to a fresh recording engine. The previous engine is destroyed here,
    // so references obtained from shared() earlier must not be used any more.
    slot() = engine ? std::move(engine) : std::make_unique<RecordingAudioEngine>();
    return *slot();
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    events_.push_back({"music", file, loop});
    music_ = file;
    playing_ = true;
    // New music always starts unpaused, even if the previous track was paused.
    paused_ = false;
}

void RecordingAudioEngine::stopBackgroundMusic() {
    // music_ is kept after stopping, so the event names the track started last.
    events_.push_back({"stop", music_});
    playing_ = false;
    paused_ = false;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    events_.push_back({"pause", music_});
    paused_ = true;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    events_.push_back({"resume", music_});
    paused_ = false;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    events_.push_back({"volume", "", false, volume});
    volume_ = volume;
}

std::vector<std::string> RecordingAudioEngine::effectsPlayed() const {
    std::vector<std::string> files;
    // Keeps the order of the calls and lists a repeated effect each time it was played.
    for (const auto& e : events_)
        if (e.call == "effect") files.push_back(e.file);
    return files;
}

int RecordingAudioEngine::effectCount(const std::string& file) const {
    int n = 0;
    for (const auto& e : events_)
        if (e.call == "effect" && e.file == file) ++n;
    return n;
}

}  // namespace gv
