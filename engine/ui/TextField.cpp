/*
 * Holds one line of entered text and chooses what is shown for it: the placeholder, the text or
 * its mask. Text set from code goes through TextInput::replace and typed text through
 * TextInput::append, both under the same limit. Edits refresh the content size before their event
 * is raised, so a listener finds the field up to date.
 */
#include "engine/ui/TextField.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLayout.h"

namespace engine {

std::unique_ptr<TextField> TextField::create(const std::string& placeholder, const std::string& font,
                                             float fontSize) {
    auto field = std::make_unique<TextField>();
    field->setFontName(font);
    field->setFontSize(fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

TextField::TextField() {
    ignoreContentAdaptWithSize(true);
    setTouchEnabled(true);
}

void TextField::setString(const std::string& text) {
    text_ = TextInput::replace(text, limit(), true);
    updateContentSizeFromContent();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    updateContentSizeFromContent();
}

void TextField::setFontSize(float size) {
    if (!(size > 0)) {
        logf("TextField::setFontSize: \"%s\": invalid size %f ignored", getName().c_str(), size);
        return;
    }
    fontSize_ = size;
    updateContentSizeFromContent();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    // Setting the text again applies the limit: with 5, "abcdefg" becomes "abcde". Switching the
    // limit off later does not bring the rest back.
    setString(text_);
}

void TextField::setMaxLength(int length) {
    if (length < 1) {
        logf("TextField::setMaxLength: \"%s\": length %d below 1 ignored", getName().c_str(), length);
        return;
    }
    maxLength_ = length;
    setString(text_);
}

void TextField::setPasswordEnabled(bool enabled) {
    password_ = enabled;
    updateContentSizeFromContent();
}

void TextField::setPasswordStyleText(const std::string& maskChar) {
    // The length test refuses "" and "**", the comparison refuses text that sanitizing would
    // alter. One code point per mask keeps the masked text as long as the real one.
    if (utf8::length(maskChar) != 1 || utf8::sanitize(maskChar) != maskChar) {
        logf("TextField::setPasswordStyleText: \"%s\": needs one character", getName().c_str());
        return;
    }
    maskChar_ = maskChar;
    updateContentSizeFromContent();
}

std::string TextField::getDisplayedString() const {
    if (text_.empty()) return placeholder_;
    return password_ ? TextInput::mask(text_, maskChar_) : text_;
}

Size TextField::getAutoRenderSize() const {
    // Measures what is shown, so an empty field is sized by its placeholder and a password by its
    // mask.
    return TextLayout::layout(getDisplayedString(), fontSize_).size;
}

void TextField::attachWithIME() {
    if (attached_) return;
    // Changed before the event, so a listener that calls attachWithIME again returns at once
    // instead of recursing.
    attached_ = true;
    fire(EventType::AttachWithIme);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    attached_ = false;
    fire(EventType::DetachWithIme);
}

void TextField::insertText(const std::string& typed) {
    attachWithIME();
    bool returnPressed = false;
    std::string next = TextInput::append(text_, typed, limit(), true, returnPressed);
    // Typing into a full field changes nothing and raises no InsertText.
    if (next != text_) {
        text_ = std::move(next);
        updateContentSizeFromContent();
        fire(EventType::InsertText);
    }
    // Comes last: typing "ab" and a line break raises InsertText, then DetachWithIme.
    if (returnPressed) detachWithIME();
}

void TextField::deleteBackward() {
    if (text_.empty()) return;
    text_ = utf8::dropLast(text_);
    updateContentSizeFromContent();
    fire(EventType::DeleteBackward);
}

// Clears the flag directly, so no DetachWithIme is raised on this path.
void TextField::exitEngine() {
    attached_ = false;  // the keyboard goes with the field
    Widget::exitEngine();
}

void TextField::fire(EventType type) {
    if (!eventCallback_) return;
    // A listener may replace itself during the call; the copy outlives that.
    EventCallback callback = eventCallback_;
    guard([&] { callback(this, type); });
}

std::unique_ptr<Widget> TextField::createCloneInstance() const {
    return TextField::create();
}

void TextField::copySpecialProperties(const Widget& model) {
    // Attachment and listener are not copied: they belong to the one field.
    auto* m = dynamic_cast<const TextField*>(&model);
    if (!m) return;
    text_ = m->text_;
    placeholder_ = m->placeholder_;
    placeholderColor_ = m->placeholderColor_;
    textColor_ = m->textColor_;
    font_ = m->font_;
    fontSize_ = m->fontSize_;
    maxLengthEnabled_ = m->maxLengthEnabled_;
    maxLength_ = m->maxLength_;
    password_ = m->password_;
    maskChar_ = m->maskChar_;
}

}  // namespace engine
