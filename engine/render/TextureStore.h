#pragma once
// The pixels behind the scene graph's textures. The headless texture cache
// knows names, files and sizes; this store decodes each file once (PNG) into
// a bitmap and keeps it until it is cleared or the store goes. A name whose
// file is missing or cannot be decoded is remembered as missing, so it is
// looked up once and drawn as a placeholder.

#include <string>
#include <unordered_map>

#include "engine/render/Canvas.h"

namespace engine {

class TextureStore {
public:
    // The bitmap of a name as the texture cache knows it (found through the search paths), or
    // nullptr when the picture is missing. Owned by the store.
    const Bitmap* get(const std::string& texturePath);
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

private:
    static Bitmap load(const std::string& texturePath);

    std::unordered_map<std::string, Bitmap> entries_;  // an empty bitmap: missing
};

}  // namespace engine
