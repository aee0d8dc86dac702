#pragma once
// The hub's layer of the layered 2D lead model. It owns the runtime's drawing
// view (centre (-0.53, 0.17)); addPlayer loads the lead model "player" with
// its four textures, stands it at its home place (0.5, 1), scaled 2 and
// mirrored, turns its speech textures and its three touch areas on, and shows
// every line the model says in a speech bubble at (200, 600) of this layer.
// movePlayer slides the model aside to (1, 1) and back over 0.5 s
// (r2dmanager_ext, whose per-frame driver runs while the layer is in the
// scene), with the touch areas and the bubble point (300, 600) that go with
// the place. Leaving the hub does not unload the model; the next hub loads it
// again.

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayeredModelView;
}

class R2dLayer final : public engine::Layer {
public:
    static constexpr const char* kModelName = "player";
    static constexpr const char* kTextureFiles[] = {
        "rig2d/model/Lead_00_512/texture_00.png", "rig2d/model/Lead_00_512/texture_01.png",
        "rig2d/model/Lead_00_512/texture_02.png", "rig2d/model/Lead_00_512/texture_03.png"};
    static constexpr engine::Vec2 kHomePosition{0.5f, 1};
    static constexpr engine::Vec2 kMovedPosition{1, 1};
    static constexpr float kScale = 2;
    static constexpr engine::Vec2 kViewCentre{-0.53f, 0.17f};
    static constexpr engine::Vec2 kHomeBubble{200, 600};
    static constexpr engine::Vec2 kMovedBubble{300, 600};
    static constexpr double kSlideSeconds = 0.5;

    static std::unique_ptr<R2dLayer> create();
    R2dLayer();

    // Loads and sets the lead model up (the same as drawPlayer).
    void addPlayer();
    void drawPlayer();
    // 1 slides the model aside, 0 home; any other value does nothing.
    void movePlayer(int state);
    void setCenter(float x, float y);
    engine::LayeredModelView* view() const { return view_; }

    void onEnter() override;
    void onExit() override;

private:
    void speakAt(engine::Vec2 point);

    engine::LayeredModelView* view_ = nullptr;  // child
};
