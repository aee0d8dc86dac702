#pragma once
// A panel: a container widget with an optional background colour (with its own
// opacity) and background picture, that may clip its children. A clipping
// panel shows its children only inside its content rectangle, and a touch
// outside that rectangle reaches none of them. Anchored at its lower left.

#include <memory>

#include "engine/base/Color.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace engine {

class Layout : public Widget {
public:
    enum class BackGroundColorType { None, Solid };

    static std::unique_ptr<Layout> create();
    Layout();
    const char* getWidgetType() const override { return "Layout"; }

    // ---- Background colour (drawn under the picture and the children).
    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    void setBackGroundColor(const Color3B& color) { backGroundColor_ = color; }  // shown when Solid
    const Color3B& getBackGroundColor() const { return backGroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backGroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backGroundOpacity_; }

    // ---- Background picture, stretched over the panel when nine-sliced.
    void setBackGroundImage(const std::string& name, ImageSource source = ImageSource::File);
    void removeBackGroundImage();
    const UiImage& getBackGroundImage() const { return backGroundImage_; }
    void setBackGroundImageScale9Enabled(bool enabled) { backGroundScale9_ = enabled; }
    bool isBackGroundImageScale9Enabled() const { return backGroundScale9_; }
    void setBackGroundImageCapInsets(const Rect& insets) { backGroundCapInsets_ = insets; }
    Rect getBackGroundImageCapInsets() const { return backGroundCapInsets_; }

    // ---- Clipping.
    virtual void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const override { return clipping_; }

protected:
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& model) override;

private:
    BackGroundColorType colorType_ = BackGroundColorType::None;
    Color3B backGroundColor_;
    uint8_t backGroundOpacity_ = 255;
    UiImage backGroundImage_;
    bool backGroundScale9_ = false;
    Rect backGroundCapInsets_;
    bool clipping_ = false;
};

}  // namespace engine
