/*
 * Logs calls on the layered-model runtime while keeping the headless behaviour: each override
 * appends one text line and then forwards the same arguments to the base class. The line is
 * written first, so a call is listed even when the base refuses it. speak goes the other way, from
 * the test into the callback the game registered, and leaves no line itself.
 */
#include "support/RecordingLayeredModels.h"

#include <memory>

#include "engine/base/Log.h"

namespace rktest {

namespace {

// %g keeps six significant digits, so a float 0.1 widened to double still prints "0.1" and 640
// prints "640", but 1234567 becomes "1.23457e+06". Expected lines must use the same form.
std::string num(double v) {
    return engine::formatf("%g", v);
}

std::string flag(bool b) {
    return b ? "true" : "false";
}

}  // namespace

RecordingLayeredModels& RecordingLayeredModels::install() {
    auto runtime = std::make_unique<RecordingLayeredModels>();
    // The reference is taken before ownership moves to the engine, as the unique_ptr is empty
    // afterwards.
    RecordingLayeredModels& ref = *runtime;
    engine::setLayeredModelRuntime(std::move(runtime));
    return ref;
}

// Looks the model up in the base's state, so it returns false for an unknown model as well as for
// one without a callback.
bool RecordingLayeredModels::speak(const std::string& model, const std::string& text, int extra) {
    const Model* m = findModel(model);
    if (!m || !m->speech) return false;
    // Calling through the copy keeps the running function alive if it registers another callback
    // or releases the model.
    SpeechCallback callback = m->speech;  // the callback may replace itself
    callback(text, extra);
    return true;
}

bool RecordingLayeredModels::loadModel(const std::string& name, const std::string& folder,
                                       const std::string& file) {
    // Empty arguments aren't marked: an empty folder leaves two blanks in a row.
    record("loadModel " + name + " " + folder + " " + file);
    return HeadlessLayeredModelRuntime::loadModel(name, folder, file);
}

void RecordingLayeredModels::releaseModel(const std::string& name) {
    record("releaseModel " + name);
    HeadlessLayeredModelRuntime::releaseModel(name);
}

void RecordingLayeredModels::setModelPosition(const std::string& name, engine::Vec2 position) {
    // The point is written as two separate numbers: (320, 568) for "player" gives
    // "setModelPosition player 320 568".
    record("setModelPosition " + name + " " + num(position.x) + " " + num(position.y));
    HeadlessLayeredModelRuntime::setModelPosition(name, position);
}

void RecordingLayeredModels::setModelScale(const std::string& name, float scale) {
    record("setModelScale " + name + " " + num(scale));
    HeadlessLayeredModelRuntime::setModelScale(name, scale);
}

void RecordingLayeredModels::setModelOpacity(const std::string& name, float opacity) {
    record("setModelOpacity " + name + " " + num(opacity));
    HeadlessLayeredModelRuntime::setModelOpacity(name, opacity);
}

void RecordingLayeredModels::setModelTexture(const std::string& name, int slot, const std::string& file) {
    record("setModelTexture " + name + " " + std::to_string(slot) + " " + file);
    HeadlessLayeredModelRuntime::setModelTexture(name, slot, file);
}

void RecordingLayeredModels::setPartOpacity(const std::string& name, const std::string& part, float opacity) {
    record("setPartOpacity " + name + " " + part + " " + num(opacity));
    HeadlessLayeredModelRuntime::setPartOpacity(name, part, opacity);
}

void RecordingLayeredModels::setModelMirrored(const std::string& name, bool mirrored) {
    record("setModelMirrored " + name + " " + flag(mirrored));
    HeadlessLayeredModelRuntime::setModelMirrored(name, mirrored);
}

void RecordingLayeredModels::setIdleEnabled(const std::string& name, bool on) {
    record("setIdleEnabled " + name + " " + flag(on));
    HeadlessLayeredModelRuntime::setIdleEnabled(name, on);
}

bool RecordingLayeredModels::startMotion(const std::string& name, const std::string& group, int index,
                                         int priority) {
    record("startMotion " + name + " " + group + " " + std::to_string(index) + " " +
           std::to_string(priority));
    // The base's answer is passed on unchanged, so the game reacts as it would without the
    // recording; the line doesn't show the result.
    return HeadlessLayeredModelRuntime::startMotion(name, group, index, priority);
}

void RecordingLayeredModels::setSpeechCallback(const std::string& name, SpeechCallback callback) {
    // The callback must be tested before it is moved from below, as its state is unspecified after
    // that.
    record("setSpeechCallback " + name + " " + (callback ? "set" : "none"));
    HeadlessLayeredModelRuntime::setSpeechCallback(name, std::move(callback));
}

void RecordingLayeredModels::setSpeechTexturesEnabled(const std::string& name, bool on) {
    record("setSpeechTexturesEnabled " + name + " " + flag(on));
    HeadlessLayeredModelRuntime::setSpeechTexturesEnabled(name, on);
}

void RecordingLayeredModels::setTouchRect(int id, const engine::LayeredTouchRect& r) {
    // The order is both x bounds and then both y bounds, not two corner points.
    record("setTouchRect " + std::to_string(id) + " " + num(r.xFrom) + " " + num(r.xTo) + " " + num(r.yFrom) +
           " " + num(r.yTo));
    HeadlessLayeredModelRuntime::setTouchRect(id, r);
}

void RecordingLayeredModels::touchArea(int id) {
    record("touchArea " + std::to_string(id));
    HeadlessLayeredModelRuntime::touchArea(id);
}

}  // namespace rktest
