/*
 * Turns atlas JSON into sprite frames held in one map by name, with a second map noting which
 * names each atlas file brought in. Loading checks the whole document before it touches either
 * map, so a rejected file changes nothing. Lookups read only the first map; the second answers
 * whether a file is loaded and drives removal by file.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot counts as an extension only after the last slash: "ui/icons.json" becomes "ui/icons.png",
// while "ui.v2/icons" has its dot in the folder and becomes "ui.v2/icons.png".
std::string withExtension(const std::string& path, const std::string& ext) {
    auto dot = path.rfind('.');
    auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

// A missing key and a value that is not a number both give the fallback, so a malformed field does
// not throw.
float number(const nlohmann::json& j, const char* key, float fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

// The instance is never deleted, so it stays usable while other statics are destroyed at exit.
SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasFile) {
    FileUtils* fu = FileUtils::getInstance();
    if (!fu->isFileExist(atlasFile)) {
        logf("SpriteFrameCache: atlas not found: \"%s\"", atlasFile.c_str());
        return false;
    }
    // The false argument turns parse exceptions off; bad JSON comes back as a discarded value,
    // which the next test rejects.
    nlohmann::json doc = nlohmann::json::parse(fu->getStringFromFile(atlasFile), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
        logf("SpriteFrameCache: \"%s\" is not an atlas (JSON object with \"frames\")", atlasFile.c_str());
        return false;
    }
    // A texture named in the atlas is taken relative to the atlas's own folder, which keeps its
    // trailing slash; without one, the atlas path with .png is used.
    std::string texture = doc.contains("texture") && doc["texture"].is_string()
                              ? folderOf(atlasFile) + doc["texture"].get<std::string>()
                              : withExtension(atlasFile, ".png");
    // Creating the entry here marks the file as loaded even if every frame in it is then skipped.
    auto& names = framesByFile_[atlasFile];
    for (const auto& [name, f] : doc["frames"].items()) {
        if (!f.is_object() || number(f, "w") <= 0 || number(f, "h") <= 0) {
            logf("SpriteFrameCache: \"%s\": frame \"%s\" has no size, skipped", atlasFile.c_str(),
                 name.c_str());
            continue;
        }
        SpriteFrame frame;
        frame.name = name;
        frame.texturePath = texture;
        frame.rect = {number(f, "x"), number(f, "y"), number(f, "w"), number(f, "h")};
        frame.rotated = f.contains("rotated") && f["rotated"].is_boolean() && f["rotated"].get<bool>();
        frame.offset = {number(f, "offsetX"), number(f, "offsetY")};
        // An atlas that gives no source size is taken as untrimmed: w 40 without sourceW makes the
        // original 40 wide.
        frame.originalSize = {number(f, "sourceW", frame.rect.size.width),
                              number(f, "sourceH", frame.rect.size.height)};
        frames_[name] = frame;
        names.insert(name);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& atlasFile) const {
    return framesByFile_.count(atlasFile) != 0;
}

void SpriteFrameCache::addSpriteFrame(const SpriteFrame& frame) {
    if (frame.name.empty()) {
        logLine("SpriteFrameCache::addSpriteFrame: frame without a name");
        return;
    }
    frames_[frame.name] = frame;
}

const SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        logf("SpriteFrameCache: no sprite frame \"%s\"", name.c_str());
        return nullptr;
    }
    // Points into the map: it stays valid until the frame is removed, and adding the same name
    // again overwrites the values it points to.
    return &it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& atlasFile) {
    auto it = framesByFile_.find(atlasFile);
    if (it == framesByFile_.end()) return;
    for (const auto& name : it->second) frames_.erase(name);
    framesByFile_.erase(it);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
    framesByFile_.clear();
}

}  // namespace engine
