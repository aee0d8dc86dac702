/*
 * Runs the editing session of a text box and keeps its text within the length and line rules. The
 * typing calls open the session if needed, change text_ and report through fire; endEditing is the
 * common way out for closeKeyboard, the return key and a typed line break. One shared reference
 * names the box being edited, and openKeyboard uses it to close another box first.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/scene/NodeRef.h"
#include "engine/ui/TextInput.h"

namespace engine {
namespace {

constexpr const char* kMask = "*";

NodeRef<EditBox>& editingBox() {
    static NodeRef<EditBox> box;  // the box the keyboard types into
    return box;
}

}  // namespace

std::unique_ptr<EditBox> EditBox::create(const Size& size, const std::string& background,
                                         ImageSource source) {
    auto box = std::make_unique<EditBox>();
    box->setContentSize(size);
    if (!background.empty()) box->setBackground(background, source);
    return box;
}

EditBox::EditBox() {
    setTouchEnabled(true);
}

void EditBox::setBackground(const std::string& name, ImageSource source) {
    background_ = UiImage::load(name, source);
}

void EditBox::setText(const std::string& text) {
    text_ = TextInput::replace(text, maxLength_, singleLine());
}

void EditBox::setFont(const std::string& font, float size) {
    setFontName(font);
    setFontSize(size);
}

void EditBox::setFontSize(float size) {
    if (!(size > 0)) {
        logf("EditBox::setFontSize: \"%s\": invalid size %f ignored", getName().c_str(), size);
        return;
    }
    fontSize_ = size;
}

void EditBox::setPlaceholderFont(const std::string& font, float size) {
    placeholderFont_ = font;
    // The font name is already taken at this point; a bad size leaves only the old size in place.
    if (size > 0) {
        placeholderFontSize_ = size;
    } else {
        logf("EditBox::setPlaceholderFont: \"%s\": invalid size %f ignored", getName().c_str(), size);
    }
}

std::string EditBox::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    return isPassword() ? TextInput::mask(text_, kMask) : text_;
}

void EditBox::setMaxLength(int length) {
    maxLength_ = length;
    // Puts the stored text through the rules again: with a new limit of 4, "abcdef" becomes
    // "abcd".
    setText(text_);
}

void EditBox::setInputMode(InputMode mode) {
    inputMode_ = mode;
    setText(text_);
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
}

void EditBox::openKeyboard() {
    if (editing_) return;
    NodeRef<EditBox>& current = editingBox();
    // The other box ends first, so its EditingDidEnd comes before this one's EditingDidBegin; its
    // closing also clears the shared reference, which is set just below.
    if (EditBox* other = current.get(); other && other != this) other->closeKeyboard();
    current = NodeRef<EditBox>(this);
    editing_ = true;
    fire(EventType::EditingDidBegin);
}

void EditBox::closeKeyboard() {
    endEditing(false);
}

void EditBox::endEditing(bool byReturn) {
    if (!editing_) return;
    // Cleared before the events, so a listener that calls closeKeyboard returns at once and the
    // end is not reported twice.
    editing_ = false;
    if (editingBox().get() == this) editingBox().reset();
    // The listener may destroy this box; the reference is tested before the box is touched again
    // for Return.
    NodeRef<EditBox> self(this);
    fire(EventType::EditingDidEnd);
    if (byReturn && self) fire(EventType::Return);
}

void EditBox::insertText(const std::string& typed) {
    openKeyboard();
    bool returnPressed = false;
    std::string next = TextInput::append(text_, typed, maxLength_, singleLine(), returnPressed);
    // Typing at the length limit leaves the text equal, so no event is raised.
    if (next != text_) {
        text_ = std::move(next);
        fire(EventType::TextChanged);
    }
    if (returnPressed) endEditing(true);
}

void EditBox::deleteBackward() {
    openKeyboard();
    if (text_.empty()) return;
    text_ = utf8::dropLast(text_);
    fire(EventType::TextChanged);
}

void EditBox::pressReturn() {
    endEditing(true);
}

void EditBox::exitEngine() {
    // The keyboard closes with the box; the screen that owned it is going, so no event.
    if (editing_) {
        editing_ = false;
        if (editingBox().get() == this) editingBox().reset();
    }
    Widget::exitEngine();
}

void EditBox::fire(EventType type) {
    if (!eventCallback_) return;
    // Called through a copy, since the listener may call addEventListener and replace
    // eventCallback_ while it runs.
    EventCallback callback = eventCallback_;
    guard([&] { callback(this, type); });
}

std::unique_ptr<Widget> EditBox::createCloneInstance() const {
    return std::make_unique<EditBox>();
}

// The listener and the editing flag are left out, so a clone starts with its keyboard closed and
// no listener.
void EditBox::copySpecialProperties(const Widget& model) {
    auto* m = dynamic_cast<const EditBox*>(&model);
    if (!m) return;
    background_ = m->background_;
    capInsets_ = m->capInsets_;
    text_ = m->text_;
    font_ = m->font_;
    fontSize_ = m->fontSize_;
    fontColor_ = m->fontColor_;
    placeholder_ = m->placeholder_;
    placeholderFont_ = m->placeholderFont_;
    placeholderFontSize_ = m->placeholderFontSize_;
    placeholderColor_ = m->placeholderColor_;
    maxLength_ = m->maxLength_;
    inputMode_ = m->inputMode_;
    inputFlag_ = m->inputFlag_;
    returnType_ = m->returnType_;
}

}  // namespace engine
