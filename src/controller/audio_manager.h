#pragma once
// The one sound service of the game, over the engine's audio.
//
// Two switches, music and sound effects, persist in the device key-value store
// under "playmusic" and "playeffect" (default true). Both are off until init()
// reads them, so nothing sounds before the login scene. One music track plays
// at a time; a screen switch changes it only when the screen asks for another
// file than the last one started. Effect names carry no extension: ".ogg" is
// added on "android", ".wav" on every other platform. Battle effects sound only
// while the home screen with the battle stage is shown (infight).
//
// Volumes are factors 0..1. One thread: the engine's.

#include <functional>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/storage/KeyValueStore.h"

class audio_manager {
public:
    static constexpr const char* kMusicKey = "playmusic";
    static constexpr const char* kEffectKey = "playeffect";
    static constexpr float kMusicVolume = 0.3f;   // screen music
    static constexpr float kEffectVolume = 0.5f;  // interface and battle effects

    // The Game's service.
    static audio_manager& getInstance();

    // `store` holds the switches; `platform` (device_manager::platform) chooses the effect extension.
    audio_manager(std::function<engine::KeyValueStore&()> store, std::string platform);

    // Reads both switches from the key-value store. The login scene calls it each time it is built.
    void init();

    // The platform name of the device bridge ("android", "ios", "windows", "mac", "unknown");
    // it chooses the effect extension.
    void setPlatform(const std::string& platform) { platform_ = platform; }
    const std::string& getPlatform() const { return platform_; }

    // While music is on: plays `file` (given whole, with its extension) as the one
    // music track, sets the music volume and makes it activeBGM.
    void playbackgroundMusic(const std::string& file, bool loop = true, float volume = kMusicVolume);
    // A screen's music: stops every effect, then plays `file` as above unless
    // music is off or `file` is already activeBGM (the running track goes on).
    void switchLayerBGM(const std::string& file, bool loop = true, float volume = kMusicVolume);
    // An interface effect, while effects are on; kNoAudio when nothing plays.
    engine::AudioId playeffectMusic(const std::string& name, bool loop = false, float volume = kEffectVolume);
    // A battle effect, once, while effects are on and the battle is shown; kNoAudio otherwise.
    engine::AudioId playFightEffect(const std::string& name, float volume = kEffectVolume);
    // Pauses every effect that plays.
    void pauseeffectMusic();

    // The profile screen's switches: each sets its flag and stores it under its key. Music
    // switched off stops the track; switched on it starts nothing (the caller chooses the music).
    // Effects that play go on.
    void setMusicSwitch(bool on);
    void setEffectSwitch(bool on);

    // The file an effect name plays on this platform.
    std::string effectPath(const std::string& name) const;
    // The music file last started through this service; stopping the track elsewhere keeps it.
    const std::string& getActiveBGM() const { return activeBGM_; }

    // Switches. The settings screen flips open_music / open_effect (and writes
    // the storage keys); the screen switcher sets infight while the home screen shows.
    bool open_music = false;
    bool open_effect = false;
    bool infight = false;

private:
    std::function<engine::KeyValueStore&()> store_;
    std::string activeBGM_;
    std::string platform_ = "unknown";
};
