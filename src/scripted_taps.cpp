/*
 * Plays a list of node paths as touches, one path at a time. A callback run every frame looks up
 * the current path from the running scene and, once its node can be seen, sends a touch to the
 * node's centre and moves on. A path that does not show holds back all those after it.
 */
#include "scripted_taps.h"

#include <memory>

#include "controller/global_log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace {

constexpr int kTapTouchId = 0;

// Empty names are dropped: "/a//b/" gives a and b, while "" and "/" give an empty list.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

// A displayed opacity below 255 counts as hidden, so a node halfway through a fade is left for a
// later frame.
bool shows(const engine::Node& node) {
    if (!node.isVisibleInTree() || node.getDisplayedOpacity() < 255) return false;
    const auto* widget = dynamic_cast<const engine::Widget*>(&node);
    return !widget || widget->isEnabled();
}

void tap(engine::Node& node) {
    auto* director = engine::Director::getInstance();
    const engine::Size size = node.getContentSize();
    const engine::Vec2 window =
        director->convertToUI(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    director->getEventDispatcher()->dispatchTouchBegan(kTapTouchId, window);
    director->getEventDispatcher()->dispatchTouchEnded(kTapTouchId, window);
}

}  // namespace

engine::Node* findScenePath(const std::string& path) {
    engine::Node* node = engine::Director::getInstance()->getRunningScene();
    const std::vector<std::string> names = splitPath(path);
    for (size_t i = 0; node && i < names.size(); ++i) {
        node = i == 0 ? node->findChildByName(names[i]) : node->getChildByName(names[i]);
    }
    // Without this test a path with no names would return the running scene itself.
    return names.empty() ? nullptr : node;
}

void installScriptedTaps(std::vector<std::string> paths) {
    if (paths.empty()) return;
    auto pending = std::make_shared<std::vector<std::string>>(std::move(paths));
    auto next = std::make_shared<size_t>(0);
    engine::Director::getInstance()->getScheduler()->scheduleEveryFrame([pending, next](double) {
        auto* director = engine::Director::getInstance();
        if (*next >= pending->size() || director->isInTransition()) return;
        const std::string& path = (*pending)[*next];
        engine::Node* node = findScenePath(path);
        if (!node || !shows(*node)) return;
        cclog("rkgame: tap \"%s\"", path.c_str());
        // Moved on before the touch goes out, so whatever its handlers do, this entry is not
        // tapped again.
        ++*next;
        tap(*node);
    });
}
