#pragma once
// The seam of the buff icons (FightBuff): one buff or debuff on one fighter,
// holding its layers, each with its own timer and source, arming and disarming
// them through the fighter (registerBuff / unregisterBuff). Made by the status
// pool through FightHooks::buffIcon when a buff first reaches a fighter; the
// pool steps it every frame in the statuses phase and tells it to leave.

#include <memory>

#include "fight/FighterId.h"

namespace engine {
class Node;
}

class FightBuffIcon {
public:
    virtual ~FightBuffIcon() = default;

    // Adds layers of that source (at the layer limit: one new layer replaces the oldest).
    virtual void pushBuff(int layers, FighterId source) = 0;
    virtual int getBuffCount() const = 0;
    // One frame of its layers' timers (seconds); its last layer gone, it asks the fighter's
    // removeBuff.
    virtual void step(double dt) = 0;
    // It leaves for good: disarms every layer left (oldest first, each with its own source),
    // drops its effect and leaves the buff row (the fighter's popBuff with its serial).
    virtual void leave() = 0;
    // The sprite for the buff row, handed over once when the icon is made; none headless.
    virtual std::unique_ptr<engine::Node> takeView() { return nullptr; }
};
