#pragma once
// Textures by the name they were loaded under. Sprites share a texture with
// the cache; removing it from the cache leaves sprites that use it intact.

#include <map>
#include <memory>
#include <string>

#include "engine/scene/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of that name, loaded through the search paths on first use.
    // A missing file is logged once and gives a 0 x 0 texture (never nullptr for a non-empty name).
    std::shared_ptr<Texture2D> addImage(const std::string& path);
    std::shared_ptr<Texture2D> getTextureForKey(const std::string& path) const;  // nullptr when not loaded
    void removeTextureForKey(const std::string& path);
    void removeUnusedTextures();  // those no sprite holds any more
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

}  // namespace engine
