#pragma once
// Owns every running action, keyed by its target node. Targets are stepped in
// the order their first action arrived, and each target's actions in the
// order they were added. An action added during a step first runs in the next
// frame. Actions of a paused node, or of a node out of the running scene,
// wait. A throw inside an action is reported through engine::guard and stops
// that action; the rest of the frame goes on.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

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
    struct Element {
        Node* target = nullptr;
        std::vector<std::unique_ptr<Action>> actions;
        bool removed = false;
    };

    void retire(Element& e, size_t index);  // stop and mark for removal
    void compact();

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<const Node*, Element*> byTarget_;
    int updating_ = 0;
    bool needsCompact_ = false;
};

}  // namespace engine
