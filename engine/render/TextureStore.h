#pragma once
// The pixels behind the scene graph's textures, for one SDL renderer. The
// headless texture cache knows names, files and sizes; this store decodes
// each file once (PNG) and keeps it as an SDL texture until it is cleared or
// the store goes. A name whose file is missing or cannot be decoded is
// remembered as missing, so it is looked up once and drawn as a placeholder.

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureStore {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // nullptr: missing
        int width = 0;                   // pixels
        int height = 0;
    };

    explicit TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The texture of a name as the texture cache knows it (found through the search
    // paths). Never nullptr; its texture is nullptr when the picture is missing.
    const Entry& get(const std::string& texturePath);
    void clear();
    size_t size() const { return entries_.size(); }

private:
    Entry load(const std::string& texturePath) const;

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine
