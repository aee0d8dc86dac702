/*
 * Runs a swipe tutorial as a chain of layers, each of which builds its own pictures and touch
 * panel and then puts up its successor. GuideLayer and Guide2Layer wait for a swipe that is long
 * enough and ends in their area, and both lead to Guide3Layer, which waits for a tap on the finger
 * and then fires a guide trigger. SwipePanel only reports where a touch began and ended; the
 * layers decide whether it counts and stop the panel once it has. GuideLayer and Guide3Layer put
 * off their own removal to the next frame, while Guide2Layer empties itself at once.
 */
#include "view/Layer/guide/SwipeGuide.h"

#include <cmath>
#include <string>

#include "config.h"
#include "controller/guide/GuideTable.h"
#include "data/constants.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/layered/LayeredModelRuntime.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "view/Layer/ModelTalkLayer.h"
#include "view/Scene/MainScene.h"

namespace {

constexpr double kFrameSeconds = 0.15;
constexpr double kCyclePause = 0.3;
constexpr const char* kFinger = "guide/finger.png";
constexpr const char* kTitle = "guide/guideTitle.png";
constexpr const char* kShade = "guide/guidShade.png";

engine::Size screenSize() {
    return {static_cast<float>(data::SCREEN_WIDTH), static_cast<float>(data::SCREEN_HEIGHT)};
}

// Prefers the main scene and falls back to the running one; callers still check the result for
// null.
engine::Node* mainSceneOrRunning() {
    if (MainScene* scene = global_basic_scene.get()) return scene;
    return engine::Director::getInstance()->getRunningScene();
}

// Runs `fn` on the next frame of the main scene (or, without one, of the running scene).
void nextFrame(std::function<void()> fn) {
    engine::Node* host = mainSceneOrRunning();
    // With no scene to schedule on, `fn` is dropped without being called. The timer sits on the
    // scene and not on the calling layer, so it still fires if that layer is removed first.
    if (!host) return;
    host->scheduleOnce([fn = std::move(fn)](double) { fn(); }, 0);
}

// Frame i of the animated picture n.
std::string framePath(int n, int i) {
    return "guide/guide" + std::to_string(n) + "/guide" + std::to_string(i) + ".png";
}

// Frames "guide/guide<n>/guide<i>.png", i = 1..count, kFrameSeconds each, `cycles` times, a pause,
// the whole without end.
std::unique_ptr<engine::Action> framesForever(engine::Sprite* sprite, int n, int count, unsigned cycles) {
    engine::ActionList frames;
    for (int i = 1; i <= count; ++i) {
        const std::string file = framePath(n, i);
        frames.push_back(engine::CallFunc::create([sprite, file] { sprite->setTexture(file); }));
        frames.push_back(engine::DelayTime::create(kFrameSeconds));
    }
    return engine::RepeatForever::create(engine::Sequence::create(
        engine::Repeat::create(engine::Sequence::createWithList(std::move(frames)), cycles),
        engine::DelayTime::create(kCyclePause)));
}

std::string frameFile(int n) {
    return framePath(n, 1);
}

// The rectangle of `node`'s bounding box centred on its position.
engine::Rect boxAround(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 p = node->getPosition();
    return {{p.x - box.size.width / 2, p.y - box.size.height / 2}, box.size};
}

void idleOff() {
    engine::layeredModels().setIdleEnabled(ModelTalkLayer::kModelName, false);
}

}  // namespace

// ============================================================ the mask

std::unique_ptr<ClipSprite> ClipSprite::create() {
    auto clip = std::make_unique<ClipSprite>();
    auto stencil = engine::Sprite::create(kStencilPicture);
    stencil->setPosition(kStencilAt);
    stencil->setScaleX(kStencilStretch);
    clip->setStencil(std::move(stencil));
    // Inverted, the children are drawn outside the stencil and left out inside it. The threshold
    // of 1 makes the stencil's whole rectangle count, transparent pixels included.
    clip->setInverted(true);
    clip->setAlphaThreshold(1);
    const engine::Size win = screenSize();
    clip->addChild(engine::LayerColor::create({0, 0, 0, 0}, win.width, win.height));
    return clip;
}

