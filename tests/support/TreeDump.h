#pragma once
// The scene tree as indented text, one node a line, two spaces a level:
//   <type> "<name>" tag=<tag> pos=(<x>,<y>) size=(<w>x<h>) visible=<0|1> opacity=<0..255>[ text="<text>"]
// Types are the node's C++ class without the engine namespace. Labels and
// number labels show their text; other nodes that show one (widgets) get it
// from a registered reader, tried in order. Edit boxes show their placeholder or
// one '*' per typed character, never what was typed. Line breaks and quotes in
// a text are escaped.

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Node;
}

namespace rktest {

using NodeTextReader = std::function<std::optional<std::string>(const engine::Node&)>;
void addNodeTextReader(NodeTextReader reader);

std::string nodeTypeName(const engine::Node& node);
std::string describeNode(const engine::Node& node);  // one line, without indentation
std::string dumpTree(const engine::Node& root);      // root first; a transition shows its scenes below it

}  // namespace rktest
