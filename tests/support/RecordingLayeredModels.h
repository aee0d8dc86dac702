#pragma once
// A layered-model runtime for tests: the headless runtime that also writes
// down every call the game makes on it (time and drawing aside), one line a
// call, and lets a test make a model say a line as the runtime would.
//
//   rktest::RecordingLayeredModels& models = rktest::RecordingLayeredModels::install();
//   ... the game ...
//   EXPECT_EQ(models.calls(), (std::vector<std::string>{"loadModel player rig2d/model/ Lead_00.model.json",
//   ...}));
//
// Lines: the call's name, then its arguments in order, separated by blanks; numbers in the
// shortest form ("0.5"), booleans as "true"/"false", a callback as "set" or "none".

#include <string>
#include <vector>

#include "engine/layered/HeadlessLayeredModelRuntime.h"

namespace rktest {

class RecordingLayeredModels : public engine::HeadlessLayeredModelRuntime {
public:
    // Installs a fresh one as the process-wide runtime and returns it (valid until the next
    // setLayeredModelRuntime).
    static RecordingLayeredModels& install();

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Calls a model's speech callback with a line, as the runtime does on its own; false when
    // the model has none.
    bool speak(const std::string& model, const std::string& text, int extra = 0);

    bool loadModel(const std::string& name, const std::string& folder, const std::string& file) override;
    void releaseModel(const std::string& name) override;
    void setModelPosition(const std::string& name, engine::Vec2 position) override;
    void setModelScale(const std::string& name, float scale) override;
    void setModelOpacity(const std::string& name, float opacity) override;
    void setModelTexture(const std::string& name, int slot, const std::string& file) override;
    void setPartOpacity(const std::string& name, const std::string& part, float opacity) override;
    void setModelMirrored(const std::string& name, bool mirrored) override;
    void setIdleEnabled(const std::string& name, bool on) override;
    bool startMotion(const std::string& name, const std::string& group, int index, int priority) override;
    void setSpeechCallback(const std::string& name, SpeechCallback callback) override;
    void setSpeechTexturesEnabled(const std::string& name, bool on) override;
    void setTouchRect(int id, const engine::LayeredTouchRect& rect) override;
    void touchArea(int id) override;

private:
    void record(std::string line) { calls_.push_back(std::move(line)); }
    std::vector<std::string> calls_;
};

}  // namespace rktest
