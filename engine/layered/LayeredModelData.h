#pragma once
// What a layered model file holds (docs/layered.md): the model's parts, each a
// region of one of its texture slots placed on the model's canvas, its motions
// by group, the group it idles with, and its reactions to the three touch
// areas. Model units: x to the right, y up, the origin at the model's anchor
// (the top centre of its canvas), so the body lies at negative y.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct LayeredModelPart {
    std::string id;
    int texture = 0;  // slot
    Rect region;      // in the slot's picture, pixels from its top-left corner
    Rect place;       // on the canvas: the top-left corner (x, y) and the size, model units
};

// One key of a part in a motion: offsets in model units, opacity 0..1.
struct LayeredModelKey {
    double at = 0;  // seconds into the motion
    float x = 0, y = 0;
    float opacity = 1;
};

struct LayeredModelMotion {
    double seconds = 0;                                        // above 0
    std::map<std::string, std::vector<LayeredModelKey>> keys;  // part id -> keys in time order
};

struct LayeredModelSpeech {
    std::string text;
    int extra = 0;
};

// What the model does when touch area `area` is tapped: the next motion of `group`,
// and the next of its lines.
struct LayeredModelReaction {
    int area = 0;
    std::string group;
    std::vector<LayeredModelSpeech> speech;
};

struct LayeredModelData {
    static constexpr int kTouchAreas = 3;

    std::string name;
    Size canvas;                          // model units
    int textures = 0;                     // slots 0 .. textures - 1
    std::vector<LayeredModelPart> parts;  // drawn in this order, later over earlier
    std::map<std::string, std::vector<LayeredModelMotion>> motions;
    std::string idle;  // the idle group; empty: the model does not idle
    std::vector<LayeredModelReaction> reactions;

    const LayeredModelPart* findPart(const std::string& id) const;
    const LayeredModelMotion* findMotion(const std::string& group, int index) const;
    const LayeredModelReaction* findReaction(int area) const;
};

// Reads a model file's text; nullopt with `error` naming the first fault.
std::optional<LayeredModelData> parseLayeredModel(const std::string& text, std::string& error);

// The pose of a part `seconds` into a motion: keys interpolated linearly, held after the last.
LayeredModelKey layeredPartPose(const std::vector<LayeredModelKey>& keys, double seconds);

}  // namespace engine
