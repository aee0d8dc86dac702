/*
 * Converts between the window points a touch stores and the design points callers use, asking the
 * director on each call instead of caching.
 */
#include "engine/event/Touch.h"

#include "engine/director/Director.h"

namespace engine {

Vec2 Touch::getLocation() const {
    return Director::getInstance()->convertToGL(location_);
}

Vec2 Touch::getPreviousLocation() const {
    return Director::getInstance()->convertToGL(previous_);
}

Vec2 Touch::getStartLocation() const {
    return Director::getInstance()->convertToGL(start_);
}

// Leaves previous_ as it was, so getDelta() then includes this shift.
void Touch::setLocation(Vec2 designPoint) {
    location_ = Director::getInstance()->convertToUI(designPoint);
}

}  // namespace engine
