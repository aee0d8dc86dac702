#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace engine {

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target) {
    if (!action || !target) {
        logf("ActionManager::addAction: %s", action ? "null target" : "null action");
        return nullptr;
    }
    if (action->getTarget() || action->isDone()) {
        logLine("ActionManager::addAction: action already used; run a clone()");
        return nullptr;
    }
    Element*& e = byTarget_[target];
    if (!e) {
        elements_.push_back(std::make_unique<Element>());
        e = elements_.back().get();
        e->target = target;
    }
    Action* raw = action.get();
    e->actions.push_back(std::move(action));
    ++target->actionCount_;
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::retire(Element& e, size_t index) {
    auto& slot = e.actions[index];
    if (!slot || slot->stopRequested_) return;
    slot->stopRequested_ = true;
    --e.target->actionCount_;
    guard([&] { slot->stop(); });
    needsCompact_ = true;
}

void ActionManager::removeAction(Action* action) {
    // Compared by address only: a caller may hold the pointer of an action that already ended.
    if (!action) return;
    for (auto& e : elements_) {
        if (e->removed) continue;
        for (size_t i = 0; i < e->actions.size(); ++i) {
            if (e->actions[i].get() == action) retire(*e, i);
        }
    }
    if (updating_ == 0) compact();
}

void ActionManager::removeActionFromTarget(Action* action, Node* target) {
    auto it = byTarget_.find(target);
    if (!action || it == byTarget_.end()) return;
    Element& e = *it->second;
    for (size_t i = 0; i < e.actions.size(); ++i) {
        if (e.actions[i].get() == action) retire(e, i);
    }
    if (updating_ == 0) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == kInvalidTag) {
        logLine("ActionManager::removeActionByTag: invalid tag");
        return;
    }
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    Element& e = *it->second;
    for (size_t i = 0; i < e.actions.size(); ++i) {
        if (e.actions[i] && !e.actions[i]->stopRequested_ && e.actions[i]->getTag() == tag) {
            retire(e, i);
            break;
        }
    }
    if (updating_ == 0) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return;
    Element& e = *it->second;
    for (size_t i = 0; i < e.actions.size(); ++i) retire(e, i);
    e.removed = true;
    byTarget_.erase(it);
    needsCompact_ = true;
    if (updating_ == 0) compact();
}

void ActionManager::removeAllActions() {
    while (!byTarget_.empty()) removeAllActionsFromTarget(const_cast<Node*>(byTarget_.begin()->first));
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return nullptr;
    for (const auto& a : it->second->actions) {
        if (a && !a->stopRequested_ && a->getTag() == tag) return a.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return 0;
    return std::count_if(it->second->actions.begin(), it->second->actions.end(),
                         [](const auto& a) { return a && !a->stopRequested_; });
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& [target, e] : byTarget_) n += getNumberOfRunningActionsInTarget(target);
    return n;
}

void ActionManager::update(double dt) {
    TraversalLock lock;  // nodes removed by an action die after the compaction below
    ++updating_;
    const size_t elementCount = elements_.size();  // targets added meanwhile wait for the next frame
    for (size_t i = 0; i < elementCount; ++i) {
        Element& e = *elements_[i];
        if (e.removed || !e.target->isActive()) continue;
        const size_t actionCount = e.actions.size();
        for (size_t j = 0; j < actionCount && !e.removed; ++j) {
            Action* a = e.actions[j].get();
            if (a->stopRequested_) continue;
            if (!guard([&] { a->step(dt); })) {
                retire(e, j);
                continue;
            }
            if (a->isDone() && !a->stopRequested_) retire(e, j);
        }
    }
    --updating_;
    if (updating_ == 0 && needsCompact_) compact();
}

void ActionManager::compact() {
    needsCompact_ = false;
    for (auto& e : elements_) {
        auto& v = e->actions;
        v.erase(std::remove_if(v.begin(), v.end(), [](const auto& a) { return a->stopRequested_; }), v.end());
        if (v.empty() && !e->removed) {
            byTarget_.erase(e->target);
            e->removed = true;
        }
    }
    elements_.erase(
        std::remove_if(elements_.begin(), elements_.end(), [](const auto& e) { return e->removed; }),
        elements_.end());
}

}  // namespace engine
