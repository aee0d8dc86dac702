#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/base/Compact.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr size_t kElementBatch = 64;
constexpr size_t kMaxSpareElements = 1024;
}  // namespace

Action* ActionManager::addAction(std::unique_ptr<Action> action, Node* target) {
    if (!action || !target) {
        logf("ActionManager::addAction: %s", action ? "null target" : "null action");
        return nullptr;
    }
    if (action->getTarget() || action->isDone()) {
        logLine("ActionManager::addAction: action already used; run a clone()");
        return nullptr;
    }
    Element* e = target->actionElement_;
    if (e && e->manager != this) {
        logf("ActionManager::addAction: node \"%s\" runs its actions in another manager",
             target->getName().c_str());
        return nullptr;
    }
    if (!e) {
        // Elements are made in batches, so they lie together and apart from the actions.
        if (spare_.empty()) {
            for (size_t i = 0; i < kElementBatch; ++i) spare_.push_back(std::make_unique<Element>());
        }
        elements_.push_back(std::move(spare_.back()));
        spare_.pop_back();
        e = elements_.back().get();
        e->manager = this;
        e->target = target;
        target->actionElement_ = e;
        ++liveElements_;
    }
    Action* raw = action.get();
    if (updating_ > 0 && e->addedInPass != pass_) {
        e->addedInPass = pass_;
        e->firstAdded = e->actions.size();
    }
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
    if (updating_ > 0 && !e.marked) {
        e.marked = true;
        marked_.push_back(&e);
    }
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    Element* e = target ? target->actionElement_ : nullptr;
    return e && e->manager == this ? e : nullptr;
}

void ActionManager::drop(Element& e) {
    if (e.removed) return;
    e.removed = true;
    if (e.target->actionElement_ == &e) e.target->actionElement_ = nullptr;
    --liveElements_;
    ++droppedElements_;
}

void ActionManager::release(Element& e, std::vector<std::unique_ptr<Action>>& freed) {
    extractIf(
        e.actions, [](const auto& a) { return a->stopRequested_; }, freed);
    if (e.actions.empty()) drop(e);
}

void ActionManager::removeAction(Action* action) {
    // Compared by address only: a caller may hold the pointer of an action that already ended.
    if (!action) return;
    std::vector<std::unique_ptr<Action>> freed;  // destroyed last, once the books are straight
    for (size_t k = 0; k < elements_.size(); ++k) {
        Element& e = *elements_[k];
        if (e.removed) continue;
        bool hit = false;
        for (size_t i = 0; i < e.actions.size(); ++i) {
            if (e.actions[i].get() == action) {
                retire(e, i);
                hit = true;
            }
        }
        if (hit && updating_ == 0) release(e, freed);
    }
    compactIfSparse();
}

void ActionManager::removeActionFromTarget(Action* action, Node* target) {
    Element* found = find(target);
    if (!action || !found) return;
    Element& e = *found;
    for (size_t i = 0; i < e.actions.size(); ++i) {
        if (e.actions[i].get() == action) retire(e, i);
    }
    std::vector<std::unique_ptr<Action>> freed;
    if (updating_ == 0) release(e, freed);
    compactIfSparse();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == kInvalidTag) {
        logLine("ActionManager::removeActionByTag: invalid tag");
        return;
    }
    Element* found = find(target);
    if (!found) return;
    Element& e = *found;
    for (size_t i = 0; i < e.actions.size(); ++i) {
        if (e.actions[i] && !e.actions[i]->stopRequested_ && e.actions[i]->getTag() == tag) {
            retire(e, i);
            break;
        }
    }
    std::vector<std::unique_ptr<Action>> freed;
    if (updating_ == 0) release(e, freed);
    compactIfSparse();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* found = find(target);
    if (!found) return;
    Element& e = *found;
    for (size_t i = 0; i < e.actions.size(); ++i) retire(e, i);
    drop(e);
    if (updating_ > 0) return;  // during the phase they go when it ends
    // Moved out and destroyed once the books are straight, into borrowed room: the element
    // keeps its own for its next target.
    std::vector<std::unique_ptr<Action>> freed;
    freed.swap(freeRoom_);
    for (auto& a : e.actions) freed.push_back(std::move(a));
    e.actions.clear();
    compactIfSparse();
    freed.clear();
    if (freed.capacity() > freeRoom_.capacity()) freeRoom_.swap(freed);
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (!elements_[i]->removed) removeAllActionsFromTarget(elements_[i]->target);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions) {
        if (a && !a->stopRequested_ && a->getTag() == tag) return a.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (!e) return 0;
    return std::count_if(e->actions.begin(), e->actions.end(),
                         [](const auto& a) { return a && !a->stopRequested_; });
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& e : elements_) {
        if (!e->removed) n += getNumberOfRunningActionsInTarget(e->target);
    }
    return n;
}

void ActionManager::update(double dt) {
    TraversalLock lock;  // nodes removed by an action die after the compaction below
    ++updating_;
    ++pass_;
    const size_t elementCount = elements_.size();  // targets added meanwhile wait for the next frame
    for (size_t i = 0; i < elementCount; ++i) {
        Element& e = *elements_[i];
        if (e.removed || !e.target->isActive()) continue;
        const size_t actionCount = e.addedInPass == pass_ ? e.firstAdded : e.actions.size();
        for (size_t j = 0; j < actionCount && !e.removed; ++j) {
            Action* a = e.actions[j].get();
            if (a->stopRequested_) continue;
            if (!guard([&] { a->stepDirect(dt); })) {
                retire(e, j);
                continue;
            }
            if (a->isDone() && !a->stopRequested_) retire(e, j);
        }
    }
    --updating_;
    if (updating_ == 0) compact();
}

void ActionManager::compactNow() {
    // Outside the phase every marked action is already gone: only emptied targets remain.
    std::vector<std::unique_ptr<Element>> dead;
    extractIf(
        elements_, [](const auto& e) { return e->removed; }, dead);
    droppedElements_ = 0;
    recycle(dead);
}

void ActionManager::recycle(std::vector<std::unique_ptr<Element>>& dead) {
    for (auto& e : dead) {
        if (spare_.size() >= kMaxSpareElements) break;
        if (!e->actions.empty()) continue;
        e->manager = nullptr;
        e->target = nullptr;
        e->removed = e->marked = false;
        e->addedInPass = 0;
        spare_.push_back(std::move(e));
    }
}

void ActionManager::compact() {
    // Dead actions and targets are moved out first and destroyed last: a destructor may call back.
    // An element emptied by its target's removal keeps no pointer to that node worth using.
    std::vector<std::unique_ptr<Action>> freed;
    std::vector<Element*> marked = std::move(marked_);
    marked_.clear();
    for (Element* e : marked) {
        e->marked = false;
        if (e->removed) {
            extractIf(
                e->actions, [](const auto&) { return true; }, freed);
        } else {
            release(*e, freed);
        }
    }
    if (droppedElements_ <= liveElements_) return;
    std::vector<std::unique_ptr<Element>> dead;
    extractIf(
        elements_, [](const auto& e) { return e->removed; }, dead);
    droppedElements_ = 0;
    recycle(dead);
}

}  // namespace engine
