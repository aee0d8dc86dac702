/*
 * Builds an emitter's settings from a JSON description; no particles are simulated here. The
 * factory creates the emitter first, then overwrites its fields as the document is read, so an
 * early return still hands back a usable object. Capacity and life are read before the emission
 * rate because the default rate is derived from them.
 */
#include "engine/scene/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

template <class T>
T field(const nlohmann::json& j, const char* key, T fallback) {
    // A missing key or a non-numeric value such as "5" in quotes gives the fallback. A fractional
    // number read as int is truncated.
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<T>() : fallback;
}

}  // namespace

std::unique_ptr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    auto p = std::make_unique<ParticleSystem>();
    p->file_ = file;
    FileUtils* fu = FileUtils::getInstance();
    if (!fu->isFileExist(file)) {
        logf("ParticleSystem: description not found: \"%s\"", file.c_str());
        return p;
    }
    // The false argument turns off parse exceptions, so malformed text comes back as a discarded
    // value, tested below.
    nlohmann::json doc = nlohmann::json::parse(fu->getStringFromFile(file), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        logf("ParticleSystem: \"%s\" is not a JSON object", file.c_str());
        return p;
    }
    p->totalParticles_ = std::max(0, field(doc, "maxParticles", 0));
    p->life_ = std::max(0.0f, field(doc, "life", 1.0f));
    p->lifeVariance_ = std::max(0.0f, field(doc, "lifeVariance", 0.0f));
    // Without an explicit rate the emitter keeps its capacity busy: capacity / life.
    float defaultRate = p->life_ > 0 ? p->totalParticles_ / p->life_ : 0;
    // With maxParticles 100 and life 2 the default is 50 per second; a life of 0 gives 0 instead
    // of dividing by zero.
    p->setEmissionRate(field(doc, "emissionRate", defaultRate));
    p->duration_ = field(doc, "duration", -1.0f);
    std::string type = doc.value("positionType", std::string("free"));
    if (type == "relative") {
        p->positionType_ = ParticlePositionType::Relative;
    } else if (type == "grouped") {
        p->positionType_ = ParticlePositionType::Grouped;
    } else if (type != "free") {
        logf("ParticleSystem: \"%s\": unknown positionType \"%s\", using free", file.c_str(), type.c_str());
    }
    if (doc.contains("texture") && doc["texture"].is_string()) {
        // The texture is relative to the description's folder: "fx/fire.json" with "spark.png"
        // gives "fx/spark.png".
        auto slash = file.rfind('/');
        std::string folder = slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
        p->texturePath_ = folder + doc["texture"].get<std::string>();
    }
    return p;
}

}  // namespace engine
