#pragma once
// Taps for an unattended run of the program (rkgame --tap PATH ...): each path
// is tapped once, in order, as soon as its node shows in the running scene
// (visible, fully opaque, enabled when it is a widget) and no transition plays,
// through the engine's touch dispatcher at the node's centre. Paths are node
// names joined by '/': the first name at any depth below the running scene
// (depth first, in drawing order), each further name a direct child of the one
// before. Each tap is logged.

#include <string>
#include <vector>

namespace engine {
class Node;
}

// Starts the taps on the director's scheduler, checked once a frame.
void installScriptedTaps(std::vector<std::string> paths);

// The node at `path` below the running scene, or nullptr.
engine::Node* findScenePath(const std::string& path);
