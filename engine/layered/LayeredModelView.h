#pragma once
// The drawing view of the layered-model runtime: a node as large as the design
// area that shows the process-wide runtime's models (layeredModels()) and
// hands it the taps on its touch areas. While it is in the running scene it
// advances the runtime once a frame and keeps one sprite a part as its
// children, so the renderer draws the models as it draws any picture.
//
// View units (docs/layered.md): one unit is kUnitsPerHeight-th of the view's
// height, x to the right, y up. The centre pans everything the view shows, its
// touch areas included: a point u of view units is drawn at the view's top
// centre + (u + centre) units. A model at relative place (rx, ry) stands with its
// anchor at ((rx - 0.5) x width, (ry - 1) x height) in units, so at centre (0, 0)
// the relative place is simply the share of the view.
//
// Taps: a touch that begins and ends on the same touch area is reported to the
// runtime (touchArea); the view never swallows a touch, so what lies below it
// sees the touch too.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/layered/LayeredModelRuntime.h"
#include "engine/scene/AnimatedNode.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Sprite.h"

namespace engine {

class LayeredModelView : public AnimatedNode {
public:
    static constexpr float kUnitsPerHeight = 4.4f;

    static std::unique_ptr<LayeredModelView> create();
    LayeredModelView();

    void setCenter(Vec2 centre) { centre_ = centre; }
    Vec2 getCenter() const { return centre_; }

    // Between the node's points and view units.
    Vec2 toViewUnits(Vec2 nodePoint) const;
    Vec2 toNodePoint(Vec2 viewUnits) const;
    // Where a model at relative place `place` stands, in view units.
    Vec2 anchorInViewUnits(Vec2 place) const;

    void advanceAnimation(double dt) override;
    bool isDrawnByChildren() const override { return true; }
    // Lays the sprites out as the runtime's models stand now (done every frame; tests call it).
    void syncParts();

private:
    float unit() const;

    Vec2 centre_;
    std::map<std::pair<std::string, std::string>, NodeRef<Sprite>> sprites_;  // (model, part) -> child
    std::optional<int> touchedArea_;  // the area the touch in progress began on
};

}  // namespace engine
