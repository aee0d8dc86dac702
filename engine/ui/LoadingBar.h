#pragma once
// A bar filled to a percentage (0..100, fractions kept) from its left or its
// right end. The content size is the picture's unless it is nine-sliced.

#include <memory>
#include <string>

#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace engine {

class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };  // the end it fills from

    static std::unique_ptr<LoadingBar> create(const std::string& name = "",
                                              ImageSource source = ImageSource::File, float percent = 0);
    LoadingBar();
    const char* getWidgetType() const override { return "LoadingBar"; }

    void loadTexture(const std::string& name, ImageSource source = ImageSource::File);
    const UiImage& getImage() const { return image_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setPercent(float percent);  // cut to 0..100; not a number is ignored (logged)
    float getPercent() const { return percent_; }
    Rect getFilledRect() const;  // the shown part, in the bar's own space

protected:
    Size getAutoRenderSize() const override { return image_.size; }
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& model) override;

private:
    UiImage image_;
    bool scale9_ = false;
    Rect capInsets_;
    Direction direction_ = Direction::Left;
    float percent_ = 0;
};

}  // namespace engine
