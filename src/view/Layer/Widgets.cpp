/*
 * Turns slash-separated names into nodes and makes small changes to them. The path forms go
 * through findNode and then a dynamic_cast, so a missing node and a node of the wrong type both
 * end as null, which the last step ignores. The direct-child forms skip the path walk and join the
 * same last step. Nothing is kept between calls.
 */
#include "view/Layer/Widgets.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace widgets {

engine::Node* findNode(const engine::Node* root, std::string_view path) {
    if (!root) return nullptr;
    const engine::Node* node = nullptr;
    size_t start = 0;
    // With "cost/count_now" start goes 0, 5, 15 and the loop ends past size 14. An empty path
    // gives one empty name and returns null.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string name(path.substr(start, slash - start));
        start = slash + 1;
        // Empty names are skipped, so "a//b" and "/a/b" both read as "a/b".
        if (name.empty()) continue;
        if (!node) {
            node = root->getName() == name ? root : root->findChildByName(name);
        } else {
            node = node->getChildByName(name);
        }
        if (!node) return nullptr;
    }
    // The walk only reads, so it takes a const root; callers get a node they may change.
    return const_cast<engine::Node*>(node);
}

engine::Widget* find(const engine::Node* root, std::string_view path) {
    return dynamic_cast<engine::Widget*>(findNode(root, path));
}

void setText(const engine::Node* root, std::string_view path, const std::string& text) {
    setText(find(root, path), text);
}

void setText(engine::Widget* widget, const std::string& text) {
    if (auto* t = dynamic_cast<engine::Text*>(widget)) t->setString(text);
}

void show(const engine::Node* root, std::string_view path, bool visible) {
    if (engine::Widget* w = find(root, path)) w->setVisible(visible);
}

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void picture(const engine::Node* root, std::string_view path, const std::string& file) {
    if (auto* image = find<engine::ImageView>(root, path)) image->loadTexture(file);
}

void setChildText(const engine::Node* parent, const std::string& name, const std::string& text) {
    setText(child<engine::Widget>(parent, name), text);
}

void showChild(const engine::Node* parent, const std::string& name, bool visible) {
    show(child(parent, name), visible);
}

void enable(engine::Widget* widget, bool on) {
    if (!widget) return;
    widget->setEnabled(on);
    widget->setBright(on);
}

}  // namespace widgets
