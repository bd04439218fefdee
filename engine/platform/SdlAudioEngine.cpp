/*
 * Plays effects and music through SDL_mixer while keeping its own record of what was asked for.
 * Effects are loaded on first use and cached until destruction; a single music track is held at a
 * time. open_ guards the calls into the mixer, so without a device the methods only update the
 * playing, paused and volume state.
 */
#include "platform/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "base/FileUtils.h"
#include "base/Log.h"

namespace gv {

SdlAudioEngine::SdlAudioEngine() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reportOnce("no audio device", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        reportOnce("no audio device", Mix_GetError());
        // Undoes the successful init above, because the destructor does nothing while open_ is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    open_ = true;
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!open_) return;
    // Sounds are stopped and freed while the mixer is still open; the device and SDL's audio
    // subsystem are closed after that.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, chunk] : effects_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioEngine::reportOnce(const std::string& what, const std::string& file) {
    // insert() reports true only for a new message and file pair, so an effect played again and
    // again logs its problem once.
    if (reported_.insert(what + file).second) log("audio: %s: %s", what.c_str(), file.c_str());
}

Mix_Chunk* SdlAudioEngine::effect(const std::string& file) {
    auto it = effects_.find(file);
    if (it != effects_.end()) return it->second;
    std::string path = FileUtils::fullPathForFilename(file);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!chunk) reportOnce(path.empty() ? "missing effect" : "unreadable effect", file);
    effects_[file] = chunk;  // a failed load is remembered too, so it is tried once
    return chunk;
}

void SdlAudioEngine::preloadEffect(const std::string& file) {
    if (open_) effect(file);
}

void SdlAudioEngine::playEffect(const std::string& file) {
    if (!open_) return;
    // Channel -1 takes a free one of the 16; when all are busy, the effect is dropped.
    if (Mix_Chunk* c = effect(file)) Mix_PlayChannel(-1, c, 0);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    stopBackgroundMusic();
    // Set before the device and the file are checked, so the request is recorded even when nothing
    // can sound.
    playing_ = true;
    paused_ = false;
    if (!open_) return;
    std::string path = FileUtils::fullPathForFilename(file);
    music_ = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!music_) {
        reportOnce(path.empty() ? "missing music" : "unreadable music", file);
        return;
    }
    // The volume is applied anew for the track: 0.5 becomes 64 of the mixer's 128.
    Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void SdlAudioEngine::stopBackgroundMusic() {
    playing_ = false;
    paused_ = false;
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (!playing_) return;
    paused_ = true;
    if (open_) Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (!playing_) return;
    paused_ = false;
    if (open_) Mix_ResumeMusic();
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    if (!playing_ || paused_) return false;
    // A track played once ends by itself; a missing one never plays.
    if (open_) return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
    // Without a device there is no track to ask, so music counts as playing until it is stopped or
    // paused.
    return true;
}

}  // namespace gv
