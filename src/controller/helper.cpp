/*
 * Supplies touch, text and pointer helpers for the tutorial and the layered model. The touch
 * blocker reads its node's hole at each touch, so the owner can move the hole without registering
 * again. The finger is a set of child sprites found by tag; the node itself holds that state, so
 * repeated calls move what the first one made. The model's touch areas are set in one function
 * from a fixed table, and its overloads only pick the mode.
 */
#include "controller/helper.h"

#include <string_view>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/layered/LayeredModelRuntime.h"
#include "engine/scene/Sprite.h"

std::vector<std::string> string_split(const std::string& text, const std::string& separator) {
    // An empty separator would be found at `start` itself and never move it on, so the loop below
    // would not end.
    if (separator.empty()) {
        cclog("string_split: empty separator; the text is kept whole");
        return {text};
    }
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            // After a final separator `start` equals the text's length, where substr is still
            // valid and gives the empty last piece: "a_" at "_" gives "a" and "".
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// ---- Touch blocker

void setSwallowTouchesListenner(engine::Node* node) {
    if (!node) return;
    engine::TouchListener listener;
    listener.swallowTouches = true;
    // The listener is bound to the node and dies with it, so the bare pointer stays valid.
    listener.onTouchBegan = [node](engine::Touch* touch, engine::Event*) {
        auto* fields = dynamic_cast<SwallowTouchesFields*>(node);
        if (!fields || !fields->crossRect) return true;
        const engine::Rect hole = *fields->crossRect;
        if (!hole.containsPoint(touch->getLocation())) return true;
        // The touch object itself is changed, so listeners reached later see the centre: a hole at
        // (100, 200) sized 80 by 40 gives (140, 220).
        touch->setLocation({hole.origin.x + hole.size.width / 2, hole.origin.y + hole.size.height / 2});
        // A copy: the callback may replace or clear the node's crossCallback while it runs.
        if (auto callback = fields->crossCallback) callback();
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(listener), node);
}

// ---- Tutorial finger

namespace {

constexpr float kRingScale = 1.12f;
constexpr float kFingerBreath = 1.2f;

struct FingerPart {
    int tag;
    const char* picture;
    uint8_t startOpacity;
    engine::Vec2 anchor;
};

constexpr FingerPart kFingerParts[] = {
    {156, "effect/touchEffect/guideCircle1.png", 0, {0.5f, 0.5f}},
    {155, "effect/touchEffect/guideCircle1.png", 0, {0.5f, 0.5f}},
    {154, "effect/touchEffect/guideCircle2.png", 0, {0.5f, 0.5f}},
    {FingerSpriteID, "guide/finger.png", 255, {0.0f, 1.0f}},
};

// Every sequence lasts 1.2 seconds (for 155: 0.2 + 0.2 + 0.2 + 0.2 + 0.4), so the loops stay in
// step. The first delays of 0, 0.2 and 0.4 seconds make rings 154, 155 and 156 appear one after
// another.
std::unique_ptr<engine::Action> fingerAnimation(int tag) {
    using namespace engine;
    switch (tag) {
        case 156:  // once
            return Sequence::create(DelayTime::create(0.4), FadeIn::create(0.2),
                                    ScaleTo::create(0.2, kRingScale), FadeOut::create(0.2),
                                    DelayTime::create(0.2));
        case 155:
            return RepeatForever::create(Sequence::create(DelayTime::create(0.2), FadeIn::create(0.2),
                                                          ScaleTo::create(0.2, kRingScale),
                                                          FadeOut::create(0.2), DelayTime::create(0.4)));
        case 154:
            return RepeatForever::create(Sequence::create(FadeIn::create(0.2),
                                                          ScaleTo::create(0.2, kRingScale),
                                                          FadeOut::create(0.2), DelayTime::create(0.6)));
        default:  // the finger
            return RepeatForever::create(
                Sequence::create(ScaleTo::create(0.6, kFingerBreath), ScaleTo::create(0.6, 1.0f)));
    }
}

// The finger hangs down and right of its tip; where that would leave the screen (a control at
// the bottom bar or the right edge), it is mirrored to hang up or left of the tip instead.
void keepOnScreen(engine::Sprite& finger) {
    // The content size is unscaled, so the pulse's largest size is tested: 100 by 120 counts as
    // 120 by 144, and a tip at height 100 turns the finger up.
    const engine::Size base = finger.getContentSize();
    const engine::Size size{base.width * kFingerBreath, base.height * kFingerBreath};
    const engine::Vec2 tip = finger.getParent()->convertToWorldSpace(finger.getPosition());
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const bool up = tip.y - size.height < 0;
    const bool left = tip.x + size.width > win.width;
    finger.setFlippedY(up);
    finger.setFlippedX(left);
    // Flipping moves the drawn fingertip to another corner, so the anchor must follow it there.
    // Flips and anchor are set on every call, which also undoes an earlier mirroring.
    finger.setAnchorPoint({left ? 1.0f : 0.0f, up ? 0.0f : 1.0f});
}

}  // namespace

void setFinger(engine::Node* node, engine::Vec2 position) {
    if (!node) return;
    for (const FingerPart& part : kFingerParts) {
        engine::Node* sprite = node->getChildByTag(part.tag);
        if (!sprite) {
            auto created = engine::Sprite::create(part.picture);
            created->setAnchorPoint(part.anchor);
            created->setOpacity(part.startOpacity);
            sprite = node->addChild(std::move(created), FINGER_Z_ORDER, part.tag);
            // Started only on creation; running it on every call would stack animations on the
            // same sprite.
            sprite->runAction(fingerAnimation(part.tag));
        }
        sprite->setPosition(position);
    }
    // Runs after the loop because it needs the finger's parent and its new position.
    if (auto* finger = dynamic_cast<engine::Sprite*>(node->getChildByTag(FingerSpriteID)))
        keepOnScreen(*finger);
}

void setFingerVisible(engine::Node* node, bool visible) {
    if (!node) return;
    for (const FingerPart& part : kFingerParts) {
        if (engine::Node* sprite = node->getChildByTag(part.tag)) sprite->setVisible(visible);
    }
}

// ---- Layered model touch areas

namespace {

struct TouchBand {
    float yFrom, yTo;
};
// The index is the touch area's id. The bands run downwards from area 0 with a gap of 0.01 between
// neighbours, so they never overlap.
constexpr TouchBand kTouchBands[3] = {{-1.35f, -0.18f}, {-3.2f, -1.36f}, {-4.18f, -3.21f}};

}  // namespace

void setRig2dTouchEnable(engine::LayeredModelRuntime* runtime, Rig2dTouchMode mode) {
    if (!runtime) return;
    // The bounds are in the lead model's units: the runtime takes them times her scale.
    const float s = runtime->getModelScale(kRig2dTouchModel).value_or(1);
    for (int id = 0; id < 3; ++id) {
        const float yFrom = kTouchBands[id].yFrom * s, yTo = kTouchBands[id].yTo * s;
        switch (mode) {
            case Rig2dTouchMode::Move:
                runtime->setTouchRect(id, {0.33f * s, 1.34f * s, yFrom, yTo});
                break;
            case Rig2dTouchMode::On:
                runtime->setTouchRect(id, {-0.5f * s, 0.5f * s, yFrom, yTo});
                break;
            case Rig2dTouchMode::Off:
                runtime->setTouchRect(id, {});
                break;
        }
    }
}

void setRig2dTouchEnable(engine::LayeredModelRuntime* runtime, bool on) {
    setRig2dTouchEnable(runtime, on ? Rig2dTouchMode::On : Rig2dTouchMode::Off);
}

// Without this overload a text argument would convert to bool and any non-null text would mean On.
// Null must be turned away before the string_view is built, which needs a real text.
void setRig2dTouchEnable(engine::LayeredModelRuntime* runtime, const char* mode) {
    if (!mode) return;
    if (std::string_view(mode) != "move") {
        cclog("setRig2dTouchEnable: unknown mode \"%s\" ignored", mode);
        return;
    }
    setRig2dTouchEnable(runtime, Rig2dTouchMode::Move);
}
