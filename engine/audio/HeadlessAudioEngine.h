#pragma once
// Audio backend without a device: keeps the state a mixer would have (the music
// track, every effect voice with its parameters) and a log of the calls made,
// so tests can see what would be heard.
//
// Like a device mixer it has a fixed number of voices: when all are taken a new
// effect takes the voice of the oldest one-shot effect. With no sound files to
// measure, a one-shot effect otherwise stays on its voice until it is stopped or
// its voice is taken. The call log keeps the most recent kLogCapacity calls.

#include <cstddef>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

class HeadlessAudioEngine final : public AudioEngine {
public:
    static constexpr size_t kVoices = 32;
    static constexpr size_t kLogCapacity = 4096;

    struct Music {
        std::string path;  // empty: no track
        bool loop = false;
        bool paused = false;
    };

    struct Effect {
        std::string path{};
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        bool paused = false;
    };

    // One call as made, after clamping. Fields that the call has no use for stay default.
    struct Call {
        std::string op{};  // "playMusic", "stopMusic", "playEffect", "stopAllEffects", ...
        std::string path{};
        AudioId id = kNoAudio;
        bool loop = false;
        float value = 0.0f;  // volume for the set*Volume calls
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };

    // AudioEngine
    void playMusic(const std::string& path, bool loop = true) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return musicVolume_; }
    bool isMusicPlaying() const override { return !music_.path.empty() && !music_.paused; }
    std::string musicPath() const override { return music_.path; }

    AudioId playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                       float gain = 1.0f) override;
    void stopEffect(AudioId id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;

    // --- Inspection (tests)
    const Music& music() const { return music_; }
    const std::map<AudioId, Effect>& effects() const { return effects_; }  // voices in use, by id
    const Effect* effect(AudioId id) const;
    bool isPreloaded(const std::string& path) const { return preloaded_.count(path) != 0; }
    const std::deque<Call>& calls() const { return calls_; }
    std::vector<Call> callsOf(const std::string& op) const;
    void clearCalls() { calls_.clear(); }

private:
    void record(Call call);
    bool takeVoice();  // frees the oldest one-shot voice when all are in use; false when none can go

    Music music_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::map<AudioId, Effect> effects_;
    std::set<std::string> preloaded_;
    std::deque<Call> calls_;
    AudioId nextId_ = 1;
};

}  // namespace engine
