#pragma once
// The widget chores every screen, cell and pop-up shares, each in one place.
//
// A path names a widget below `root`: its first name is found at any depth
// (`root` itself included, depth first in drawing order), each further name
// among the direct children of the one before: "item_name", "cost/count_now".
// A miss is no fault here (a row without its badge, a cell of another layout):
// it gives null, and the chores below do nothing. A screen's own layout is
// read with ScreenLayer::require, which uses the same paths and reports a miss.
// Where a name repeats deeper down (a row's "name" and its button's "name"),
// use the direct-child forms (child, setChildText, showChild).
//
//   widgets::setText(cell, "item_name", row->name);
//   widgets::show(cell, "sold_out_word", soldOut);
//   widgets::picture(cell, "item_icon", row->imagePath());

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace engine {
class Widget;
}  // namespace engine

namespace widgets {

// The node at `path` below `root`; null when `root` is null or the path misses.
engine::Node* findNode(const engine::Node* root, std::string_view path);
// The widget at `path`; null as above, or when that node is no widget.
engine::Widget* find(const engine::Node* root, std::string_view path);
template <class T>
T* find(const engine::Node* root, std::string_view path) {
    return dynamic_cast<T*>(find(root, path));
}

// The direct child of `parent` named `name` (no search below it), as T; null when none.
template <class T = engine::Node>
T* child(const engine::Node* parent, const std::string& name) {
    return parent ? parent->getChildByName<T>(name) : nullptr;
}

// The text of the Text at `path`; nothing when there is none.
void setText(const engine::Node* root, std::string_view path, const std::string& text);
// The text of `widget` when it is a Text.
void setText(engine::Widget* widget, const std::string& text);
// Shows or hides the widget at `path`, or `node` itself (null: nothing).
void show(const engine::Node* root, std::string_view path, bool visible);
void show(engine::Node* node, bool visible);
// The picture (a file of the search paths) of the ImageView at `path`.
void picture(const engine::Node* root, std::string_view path, const std::string& file);
// The same two chores on a direct child of `parent` (no search below it).
void setChildText(const engine::Node* parent, const std::string& name, const std::string& text);
void showChild(const engine::Node* parent, const std::string& name, bool visible);
// Bright and enabled together, or dim and disabled (null: nothing).
void enable(engine::Widget* widget, bool on);

}  // namespace widgets