// Gives an empty rectangle when no stencil is set.
engine::Rect ClipSprite::getStencilRect() const {
    const engine::Node* stencil = getStencil();
    return stencil ? boxAround(stencil) : engine::Rect{};
}

// ============================================================ the touch panel

std::unique_ptr<SwipePanel> SwipePanel::create(Handler onEnded) {
    auto panel = std::make_unique<SwipePanel>();
    panel->setContentSize(screenSize());
    panel->handler_ = std::move(onEnded);
    // The listener keeps the raw pointer, which stays valid when the unique_ptr is moved to the
    // parent, since the panel itself does not move.
    SwipePanel* self = panel.get();
    engine::TouchListener listener;
    listener.swallowTouches = false;
    listener.onTouchBegan = [self](engine::Touch* touch, engine::Event*) {
        // A stopped panel refuses the touch at its start, so no end is reported for it.
        if (!self->handler_) return false;
        self->from_ = touch->getLocation();
        return true;
    };
    listener.onTouchEnded = [self](engine::Touch* touch, engine::Event*) {
        // The handler is copied before the call because it may call stop(), which would otherwise
        // destroy the function while it is running. If stop() came between the start and the end
        // of a touch, the copy is empty and nothing is called.
        if (Handler h = self->handler_) h(self->from_, touch->getLocation());
    };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(listener), self);
    return panel;
}

// ============================================================ GuideLayer: talk 1, the sideways swipe

std::unique_ptr<GuideLayer> GuideLayer::create() {
    auto layer = std::make_unique<GuideLayer>();
    layer->setName("GuideLayer");
    layer->setContentSize(screenSize());
    GuideLayer* self = layer.get();
    self->talk_ = self->addChild(ModelTalkLayer::create());
    idleOff();
    setSwallowTouchesListenner(self);
    // The talk starts after kTalkDelay, not inside create, when the layer has no parent yet. The
    // timer belongs to the layer, so `self` is valid when it fires.
    self->scheduleOnce(
        [self](double) {
            // The picture and the panel are made only when the talk ends, so a swipe during the
            // talk has nothing to hear it.
            self->talk_->SetTalkLayer(kTalk, [self] {
                self->guideSprite(1);
                self->event();
                self->setLocalZOrder(kZAfterTalk);
                self->setCrossRect(true);
            });
        },
        kTalkDelay);
    return layer;
}

void GuideLayer::open() {
    engine::Node* host = mainSceneOrRunning();
    if (host) host->addChild(create());
}

void GuideLayer::guideSprite(int n) {
    auto picture = engine::Sprite::create(frameFile(n));
    picture->setPosition({320, 460});
    picture->setTag(10);
    // Kept in a member because swipeArea measures from this picture; until it is set the area is
    // empty.
    picture_ = addChild(std::move(picture), 9);
    picture_->runAction(framesForever(picture_, n, 4, 1000000));

    auto finger = engine::Sprite::create(kFinger);
    finger->setPosition({150, 340});
    finger->setTag(11);
    engine::Sprite* f = addChild(std::move(finger), 10);
    // BezierBy moves relative to where the finger stands, so Place puts it back at its start;
    // without that each round would begin farther away.
    f->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::BezierBy::create(0.6, {{50, 80}, {260, 280}, {400, 80}}),
                                 engine::DelayTime::create(kCyclePause), engine::Place::create({150, 340}))));

    auto title = engine::Sprite::create(kTitle);
    title->setPosition({120, 280});
    title->setScale(0.6f);
    title->setTag(12);
    engine::Sprite* t = addChild(std::move(title), 2);
    t->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeOut::create(0.9), engine::FadeIn::create(0.9))));
}

// For a 200 x 100 picture at (320, 460) the area starts at (220, 360) and measures 400 x 200, so
// it runs from x 220 to 620 and from y 360 to 560. It reaches farther to the right of the picture
// than to the left.
engine::Rect GuideLayer::swipeArea() const {
    if (!picture_) return {};
    const engine::Size s = picture_->getBoundingBox().size;
    const engine::Vec2 p = picture_->getPosition();
    return {{p.x - s.width / 2, p.y - s.height}, {s.width * 2, s.height * 2}};
}

