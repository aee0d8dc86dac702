#pragma once
// A particle emitter made from a description file (our JSON format, see
// docs/engine.md). Headless no particles are simulated: the emitter keeps the
// state a renderer needs (rate, capacity, duration, position type, texture,
// life) and whether it is emitting.

#include <string>

#include "engine/scene/Node.h"

namespace engine {

enum class ParticlePositionType { Free, Relative, Grouped };

class ParticleSystem : public Node {
public:
    // A missing or malformed file is logged and gives an emitter that emits nothing.
    static std::unique_ptr<ParticleSystem> create(const std::string& file);
    ParticleSystem() = default;

    const std::string& getFile() const { return file_; }
    const std::string& getTexturePath() const { return texturePath_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond < 0 ? 0 : perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setTotalParticles(int n) { totalParticles_ = n < 0 ? 0 : n; }
    int getTotalParticles() const { return totalParticles_; }
    void setDuration(float seconds) { duration_ = seconds; }  // -1: emits for ever
    float getDuration() const { return duration_; }
    float getLife() const { return life_; }
    float getLifeVariance() const { return lifeVariance_; }
    void setPositionType(ParticlePositionType t) { positionType_ = t; }
    ParticlePositionType getPositionType() const { return positionType_; }

    void stopSystem() { active_ = false; }
    void resetSystem() { active_ = true; }
    bool isActive() const { return active_; }

private:
    std::string file_;
    std::string texturePath_;
    float emissionRate_ = 0;
    int totalParticles_ = 0;
    float duration_ = -1;
    float life_ = 1;
    float lifeVariance_ = 0;
    ParticlePositionType positionType_ = ParticlePositionType::Free;
    bool active_ = true;
};

}  // namespace engine
