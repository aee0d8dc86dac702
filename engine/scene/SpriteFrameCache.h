#pragma once
// Sprite frames by name, read from atlas description files (our JSON format,
// see docs/engine.md). Frames stay until removed; a later atlas that names a
// frame again replaces it.

#include <map>
#include <set>
#include <string>

#include "engine/scene/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Reads an atlas through the search paths. False (logged, nothing added) when
    // the file is missing or malformed; a frame entry without a size is skipped.
    bool addSpriteFramesWithFile(const std::string& atlasFile);
    bool isSpriteFramesWithFileLoaded(const std::string& atlasFile) const;
    void addSpriteFrame(const SpriteFrame& frame);
    // The frame of that name, or nullptr (logged).
    const SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    void removeSpriteFramesFromFile(const std::string& atlasFile);
    void removeAllSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    std::map<std::string, SpriteFrame> frames_;
    std::map<std::string, std::set<std::string>> framesByFile_;
};

}  // namespace engine
