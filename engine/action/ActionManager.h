#pragma once
// Owns every running action, keyed by its target node. Targets are stepped in
// the order their first action arrived, and each target's actions in the
// order they were added. An action added during a step first runs in the next
// frame. Actions of a paused node, or of a node out of the running scene,
// wait. A throw inside an action is reported through engine::guard and stops
// that action; the rest of the frame goes on.
//
// Layout: the action phase walks one flat list of (action, target) steps, in
// the order above, so a frame reads each action straight from the list. A
// step for a new target, or for the target of the last step, is appended; a
// step for an earlier target is appended out of place and sorted into place
// when the next action phase begins (one linear merge for all such arrivals).
//
// Costs: removing a target's actions costs what that target holds. Outside the
// action phase a removed action is destroyed at once; during it, it is only
// marked (it takes no further step) and destroyed when the phase ends. A
// destroyed action leaves a hole in the step list, swept when the holes
// outnumber the live steps; an emptied target is reclaimed at once (at the end
// of the phase when it empties during one). The index by target lives in the
// node itself, so a node's actions run in one manager at a time: the
// director's (adding to a node that another manager holds is refused and
// logged).

#include <memory>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class ActionManager;

namespace detail {
// The actions of one target, in the order they were added. The target points back at it.
struct ActionElement {
    ActionManager* manager = nullptr;
    Node* target = nullptr;
    std::vector<std::unique_ptr<Action>> actions;
    uint64_t rank = 0;     // order of the target's first action among the manager's targets
    size_t index = 0;      // place in the manager's list of elements
    bool removed = false;  // no action left (or spare); reclaimed once its actions are gone
    bool marked = false;   // holds actions stopped during the action phase
};
}  // namespace detail

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target; returns it (valid while it runs), or nullptr on misuse.
    Action* addAction(std::unique_ptr<Action> action, Node* target);
    // An action pointer stays valid while the action runs; stopping one that already
    // ended (or was never added) does nothing. Tags are the safer handle.
    void removeAction(Action* action);
    void removeActionFromTarget(Action* action, Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void update(double dt);  // the director's action phase

private:
    using Element = detail::ActionElement;
    using Freed = std::vector<std::unique_ptr<Action>>;
    // One action in the stepping order; `action` is null once the action is destroyed.
    struct Step {
        Action* action;
        Node* target;
        uint64_t rank;  // the target's element rank: the steps of one target lie together
    };

    Element* find(const Node* target) const;  // this manager's element of the target, or nullptr
    void retire(Element& e, Action& a);       // stop and mark for removal
    void drop(Element& e);                    // the target holds no action any more
    // Moves the stopped actions of one target (all of them when `all`) onto `freed`, their steps
    // emptied; the target is dropped when nothing is left.
    void release(Element& e, Freed& freed, bool all = false);
    // Outside the action phase: runs `remove` on the books, then destroys what it freed.
    template <class F>
    void removeNow(F&& remove);
    // Outside the action phase, when holes outnumber live steps.
    void tidyIfSparse();
    void sortSteps();  // late steps into place, holes out; renumbers the moved actions
    void readAhead(size_t i, size_t count) const;  // prefetches for the steps after step i
    void compact();            // end of the action phase: the marked actions and emptied targets
    void recycle(Element& e);  // an emptied element, kept for reuse

    std::vector<Step> steps_;     // every action held, in stepping order up to sortedSteps_
    std::vector<Step> stepRoom_;  // scratch of sortSteps, kept for its capacity
    std::vector<std::unique_ptr<Element>> elements_;  // the targets' elements, in no order
    std::vector<std::unique_ptr<Element>> spare_;     // reused by new targets (their lists keep capacity)
    std::vector<Element*> marked_;                    // elements with actions stopped during the action phase
    Freed freeRoom_;                                  // lent to removals, so that freeing allocates nothing
    size_t sortedSteps_ = 0;                          // steps_ before this index are in stepping order
    size_t stepHoles_ = 0;                            // steps whose action is gone
    uint64_t nextRank_ = 0;
    int updating_ = 0;
    int holdSteps_ = 0;  // while above 0, steps keep their places (a walk over them is running)
};

}  // namespace engine
