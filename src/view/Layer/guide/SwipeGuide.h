#pragma once
// The first-run swipe tutorial, beside the data-driven one. GuideLayer has the lead model
// say talk 1 and then asks for a horizontal swipe across an animated picture; Guide2Layer
// asks for a vertical swipe; both hand over to Guide3Layer, in which the model says talk 2
// and the player taps a pulsing finger under a spotlight mask (ClipSprite), whereupon the
// model greets and the tutorial reports TRIGGER_specific 2.
//
// GuideLayer::open() and Guide2Layer::open() start it on the main scene; no screen of the
// game opens it, and no trigger entry answers its report.

#include <functional>
#include <memory>
#include <optional>

#include "controller/helper.h"
#include "engine/base/Geometry.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine
class ModelTalkLayer;

// The spotlight mask: dark everywhere but the stencil picture's rectangle (as built, the dark
// is fully transparent).
class ClipSprite final : public engine::ClippingNode {
public:
    static constexpr const char* kStencilPicture = "levelScene/figure1.png";
    static constexpr engine::Vec2 kStencilAt{440, 340};
    static constexpr float kStencilStretch = 1 / 0.63f;

    static std::unique_ptr<ClipSprite> create();
    // The stencil picture's rectangle, centred on its position.
    engine::Rect getStencilRect() const;
};

// A full-screen panel that hears where each touch begins and ends and takes none from others.
class SwipePanel final : public engine::Layer {
public:
    using Handler = std::function<void(engine::Vec2 from, engine::Vec2 to)>;
    static std::unique_ptr<SwipePanel> create(Handler onEnded);
    void stop() { handler_ = nullptr; }

private:
    Handler handler_;
    engine::Vec2 from_;
};

class GuideLayer final : public engine::Layer, public SwallowTouchesFields {
public:
    static constexpr float kMinExtent = 200;  // horizontal, either way
    static constexpr double kTalkDelay = 0.5;
    static constexpr int kTalk = 1;
    static constexpr int kZAfterTalk = 5;
    static constexpr int kGuide3Z = 100, kGuide3Tag = 1000;

    static std::unique_ptr<GuideLayer> create();
    // Adds a new swipe tutorial to the main scene (the running scene without one).
    static void open();

    void guideSprite(int n);
    void event();
    void setCrossRect(bool on);
    // The area a swipe must end in: twice the picture's size, from half its width left of and
    // one height below its position.
    engine::Rect swipeArea() const;
    bool swipeCounts(engine::Vec2 from, engine::Vec2 to) const;
    bool swiped() const { return swiped_; }

private:
    void handOver();

    ModelTalkLayer* talk_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    SwipePanel* panel_ = nullptr;
    bool swiped_ = false;
};

class Guide2Layer final : public engine::Layer {
public:
    static constexpr float kMinExtent = 100;  // vertical, either way
    static constexpr int kGuide3Z = 100, kGuide3Tag = 100;

    static std::unique_ptr<Guide2Layer> create();
    // Adds a new upward-swipe layer to the main scene (the running scene without one).
    static void open();
    void guideSprite(int n);
    void event();
    engine::Rect shadeRect() const;
    bool swipeCounts(engine::Vec2 from, engine::Vec2 to) const;

private:
    engine::Node* shade_ = nullptr;
    SwipePanel* panel_ = nullptr;
};

class Guide3Layer final : public engine::Layer, public SwallowTouchesFields {
public:
    static constexpr int kTalk = 2;
    static constexpr engine::Vec2 kFingerAt{320, 100};
    static constexpr float kTapScale = 1.5f;

    static std::unique_ptr<Guide3Layer> create();
    void guideFinger();
    // Half the finger's size left of and below its position, 1.5 times its size.
    engine::Rect tapArea() const;
    ClipSprite* clip() const { return clip_; }
    bool tapped() const { return tapped_; }

private:
    void talkEnded();
    void tap(engine::Vec2 at);

    ClipSprite* clip_ = nullptr;
    SwipePanel* panel_ = nullptr;
    bool tapped_ = false;
};
