/*
 * Keeps the state of layered models and reports what should be drawn, without drawing anything
 * itself. loadModel() parses a file into shared read-only data plus changeable state such as
 * place, textures and motion; setters for a name that is not loaded log and do nothing. Time
 * enters through advanceFrame(), which calls update() to end motions and start idle ones. Direct
 * requests, touches and idling all start motions through play(), which compares priorities.
 * drawList() combines the data, the settings and the current pose into one list of parts.
 */
#include "engine/layered/HeadlessLayeredModelRuntime.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// Built on first use, so code that runs during static initialisation can already call it. The
// pointer is never left null, which lets layeredModels() dereference it unchecked.
std::unique_ptr<LayeredModelRuntime>& installed() {
    static std::unique_ptr<LayeredModelRuntime> runtime = std::make_unique<HeadlessLayeredModelRuntime>();
    return runtime;
}

}  // namespace

LayeredModelRuntime& layeredModels() {
    return *installed();
}

// The previous runtime is destroyed along with its models, so references obtained from
// layeredModels() must not be kept across this call. Null installs a fresh headless runtime.
void setLayeredModelRuntime(std::unique_ptr<LayeredModelRuntime> runtime) {
    installed() = runtime ? std::move(runtime) : std::make_unique<HeadlessLayeredModelRuntime>();
}

// Where areas overlap, the lowest id wins.
std::optional<int> LayeredModelRuntime::hitArea(Vec2 point) const {
    for (int id = 0; id < kTouchAreas; ++id)
        if (getTouchRect(id).contains(point)) return id;
    return std::nullopt;
}

// Lets several callers ask for the same frame while time moves once: the first call's dt counts
// and later ones with that frame number are ignored.
void LayeredModelRuntime::advanceFrame(uint64_t frame, double dt) {
    if (advancedFrame_ == frame) return;
    advancedFrame_ = frame;
    update(dt);
}

// ============================================================ models

bool HeadlessLayeredModelRuntime::loadModel(const std::string& name, const std::string& folder,
                                            const std::string& file) {
    // Joined as they are, so a folder has to end with its separator.
    const std::string path = folder + file;
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) {
        logf("layered model \"%s\": %s not found", name.c_str(), path.c_str());
        return false;
    }
    std::string error;
    std::optional<LayeredModelData> data = parseLayeredModel(files->getStringFromFile(path), error);
    if (!data) {
        logf("layered model \"%s\": %s refused: %s", name.c_str(), path.c_str(), error.c_str());
        return false;
    }
    // The new model is completed before it replaces one of the same name, so a missing or refused
    // file leaves the earlier model in place. A successful reload starts afresh: place, textures,
    // motion and speech callback return to defaults.
    Model model;
    model.data = std::make_shared<const LayeredModelData>(std::move(*data));
    model.folder = folder;
    model.file = file;
    // A growing number, not the map's order, decides drawing order, so a reloaded model moves to
    // the end of the draw list.
    model.order = ++loads_;
    models_[name] = std::move(model);
    return true;
}

void HeadlessLayeredModelRuntime::releaseModel(const std::string& name) {
    models_.erase(name);
}

bool HeadlessLayeredModelRuntime::hasModel(const std::string& name) const {
    return models_.count(name) != 0;
}

// The quiet lookup for queries, where a missing model is an ordinary answer; changes go through
// modelOrLog instead.
const HeadlessLayeredModelRuntime::Model* HeadlessLayeredModelRuntime::findModel(const std::string& name) const {
    auto it = models_.find(name);
    return it == models_.end() ? nullptr : &it->second;
}

std::string HeadlessLayeredModelRuntime::getModelFile(const std::string& name) const {
    const Model* m = findModel(name);
    return m ? m->folder + m->file : std::string();
}

// The second argument completes the log line: "move" gives "no such model to move".
HeadlessLayeredModelRuntime::Model* HeadlessLayeredModelRuntime::modelOrLog(const std::string& name,
                                                                            const char* what) {
    auto it = models_.find(name);
    if (it == models_.end()) {
        logf("layered model \"%s\": no such model to %s", name.c_str(), what);
        return nullptr;
    }
    return &it->second;
}

// ============================================================ place and look

std::optional<Vec2> HeadlessLayeredModelRuntime::getModelPosition(const std::string& name) const {
    const Model* m = findModel(name);
    if (!m) return std::nullopt;
    return m->position;
}

