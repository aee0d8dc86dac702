#pragma once
// What the pop-up kit uses of a screen that does not exist yet: the share
// sheet. A hook with a harmless default (nothing is added); the share sheet's
// create replaces it.

#include <functional>
#include <memory>

#include "engine/scene/Node.h"

struct PopLayerNeighbours {
    // The share sheet; default: none (nothing is added).
    static std::function<std::unique_ptr<engine::Node>()> createShareLayer;

    // Back to the default (tests).
    static void reset();
};
