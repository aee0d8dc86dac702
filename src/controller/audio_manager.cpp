/*
 * Plays one music track and sound effects through the engine's audio, gated by flags kept in the
 * device store. init() loads the flags, the setters write flag and store together, and the play
 * methods read just the flag in memory. switchLayerBGM compares the wanted file with activeBGM_
 * and hands a different one to playbackgroundMusic, which records it.
 */
#include "controller/audio_manager.h"

#include "data/audio_constants.h"

audio_manager::audio_manager(std::function<engine::KeyValueStore&()> store, std::string platform)
    : store_(std::move(store)), activeBGM_(data::LOADING_BGM), platform_(std::move(platform)) {}

void audio_manager::init() {
    engine::KeyValueStore& store = store_();
    open_music = store.getBool(kMusicKey, true);
    open_effect = store.getBool(kEffectKey, true);
}

void audio_manager::playbackgroundMusic(const std::string& file, bool loop, float volume) {
    if (!open_music) return;
    engine::AudioEngine& audio = engine::audio();
    audio.playMusic(file, loop);
    audio.setMusicVolume(volume);
    // Reached only past the flag test, so a file refused while music is off is not taken for the
    // running one.
    activeBGM_ = file;
}

void audio_manager::switchLayerBGM(const std::string& file, bool loop, float volume) {
    // Effects stop before the test below, so a screen change silences them even when the music
    // stays as it is.
    engine::audio().stopAllEffects();
    if (!open_music || file == activeBGM_) return;
    playbackgroundMusic(file, loop, volume);
}

engine::AudioId audio_manager::playeffectMusic(const std::string& name, bool loop, float volume) {
    if (!open_effect) return engine::kNoAudio;
    return engine::audio().playEffect(effectPath(name), loop, 1.0f, 0.0f, volume);
}

engine::AudioId audio_manager::playFightEffect(const std::string& name, float volume) {
    if (!open_effect || !infight) return engine::kNoAudio;
    return engine::audio().playEffect(effectPath(name), false, 1.0f, 0.0f, volume);
}

void audio_manager::pauseeffectMusic() {
    engine::audio().pauseAllEffects();
}

void audio_manager::setMusicSwitch(bool on) {
    open_music = on;
    store_().setBool(kMusicKey, on);
    if (!on) engine::audio().stopMusic();
}

void audio_manager::setEffectSwitch(bool on) {
    open_effect = on;
    store_().setBool(kEffectKey, on);
}

std::string audio_manager::effectPath(const std::string& name) const {
    return data::effectFile(name, platform_);
}
