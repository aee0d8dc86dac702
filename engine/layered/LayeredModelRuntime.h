#pragma once
// The layered 2D character-model runtime: models loaded and released by name,
// placed outside the scene graph in the runtime's own relative units (0..1 of
// the view, x to the right, y up), so timed actions cannot move them. A model
// plays motions by group and index under priorities, idles when nothing else
// plays and its idle switch is on, and reacts to taps on three touch areas
// with a motion and, while its speech textures are on, a line reported to its
// speech callback. The process-wide instance is layeredModels() (headless by
// default); a platform with a real runtime installs its own. Every call naming
// a model that is not loaded is logged and does nothing. docs/layered.md has
// the units, the model file and the rules of motions.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Motion priorities: a motion starts when its priority is above the playing one's, or
// when it is kMotionPriorityForce, which replaces whatever plays.
inline constexpr int kMotionPriorityIdle = 1;
inline constexpr int kMotionPriorityNormal = 2;
inline constexpr int kMotionPriorityForce = 3;

// A touch area in view units (docs/layered.md); all four bounds 0: the area is off.
struct LayeredTouchRect {
    float xFrom = 0, xTo = 0, yFrom = 0, yTo = 0;
    bool isOff() const { return xFrom == 0 && xTo == 0 && yFrom == 0 && yTo == 0; }
    bool contains(Vec2 p) const { return !isOff() && p.x >= xFrom && p.x <= xTo && p.y >= yFrom && p.y <= yTo; }
    bool operator==(const LayeredTouchRect&) const = default;
};

// One part as a view draws it: the model's anchor and look, and the part's place on the
// model's canvas with its motion's offset applied (model units).
struct LayeredPartDraw {
    std::string model;
    std::string part;
    std::string texture;  // the slot's picture file; empty: the slot has none, nothing is drawn
    Rect region;          // in the picture, pixels
    Vec2 anchor;          // the model's place, relative units
    float scale = 1;
    bool mirrored = false;
    Rect place;           // top-left corner and size, model units
    float opacity = 1;    // 0..1: the model's, the part's and the motion's
};

class LayeredModelRuntime {
public:
    using SpeechCallback = std::function<void(const std::string& text, int extra)>;
    static constexpr int kTouchAreas = 3;

    virtual ~LayeredModelRuntime() = default;

    // ---- Models
    // Loads `folder` + `file` under `name`; false (logged) when it cannot be found or read.
    // A name loaded again is replaced, its place and look starting afresh.
    virtual bool loadModel(const std::string& name, const std::string& folder, const std::string& file) = 0;
    virtual void releaseModel(const std::string& name) = 0;  // nothing when absent
    virtual bool hasModel(const std::string& name) const = 0;

    // ---- Place and look
    // The model's place in relative units; nullopt when there is no such model.
    virtual std::optional<Vec2> getModelPosition(const std::string& name) const = 0;
    virtual void setModelPosition(const std::string& name, Vec2 position) = 0;
    virtual void setModelScale(const std::string& name, float scale) = 0;
    virtual std::optional<float> getModelScale(const std::string& name) const = 0;  // nullopt: no such model
    virtual void setModelOpacity(const std::string& name, float opacity) = 0;       // 0..1
    virtual void setModelTexture(const std::string& name, int slot, const std::string& file) = 0;
    virtual void setPartOpacity(const std::string& name, const std::string& part, float opacity) = 0;
    virtual void setModelMirrored(const std::string& name, bool mirrored) = 0;  // horizontally

    // ---- Motions
    virtual void setIdleEnabled(const std::string& name, bool on) = 0;
    // Starts motion `index` of `group`; false when the model lacks it or a motion of a
    // priority as high plays (see above).
    virtual bool startMotion(const std::string& name, const std::string& group, int index, int priority) = 0;

    // ---- Speech
    // The callback receives every line the model says; it replaces the one before.
    virtual void setSpeechCallback(const std::string& name, SpeechCallback callback) = 0;
    virtual void setSpeechTexturesEnabled(const std::string& name, bool on) = 0;

    // ---- Touch areas, ids 0 .. kTouchAreas - 1; another id is logged and ignored.
    virtual void setTouchRect(int id, const LayeredTouchRect& rect) = 0;
    virtual LayeredTouchRect getTouchRect(int id) const = 0;
    // The lowest area that holds `point` (view units); nullopt when none does.
    std::optional<int> hitArea(Vec2 point) const;
    // A tap ended on area `id`: every model with a reaction to it reacts.
    virtual void touchArea(int id) = 0;

    // ---- Time and drawing
    virtual void update(double dt) = 0;  // seconds
    // Runs update once a frame, however many views ask.
    void advanceFrame(uint64_t frame, double dt);
    // What a view draws, models in load order; a runtime that draws by itself gives nothing.
    virtual std::vector<LayeredPartDraw> drawList() const { return {}; }

private:
    std::optional<uint64_t> advancedFrame_;
};

LayeredModelRuntime& layeredModels();
void setLayeredModelRuntime(std::unique_ptr<LayeredModelRuntime> runtime);  // null: a fresh headless one

}  // namespace engine
