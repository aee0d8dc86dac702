#pragma once
// The layered-model runtime without a renderer of its own: it reads each
// model's file (docs/layered.md), keeps its place, look, motion and speech, and
// hands a view the parts to draw (drawList). Motions run on update(dt): one
// motion a model, ending by the engine's timing rule; an idling model then
// starts the next motion of its idle group. A tap on a touch area starts the
// next motion of the group the model binds to that area, at normal priority,
// and, when that motion starts and the model's speech textures are on, reports
// the area's next line to the speech callback. Motions and lines of a group go
// round in file order.

#include <map>
#include <memory>

#include "engine/layered/LayeredModelData.h"
#include "engine/layered/LayeredModelRuntime.h"

namespace engine {

class HeadlessLayeredModelRuntime : public LayeredModelRuntime {
public:
    // A model is loaded at the view's centre.
    static constexpr Vec2 kStartPosition{0.5f, 0.5f};

    bool loadModel(const std::string& name, const std::string& folder, const std::string& file) override;
    void releaseModel(const std::string& name) override;
    bool hasModel(const std::string& name) const override;

    std::optional<Vec2> getModelPosition(const std::string& name) const override;
    void setModelPosition(const std::string& name, Vec2 position) override;
    void setModelScale(const std::string& name, float scale) override;
    std::optional<float> getModelScale(const std::string& name) const override;
    void setModelOpacity(const std::string& name, float opacity) override;
    void setModelTexture(const std::string& name, int slot, const std::string& file) override;
    void setPartOpacity(const std::string& name, const std::string& part, float opacity) override;
    void setModelMirrored(const std::string& name, bool mirrored) override;

    void setIdleEnabled(const std::string& name, bool on) override;
    bool startMotion(const std::string& name, const std::string& group, int index, int priority) override;

    void setSpeechCallback(const std::string& name, SpeechCallback callback) override;
    void setSpeechTexturesEnabled(const std::string& name, bool on) override;

    void setTouchRect(int id, const LayeredTouchRect& rect) override;
    LayeredTouchRect getTouchRect(int id) const override;
    void touchArea(int id) override;

    void update(double dt) override;
    std::vector<LayeredPartDraw> drawList() const override;

    // ---- What a renderer or a test reads of a model.
    struct Motion {
        std::string group;
        int index = 0;
        int priority = 0;
        double elapsed = 0;  // seconds
    };
    struct Model {
        std::shared_ptr<const LayeredModelData> data;
        std::string folder, file;
        Vec2 position = kStartPosition;
        float scale = 1;
        float opacity = 1;
        bool mirrored = false;
        bool idle = true;
        bool speechTextures = false;
        std::map<int, std::string> textures;  // slot -> picture file
        std::map<std::string, float> partOpacity;
        std::optional<Motion> motion;
        SpeechCallback speech;
        std::map<std::string, int> nextMotion;  // group -> index its next round starts at
        std::map<int, int> nextLine;            // touch area -> its next line
        uint64_t order = 0;                     // load order
    };
    const Model* findModel(const std::string& name) const;
    // The file a model was loaded from (folder + file); empty when absent.
    std::string getModelFile(const std::string& name) const;

private:
    Model* modelOrLog(const std::string& name, const char* what);
    bool play(Model& model, const std::string& group, int index, int priority);

    std::map<std::string, Model> models_;
    LayeredTouchRect touchRects_[kTouchAreas];
    uint64_t loads_ = 0;
};

}  // namespace engine
