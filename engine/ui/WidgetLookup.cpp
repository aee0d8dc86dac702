/*
 * Finds widgets below a node by name, tag or path, with lookupChildren deciding which children
 * each step sees. The name and tag searches share the recursive seek, while findWidgetByPath goes
 * down one level for each path part. Misses and unusable arguments are logged and give nullptr.
 */
#include "engine/ui/WidgetLookup.h"

#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace {

template <class Match>
Widget* seek(const Node* node, const Match& match) {
    // A node is tested before its children, so a widget wins over one nested inside it that has
    // the same name or tag.
    if (auto* w = dynamic_cast<const Widget*>(node); w && match(*w)) return const_cast<Widget*>(w);
    for (Node* child : lookupChildren(node)) {
        if (Widget* found = seek(child, match)) return found;
    }
    return nullptr;
}

// Empty parts are kept so that the caller can refuse them: "a//b" gives "a", "", "b", and "a/"
// gives "a", "".
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

const char* nameOf(const Node* n) {
    return n->getName().empty() ? "(unnamed)" : n->getName().c_str();
}

}  // namespace

std::vector<Node*> lookupChildren(const Node* node) {
    // When the content parent is a separate node, neither that node nor children placed beside it
    // are seen by lookups.
    if (auto* w = dynamic_cast<const Widget*>(node)) return w->getContentParent()->getChildren();
    return node->getChildren();
}

Widget* seekWidgetByName(const Node* root, const std::string& name) {
    if (!root || name.empty()) {
        logf("seekWidgetByName: %s", root ? "empty name" : "null root");
        return nullptr;
    }
    Widget* found = seek(root, [&](const Widget& w) { return w.getName() == name; });
    if (!found) logf("seekWidgetByName: no widget \"%s\" under \"%s\"", name.c_str(), nameOf(root));
    return found;
}

Widget* seekWidgetByTag(const Node* root, int tag) {
    if (!root || tag == kInvalidTag) {
        logf("seekWidgetByTag: %s", root ? "invalid tag" : "null root");
        return nullptr;
    }
    Widget* found = seek(root, [&](const Widget& w) { return w.getTag() == tag; });
    if (!found) logf("seekWidgetByTag: no widget with tag %d under \"%s\"", tag, nameOf(root));
    return found;
}

Widget* findWidgetByPath(const Node* root, const std::string& path) {
    if (!root || path.empty()) {
        logf("findWidgetByPath: %s", root ? "empty path" : "null root");
        return nullptr;
    }
    const Node* current = root;
    for (const std::string& part : splitPath(path)) {
        if (part.empty()) {
            logf("findWidgetByPath: empty part in \"%s\"", path.c_str());
            return nullptr;
        }
        const Node* next = nullptr;
        for (Node* child : lookupChildren(current)) {
            // Plain nodes match too, so a path may pass through them. The first child of that name
            // is final: with two children called "row", the next part is looked for under the
            // first one only.
            if (child->getName() == part) {
                next = child;
                break;
            }
        }
        if (!next) {
            logf("findWidgetByPath: \"%s\": no \"%s\" under \"%s\"", path.c_str(), part.c_str(),
                 nameOf(current));
            return nullptr;
        }
        current = next;
    }
    auto* w = dynamic_cast<const Widget*>(current);
    if (!w) logf("findWidgetByPath: \"%s\" is not a widget", path.c_str());
    return const_cast<Widget*>(w);
}

}  // namespace engine
