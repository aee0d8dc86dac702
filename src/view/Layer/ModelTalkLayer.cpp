/*
 * Plays a talk line by line from a queue of table rows. SetTalkLayer fills the queue and says the
 * first line, and each accepted tap calls Say for the next one. waitPrintText is set when a bubble
 * starts and cleared by the bubble's own callback, and taps in between are ignored, not saved up.
 * When the queue is empty, Say runs the finish action instead.
 */
#include "view/Layer/ModelTalkLayer.h"

#include <cstdlib>

#include "controller/helper.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/layered/LayeredModelRuntime.h"
#include "engine/scene/NodeRef.h"
#include "view/Sprite/DialogSprite.h"

int PRIORITY_FORCE = engine::kMotionPriorityForce;

std::unique_ptr<ModelTalkLayer> ModelTalkLayer::create() {
    return std::make_unique<ModelTalkLayer>();
}

ModelTalkLayer::ModelTalkLayer() {
    setRig2dTouchEnable(&engine::layeredModels(), false);
    engine::TouchListener listener;
    listener.swallowTouches = false;
    // Returning true claims the touch, without which onTouchEnded would not be called.
    listener.onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener.onTouchEnded = [this](engine::Touch*, engine::Event*) {
        if (!waitPrintText) Say();
    };
    engine::Director::getInstance()->getEventDispatcher()->addTouchListener(std::move(listener), this);
}

void ModelTalkLayer::SetTalkLayer(int classification, std::function<void()> finish) {
    finishCallBack = std::move(finish);
    const std::vector<const data::ConversationRow*> rows =
        data::dialogueLines(data::conversation_data(), classification);
    talkContent.assign(rows.begin(), rows.end());
    Say();
}

void ModelTalkLayer::Say() {
    if (talkContent.empty()) {
        // Moved out before the call, because the action may remove this layer or start another
        // talk on it. Clearing the member keeps a further tap from running it twice.
        std::function<void()> finish = std::move(finishCallBack);
        finishCallBack = nullptr;
        if (finish) finish();
        return;
    }
    if (engine::Node* previous = getChildByName(DialogSprite::kName)) previous->removeFromParent();
    const data::ConversationRow& line = *talkContent.front();
    PRIORITY_FORCE = engine::kMotionPriorityForce;
    // An absent or non-numeric icon gives motion index 0.
    const int index = line.icon ? std::atoi(line.icon->c_str()) : 0;
    engine::layeredModels().startMotion(kModelName, line.showName, index, PRIORITY_FORCE);
    engine::NodeRef<ModelTalkLayer> self = this;
    DialogSprite::addBox(this, line.dec, kBubblePoint.x, kBubblePoint.y, 0, [self] {
        // The bubble may report after the layer is gone, so the flag is reached through a
        // reference.
        if (ModelTalkLayer* layer = self.get()) layer->waitPrintText = false;
    });
    waitPrintText = true;
    talkContent.pop_front();
}
