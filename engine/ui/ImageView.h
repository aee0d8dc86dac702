#pragma once
// A picture as a widget. Its content size is the picture's unless it is
// nine-sliced or told not to adapt (ignoreContentAdaptWithSize(false)); then
// the picture stretches to the size that was set. Takes no touches by default.

#include <memory>
#include <string>

#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public Widget {
public:
    static std::unique_ptr<ImageView> create(const std::string& name = "",
                                             ImageSource source = ImageSource::File);
    ImageView();
    const char* getWidgetType() const override { return "ImageView"; }

    void loadTexture(const std::string& name, ImageSource source = ImageSource::File);
    const UiImage& getImage() const { return image_; }

    // Nine-slice: on, the picture stretches to the content size with its corners kept.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    Rect getEffectiveCapInsets() const { return effectiveCapInsets(capInsets_, image_.size); }

protected:
    Size getAutoRenderSize() const override { return image_.size; }
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& model) override;

private:
    UiImage image_;
    bool scale9_ = false;
    Rect capInsets_;
};

}  // namespace engine
