#pragma once
// The layer of the layered 2D lead model on the hub. Stand-in until the
// favour and dialogue work builds the model's motions, speech and touch areas:
// this keeps what the hub uses of it - the model "player" loaded while the
// layer is in the scene, placed left of the centre while the hub's panels show
// and in the centre while they are hidden, moved between the two by the model
// tweens (r2dmanager_ext), which run every frame while the layer is in the scene.

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class R2dLayer final : public engine::Layer {
public:
    static constexpr const char* kModelName = "player";
    static constexpr double kMoveSeconds = 0.5;
    // In the model runtime's units (0..1 of the view, y up): the picture girl's x 150 and 320 of 640.
    static constexpr engine::Vec2 kShownPosition{150.0f / 640.0f, 0.45f};
    static constexpr engine::Vec2 kHiddenPosition{320.0f / 640.0f, 0.45f};

    static std::unique_ptr<R2dLayer> create();

    // Loads the lead model "player" and places it by the panels' state; false (logged) when its file
    // is missing.
    bool addPlayer();
    // 1: the hub's panels are being hidden, the model moves to the centre; 0: back to the left.
    void movePlayer(int state);
    bool hasPlayer() const;

    void onEnter() override;
    void onExit() override;

private:
    int state_ = 0;
};
