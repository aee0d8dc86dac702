#pragma once
// The views a fighter drives but does not build: its hit-point bar (the stage's
// BarSprite) and, for a girl of the squad, the driver of her XP button.

#include "engine/scene/Node.h"

class FightHpBar : public engine::Node {
public:
    virtual void setCurHp(double value) = 0;  // value and both bars at once
    virtual void setTotalHp(double value) = 0;
    virtual void runBar(double delta) = 0;  // animated change; 0 does nothing
    virtual void resetBar() = 0;            // full again
};

class FightXPButton {
public:
    virtual ~FightXPButton() = default;
    virtual void updataExskill(double cooldown) = 0;  // restarts the fill over that many seconds
    virtual void checkSkillReady(bool ready) = 0;     // the blinking ready light
    virtual void unshcedule() = 0;                    // the girl died or left: empty, grey, disabled
    virtual void release() = 0;                       // its tickers stop
};