// Only the end point must lie in the area; the start may be anywhere and vertical travel is
// ignored. From x 150 to x 350 is exactly 200 and counts, to x 349 does not.
bool GuideLayer::swipeCounts(engine::Vec2 from, engine::Vec2 to) const {
    return swipeArea().containsPoint(to) && std::abs(to.x - from.x) >= kMinExtent;
}

void GuideLayer::event() {
    auto panel = SwipePanel::create([this](engine::Vec2 from, engine::Vec2 to) {
        // swiped_ makes the hand-over happen once, even if another touch ends before the layer is
        // removed.
        if (swiped_ || !swipeCounts(from, to)) return;
        swiped_ = true;
        panel_->stop();
        handOver();
    });
    panel_ = addChild(std::move(panel), 1);
}

// Either the full screen or no rectangle at all. The end of the talk switches it on, after the
// swipe panel has been added.
void GuideLayer::setCrossRect(bool on) {
    if (on) {
        crossRect = engine::Rect{{0, 0}, screenSize()};
    } else {
        crossRect.reset();
    }
}

void GuideLayer::handOver() {
    // The layer may be gone by the next frame, so the callback goes through the reference.
    // Guide3Layer is added even then, as long as there is a scene to hold it.
    engine::NodeRef<GuideLayer> self(this);
    nextFrame([self] {
        if (GuideLayer* layer = self.get()) layer->removeFromParentAtFrameEnd();
        engine::Node* host = mainSceneOrRunning();
        if (!host) return;
        auto next = Guide3Layer::create();
        next->setTag(kGuide3Tag);
        host->addChild(std::move(next), kGuide3Z);
    });
}

// ============================================================ Guide2Layer: the upward swipe

std::unique_ptr<Guide2Layer> Guide2Layer::create() {
    auto layer = std::make_unique<Guide2Layer>();
    layer->setName("Guide2Layer");
    layer->setContentSize(screenSize());
    auto shade = engine::Button::create(kShade, kShade);
    // Invisible, yet it has a job: its bounding box is the area in which a swipe must end.
    shade->setOpacity(0);
    shade->setPosition({screenSize().width / 2, screenSize().height / 2});
    shade->setTag(10);
    layer->shade_ = layer->addChild(std::move(shade), -1);
    layer->guideSprite(2);
    layer->event();
    return layer;
}

void Guide2Layer::open() {
    engine::Node* host = mainSceneOrRunning();
    if (host) host->addChild(create());
}

// The upward swipe's picture, finger and title, kept together and far enough left that the
// title, the rightmost, ends inside the screen.
constexpr engine::Vec2 kPicture2At{432, 260}, kFinger2At{515, 320}, kTitle2At{565, 140};

void Guide2Layer::guideSprite(int n) {
    auto picture = engine::Sprite::create(frameFile(n));
    picture->setPosition(kPicture2At);
    picture->setScale(0.8f);
    picture->setTag(20);
    engine::Sprite* p = addChild(std::move(picture), 9);
    p->runAction(framesForever(p, n, 6, 100000000));

    auto finger = engine::Sprite::create(kFinger);
    finger->setPosition(kFinger2At);
    finger->setScale(0.8f);
    finger->setTag(22);
    engine::Sprite* f = addChild(std::move(finger), 10);
    // The three moves add up to (-132, -180), so the finger travels from (515, 320) to (383, 140)
    // in 0.6 s, rests for 0.3 s and is placed back at its start.
    f->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.2, {-12, -95}), engine::MoveBy::create(0.2, {-45, -60}),
        engine::MoveBy::create(0.2, {-75, -25}), engine::DelayTime::create(kCyclePause),
        engine::Place::create(kFinger2At))));

    auto title = engine::Sprite::create(kTitle);
    title->setPosition(kTitle2At);
    title->setScale(0.6f);
    title->setTag(24);
    addChild(std::move(title), 2);
}

engine::Rect Guide2Layer::shadeRect() const {
    return shade_ ? boxAround(shade_) : engine::Rect{};
}

// As in GuideLayer, only the end point is tested against the area. The distance counts in both
// directions: from y 300 to y 200 is exactly 100 and passes. Once the hand-over has cleared shade_
// no swipe counts.
bool Guide2Layer::swipeCounts(engine::Vec2 from, engine::Vec2 to) const {
    return shade_ && shadeRect().containsPoint(to) && std::abs(to.y - from.y) >= kMinExtent;
}

