#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/base/Compact.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr size_t kElementBatch = 64;
constexpr size_t kMaxSpareElements = 1024;
constexpr size_t kLookAhead = 9;  // steps read ahead in the action phase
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
        e->rank = ++nextRank_;
        e->index = elements_.size() - 1;
        e->removed = false;
        target->actionElement_ = e;
    }
    Action* raw = action.get();
    e->actions.push_back(std::move(action));
    ++target->actionCount_;
    const bool inPlace = sortedSteps_ == steps_.size() && (steps_.empty() || steps_.back().rank <= e->rank);
    raw->stepSlot_ = static_cast<uint32_t>(steps_.size());
    steps_.push_back({raw, target, e->rank});
    if (inPlace) sortedSteps_ = steps_.size();
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::retire(Element& e, Action& a) {
    if (a.stopRequested_) return;
    a.stopRequested_ = true;
    --e.target->actionCount_;
    guard([&] { a.stop(); });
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
}

void ActionManager::recycle(Element& e) {
    // Swapped out of the list; it stays marked removed while spare.
    auto& last = elements_.back();
    last->index = e.index;
    std::swap(elements_[e.index], last);
    spare_.push_back(std::move(elements_.back()));
    elements_.pop_back();
    e.manager = nullptr;
    e.target = nullptr;
}

void ActionManager::release(Element& e, Freed& freed, bool all) {
    const size_t from = freed.size();
    extractIf(
        e.actions, [all](const auto& a) { return all || a->stopRequested_; }, freed);
    for (size_t i = from; i < freed.size(); ++i) steps_[freed[i]->stepSlot_].action = nullptr;
    stepHoles_ += freed.size() - from;
    if (!e.actions.empty()) return;
    drop(e);
    if (e.manager && !e.marked) recycle(e);
}

template <class F>
void ActionManager::removeNow(F&& remove) {
    // What is freed is destroyed last, once the books are straight (a destructor may call back),
    // in borrowed room so that freeing allocates nothing.
    Freed freed;
    freed.swap(freeRoom_);
    remove(freed);
    tidyIfSparse();
    freed.clear();
    if (freed.capacity() > freeRoom_.capacity()) freeRoom_.swap(freed);
}

void ActionManager::removeAction(Action* action) {
    // Read only once found among the held actions: a caller may hold the pointer of an action
    // that already ended.
    if (!action) return;
    for (size_t i = 0; i < steps_.size(); ++i) {
        const Step s = steps_[i];
        if (s.action != action) continue;
        if (action->stopRequested_) return;
        Element& e = *s.target->actionElement_;
        retire(e, *action);
        if (updating_ == 0) removeNow([&](Freed& freed) { release(e, freed); });
        return;
    }
}

void ActionManager::removeActionFromTarget(Action* action, Node* target) {
    Element* found = find(target);
    if (!action || !found) return;
    Element& e = *found;
    for (size_t i = 0; i < e.actions.size(); ++i) {
        if (e.actions[i].get() == action) retire(e, *e.actions[i]);
    }
    if (updating_ == 0) removeNow([&](Freed& freed) { release(e, freed); });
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
        Action& a = *e.actions[i];
        if (!a.stopRequested_ && a.getTag() == tag) {
            retire(e, a);
            break;
        }
    }
    if (updating_ == 0) removeNow([&](Freed& freed) { release(e, freed); });
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* found = find(target);
    if (!found) return;
    Element& e = *found;
    for (size_t i = 0; i < e.actions.size(); ++i) retire(e, *e.actions[i]);
    drop(e);
    if (updating_ > 0) return;  // during the phase they go when it ends
    // The element keeps its list's room for its next target.
    removeNow([&](Freed& freed) { release(e, freed, true); });
}

