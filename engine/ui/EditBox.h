#pragma once
// A platform text input box: a nine-slice background stretched to the box,
// text and placeholder each with their font, size and colour, a maximum
// length in code points, masking for passwords, an input mode, a return key
// type and the keyboard's capitalisation flag.
//
// Headless, the keyboard is whoever calls the typing operations: insertText
// types as the keyboard would (the rules apply; a line break in any mode but
// Any is the return key), deleteBackward removes the last character,
// pressReturn is the return (Done) key, which closes the keyboard. A tap on
// the box opens the keyboard; one box edits at a time, so opening another
// closes this one. Events: EditingDidBegin when the keyboard opens,
// TextChanged after typing changed the text, EditingDidEnd when it closes,
// then Return when the return key closed it. setText from code applies the
// rules and raises no event. The capitalisation flag is a request to the
// keyboard; typed text is taken as it comes.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widget.h"

namespace engine {

class EditBox : public Widget {
public:
    enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class InputFlag {
        None,
        Password,
        Sensitive,
        InitialCapsWord,
        InitialCapsSentence,
        InitialCapsAllCharacters,
        LowercaseAllCharacters
    };
    enum class ReturnType { Default, Done, Send, Search, Go, Next };
    enum class EventType { EditingDidBegin, TextChanged, EditingDidEnd, Return };
    using EventCallback = std::function<void(EditBox* sender, EventType type)>;

    static std::unique_ptr<EditBox> create(const Size& size, const std::string& background = "",
                                           ImageSource source = ImageSource::File);
    EditBox();
    const char* getWidgetType() const override { return "EditBox"; }

    // ---- Background (always stretched to the box as a nine-slice).
    void setBackground(const std::string& name, ImageSource source = ImageSource::File);
    const UiImage& getBackground() const { return background_; }
    void setBackgroundCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getBackgroundCapInsets() const { return capInsets_; }

    // ---- Text.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setFont(const std::string& font, float size);
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = color; }
    const Color3B& getFontColor() const { return fontColor_; }

    void setPlaceHolder(const std::string& text) { placeholder_ = text; }
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& font, float size);
    const std::string& getPlaceholderFontName() const { return placeholderFont_; }
    float getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color3B& color) { placeholderColor_ = color; }
    const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }

    // What is drawn: the placeholder while empty, else the text, masked with the Password flag.
    std::string getDisplayedText() const;
    bool isShowingPlaceholder() const { return text_.empty(); }
    std::optional<std::string> getShownText() const override { return getDisplayedText(); }

    // ---- Rules.
    void setMaxLength(int length);  // code points; 0 or less: no limit. A longer text is cut.
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    bool isPassword() const { return inputFlag_ == InputFlag::Password; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }

    // ---- Keyboard.
    void openKeyboard();
    void closeKeyboard();  // editing ends without the return key
    bool isEditing() const { return editing_; }
    void insertText(const std::string& typed);  // opens the keyboard first when needed
    void deleteBackward();
    void pressReturn();  // nothing while the keyboard is closed

    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

protected:
    void exitEngine() override;  // the keyboard closes with the box
    void onTapped() override { openKeyboard(); }
    std::unique_ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& model) override;

private:
    bool singleLine() const { return inputMode_ != InputMode::Any; }
    void endEditing(bool byReturn);
    void fire(EventType type);

    UiImage background_;
    Rect capInsets_;
    std::string text_;
    std::string font_;
    float fontSize_ = 20;
    Color3B fontColor_;
    std::string placeholder_;
    std::string placeholderFont_;
    float placeholderFontSize_ = 20;
    Color3B placeholderColor_{166, 166, 166};
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::Any;
    InputFlag inputFlag_ = InputFlag::None;
    ReturnType returnType_ = ReturnType::Default;
    bool editing_ = false;
    EventCallback eventCallback_;
};

}  // namespace engine
