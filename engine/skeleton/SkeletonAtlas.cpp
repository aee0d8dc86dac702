/*
 * Parses an atlas file into a texture path and a map of named rectangles. One bad region refuses
 * the whole file, so a caller gets either a complete atlas or nullptr with a reason. The texture
 * path is built from the atlas file's own path, whether the file names a texture or not.
 */
#include "engine/skeleton/SkeletonAtlas.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Keeps the slash, so the result can be put straight before a file name: "a/b.json" gives "a/",
// and "b.json" gives "".
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot counts as an extension only after the last slash: "a/hero.json" becomes "a/hero.png",
// while "a.b/hero" becomes "a.b/hero.png".
std::string withPng(const std::string& path) {
    auto dot = path.rfind('.');
    auto slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

bool number(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;  // absent: stays as it is
    if (!it->is_number() || !std::isfinite(it->get<double>())) return false;
    out = it->get<float>();
    return true;
}

}  // namespace

std::shared_ptr<const SkeletonAtlas> SkeletonAtlas::parse(const std::string& text,
                                                          const std::string& atlasFile, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const SkeletonAtlas> {
        if (error) *error = why;
        return nullptr;
    };
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line tests.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    auto regions = doc.find("regions");
    if (regions == doc.end() || !regions->is_object()) return fail("no \"regions\" object");
    std::shared_ptr<SkeletonAtlas> atlas(new SkeletonAtlas);
    auto texture = doc.find("texture");
    atlas->texture_ = texture != doc.end() && texture->is_string()
                          ? folderOf(atlasFile) + texture->get<std::string>()
                          : withPng(atlasFile);
    for (const auto& [name, r] : regions->items()) {
        Region region;
        region.name = name;
        // These zeros stand for absent fields: a region may leave out x and y, but a missing w or
        // h fails the size test.
        float x = 0, y = 0, w = 0, h = 0;
        if (!r.is_object() || !number(r, "x", x) || !number(r, "y", y) || !number(r, "w", w) ||
            !number(r, "h", h) || !(w > 0) || !(h > 0)) {
            return fail("region \"" + name + "\" needs a size above 0");
        }
        region.rect = Rect(x, y, w, h);
        atlas->regions_.emplace(name, std::move(region));
    }
    return atlas;
}

const SkeletonAtlas::Region* SkeletonAtlas::findRegion(const std::string& name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : &it->second;
}

}  // namespace engine
