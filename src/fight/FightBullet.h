#pragma once
// The seam of the projectiles (BulletSprite): a model of one projectile in
// flight, owned by FightManager's bullets under the stage's effect slot number;
// its skeleton is a view it holds itself. Each frame the loop's movement moves
// it by the displacement it chose in its previous flight step; then its own
// flight step runs in the projectiles phase.

#include "engine/base/Geometry.h"
#include "fight/FighterId.h"

class FightBullet {
public:
    virtual ~FightBullet() = default;

    virtual engine::Vec2 getSpeed() const = 0;  // this frame's displacement, pixels
    virtual void move(double dx, double dy) = 0;
    virtual void addDistance(double d) = 0;
    virtual void step(double dt) = 0;  // its flight step (projectiles phase)
    // Ends it: it tells the stage (which calls FightManager::destroyBullet); the manager
    // destroys the object at the end of the frame.
    virtual void destroy() = 0;
    virtual void pauseAni() {}
    virtual void resumeAni() {}

    virtual double getStandardPosition() const = 0;  // lane position
    virtual double getModelWidth() const = 0;        // the width of its contact box
    virtual int getDirection() const { return 1; }
};