std::optional<float> HeadlessLayeredModelRuntime::getModelScale(const std::string& name) const {
    const Model* m = findModel(name);
    if (!m) return std::nullopt;
    return m->scale;
}

void HeadlessLayeredModelRuntime::setModelPosition(const std::string& name, Vec2 position) {
    if (Model* m = modelOrLog(name, "move")) m->position = position;
}

void HeadlessLayeredModelRuntime::setModelScale(const std::string& name, float scale) {
    if (Model* m = modelOrLog(name, "scale")) m->scale = scale;
}

void HeadlessLayeredModelRuntime::setModelOpacity(const std::string& name, float opacity) {
    // Out-of-range values are clamped, so 1.5 is stored as 1.
    if (Model* m = modelOrLog(name, "fade")) m->opacity = std::clamp(opacity, 0.0f, 1.0f);
}

void HeadlessLayeredModelRuntime::setModelTexture(const std::string& name, int slot, const std::string& file) {
    Model* m = modelOrLog(name, "texture");
    if (!m) return;
    if (slot < 0 || slot >= m->data->textures) {
        logf("layered model \"%s\": no texture slot %d", name.c_str(), slot);
        return;
    }
    m->textures[slot] = file;
}

void HeadlessLayeredModelRuntime::setPartOpacity(const std::string& name, const std::string& part, float opacity) {
    Model* m = modelOrLog(name, "fade a part of");
    if (!m) return;
    if (!m->data->findPart(part)) {
        logf("layered model \"%s\": no part \"%s\"", name.c_str(), part.c_str());
        return;
    }
    // Kept apart from the model's opacity and multiplied with it in drawList(), so fading the
    // whole model does not lose the setting of a part.
    m->partOpacity[part] = std::clamp(opacity, 0.0f, 1.0f);
}

void HeadlessLayeredModelRuntime::setModelMirrored(const std::string& name, bool mirrored) {
    if (Model* m = modelOrLog(name, "mirror")) m->mirrored = mirrored;
}

// ============================================================ motions

void HeadlessLayeredModelRuntime::setIdleEnabled(const std::string& name, bool on) {
    Model* m = modelOrLog(name, "idle");
    if (!m) return;
    m->idle = on;
    // Only a motion playing at idle priority is cut short; one started at another priority runs to
    // its end. Switching idling on starts nothing by itself: the next update() does.
    if (!on && m->motion && m->motion->priority == kMotionPriorityIdle) m->motion.reset();
}

bool HeadlessLayeredModelRuntime::startMotion(const std::string& name, const std::string& group, int index,
                                              int priority) {
    Model* m = modelOrLog(name, "play a motion on");
    if (!m) return false;
    if (!m->data->findMotion(group, index)) {
        logf("layered model \"%s\": no motion %d in group \"%s\"", name.c_str(), index, group.c_str());
        return false;
    }
    return play(*m, group, index, priority);
}

// Starts a motion if its priority beats the one playing; an equal priority is refused, while force
// replaces anything. The group must exist and hold at least one motion, because at() throws on an
// unknown group and the count is used as a divisor.
bool HeadlessLayeredModelRuntime::play(Model& model, const std::string& group, int index, int priority) {
    if (priority < kMotionPriorityIdle) return false;
    const int playing = model.motion ? model.motion->priority : 0;
    if (priority != kMotionPriorityForce && priority <= playing) return false;
    model.motion = Motion{group, index, priority, 0};
    const int count = static_cast<int>(model.data->motions.at(group).size());
    // Remembers which motion follows, for idling and touch reactions. In a group of 3, playing
    // index 2 makes the next one 0. An explicit startMotion() moves this position too.
    model.nextMotion[group] = (index + 1) % count;
    return true;
}

// ============================================================ speech and touch

void HeadlessLayeredModelRuntime::setSpeechCallback(const std::string& name, SpeechCallback callback) {
    if (Model* m = modelOrLog(name, "give a speech callback")) m->speech = std::move(callback);
}

void HeadlessLayeredModelRuntime::setSpeechTexturesEnabled(const std::string& name, bool on) {
    if (Model* m = modelOrLog(name, "switch the speech of")) m->speechTextures = on;
}

void HeadlessLayeredModelRuntime::setTouchRect(int id, const LayeredTouchRect& rect) {
    if (id < 0 || id >= kTouchAreas) {
        logf("layered models: no touch area %d", id);
        return;
    }
    touchRects_[id] = rect;
}

