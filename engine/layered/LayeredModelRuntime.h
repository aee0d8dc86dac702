#pragma once
// The layered 2D character-model runtime: models loaded and released by name,
// placed outside the scene graph in the runtime's own relative units (0..1 of
// the view, x to the right, y up), so timed actions cannot move them. The
// process-wide instance is layeredModels() (headless by default); a platform
// with a real runtime installs its own.

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {

class LayeredModelRuntime {
public:
    virtual ~LayeredModelRuntime() = default;

    // Loads the model file under `name`; false (logged) when it cannot. A name loaded
    // again is replaced.
    virtual bool loadModel(const std::string& name, const std::string& file) = 0;
    virtual void releaseModel(const std::string& name) = 0;  // nothing when absent
    virtual bool hasModel(const std::string& name) const = 0;

    // The model's place in relative units; nullopt when there is no such model.
    virtual std::optional<Vec2> getModelPosition(const std::string& name) const = 0;
    // Moves the model; logged and ignored when there is no such model.
    virtual void setModelPosition(const std::string& name, Vec2 position) = 0;
};

LayeredModelRuntime& layeredModels();
void setLayeredModelRuntime(std::unique_ptr<LayeredModelRuntime> runtime);  // null: a fresh headless one

}  // namespace engine
