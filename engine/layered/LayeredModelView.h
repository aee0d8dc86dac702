#pragma once
// The drawing view of the layered 2D character-model runtime, as far as the
// game's touch setup needs it. A model runtime implements it.

namespace engine {

class LayeredModelView {
public:
    virtual ~LayeredModelView() = default;

    // Sets touch area `id` of the view's model to the rectangle x in [xFrom, xTo],
    // y in [yFrom, yTo], in the model's own units. All four bounds 0: no area.
    virtual void setTouchRect(float xFrom, float xTo, float yFrom, float yTo, int id) = 0;
};

}  // namespace engine
