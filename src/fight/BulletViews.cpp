/*
 * Recycles skeleton views by json path: give() detaches a finished view, resets it and stacks it
 * in free_, and take() pops the last one and initialises it again, or creates one when none is
 * kept.
 */
#include "fight/BulletViews.h"

std::unique_ptr<RkSkeleton> BulletViews::take(const std::string& json, const std::string& atlas) {
    auto it = free_.find(json);
    // An entry stays in the map after its last view is taken, so an empty list must count as none.
    if (it == free_.end() || it->second.empty()) {
        auto view = RkSkeleton::create(json, atlas);
        view->refreshSkeleton();
        return view;
    }
    std::unique_ptr<RkSkeleton> view = std::move(it->second.back());
    it->second.pop_back();
    view->initRkSkeleton(json, atlas);
    view->refreshSkeleton();
    return view;
}

void BulletViews::give(RkSkeleton& view) {
    engine::Node* parent = view.getParent();
    if (!parent) return;
    std::unique_ptr<engine::Node> owned = parent->detachChild(&view);
    // Ownership has to come from the parent first; otherwise both it and free_ would own the view.
    if (!owned) return;
    reset(view);
    free_[view.getJsonFilePath()].push_back(
        std::unique_ptr<RkSkeleton>(static_cast<RkSkeleton*>(owned.release())));
}

size_t BulletViews::kept(const std::string& json) const {
    auto it = free_.find(json);
    return it == free_.end() ? 0 : it->second.size();
}

// What a projectile's life can change on the wrapper; the runtime skeleton goes with its children
// and is built again when the view is taken.
void BulletViews::reset(RkSkeleton& view) {
    view.stopAllActions();
    view.unscheduleAllCallbacks();
    view.removeAllChildren(true);
    view.resume();
    view.setVisible(true);
    view.setPosition(0, 0);
    view.setRotation(0);
    view.engine::Node::setScale(1);
    view.engine::Node::setOpacity(255);
    view.engine::Node::setColor(engine::Color3B(255, 255, 255));
    view.setLocalZOrder(0);
    view.setName("");
    view.setTag(engine::kInvalidTag);
}
