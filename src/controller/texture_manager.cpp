/*
 * Keeps two levels of counting: each screen name holds a set of paths, and each path holds a count
 * of its holders. The creating and loading helpers feed the screen sets, which pass only new paths
 * on to the global counts. Unregistering only lowers counts; a texture leaves the engine's cache
 * when collectTextures() next runs, so a path the next screen registers before that stays loaded.
 */
#include "controller/texture_manager.h"

#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

void texture_manager::registerTexture(const std::string& layerName, const std::vector<std::string>& paths) {
    std::set<std::string>& held = layerpool[layerName];
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        // insert().second is true only for a path new to this set: "a.png" registered twice by one
        // screen and once by another counts 2, not 3.
        if (held.insert(path).second) registerGlobalTexture(path);
    }
}

void texture_manager::unregisterTexture(const std::string& layerName) {
    auto it = layerpool.find(layerName);
    if (it == layerpool.end()) return;
    for (const std::string& path : it->second) unregisterGlobalTexture(path);
    // The emptied set stays under its name, so a second unregister counts nothing down twice.
    it->second.clear();
}

void texture_manager::registerGlobalTexture(const std::string& path) {
    ++globalpool[path];
}

void texture_manager::unregisterGlobalTexture(const std::string& path) {
    auto it = globalpool.find(path);
    // There is no floor: one unregister too many leaves -1, and a registration before the next
    // collection only brings that to 0, which is still collected. Calls must come in pairs.
    if (it != globalpool.end()) --it->second;
}

void texture_manager::collectTextures() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (auto it = globalpool.begin(); it != globalpool.end();) {
        if (it->second > 0) {
            ++it;
            continue;
        }
        // The cache is told first because the key lives in the entry that erase() destroys;
        // erase() then returns the next entry, so the loop advances only in the other branch.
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

namespace {
engine::ImageSource sourceOf(int kind) {
    return kind == texture_manager::kSpriteFrame ? engine::ImageSource::Frame : engine::ImageSource::File;
}
}  // namespace

std::unique_ptr<engine::Button> texture_manager::createButton(const std::string& layerName,
                                                              const std::string& normal,
                                                              const std::string& pressed,
                                                              const std::string& disabled, int kind) {
    auto button = engine::Button::create();
    loadButtonTextures(layerName, button.get(), normal, pressed, disabled, kind);
    return button;
}

void texture_manager::loadButtonTextures(const std::string& layerName, engine::Button* button,
                                         const std::string& normal, const std::string& pressed,
                                         const std::string& disabled, int kind) {
    if (!button) {
        engine::logf("texture_manager::loadButtonTextures: no button (%s)", layerName.c_str());
        return;
    }
    button->loadTextures(normal, pressed, disabled, sourceOf(kind));
    // Pictures loaded earlier into the same button stay registered until the whole screen name is
    // unregistered.
    if (kind == kTextureFile) registerTexture(layerName, {normal, pressed, disabled});
}

void texture_manager::loadImageViewTexture(const std::string& layerName, engine::ImageView* view,
                                           const std::string& path, int kind) {
    if (!view) {
        engine::logf("texture_manager::loadImageViewTexture: no image view (%s)", layerName.c_str());
        return;
    }
    view->loadTexture(path, sourceOf(kind));
    if (kind == kTextureFile) registerTexture(layerName, {path});
}

int texture_manager::countOf(const std::string& path) const {
    auto it = globalpool.find(path);
    return it == globalpool.end() ? 0 : it->second;
}
