#pragma once
// Draws a skeleton node's current pose in the node's space. Each slot, in the
// data file's order (a later slot over an earlier one), shows its attachment's
// atlas region centred on its bone, the region's size times the data scale; a
// region of the clothes atlas wins over the skeleton atlas's of the same name.
// Bones are placed as the runtime's pose holds them, each relative to its
// parent. The node's shader program, blend function and hit flash decide how
// the pictures meet the canvas; its colour, opacity and transform (flips by a
// negative scale included) come in as for every node.
//
// What is missing stays readable: a region whose atlas picture cannot be found
// is a box of the region's size named by the region, an attachment that no
// atlas has is a box on its bone named by the attachment, and a node without
// data is one box named by its data file.

#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/ProgramLooks.h"

namespace engine {

class Painter;
class Pictures;
class SkeletonNode;

class SkeletonDrawer {
public:
    static constexpr uint8_t kHitFlashLift = 128;  // a flashed picture goes half way to white

    SkeletonDrawer(Painter& painter, Pictures& pictures) : painter_(painter), pictures_(pictures) {}

    // `tint`: the node's displayed colour and opacity. The painter's transform is the node's.
    void draw(const SkeletonNode& node, Color4B tint);

private:
    void drawSlots(const SkeletonNode& node, Color4B shade);
    void placeBones(const SkeletonNode& node);

    Painter& painter_;
    Pictures& pictures_;
    ProgramLooks programs_;
    std::vector<Vec2> bones_;  // this draw's bone positions in the node's space
};

}  // namespace engine
