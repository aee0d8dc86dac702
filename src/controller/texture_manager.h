#pragma once
// Reference counts of the large single-file textures that screens show, so
// that a screen switch can drop from the engine's texture cache exactly the
// textures nobody holds any more.
//
// A screen registers its paths under its class name ("MainLayer", ...) while
// it builds and unregisters the whole name in its exit handler; other holders
// (the battle stage's scenery) count paths directly. A path counts at most once
// per screen name, so globalpool[path] = the number of screen sets holding it +
// the open global registrations. collectTextures() releases every path at 0 or
// below; the switcher runs it after each switch.
//
// Textures taken as sprite frames of the atlases (kind 1) are never counted:
// the atlases loaded at start stay for the whole run.

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

class texture_manager {
public:
    // Kind of the picture handed to the creating and loading helpers.
    static constexpr int kTextureFile = 0;  // a texture of its own file: counted
    static constexpr int kSpriteFrame = 1;  // a frame of the frame cache: not counted

    // Adds each path not yet in the screen's set and counts it once; empty paths are skipped.
    void registerTexture(const std::string& layerName, const std::vector<std::string>& paths);
    // Counts every path of the screen's set down once and empties the set; an unknown name is ignored.
    void unregisterTexture(const std::string& layerName);
    void registerGlobalTexture(const std::string& path);    // count + 1 (a new path starts at 0)
    void unregisterGlobalTexture(const std::string& path);  // count - 1; an unknown path is ignored
    // Removes every path counted 0 or below from the engine's texture cache and forgets it.
    void collectTextures();

    // A sprite of the file, its path registered for the screen.
    std::unique_ptr<engine::Sprite> createSprite(const std::string& layerName, const std::string& path);
    // A button with the three pictures; with kind 0 (files) the three paths are registered for the screen.
    std::unique_ptr<engine::Button> createButton(const std::string& layerName, const std::string& normal,
                                                 const std::string& pressed, const std::string& disabled,
                                                 int kind = kTextureFile);
    // Loads the three pictures into an existing button; registered when the kind is 0.
    void loadButtonTextures(const std::string& layerName, engine::Button* button, const std::string& normal,
                            const std::string& pressed, const std::string& disabled, int kind = kTextureFile);
    // Loads the picture into an existing image view; registered when the kind is 0.
    void loadImageViewTexture(const std::string& layerName, engine::ImageView* view, const std::string& path,
                              int kind = kTextureFile);

    // The current count of a path, 0 when it is not in globalpool.
    int countOf(const std::string& path) const;

    // path -> count; present from its first registration until a collection removes it.
    std::map<std::string, int> globalpool;
    // screen name -> the paths registered under it.
    std::map<std::string, std::set<std::string>> layerpool;
};

// The Game's counter under its given name: TextureManager->registerTexture(...).
// Null (TextureManager == nullptr) without a Game.
struct texture_manager_ref {
    texture_manager* get() const;  // the current Game's
    texture_manager* operator->() const { return get(); }
    texture_manager& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};
inline constexpr texture_manager_ref TextureManager{};
