#pragma once
// A one-line text input of the layout format: a placeholder shown while it is
// empty, an optional maximum length (code points) and password masking. A tap
// attaches it to the keyboard; headless, the keyboard is whoever calls
// insertText and deleteBackward (a line break typed detaches it). Its content
// size follows the shown text unless told not to adapt.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {

class TextField : public Widget {
public:
    enum class EventType { AttachWithIme, DetachWithIme, InsertText, DeleteBackward };
    using EventCallback = std::function<void(TextField* sender, EventType type)>;

    static std::unique_ptr<TextField> create(const std::string& placeholder = "",
                                             const std::string& font = "", float fontSize = 12);
    TextField();
    const char* getWidgetType() const override { return "TextField"; }

    // Set from code: the rules apply (length, one line), no event.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color) { placeholderColor_ = color; }
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length);  // code points, at least 1
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return password_; }
    void setPasswordStyleText(const std::string& maskChar);  // one character, default "*"
    const std::string& getPasswordStyleText() const { return maskChar_; }

    // What is drawn: the placeholder while empty, else the text (masked for a password).
    std::string getDisplayedString() const;
    bool isShowingPlaceholder() const { return text_.empty(); }
    std::optional<std::string> getShownText() const override { return getDisplayedString(); }

    // ---- Keyboard.
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return attached_; }
    void insertText(const std::string& typed);  // attaches first when needed
    void deleteBackward();

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

protected:
    void onTapped() override { attachWithIME(); }
    void exitEngine() override;
    Size getAutoRenderSize() const override;
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& model) override;

private:
    int limit() const { return maxLengthEnabled_ ? maxLength_ : 0; }
    void fire(EventType type);

    std::string text_;
    std::string placeholder_;
    Color4B placeholderColor_{166, 166, 166, 255};
    Color4B textColor_;
    std::string font_;
    float fontSize_ = 12;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 10;
    bool password_ = false;
    std::string maskChar_ = "*";
    bool attached_ = false;
    EventCallback eventCallback_;
};

}  // namespace engine
