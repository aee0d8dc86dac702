#pragma once
// A button with a normal, a pressed and a disabled picture (files or atlas
// frames) and an optional title. It takes touches by default and acts (click
// callback) when a touch that began on it ends on it. A button that is not
// bright ignores touches (see Widget), unless it is set to act while dimmed:
// then its look alone says it is dimmed. Shown state: disabled while it is not
// enabled or not bright, pressed while highlighted, else normal; a state
// without its own picture shows the normal one.
//
// Its content size is the normal picture's unless it is nine-sliced (then all
// three pictures stretch to the size that was set, with their cap insets).
// With the pressed action on, the pictures are drawn zoomed by 1 + zoom scale
// while the button is pressed.

#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace engine {

class Button : public Widget {
public:
    enum class State { Normal, Pressed, Disabled };

    static std::unique_ptr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                                          const std::string& disabled = "",
                                          ImageSource source = ImageSource::File);
    Button();
    const char* getWidgetType() const override { return "Button"; }

    // ---- Pictures. An empty name clears that picture.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      ImageSource source = ImageSource::File);
    void loadTextureNormal(const std::string& name, ImageSource source = ImageSource::File);
    void loadTexturePressed(const std::string& name, ImageSource source = ImageSource::File);
    void loadTextureDisabled(const std::string& name, ImageSource source = ImageSource::File);
    const UiImage& getNormalImage() const { return normal_; }
    const UiImage& getPressedImage() const { return pressed_; }
    const UiImage& getDisabledImage() const { return disabled_; }
    State getState() const;
    const UiImage& getShownImage() const;

    // ---- Nine-slice.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }  // for all three pictures
    const Rect& getCapInsets() const { return capInsets_; }

    // ---- Title, centred on the button.
    void setTitleText(const std::string& text) { titleText_ = text; }
    const std::string& getTitleText() const { return titleText_; }
    void setTitleFontName(const std::string& font) { titleFont_ = font; }
    const std::string& getTitleFontName() const { return titleFont_; }
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color) { titleColor_ = color; }
    const Color3B& getTitleColor() const { return titleColor_; }
    Size getTitleSize() const;  // measured as a Label measures
    std::optional<std::string> getShownText() const override { return titleText_; }

    // ---- Taps while not bright (off by default): on, a dimmed button acts as a bright one.
    void setActsWhenDimmed(bool acts) { actsWhenDimmed_ = acts; }
    bool actsWhenDimmed() const { return actsWhenDimmed_; }

    // ---- Pressed zoom.
    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    float getRendererScale() const;  // 1 + zoom scale while pressed with the action on, else 1

protected:
    bool acceptsTouch() const override { return isBright() || actsWhenDimmed_; }
    Size getAutoRenderSize() const override { return normal_.size; }
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& model) override;

private:
    UiImage normal_, pressed_, disabled_;
    bool scale9_ = false;
    Rect capInsets_;
    std::string titleText_;
    std::string titleFont_;
    float titleFontSize_ = 14;
    Color3B titleColor_;
    bool pressedAction_ = false;
    float zoomScale_ = 0.1f;
    bool actsWhenDimmed_ = false;
};

}  // namespace engine
