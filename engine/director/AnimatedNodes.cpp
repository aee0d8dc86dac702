/*
 * Advances registered nodes through references that can outlive their node, and drops dead entries
 * once it is sure that no pass is walking the list by index.
 */
#include "engine/director/AnimatedNodes.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/scene/AnimatedNode.h"

namespace engine {

void AnimatedNodes::add(AnimatedNode* node) {
    if (node) nodes_.emplace_back(node);
}

void AnimatedNodes::remove(AnimatedNode* node) {
    NodeRef<AnimatedNode> ref(node);
    // Entries are only emptied here; erasing them during a pass would shift later nodes under the
    // index in update(), so that pass compacts the list itself when it ends.
    for (auto& r : nodes_) {
        if (r == ref) r.reset();
    }
    if (updating_ == 0) std::erase_if(nodes_, [](const auto& r) { return !r.isAlive(); });
}

void AnimatedNodes::update(double dt) {
    TraversalLock lock;
    ++updating_;
    const size_t count = nodes_.size();  // nodes made during the pass start next frame
    for (size_t i = 0; i < count; ++i) {
        // Looked up by index each time, since an add() during the pass may reallocate the vector.
        AnimatedNode* n = nodes_[i].get();
        if (!n || !n->isActive()) continue;
        guard([&] { n->advanceAnimation(dt * n->getTimeScale()); });
    }
    --updating_;
    std::erase_if(nodes_, [](const auto& r) { return !r.isAlive(); });
}

void AnimatedNodes::clear() {
    nodes_.clear();
}

size_t AnimatedNodes::size() const {
    return std::count_if(nodes_.begin(), nodes_.end(), [](const auto& r) { return r.isAlive(); });
}

}  // namespace engine
