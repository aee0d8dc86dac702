#pragma once
// The root of a tree the director runs. It covers the design size and is
// placed by its lower left corner.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static std::unique_ptr<Scene> create(const std::string& name = "");
    Scene();
};

}  // namespace engine
