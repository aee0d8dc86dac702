#pragma once
// A pickup on the battle map (a coin or an item icon): a node the map owns.
// FightManager's golds hold it by reference; the loop shifts it with the
// camera and steps it each frame.

#include "engine/scene/Node.h"

class FightPickup : public engine::Node {
public:
    void move(double dx, double dy) { setPosition(getPositionX() + float(dx), getPositionY() + float(dy)); }
    // Its own frame step (seconds): a countdown, then it flies off by itself.
    virtual void pickupUpdate(double dt) {}
};
