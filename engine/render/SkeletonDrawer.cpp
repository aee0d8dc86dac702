/*
 * Paints a skeleton's pose as a series of upright pictures, one per filled slot. draw() turns the
 * node's program into a tint and sets the compositing, then drawSlots() has placeBones() fill
 * bones_ before it looks up regions and paints them. bones_ is scratch space that is rebuilt for
 * each node with data.
 */
#include "engine/render/SkeletonDrawer.h"

#include <cmath>

#include "engine/render/NodeDrawer.h"
#include "engine/render/Painter.h"
#include "engine/render/Pictures.h"
#include "engine/skeleton/SkeletonNode.h"

namespace engine {

void SkeletonDrawer::draw(const SkeletonNode& node, Color4B tint) {
    const Color4B shade = programs_.of(node.getProgram()).tintFor(tint);
    painter_.setCompositing({node.getBlendFunc(), node.isHitFlash() ? kHitFlashLift : uint8_t(0)});
    if (node.hasData()) {
        drawSlots(node, shade);
    } else {
        const std::string& label = node.getDataFile();
        painter_.drawPlaceholder(label, NodeDrawer::placeholderBox(node, node.getContentSize(), label), shade,
                                 Painter::kAnimatedFill, Painter::kAnimatedEdge);
    }
    // Compositing is painter state, so it is put back or the next node would inherit this blend
    // and flash.
    painter_.setCompositing({});
}

// Parents come before their children, so one forward pass is enough. At scale 0.5 a local position
// of (20, 40) under a parent placed at (100, 50) lands on (110, 70). Bones without a local
// position stay at the origin.
void SkeletonDrawer::placeBones(const SkeletonNode& node) {
    const auto& bones = node.getData()->getBones();
    const auto& local = node.getBonePositions();
    const float scale = node.getDataScale();
    bones_.assign(bones.size(), Vec2());
    for (size_t i = 0; i < bones.size() && i < local.size(); ++i) {
        const Vec2 own = local[i] * scale;
        const int parent = bones[i].parent;  // always an earlier bone in a file that was accepted
        bones_[i] = parent >= 0 && static_cast<size_t>(parent) < i ? bones_[parent] + own : own;
    }
}

void SkeletonDrawer::drawSlots(const SkeletonNode& node, Color4B shade) {
    placeBones(node);
    const auto& slots = node.getData()->getSlots();
    const auto& shown = node.getSlotAttachments();
    const float scale = node.getDataScale();
    const bool turned = scale < 0;  // a negative data scale turns the pictures half round
    for (size_t i = 0; i < slots.size() && i < shown.size(); ++i) {
        const std::string& attachment = shown[i];
        if (attachment.empty()) continue;
        // A negative bone index becomes a huge size_t, fails the test and falls back to the
        // origin.
        const Vec2 at = static_cast<size_t>(slots[i].bone) < bones_.size() ? bones_[slots[i].bone] : Vec2();
        const SkeletonAtlas* atlas = node.getClothesAtlas();
        const SkeletonAtlas::Region* region = atlas ? atlas->findRegion(attachment) : nullptr;
        if (!region) {
            // atlas is replaced together with region, because the texture below must come from the
            // atlas that holds the region.
            atlas = node.getAtlas();
            region = atlas ? atlas->findRegion(attachment) : nullptr;
        }
        if (!region) {
            painter_.drawPlaceholder(attachment, NodeDrawer::placeholderBoxAround(at, attachment), shade,
                                     Painter::kAnimatedFill, Painter::kAnimatedEdge);
            continue;
        }
        // The sign of the scale is dropped here and comes back as a flip on both axes. A 64 x 32
        // region at scale -0.5 gives a 32 x 16 box.
        const Size size(region->rect.size.width * std::fabs(scale),
                        region->rect.size.height * std::fabs(scale));
        const Rect box(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
        const Picture picture = pictures_.ofTexture(atlas->getTexture(), region->rect, false);
        if (picture.isMissing()) {
            painter_.drawPlaceholder(region->name, box, shade, Painter::kAnimatedFill,
                                     Painter::kAnimatedEdge);
        } else {
            painter_.drawPicture(picture, box, shade, turned, turned);
        }
    }
}

}  // namespace engine
