/*
 * Applies the typing rules without keeping any state: append and replace drop invalid bytes first,
 * then treat line breaks and the limit.
 */
#include "engine/ui/TextInput.h"

#include "engine/base/Utf8.h"

namespace engine {

std::string TextInput::append(const std::string& text, const std::string& typed, int maxLength,
                              bool singleLine, bool& returnPressed) {
    returnPressed = false;
    std::string out = utf8::sanitize(text);
    size_t count = utf8::length(out);
    const std::string clean = utf8::sanitize(typed);
    for (const utf8::CodePoint& cp : utf8::decode(clean)) {
        if (cp.value == '\r') continue;
        if (cp.value == '\n' && singleLine) {
            returnPressed = true;
            break;
        }
        // Skips instead of stopping, so a return key after the limit is still seen.
        if (maxLength > 0 && count >= static_cast<size_t>(maxLength)) continue;  // full: keys do nothing
        // The offset counts bytes in clean; dropped bytes would shift it in typed.
        out.append(clean, cp.offset, cp.length);
        ++count;
    }
    return out;
}

std::string TextInput::replace(const std::string& text, int maxLength, bool singleLine) {
    std::string clean;
    const std::string valid = utf8::sanitize(text);
    for (char c : valid) {
        // Unlike append, text after a line break is kept. Testing single bytes works because
        // multi-byte UTF-8 sequences contain no ASCII bytes.
        if (c == '\r' || (singleLine && c == '\n')) continue;
        clean += c;
    }
    return maxLength > 0 ? utf8::truncate(clean, static_cast<size_t>(maxLength)) : clean;
}

std::string TextInput::mask(const std::string& text, const std::string& maskChar) {
    std::string out;
    const size_t n = utf8::length(text);
    for (size_t i = 0; i < n; ++i) out += maskChar;
    return out;
}

}  // namespace engine
