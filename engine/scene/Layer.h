#pragma once
// A full-screen container; screens derive from it. Placed by its lower left corner.

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static std::unique_ptr<Layer> create();
    Layer();
};

}  // namespace engine
