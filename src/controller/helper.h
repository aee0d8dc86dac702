#pragma once
// Small global functions the tutorial and the layered 2D girl lean on:
// splitting a text, the touch blocker with a hole, the tutorial's pointing
// finger with its rings, and the three touch areas of the layered model.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controller/global_log.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class LayeredModelRuntime;
}  // namespace engine

// Pieces of `text` between occurrences of `separator` (plain text), in order:
// "a__b" at "_" gives a, "", b; a text ending with the separator ends with an
// empty piece; "" gives one empty piece. An empty separator is misuse: logged,
// and the whole text comes back as one piece.
std::vector<std::string> string_split(const std::string& text, const std::string& separator);

// ---- Touch blocker with a hole.

// What a node that uses the touch blocker may carry, set by its owner and read
// afresh at every touch. Derive the node's class from it as well.
struct SwallowTouchesFields {
    virtual ~SwallowTouchesFields() = default;
    std::optional<engine::Rect> crossRect;  // the hole, in scene coordinates
    std::function<void()> crossCallback;    // called when a touch begins in the hole
};

// Gives `node` a single-touch listener of its scene-graph rank that swallows
// what it claims. A touch that begins inside the node's crossRect is moved to
// the hole's centre, crossCallback runs, and the touch passes on to what lies
// below; every other touch is claimed and goes no further. A node that is not
// a SwallowTouchesFields, or has no crossRect, takes every touch. Nothing
// without a node.
void setSwallowTouchesListenner(engine::Node* node);

// ---- Tutorial finger.

inline constexpr int FingerSpriteID = 153;  // the finger; its rings are 154, 155 and 156
inline constexpr int FINGER_Z_ORDER = 101;

// Puts the finger (its top-left corner, the fingertip, on `position`) and its
// three rings (centred on it) on `node` at z 101, creating them with their
// animations when the node has none yet; a later call only moves them. Near the
// bottom or right edge of the screen the finger is mirrored to stay on it.
void setFinger(engine::Node* node, engine::Vec2 position);
// Shows or hides the finger and rings that exist; their animations go on.
void setFingerVisible(engine::Node* node, bool visible);

// ---- Touch areas of the layered 2D model "player".

enum class Rig2dTouchMode {
    Move,  // the girl moved aside
    On,    // the girl at her place
    Off,   // no touch areas
};

// The model the touch areas belong to: the hub's lead girl.
inline constexpr const char* kRig2dTouchModel = "player";
// Sets the runtime's touch areas 0, 1 and 2 for the mode, their bounds given in the units of the
// model above and so scaled with it (unscaled while it is not loaded). Nothing without a runtime.
void setRig2dTouchEnable(engine::LayeredModelRuntime* runtime, Rig2dTouchMode mode);
// true: On, false: Off.
void setRig2dTouchEnable(engine::LayeredModelRuntime* runtime, bool on);
// "move": Move; no mode changes nothing; any other text is misuse and changes nothing.
void setRig2dTouchEnable(engine::LayeredModelRuntime* runtime, const char* mode);
