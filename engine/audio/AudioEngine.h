#pragma once
// The audio engine: one music track and any number of sound effects. Paths are
// resource paths as the caller gives them (the caller adds the platform's file
// extension). Volumes, gains and pitch are factors: volume and gain 0..1, pitch
// 0.5..2 (1 = as recorded), pan -1 (left) .. 1 (right). A value out of range is
// logged and clamped.
//
// One thread: the engine's. The process-wide instance is audio(); a headless
// backend serves until another is installed.

#include <memory>
#include <string>

namespace engine {

using AudioId = int;
constexpr AudioId kNoAudio = 0;  // returned when an effect could not be played

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // --- Music: one track at a time; playing a new one replaces the old.
    virtual void playMusic(const std::string& path, bool loop = true) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;
    virtual bool isMusicPlaying() const = 0;    // a track is loaded and not paused
    virtual std::string musicPath() const = 0;  // the loaded track, empty after stopMusic

    // --- Sound effects
    virtual AudioId playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                               float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(AudioId id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;  // multiplies every effect's gain
    virtual float effectsVolume() const = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;  // also stops its playing instances
};

AudioEngine& audio();                                      // the process-wide engine (headless by default)
void setAudioEngine(std::unique_ptr<AudioEngine> engine);  // null restores a fresh headless engine

}  // namespace engine
