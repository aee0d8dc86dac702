#pragma once
// Owns every running action, keyed by its target node. Targets are stepped in
// the order their first action arrived, and each target's actions in the
// order they were added. An action added during a step first runs in the next
// frame. Actions of a paused node, or of a node out of the running scene,
// wait. A throw inside an action is reported through engine::guard and stops
// that action; the rest of the frame goes on.
//
// Costs: removing a target's actions costs what that target holds. Outside the
// action phase a removed action is destroyed at once; during it, it is only
// marked (it takes no further step) and destroyed when the phase ends. An
// emptied target stays behind as a marker until the markers outnumber the
// live targets or the action phase ends, whichever comes first. The index by
// target lives in the node itself, so a node's actions run in one manager at
// a time: the director's (adding to a node that another manager holds is
// refused and logged).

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
    bool removed = false;  // no action left; waits in the manager's list to be reclaimed
    bool marked = false;   // holds actions stopped during the action phase
    // Actions added during pass `addedInPass` sit from `firstAdded` on and wait for the next pass.
    uint64_t addedInPass = 0;
    size_t firstAdded = 0;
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

    Element* find(const Node* target) const;  // this manager's element of the target, or nullptr
    void retire(Element& e, size_t index);    // stop and mark for removal
    void drop(Element& e);                    // the target holds no action any more
    // Outside the action phase: destroys the marked actions of one target now.
    void release(Element& e, std::vector<std::unique_ptr<Action>>& freed);
    // Outside the action phase, when markers outnumber live targets.
    void compactIfSparse() {
        if (updating_ == 0 && droppedElements_ > liveElements_) compactNow();
    }
    void compactNow();
    void compact();  // end of the action phase: the marked actions and emptied targets
    void recycle(std::vector<std::unique_ptr<Element>>& dead);  // emptied elements kept for reuse

    std::vector<std::unique_ptr<Element>> elements_;  // order of each target's first action
    std::vector<std::unique_ptr<Element>> spare_;     // reused by new targets (their lists keep capacity)
    std::vector<Element*> marked_;                    // elements with actions stopped during the action phase
    std::vector<std::unique_ptr<Action>> freeRoom_;   // lent to removals, so that freeing allocates nothing
    size_t liveElements_ = 0;
    size_t droppedElements_ = 0;  // emptied targets still in elements_
    uint64_t pass_ = 0;           // counts action phases; an action added during one waits for the next
    int updating_ = 0;
};

}  // namespace engine
