/*
 * Renders a scene tree as text by walking it depth first and describing one node per line.
 * dumpTree starts the recursion in dumpInto, which asks describeNode for each line. The text part
 * comes from the built-in casts first and from the registered readers only when those give none.
 * The reader list is the only shared state; it has no lock and only grows.
 */
#include "support/TreeDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"

namespace rktest {
namespace {

// Built on first call, so a reader may be registered from another file's static initialiser
// whatever the initialisation order.
std::vector<NodeTextReader>& readers() {
    static std::vector<NodeTextReader> list;
    return list;
}

void stripPrefix(std::string& s, const std::string& prefix) {
    if (s.rfind(prefix, 0) == 0) s.erase(0, prefix.size());
}

// One line per node: line breaks and quotes inside a text are escaped.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The backslash is escaped too, so a typed \n and a real line break stay distinguishable.
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> builtInText(const engine::Node& node) {
    // The first matching cast returns, so the masked edit-box answer takes precedence over the
    // general widget one.
    if (auto* label = dynamic_cast<const engine::Label*>(&node)) return label->getString();
    if (auto* atlas = dynamic_cast<const engine::LabelAtlas*>(&node)) return atlas->getString();
    // An edit box shows its placeholder, or one '*' per typed character whatever its kind: a dump
    // may reach a log, and boxes hold passwords and codes.
    if (auto* box = dynamic_cast<const engine::EditBox*>(&node))
        return box->isShowingPlaceholder() ? box->getPlaceHolder()
                                           : engine::TextInput::mask(box->getText(), "*");
    // Widgets say what they show.
    if (auto* widget = dynamic_cast<const engine::Widget*>(&node)) return widget->getShownText();
    return std::nullopt;
}

void dumpInto(const engine::Node& node, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += describeNode(node);
    out += '\n';
    // A transition's scenes are fetched through its getters and printed ahead of its children;
    // either may be null.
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
    // The demangled name is allocated with malloc, hence the free below, which accepts null. On
    // failure the mangled name is used.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // The order matters: "engine::(anonymous namespace)::Foo" loses both prefixes and becomes
    // "Foo".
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
    std::optional<std::string> text = builtInText(node);
    // Stops at the first reader that returns a value; an empty string counts as one and prints
    // text="".
    for (size_t i = 0; !text && i < readers().size(); ++i) text = readers()[i](node);
    if (text) line += " text=\"" + escaped(*text) + "\"";
    return line;
}

std::string dumpTree(const engine::Node& root) {
    std::string out;
    dumpInto(root, 0, out);
    return out;
}

}  // namespace rktest