// The hand-over empties the layer and puts the next one beside it, on the node that holds it;
// the panel stops with the shade it measured against.
void Guide2Layer::event() {
    auto panel = SwipePanel::create([this](engine::Vec2 from, engine::Vec2 to) {
        if (!swipeCounts(from, to)) return;
        panel_->stop();
        // Read before the children go, as the next layer is added to it. Without a parent the
        // layer is emptied and nothing follows.
        engine::Node* parent = getParent();
        // Cleared before the loop removes the shade, so that shadeRect and swipeCounts cannot
        // reach a removed node.
        shade_ = nullptr;
        engine::NodeRef<SwipePanel> keep(panel_);
        // The loop walks a copy because each removal changes the layer's own child list. The panel
        // is left in place, since this code is running from its touch callback.
        for (engine::Node* child : std::vector<engine::Node*>(getChildren()))
            if (child != panel_) child->removeFromParent();
        if (!parent) return;
        auto next = Guide3Layer::create();
        next->setTag(kGuide3Tag);
        parent->addChild(std::move(next), kGuide3Z);
    });
    panel_ = addChild(std::move(panel), 1);
}

// ============================================================ Guide3Layer: talk 2, the tap

std::unique_ptr<Guide3Layer> Guide3Layer::create() {
    auto layer = std::make_unique<Guide3Layer>();
    layer->setName("Guide3Layer");
    layer->setContentSize(screenSize());
    Guide3Layer* self = layer.get();
    ModelTalkLayer* talk = self->addChild(ModelTalkLayer::create());
    setSwallowTouchesListenner(self);
    // Unlike GuideLayer, this one starts its talk without a delay, while create is still running.
    talk->SetTalkLayer(kTalk, [self] { self->talkEnded(); });
    return layer;
}

void Guide3Layer::talkEnded() {
    // clip_ doubles as the mark that the talk has ended, so a second report does not build another
    // mask, finger and panel.
    if (clip_) return;
    clip_ = addChild(ClipSprite::create());
    guideFinger();
    // One step above the finger in z-order. The finger is already there, though tapArea looks it
    // up anew at each tap.
    panel_ =
        addChild(SwipePanel::create([this](engine::Vec2, engine::Vec2 to) { tap(to); }), FINGER_Z_ORDER + 1);
}

void Guide3Layer::guideFinger() {
    setFinger(this, kFingerAt);
    setFingerVisible(this, true);
}

// Built from the finger's current bounding box, so a change of its scale changes the area too. An
// 80 x 80 finger at (320, 100) gives the origin (280, 60) and the size 120 x 120: x 280 to 400, y
// 60 to 180, with the extra room to the right of and above the finger. Without a finger the area
// is empty.
engine::Rect Guide3Layer::tapArea() const {
    const engine::Node* finger = getChildByTag(FingerSpriteID);
    if (!finger) return {};
    const engine::Size s = finger->getBoundingBox().size;
    const engine::Vec2 p = finger->getPosition();
    return {{p.x - s.width / 2, p.y - s.height / 2}, {s.width * kTapScale, s.height * kTapScale}};
}

void Guide3Layer::tap(engine::Vec2 at) {
    if (tapped_ || !tapArea().containsPoint(at)) return;
    tapped_ = true;
    panel_->stop();
    // Assigned just before it is passed on, so the greeting starts with priority 3; the variable
    // keeps that value afterwards.
    PRIORITY_FORCE = 3;
    engine::layeredModels().startMotion(ModelTalkLayer::kModelName, config().sayHello, 0, PRIORITY_FORCE);
    // Hidden at once, because the removal itself waits for the next frame.
    setVisible(false);
    engine::NodeRef<Guide3Layer> self(this);
    nextFrame([self] {
        if (Guide3Layer* layer = self.get()) layer->removeFromParentAtFrameEnd();
        // Stands outside the check on the layer, so the trigger runs even if the layer has gone in
        // the meantime.
        global_guideRun(TRIGGER_specific, 2);
    });
}
