#pragma once
// A horizontal slider from 0 to 100 per cent: a bar, the progress drawn over
// it from the left, and a ball at the percent's place. A touch on the bar or
// the ball moves the ball to the finger, and so does every move of that touch
// (cut to the bar's ends): percent = round(x / bar width x 100), x measured
// from the bar's left edge. PercentChanged comes whenever a touch changed the
// percent; setPercent from code raises nothing. The content size is the bar
// picture's unless it is nine-sliced.

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace engine {

class Slider : public Widget {
public:
    enum class EventType { PercentChanged };
    using EventCallback = std::function<void(Slider* sender, EventType type)>;

    static std::unique_ptr<Slider> create(const std::string& bar = "", const std::string& ball = "",
                                          ImageSource source = ImageSource::File);
    Slider();
    const char* getWidgetType() const override { return "Slider"; }

    // ---- Pictures.
    void loadBarTexture(const std::string& name, ImageSource source = ImageSource::File);
    void loadProgressBarTexture(const std::string& name, ImageSource source = ImageSource::File);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", ImageSource source = ImageSource::File);
    const UiImage& getBarImage() const { return bar_; }
    const UiImage& getProgressBarImage() const { return progress_; }
    const UiImage& getBallNormalImage() const { return ballNormal_; }
    const UiImage& getBallPressedImage() const { return ballPressed_; }
    const UiImage& getBallDisabledImage() const { return ballDisabled_; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }  // bar and progress bar
    const Rect& getCapInsets() const { return capInsets_; }

    // ---- Value.
    void setPercent(int percent);  // cut to 0..100
    int getPercent() const { return percent_; }
    // In the slider's own space: the ball's centre and the width the progress covers.
    Vec2 getBallPosition() const;
    float getProgressWidth() const;

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    bool hitTestWidget(Vec2 worldPoint) const override;  // the bar or the ball

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    Size getAutoRenderSize() const override { return bar_.size; }
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& model) override;

private:
    void slideTo(Vec2 worldPoint);

    UiImage bar_, progress_, ballNormal_, ballPressed_, ballDisabled_;
    bool scale9_ = false;
    Rect capInsets_;
    int percent_ = 0;
    EventCallback eventCallback_;
};

}  // namespace engine
