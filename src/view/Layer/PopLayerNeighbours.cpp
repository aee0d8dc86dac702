/*
 * Defines the hook's storage; it starts empty until something assigns it.
 */
#include "view/Layer/PopLayerNeighbours.h"

std::function<std::unique_ptr<engine::Node>()> PopLayerNeighbours::createShareLayer;

void PopLayerNeighbours::reset() {
    createShareLayer = nullptr;
}
