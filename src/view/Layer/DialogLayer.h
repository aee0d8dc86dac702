#pragma once
// The modal message box, built in code: a title, a scrolling message and one
// confirm button over a full-screen shade that takes every touch missing the
// box, so nothing below it can be touched.
//
//   auto box = DialogLayer::create("提示", "网络连接失败", 500, 250, [] { ... });
//   scene->addChild(std::move(box), 10001);
//
// The caller adds the box to a parent at a z-order of its own. It opens with a
// 0.2 s fade while the panel slides 10 points down into place, and closes with a
// 0.2 s fade while the panel slides 10 points up, then removes itself. Confirm
// (and, with the tap-beside-cancels flag, a tap on the shade as cancel) acts
// when a touch ends on it: the control dims, its callback runs, the box closes.
// Once the box has begun to close no control acts again, so each callback runs
// at most once and never both. The box keeps nothing but its two callbacks.

#include <concepts>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Button;
class ScrollView;
}  // namespace engine

// A title or message: a text, or a ready node shown unchanged.
struct DialogContent {
    DialogContent(const char* text) : text(text ? text : "") {}             // NOLINT: implicit
    DialogContent(std::string text) : text(std::move(text)) {}              // NOLINT: implicit
    DialogContent(std::unique_ptr<engine::Node> n) : node(std::move(n)) {}  // NOLINT: implicit
    template <class T>
    requires std::derived_from<T, engine::Node> DialogContent(std::unique_ptr<T> n)  // NOLINT: implicit
        : node(std::move(n)) {}

    std::string text;
    std::unique_ptr<engine::Node> node;  // when set, shown in place of the text
};

class DialogLayer : public engine::Layer {
public:
    static constexpr const char* kTitleFont = "fonts/new1.ttf";
    static constexpr float kTitleSize = 30;
    static constexpr const char* kMessageFont = "fonts/new1.ttf";
    static constexpr float kMessageSize = 25;
    // The atlas of every picture below; a dialog can open before the loading scene has loaded it.
    static constexpr const char* kSheet = "public1.plist";
    static constexpr const char* kShadeFrame = "guide/guidShade.png";
    static constexpr const char* kFrameFrame = "public/public/UI_public_box_2.png";
    static constexpr const char* kButtonNormal = "public/public/UI_public_button_6.png";
    static constexpr const char* kButtonPressed = "public/public/UI_public_button_6_on.png";
    static constexpr const char* kButtonDisabled = "public/public/UI_public_button_off.png";
    static constexpr const char* kButtonFont = "fonts/new.ttf";
    static constexpr float kButtonFontSize = 32;
    static constexpr const char* kConfirmText = "确定";
    static constexpr double kFadeSeconds = 0.2;
    static constexpr float kSlide = 10;  // points the panel travels when opening and closing

    // Node names of the parts (tests and callers that restyle the box).
    static constexpr const char* kShadeName = "dialog_shade";
    static constexpr const char* kPanelName = "dialog_panel";
    static constexpr const char* kFrameName = "dialog_frame";
    static constexpr const char* kTitleName = "dialog_title";
    static constexpr const char* kScrollName = "dialog_scroll";
    static constexpr const char* kMessageName = "dialog_message";
    static constexpr const char* kConfirmName = "dialog_confirm";

    // `width` x `height`: the frame in design points (callers use 500 x 250, 500 x 200,
    // 600 x 300). Returns the box already fading in; the caller adds it to a parent.
    static std::unique_ptr<DialogLayer> create(DialogContent title, DialogContent message, float width,
                                               float height, std::function<void()> confirm = {},
                                               std::function<void()> cancel = {},
                                               bool tapBesideCancels = false);

    engine::Button* getShade() const { return shade_; }
    engine::LayerColor* getPanel() const { return panel_; }
    engine::Node* getTitle() const { return title_; }
    engine::ScrollView* getScrollView() const { return scroll_; }
    engine::Node* getMessage() const { return message_; }
    engine::Button* getConfirmButton() const { return confirm_; }
    bool isClosing() const { return closing_; }

private:
    void build(DialogContent title, DialogContent message, float width, float height);
    void layOutMessage(float width, float viewHeight);
    void open();
    void act(engine::Button* control, const std::function<void()>& callback);
    void close();

    std::function<void()> onConfirm_;
    std::function<void()> onCancel_;
    bool tapBesideCancels_ = false;
    bool closing_ = false;
    engine::Vec2 panelHome_;

    // Children of this layer or of the panel; they live exactly as long as the box.
    engine::Button* shade_ = nullptr;
    engine::LayerColor* panel_ = nullptr;
    engine::Node* title_ = nullptr;
    engine::ScrollView* scroll_ = nullptr;
    engine::Node* message_ = nullptr;
    engine::Button* confirm_ = nullptr;
};
