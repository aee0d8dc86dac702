#pragma once
// One finger on the screen. Its locations are kept in window coordinates
// (pixels, y down) and read in design coordinates (points, y up) through the
// director's view. A listener may move a touch before it passes on; the touch
// keeps its id.

#include "engine/base/Geometry.h"

namespace engine {

class Touch {
public:
    explicit Touch(int id = 0) : id_(id) {}

    int getId() const { return id_; }
    Vec2 getLocation() const;  // design coordinates
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }
    Vec2 getLocationInView() const { return location_; }  // window coordinates
    Vec2 getPreviousLocationInView() const { return previous_; }
    Vec2 getStartLocationInView() const { return start_; }

    // Moves the touch; later listeners see the new place.
    void setLocationInView(Vec2 windowPoint) { location_ = windowPoint; }
    void setLocation(Vec2 designPoint);

    // Used by the dispatcher as the driver reports the finger.
    void begin(Vec2 windowPoint) { start_ = previous_ = location_ = windowPoint; }
    void moveTo(Vec2 windowPoint) {
        previous_ = location_;
        location_ = windowPoint;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

}  // namespace engine
