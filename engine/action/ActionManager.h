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
// Costs: adding an action and removing a target's actions cost what that
// target holds: a target keeps its actions in a chain through the actions
// themselves, and each action knows its place in the step list. Outside the
// action phase a removed action is destroyed at once; during it, it is only
// marked (it takes no further step) and destroyed when the phase ends. A
// destroyed action leaves a hole in the step list, swept when the holes
// outnumber the live steps (in a batch, once when it ends, as when a subtree
// is torn down). An emptied target's element is reclaimed at once (at the end
// of the phase when it empties during one) and reused by the next new target.
// The index by target lives in the node itself, so a node's actions run in one
// manager at a time: the director's (adding to a node that another manager
// holds is refused and logged).

#include <memory>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/BatchScope.h"

namespace engine {

class ActionManager;

namespace detail {
// The actions of one target, chained in the order they were added. The target points back at it.
struct ActionElement {
    ActionManager* manager = nullptr;
    Node* target = nullptr;
    Action* first = nullptr;
    Action* last = nullptr;
    ActionElement* nextSpare = nullptr;
    uint64_t rank = 0;     // order of the target's first action among the manager's targets
    bool removed = false;  // no action left (or spare); reclaimed once its actions are gone
    bool marked = false;   // holds actions stopped during the action phase
};
}  // namespace detail

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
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

    // Between beginBatch() and the matching endBatch() (they nest) the holes that removals
    // leave are swept in one pass when the outermost batch ends, as when a subtree is cleaned up.
    void beginBatch() { ++batching_; }
    void endBatch() {
        if (--batching_ == 0) tidyIfSparse();
    }
    using Batch = BatchScope<ActionManager>;  // holds a batch for its scope

private:
    using Element = detail::ActionElement;
    // One action in the stepping order; `action` is null once the action is destroyed.
    struct Step {
        Action* action;
        Node* target;
        uint64_t rank;  // the target's element rank: the steps of one target lie together
    };

    struct Freed;

    Element* find(const Node* target) const;  // this manager's element of the target, or nullptr
    Element* newElement(Node* target);
    void retire(Element& e, Action& a);  // stop and mark for removal
    void drop(Element& e);               // the target holds no action any more
    // Unchains the stopped actions of one target (all of them when `all`) onto `freed`, their
    // steps emptied; the element goes back to the spare chain when nothing is left.
    void release(Element& e, Freed& freed, bool all);
    static void destroy(Freed& freed);
    // Runs `retireSome`, then (outside the action phase) releases and destroys what it stopped.
    template <class F>
    void removing(F&& retireSome);
    // Outside the action phase and a batch, when holes outnumber live steps.
    void tidyIfSparse();
    void sortSteps();  // late steps into place, holes out; renumbers the moved actions
    void readAhead(size_t i, size_t count) const;  // prefetches for the steps after step i
    void compact();  // end of the action phase: the marked actions and emptied targets

    std::vector<Step> steps_;     // every action held, in stepping order up to sortedSteps_
    std::vector<Step> stepRoom_;  // scratch of sortSteps, kept for its capacity
    // Elements are made in batches that stay with the manager, so they lie together and apart
    // from the actions; an emptied one waits in the spare chain for the next new target.
    std::vector<std::unique_ptr<Element[]>> elementBatches_;
    Element* spare_ = nullptr;
    std::vector<Element*> marked_;  // elements with actions stopped during the action phase
    size_t sortedSteps_ = 0;        // steps_ before this index are in stepping order
    size_t stepHoles_ = 0;          // steps whose action is gone
    uint64_t nextRank_ = 0;
    int updating_ = 0;
    int holdSteps_ = 0;  // while above 0, steps keep their places (a walk over them is running)
    int batching_ = 0;
};

}  // namespace engine
