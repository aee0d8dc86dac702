/*
 * Hands a screen request to the Director's event dispatcher as a custom event, so callers need no
 * switcher pointer.
 */
#include "controller/SwitchManageLayerEvents.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

void dispatchSwitchShowLayer(SwitchShowLayerRequest request) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SWITCH_SHOW_LAYER_EVENT,
                                                                               std::move(request));
}
