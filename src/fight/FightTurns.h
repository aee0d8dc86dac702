#pragma once
// A turn-based view of the real-time fight, for the tutorial's fight listeners. Every
// kTurnFrames frames of a running fight is one turn; turn k (from 2) sends each listener
// a message with `turn` 2k - 3 (the count the listeners read: 1, 3, 5, ...), and the end
// of the fight (the squad or the enemies all dead) sends one dead message.

#include <cstdint>
#include <functional>
#include <map>

struct FightTurnMessage {
    static constexpr int kTurn = 0;
    static constexpr int kDead = 1;
    int type = kTurn;
    int turn = 0;
    int extraRound = 0;
};

class FightTurns {
public:
    static constexpr int kTurnFrames = 120;  // 2 s of fight
    using Listener = std::function<void(const FightTurnMessage&)>;

    // Registers `listener`; its id, never reused within the run.
    int registListener(Listener listener);
    void unRegistListenerById(int id);
    size_t listeners() const { return listeners_.size(); }

    // A new fight: turns count from its first frame.
    void restart();
    // One frame of the fight; `ended` once a side is wiped out.
    void frame(bool ended);
    int turn() const { return 1 + static_cast<int>(frames_ / kTurnFrames); }

private:
    void send(const FightTurnMessage& message);

    std::map<int, Listener> listeners_;
    int nextId_ = 1;
    uint64_t frames_ = 0;
    bool deadSent_ = false;
};
