#include "controller/texture_manager.h"

#include "engine/scene/TextureCache.h"

texture_manager TextureManager;

void texture_manager::registerTexture(const std::string& layerName, const std::vector<std::string>& paths) {
    std::set<std::string>& held = layerpool[layerName];
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        if (held.insert(path).second) registerGlobalTexture(path);
    }
}

void texture_manager::unregisterTexture(const std::string& layerName) {
    auto it = layerpool.find(layerName);
    if (it == layerpool.end()) return;
    for (const std::string& path : it->second) unregisterGlobalTexture(path);
    it->second.clear();
}

void texture_manager::registerGlobalTexture(const std::string& path) {
    ++globalpool[path];
}

void texture_manager::unregisterGlobalTexture(const std::string& path) {
    auto it = globalpool.find(path);
    if (it != globalpool.end()) --it->second;
}

void texture_manager::collectTextures() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (auto it = globalpool.begin(); it != globalpool.end();) {
        if (it->second > 0) {
            ++it;
            continue;
        }
        cache->removeTextureForKey(it->first);
        it = globalpool.erase(it);
    }
}

std::unique_ptr<engine::Sprite> texture_manager::createSprite(const std::string& layerName,
                                                              const std::string& path) {
    auto sprite = engine::Sprite::create(path);
    registerTexture(layerName, {path});
    return sprite;
}

int texture_manager::countOf(const std::string& path) const {
    auto it = globalpool.find(path);
    return it == globalpool.end() ? 0 : it->second;
}
