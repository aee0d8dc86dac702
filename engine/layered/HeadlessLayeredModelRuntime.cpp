#include "engine/layered/HeadlessLayeredModelRuntime.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::unique_ptr<LayeredModelRuntime>& installed() {
    static std::unique_ptr<LayeredModelRuntime> runtime = std::make_unique<HeadlessLayeredModelRuntime>();
    return runtime;
}

}  // namespace

LayeredModelRuntime& layeredModels() {
    return *installed();
}

void setLayeredModelRuntime(std::unique_ptr<LayeredModelRuntime> runtime) {
    installed() = runtime ? std::move(runtime) : std::make_unique<HeadlessLayeredModelRuntime>();
}

bool HeadlessLayeredModelRuntime::loadModel(const std::string& name, const std::string& file) {
    if (!FileUtils::getInstance()->isFileExist(file)) {
        logf("layered model \"%s\": %s not found", name.c_str(), file.c_str());
        return false;
    }
    models_[name] = Model{file, kStartPosition};
    return true;
}

void HeadlessLayeredModelRuntime::releaseModel(const std::string& name) {
    models_.erase(name);
}

bool HeadlessLayeredModelRuntime::hasModel(const std::string& name) const {
    return models_.count(name) != 0;
}

std::optional<Vec2> HeadlessLayeredModelRuntime::getModelPosition(const std::string& name) const {
    auto it = models_.find(name);
    if (it == models_.end()) return std::nullopt;
    return it->second.position;
}

void HeadlessLayeredModelRuntime::setModelPosition(const std::string& name, Vec2 position) {
    auto it = models_.find(name);
    if (it == models_.end()) {
        logf("layered model \"%s\": no such model to move", name.c_str());
        return;
    }
    it->second.position = position;
}

std::string HeadlessLayeredModelRuntime::getModelFile(const std::string& name) const {
    auto it = models_.find(name);
    return it == models_.end() ? std::string() : it->second.file;
}

}  // namespace engine
