/*
 * Counts the frames of a running fight, tells the listeners of each new turn, and falls silent
 * after one dead message until restart.
 */
#include "fight/FightTurns.h"

#include <vector>

int FightTurns::registListener(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void FightTurns::unRegistListenerById(int id) {
    listeners_.erase(id);
}

void FightTurns::restart() {
    frames_ = 0;
    deadSent_ = false;
}

void FightTurns::frame(bool ended) {
    if (deadSent_) return;
    if (ended) {
        deadSent_ = true;
        send({FightTurnMessage::kDead, 2 * turn() - 3, 0});
        return;
    }
    ++frames_;
    // At frame 120 turn() is already 2, so the first message carries 2 * 2 - 3 = 1; at frame 240
    // it carries 3.
    if (frames_ % kTurnFrames == 0) send({FightTurnMessage::kTurn, 2 * turn() - 3, 0});
}

// A listener may unregister itself, or another, while it hears the message.
void FightTurns::send(const FightTurnMessage& message) {
    std::vector<int> ids;
    for (const auto& [id, fn] : listeners_) ids.push_back(id);
    for (int id : ids) {
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        // The copy keeps the callable alive if the listener unregisters itself during the call.
        Listener fn = it->second;
        fn(message);
    }
}
