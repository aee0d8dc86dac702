#pragma once
// The layered-model runtime without a renderer: it keeps each model's file and
// place, which is all a renderer would need to draw it there. A model file is
// taken when it can be found through the search paths.

#include <map>

#include "engine/layered/LayeredModelRuntime.h"

namespace engine {

class HeadlessLayeredModelRuntime : public LayeredModelRuntime {
public:
    // A model is loaded at the view's centre.
    static constexpr Vec2 kStartPosition{0.5f, 0.5f};

    bool loadModel(const std::string& name, const std::string& file) override;
    void releaseModel(const std::string& name) override;
    bool hasModel(const std::string& name) const override;
    std::optional<Vec2> getModelPosition(const std::string& name) const override;
    void setModelPosition(const std::string& name, Vec2 position) override;

    // The file a model was loaded from; empty when absent.
    std::string getModelFile(const std::string& name) const;

private:
    struct Model {
        std::string file;
        Vec2 position = kStartPosition;
    };
    std::map<std::string, Model> models_;
};

}  // namespace engine