void ActionManager::removeAllActions() {
    // Target by target in their order, including targets that stop() callbacks add meanwhile.
    if (updating_ == 0 && sortedSteps_ < steps_.size()) sortSteps();
    ++holdSteps_;
    for (size_t i = 0; i < steps_.size(); ++i) {
        const Step s = steps_[i];
        if (s.action && !s.action->stopRequested_) removeAllActionsFromTarget(s.target);
    }
    --holdSteps_;
    tidyIfSparse();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (const auto& a : e->actions) {
        if (!a->stopRequested_ && a->getTag() == tag) return a.get();
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (!e) return 0;
    return std::count_if(e->actions.begin(), e->actions.end(),
                         [](const auto& a) { return !a->stopRequested_; });
}

size_t ActionManager::getNumberOfRunningActions() const {
    return std::count_if(steps_.begin(), steps_.end(),
                         [](const Step& s) { return s.action && !s.action->stopRequested_; });
}

void ActionManager::update(double dt) {
    TraversalLock lock;  // nodes removed by an action die after the compaction below
    if (updating_ == 0 && holdSteps_ == 0) {
        if (sortedSteps_ < steps_.size()) sortSteps();
        if (spare_.size() > kMaxSpareElements) spare_.resize(kMaxSpareElements);
    }
    ++updating_;
    // Steps added meanwhile (new targets or not) wait for the next frame. The steps of one
    // target lie together: whether it is active is read once, when its first step comes.
    const size_t count = steps_.size();
    uint64_t rank = 0;  // no element has rank 0
    bool active = false;
    for (size_t i = 0; i < count; ++i) {
        readAhead(i, count);
        const Step s = steps_[i];
        if (!s.action) continue;
        if (s.rank != rank) {
            rank = s.rank;
            active = s.target->isActive();
        }
        Action& a = *s.action;
        if (!active || a.stopRequested_) continue;
        const bool threw = !guard([&] { a.stepDirect(dt); });
        // An action not yet stopped belongs to its target's current element.
        if ((threw || a.isDone()) && !a.stopRequested_) retire(*s.target->actionElement_, a);
    }
    --updating_;
    if (updating_ == 0) compact();
}

void ActionManager::readAhead(size_t i, size_t count) const {
    // What a step reads lies in scattered blocks: the actions, their inner actions, the nodes.
    // Each is asked for a few steps before it is needed, one level deeper as the step nears.
    if (i + kLookAhead < count) {
        const Step& later = steps_[i + kLookAhead];
        __builtin_prefetch(later.action);
        const char* node = reinterpret_cast<const char*>(later.target);  // its state lies past line 0
        __builtin_prefetch(node + 64);
        __builtin_prefetch(node + 128);
    }
    for (size_t depth = 1; depth <= 2; ++depth) {
        const size_t at = i + kLookAhead - depth * kLookAhead / 3;
        if (at >= count || !steps_[at].action) continue;
        const Action* a = steps_[at].action;
        for (size_t k = 0; k < depth && a; ++k) a = a->lead_;
        if (a) __builtin_prefetch(a);
    }
}

void ActionManager::tidyIfSparse() {
    if (updating_ == 0 && holdSteps_ == 0 && stepHoles_ > steps_.size() - stepHoles_) sortSteps();
}

void ActionManager::sortSteps() {
    // The late steps are few: sorted by target, then by arrival (their slot is their place of
    // arrival), and merged with the ordered ones; holes drop out on the way.
    const auto late = steps_.begin() + static_cast<std::ptrdiff_t>(sortedSteps_);
    const auto lateEnd = std::remove_if(late, steps_.end(), [](const Step& s) { return !s.action; });
    std::sort(late, lateEnd, [](const Step& a, const Step& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.action->stepSlot_ < b.action->stepSlot_;
    });
    stepRoom_.clear();
    auto next = late;
    for (size_t i = 0; i < sortedSteps_; ++i) {
        const Step& s = steps_[i];
        if (!s.action) continue;
        while (next != lateEnd && next->rank < s.rank) stepRoom_.push_back(*next++);
        stepRoom_.push_back(s);
    }
    stepRoom_.insert(stepRoom_.end(), next, lateEnd);
    size_t same = 0;  // the steps before this one kept their place
    while (same < stepRoom_.size() && stepRoom_[same].action == steps_[same].action) ++same;
    steps_.swap(stepRoom_);
    for (size_t i = same; i < steps_.size(); ++i) steps_[i].action->stepSlot_ = static_cast<uint32_t>(i);
    sortedSteps_ = steps_.size();
    stepHoles_ = 0;
}

void ActionManager::compact() {
    // Dead actions are moved out first and destroyed last. An element emptied by its target's
    // removal keeps no pointer to that node worth using.
    removeNow([&](Freed& freed) {
        for (Element* e : marked_) {
            e->marked = false;
            release(*e, freed, e->removed);
        }
        marked_.clear();
    });
}

}  // namespace engine
