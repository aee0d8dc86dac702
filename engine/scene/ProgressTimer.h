#pragma once
// Shows part of a sprite by a percentage (0..100). Bar: the visible part grows
// from the midpoint along the axes whose change rate is 1 (a rate of 0 keeps
// that axis whole). Radial: a sector from 12 o'clock, clockwise (counter-
// clockwise when reversed), around the midpoint. The sprite is owned by the
// timer and takes its size; it is not a child in the tree.

#include <memory>

#include "engine/scene/Sprite.h"

namespace engine {

enum class ProgressType { Radial, Bar };

class ProgressTimer : public Node {
public:
    static std::unique_ptr<ProgressTimer> create(std::unique_ptr<Sprite> sprite);
    ProgressTimer();

    void setSprite(std::unique_ptr<Sprite> sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(ProgressType t) { type_ = t; }
    ProgressType getType() const { return type_; }
    void setPercentage(float percent);  // clamped to 0..100
    float getPercentage() const { return percentage_; }
    void setMidpoint(Vec2 m);  // fractions of the size, clamped to 0..1
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 rate);  // each axis 0..1
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool r) { reverse_ = r; }
    bool isReverseDirection() const { return reverse_; }

    // Bar: the visible part in the timer's own space.
    Rect getBarRect() const;
    // Radial: the swept angle in degrees, positive clockwise from 12 o'clock (negative when reversed).
    float getRadialSweep() const;

private:
    std::unique_ptr<Sprite> sprite_;
    ProgressType type_ = ProgressType::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

}  // namespace engine
