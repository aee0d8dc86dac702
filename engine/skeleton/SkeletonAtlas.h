#pragma once
// The regions of a skeleton's texture atlas (our JSON format, docs/engine.md,
// "Skeleton files"). A slot's attachment names the region that draws it. A
// skeleton may carry a second, clothes atlas whose regions win over the
// skeleton atlas's regions of the same name. Immutable once parsed; shared.

#include <map>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class SkeletonAtlas {
public:
    struct Region {
        std::string name;
        Rect rect;  // pixels in the texture
    };

    // Parses the text of `atlasFile`. nullptr when refused; `error` then holds the reason.
    static std::shared_ptr<const SkeletonAtlas> parse(const std::string& text, const std::string& atlasFile,
                                                      std::string* error);

    const std::string& getTexture() const { return texture_; }  // path through the search paths
    const Region* findRegion(const std::string& name) const;    // nullptr when absent
    size_t getRegionCount() const { return regions_.size(); }

private:
    SkeletonAtlas() = default;

    std::string texture_;
    std::map<std::string, Region> regions_;
};

}  // namespace engine