LayeredTouchRect HeadlessLayeredModelRuntime::getTouchRect(int id) const {
    return id >= 0 && id < kTouchAreas ? touchRects_[id] : LayeredTouchRect{};
}

// Each loaded model with a reaction for this area starts the next motion of the reaction's group,
// and speaks only if that motion was accepted.
void HeadlessLayeredModelRuntime::touchArea(int id) {
    // Lines go out after every model has reacted: a callback may load or release models.
    std::vector<std::pair<SpeechCallback, LayeredModelSpeech>> said;
    for (auto& [name, model] : models_) {
        const LayeredModelReaction* reaction = model.data->findReaction(id);
        if (!reaction) continue;
        const int index = model.nextMotion[reaction->group];
        // A refused motion skips the line as well, so tapping during a motion of normal or higher
        // priority neither speaks nor uses up a line.
        if (!play(model, reaction->group, index, kMotionPriorityNormal)) continue;
        if (!model.speechTextures || !model.speech || reaction->speech.empty()) continue;
        // Lines rotate per area: with two lines, successive accepted touches say 0, 1, 0. A muted
        // model does not advance the position.
        int& line = model.nextLine[id];
        said.emplace_back(model.speech, reaction->speech[static_cast<size_t>(line)]);
        line = (line + 1) % static_cast<int>(reaction->speech.size());
    }
    // said holds copies of the callbacks and the lines, so a callback may release its own model
    // while this loop is running.
    for (const auto& entry : said) guard([&] { entry.first(entry.second.text, entry.second.extra); });
}

// ============================================================ time and drawing

void HeadlessLayeredModelRuntime::update(double dt) {
    for (auto& [name, model] : models_) {
        if (model.motion) {
            model.motion->elapsed += dt;
            const LayeredModelMotion* playing = model.data->findMotion(model.motion->group, model.motion->index);
            // Time left over past the end is not carried on; the next motion starts at 0.
            if (!playing || timeReached(model.motion->elapsed, playing->seconds)) model.motion.reset();
        }
        // Comes after the ending check, so an idling model whose motion has just finished gets its
        // next idle motion in the same update, with no frame at rest between them.
        if (!model.motion && model.idle && !model.data->idle.empty()) {
            play(model, model.data->idle, model.nextMotion[model.data->idle], kMotionPriorityIdle);
        }
    }
}

// Lists models in order of loading and, within each, parts in the order of the model data. It
// changes no state, so it can be called repeatedly within a frame.
std::vector<LayeredPartDraw> HeadlessLayeredModelRuntime::drawList() const {
    std::vector<const std::pair<const std::string, Model>*> ordered;
    for (const auto& entry : models_) ordered.push_back(&entry);
    std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->second.order < b->second.order; });

    std::vector<LayeredPartDraw> out;
    for (const auto* entry : ordered) {
        const Model& model = entry->second;
        const LayeredModelMotion* motion =
            model.motion ? model.data->findMotion(model.motion->group, model.motion->index) : nullptr;
        for (const LayeredModelPart& part : model.data->parts) {
            LayeredPartDraw d;
            d.model = entry->first;
            d.part = part.id;
            // A slot that was given no file leaves the texture at its default, and the part is
            // still listed.
            if (auto t = model.textures.find(part.texture); t != model.textures.end()) d.texture = t->second;
            d.region = part.region;
            d.anchor = model.position;
            d.scale = model.scale;
            d.mirrored = model.mirrored;
            d.place = part.place;
            // Model, part and pose opacity are multiplied: 0.5, 0.5 and 0.8 give 0.2.
            float opacity = model.opacity;
            if (auto o = model.partOpacity.find(part.id); o != model.partOpacity.end()) opacity *= o->second;
            if (motion) {
                // A part the motion has no keys for stays at its place from the model data, with
                // its opacity unaffected by the motion.
                if (auto keys = motion->keys.find(part.id); keys != motion->keys.end()) {
                    const LayeredModelKey pose = layeredPartPose(keys->second, model.motion->elapsed);
                    // The pose is an offset added to the part's own origin, before scale and
                    // mirroring, which are only passed along in the entry.
                    d.place.origin = d.place.origin + Vec2(pose.x, pose.y);
                    opacity *= pose.opacity;
                }
            }
            d.opacity = opacity;
            out.push_back(std::move(d));
        }
    }
    return out;
}

}  // namespace engine
