#include "view/Layer/PopLayerNeighbours.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

std::function<std::string()> PopLayerNeighbours::activeLayerName;
std::function<void(const std::string& room)> PopLayerNeighbours::setSwitchLabType;
std::function<std::unique_ptr<engine::Node>()> PopLayerNeighbours::createShareLayer;
std::function<std::unique_ptr<engine::Node>()> PopLayerNeighbours::createClassupdateLayer;

void PopLayerNeighbours::reset() {
    activeLayerName = nullptr;
    setSwitchLabType = nullptr;
    createShareLayer = nullptr;
    createClassupdateLayer = nullptr;
}

void dispatchSwitchShowLayer(SwitchShowLayerRequest request) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SWITCH_SHOW_LAYER_EVENT,
                                                                               std::move(request));
}
