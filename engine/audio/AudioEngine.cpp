/*
 * Holds the one process-wide engine, created headless on first use. Installing another destroys
 * the previous one, so a reference from audio() must not be kept across setAudioEngine().
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/HeadlessAudioEngine.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& instance() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine& audio() {
    auto& engine = instance();
    if (!engine) engine = std::make_unique<HeadlessAudioEngine>();
    return *engine;
}

void setAudioEngine(std::unique_ptr<AudioEngine> engine) {
    instance() = engine ? std::move(engine) : std::make_unique<HeadlessAudioEngine>();
}

}  // namespace engine
