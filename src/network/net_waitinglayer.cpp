/*
 * Puts one dimmed panel on the shown scene for all callers together and adds its spinner from a
 * delayed callback. Adds and removes move a shared count; the remove that ends it, a clear or
 * destruction detaches the panel. A clear also advances a generation number, by which a holder can
 * tell that its reference is gone.
 */
#include "network/net_waitinglayer.h"

#include <memory>

#include "data/constants.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Layout.h"
#include "network/scene_util.h"

namespace {

constexpr engine::Color3B kShade{15, 15, 15};
constexpr uint8_t kShadeOpacity = 200;

std::unique_ptr<engine::Node> makeSpinner() {
    auto spinner = engine::ArmatureNode::create(WAITING_SPINNER_FILE, WAITING_SPINNER_NAME);
    spinner->play(WAITING_SPINNER_ANIMATION);
    spinner->setPosition(data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f);
    return spinner;
}

std::unique_ptr<engine::Node> makeOverlay() {
    auto panel = engine::Layout::create();
    panel->setName(WAITING_LAYER_NAME);
    panel->setContentSize({static_cast<float>(data::SCREEN_WIDTH), static_cast<float>(data::SCREEN_HEIGHT)});
    panel->setBackGroundColorType(engine::Layout::BackGroundColorType::Solid);
    panel->setBackGroundColor(kShade);
    panel->setBackGroundColorOpacity(kShadeOpacity);
    panel->setCascadeOpacityEnabled(false);
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    engine::Layout* raw = panel.get();
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [raw](double) { raw->addChild(makeSpinner()); }, WAITING_SPINNER_DELAY, raw);
    return panel;
}

}  // namespace

void net_waitinglayer::addWaitingLayer() {
    if (!obj_) {
        engine::Node* scene = shownScene();
        if (scene) {
            obj_ = scene->addChild(makeOverlay(), WAITING_LAYER_Z);
        } else {
            engine::logf("net_waitinglayer: no running scene, no overlay shown");
        }
    }
    // Counts even when no scene took the panel, so the caller's later remove stays balanced; the
    // next add tries again to show it.
    ++reference_;
}

void net_waitinglayer::removeWaitingLayer() {
    --reference_;
    // Clamped at 0, so a remove without an add cannot swallow a later one: from -1 the next add
    // would only reach 0.
    if (reference_ <= 0) {
        reference_ = 0;
        removeOverlay();
    }
}

void net_waitinglayer::clearWaitingLayer() {
    reference_ = 0;
    ++generation_;
    removeOverlay();
}

void net_waitinglayer::removeOverlay() {
    if (engine::Node* node = obj_.get()) node->removeFromParent();
    obj_.reset();
}
