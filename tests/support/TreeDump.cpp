#include "support/TreeDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Node.h"

namespace rktest {
namespace {

std::vector<NodeTextReader>& readers() {
    static std::vector<NodeTextReader> list;
    return list;
}

void stripPrefix(std::string& s, const std::string& prefix) {
    if (s.rfind(prefix, 0) == 0) s.erase(0, prefix.size());
}

void dumpInto(const engine::Node& node, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += describeNode(node);
    out += '\n';
    if (auto* t = dynamic_cast<const engine::TransitionScene*>(&node)) {
        if (t->getInScene()) dumpInto(*t->getInScene(), depth + 1, out);
        if (t->getOutScene()) dumpInto(*t->getOutScene(), depth + 1, out);
    }
    for (const engine::Node* child : node.getChildren()) dumpInto(*child, depth + 1, out);
}

}  // namespace

void addNodeTextReader(NodeTextReader reader) {
    readers().push_back(std::move(reader));
}

std::string nodeTypeName(const engine::Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    stripPrefix(name, "engine::");
    stripPrefix(name, "(anonymous namespace)::");
    return name;
}

std::string describeNode(const engine::Node& node) {
    const engine::Vec2 p = node.getPosition();
    const engine::Size s = node.getContentSize();
    std::string line = engine::formatf("%s \"%s\" tag=%d pos=(%g,%g) size=(%gx%g) visible=%d opacity=%d",
                                       nodeTypeName(node).c_str(), node.getName().c_str(), node.getTag(), p.x,
                                       p.y, s.width, s.height, node.isVisible() ? 1 : 0, node.getOpacity());
    for (const auto& reader : readers()) {
        if (auto text = reader(node)) {
            line += " text=\"" + *text + "\"";
            break;
        }
    }
    return line;
}

std::string dumpTree(const engine::Node& root) {
    std::string out;
    dumpInto(root, 0, out);
    return out;
}

}  // namespace rktest
