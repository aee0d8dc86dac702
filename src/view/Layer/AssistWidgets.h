#pragma once
// Small widget helpers of the assist screens, whose cells and pop-ups are
// clones living outside a screen's layout lookup.

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace assist_ui {

// The widget at `path` below `node`: the first name at any depth, each further name among the
// children of the one before; nullptr (silently) when absent or of another type.
template <class T>
T* find(engine::Node* node, const std::string& path) {
    auto* w = dynamic_cast<engine::Widget*>(node);
    if (!w) return nullptr;
    size_t start = 0;
    size_t at = path.find('/');
    engine::Node* cur = w->getName() == path.substr(0, at) ? w : w->seekWidgetByName(path.substr(0, at));
    while (cur && at != std::string::npos) {
        start = at + 1;
        at = path.find('/', start);
        cur =
            cur->getChildByName(path.substr(start, at == std::string::npos ? std::string::npos : at - start));
    }
    return dynamic_cast<T*>(cur);
}

inline void show(engine::Node* node, bool on) {
    if (node) node->setVisible(on);
}

inline void setText(engine::Node* node, const std::string& path, const std::string& text) {
    if (auto* t = find<engine::Text>(node, path)) t->setString(text);
}

}  // namespace assist_ui
