/*
 * Imitates a mixer by bookkeeping alone: calls change the music state, the map of voices and the
 * set of preloaded paths, and no sound is made. Each operation also goes through record() into a
 * bounded log, with numbers already clamped. Refused plays are logged too, so the log shows what
 * was asked while effects_ and music_ show what took hold.
 */
#include "engine/audio/HeadlessAudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Out-of-range values are a caller's mistake: say so and keep the nearest sound value.
float clampLogged(float value, float lo, float hi, float fallback, const char* what) {
    // Tested first because NaN fails both range comparisons below and would be returned unchanged.
    if (!std::isfinite(value)) {
        logf("audio: %s is not a number; using %.2f", what, fallback);
        return fallback;
    }
    if (value < lo || value > hi) {
        // A pitch of 3 with limits 0.5 and 2 becomes 2.
        float clamped = std::clamp(value, lo, hi);
        logf("audio: %s %.3f out of range [%.2f, %.2f]; using %.2f", what, value, lo, hi, clamped);
        return clamped;
    }
    return value;
}

}  // namespace

void HeadlessAudioEngine::record(Call call) {
    // Dropping the oldest entry before adding keeps the log within kLogCapacity.
    if (calls_.size() >= kLogCapacity) calls_.pop_front();
    calls_.push_back(std::move(call));
}

// --- Music

void HeadlessAudioEngine::playMusic(const std::string& path, bool loop) {
    Call call{.op = "playMusic", .path = path, .loop = loop};
    record(call);
    if (path.empty()) {
        logf("audio: playMusic without a path ignored");
        return;
    }
    // A new track starts unpaused, even if the one it replaces was paused.
    music_ = Music{path, loop, false};
}

void HeadlessAudioEngine::stopMusic() {
    // Recorded before the reset, while the path of the track being stopped is still known.
    record({.op = "stopMusic", .path = music_.path});
    music_ = Music{};
}

void HeadlessAudioEngine::pauseMusic() {
    record({.op = "pauseMusic", .path = music_.path});
    // Without a track there is nothing to pause, so the flag stays clear.
    if (!music_.path.empty()) music_.paused = true;
}

void HeadlessAudioEngine::resumeMusic() {
    record({.op = "resumeMusic", .path = music_.path});
    music_.paused = false;
}

void HeadlessAudioEngine::setMusicVolume(float volume) {
    // The current volume is the fallback, so a NaN or infinite value changes nothing.
    musicVolume_ = clampLogged(volume, 0.0f, 1.0f, musicVolume_, "music volume");
    record({.op = "setMusicVolume", .value = musicVolume_});
}

// --- Effects

bool HeadlessAudioEngine::takeVoice() {
    if (effects_.size() < kVoices) return true;
    // Ids grow with time, so the first one-shot in id order is the oldest.
    auto oldest =
        std::find_if(effects_.begin(), effects_.end(), [](const auto& e) { return !e.second.loop; });
    // Looping effects are not evicted; when they hold all the voices, the new effect is refused.
    if (oldest == effects_.end()) return false;
    effects_.erase(oldest);
    return true;
}

AudioId HeadlessAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                        float gain) {
    // Parameters are clamped before the checks below, so a refused call is logged with the same
    // values as an accepted one.
    Call call{.op = "playEffect",
              .path = path,
              .loop = loop,
              .pitch = clampLogged(pitch, 0.5f, 2.0f, 1.0f, "pitch"),
              .pan = clampLogged(pan, -1.0f, 1.0f, 0.0f, "pan"),
              .gain = clampLogged(gain, 0.0f, 1.0f, 1.0f, "gain")};
    if (path.empty()) {
        logf("audio: playEffect without a path ignored");
        record(call);
        return kNoAudio;
    }
    // Comes after the path check, so that a call without a path cannot cost a playing effect its
    // voice.
    if (!takeVoice()) {
        logf("audio: all %zu voices hold looping effects; %s not played", kVoices, path.c_str());
        record(call);
        return kNoAudio;
    }
    // The id is taken only once a voice is free. Refused calls use up no id and are logged with
    // kNoAudio.
    call.id = nextId_++;
    effects_[call.id] = Effect{path, loop, call.pitch, call.pan, call.gain, false};
    record(call);
    return call.id;
}

const HeadlessAudioEngine::Effect* HeadlessAudioEngine::effect(AudioId id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? nullptr : &it->second;
}

void HeadlessAudioEngine::stopEffect(AudioId id) {
    auto it = effects_.find(id);
    // The path is read before the voice is erased. An unknown id, such as one whose voice was
    // taken, is logged with an empty path and otherwise ignored.
    record({.op = "stopEffect", .path = it == effects_.end() ? std::string() : it->second.path, .id = id});
    if (it != effects_.end()) effects_.erase(it);
}

void HeadlessAudioEngine::stopAllEffects() {
    record({.op = "stopAllEffects"});
    effects_.clear();
}

void HeadlessAudioEngine::pauseAllEffects() {
    record({.op = "pauseAllEffects"});
    // Marks the voices in use now; an effect started later begins unpaused.
    for (auto& [id, e] : effects_) e.paused = true;
}

void HeadlessAudioEngine::resumeAllEffects() {
    record({.op = "resumeAllEffects"});
    for (auto& [id, e] : effects_) e.paused = false;
}

void HeadlessAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampLogged(volume, 0.0f, 1.0f, effectsVolume_, "effects volume");
    record({.op = "setEffectsVolume", .value = effectsVolume_});
}

void HeadlessAudioEngine::preloadEffect(const std::string& path) {
    record({.op = "preloadEffect", .path = path});
    if (!path.empty()) preloaded_.insert(path);
}

void HeadlessAudioEngine::unloadEffect(const std::string& path) {
    record({.op = "unloadEffect", .path = path});
    preloaded_.erase(path);
    // Stops every voice playing this path, looping or not, even if the path was never preloaded.
    std::erase_if(effects_, [&](const auto& e) { return e.second.path == path; });
}

// Returns copies, oldest first, which stay valid when the log drops entries or is cleared.
std::vector<HeadlessAudioEngine::Call> HeadlessAudioEngine::callsOf(const std::string& op) const {
    std::vector<Call> out;
    for (const auto& c : calls_) {
        if (c.op == op) out.push_back(c);
    }
    return out;
}

}  // namespace engine
