#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace engine {
namespace {
constexpr size_t kElementBatch = 64;
constexpr size_t kLookAhead = 9;  // steps read ahead in the action phase
}  // namespace

// Actions unchained from their targets, in the order they were unchained, to be destroyed.
struct ActionManager::Freed {
    Action* head = nullptr;
    Action** tail = &head;
    void append(Action* a) {
        a->nextInTarget_ = nullptr;
        *tail = a;
        tail = &a->nextInTarget_;
    }
};

ActionManager::~ActionManager() {
    Freed freed;
    for (const Step& s : steps_) {
        if (s.action) freed.append(s.action);
    }
    steps_.clear();
    destroy(freed);
}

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
    if (!e) e = newElement(target);
    const bool inPlace = sortedSteps_ == steps_.size() && (steps_.empty() || steps_.back().rank <= e->rank);
    steps_.push_back({action.get(), target, e->rank});
    if (inPlace) sortedSteps_ = steps_.size();
    Action* raw = action.release();
    raw->stepSlot_ = static_cast<uint32_t>(steps_.size() - 1);
    raw->nextInTarget_ = nullptr;
    *(e->last ? &e->last->nextInTarget_ : &e->first) = raw;
    e->last = raw;
    ++target->actionCount_;
    raw->startWithTarget(target);
    return raw;
}

ActionManager::Element* ActionManager::newElement(Node* target) {
    if (!spare_) {
        auto batch = std::make_unique<Element[]>(kElementBatch);
        for (size_t i = kElementBatch; i-- > 0;) {
            batch[i].nextSpare = spare_;
            spare_ = &batch[i];
        }
        elementBatches_.push_back(std::move(batch));
    }
    Element* e = spare_;
    spare_ = e->nextSpare;
    *e = Element{};
    e->manager = this;
    e->target = target;
    e->rank = ++nextRank_;
    target->actionElement_ = e;
    return e;
}

void ActionManager::retire(Element& e, Action& a) {
    if (a.stopRequested_) return;
    a.stopRequested_ = true;
    --e.target->actionCount_;
    guard([&] { a.stop(); });
    if (!e.marked) {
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

void ActionManager::release(Element& e, Freed& freed, bool all) {
    Action** link = &e.first;
    Action* last = nullptr;
    for (Action* a = e.first; a;) {
        Action* next = a->nextInTarget_;
        if (all || a->stopRequested_) {
            *link = next;
            steps_[a->stepSlot_].action = nullptr;
            ++stepHoles_;
            freed.append(a);
        } else {
            link = &a->nextInTarget_;
            last = a;
        }
        a = next;
    }
    e.last = last;
    if (e.first) return;
    drop(e);
    // Back to the spare chain; it stays marked removed while spare.
    e.manager = nullptr;
    e.target = nullptr;
    e.nextSpare = spare_;
    spare_ = &e;
}

void ActionManager::destroy(Freed& freed) {
    for (Action* a = freed.head; a;) {
        Action* next = a->nextInTarget_;
        delete a;
        a = next;
    }
    freed = Freed{};
}

template <class F>
void ActionManager::removing(F&& retireSome) {
    // The stop() calls made meanwhile may remove actions themselves: as in the action phase,
    // removals only mark until the outermost one ends, so the chains walked here stay whole.
    ++updating_;
    retireSome();
    if (--updating_ == 0) compact();
}

void ActionManager::removeAction(Action* action) {
    // Read only once found among the held actions: a caller may hold the pointer of an action
    // that already ended.
    if (!action) return;
    for (size_t i = 0; i < steps_.size(); ++i) {
        const Step s = steps_[i];
        if (s.action != action) continue;
        if (action->stopRequested_) return;
        removing([&] { retire(*s.target->actionElement_, *action); });
        return;
    }
}

void ActionManager::removeActionFromTarget(Action* action, Node* target) {
    Element* e = find(target);
    if (!action || !e) return;
    removing([&] {
        for (Action* a = e->first; a; a = a->nextInTarget_) {
            if (a == action) retire(*e, *a);
        }
    });
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == kInvalidTag) {
        logLine("ActionManager::removeActionByTag: invalid tag");
        return;
    }
    Element* e = find(target);
    if (!e) return;
    removing([&] {
        for (Action* a = e->first; a; a = a->nextInTarget_) {
            if (!a->stopRequested_ && a->getTag() == tag) {
                retire(*e, *a);
                break;
            }
        }
    });
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* e = find(target);
    if (!e) return;
    // Actions that stop() calls add to the target meanwhile go too.
    removing([&] {
        for (Action* a = e->first; a; a = a->nextInTarget_) retire(*e, *a);
        drop(*e);
    });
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
    for (Action* a = e->first; a; a = a->nextInTarget_) {
        if (!a->stopRequested_ && a->getTag() == tag) return a;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    size_t n = 0;
    for (Action* a = e ? e->first : nullptr; a; a = a->nextInTarget_) n += a->stopRequested_ ? 0 : 1;
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    return std::count_if(steps_.begin(), steps_.end(),
                         [](const Step& s) { return s.action && !s.action->stopRequested_; });
}

void ActionManager::update(double dt) {
    TraversalLock lock;  // nodes removed by an action die after the compaction below
    if (updating_ == 0 && holdSteps_ == 0 && sortedSteps_ < steps_.size()) sortSteps();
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
    if (updating_ == 0 && holdSteps_ == 0 && batching_ == 0 && stepHoles_ > steps_.size() - stepHoles_) {
        sortSteps();
    }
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
    // Dead actions are unchained first and destroyed last, once the books are straight (a
    // destructor may call back). An element emptied by its target's removal keeps no pointer
    // to that node worth using.
    Freed freed;
    for (size_t i = 0; i < marked_.size(); ++i) {
        Element& e = *marked_[i];
        e.marked = false;
        release(e, freed, e.removed);
    }
    marked_.clear();
    tidyIfSparse();
    destroy(freed);
}

}  // namespace engine
