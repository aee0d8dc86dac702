/*
 * Decodes a name and judges it character by character, then by byte length, so a short name with a
 * forbidden character gives BadCharacters, not TooShort.
 */
#include "data/NicknameRule.h"

#include <string>

#include "engine/base/Utf8.h"

namespace data {

bool isHiddenCharacter(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;                        // controls
    if (c == 0x061C || c == 0x200E || c == 0x200F) return true;                   // direction marks
    if (c >= 0x202A && c <= 0x202E) return true;                                  // embeddings and overrides
    if (c >= 0x2066 && c <= 0x2069) return true;                                  // isolates
    if ((c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF) return true;  // zero width
    return false;
}

namespace {

bool isAsciiLetterOrDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

NicknameCheck checkNickname(std::string_view name) {
    for (const engine::utf8::CodePoint& cp : engine::utf8::decode(std::string(name))) {
        if (!cp.valid || isHiddenCharacter(cp.value)) return NicknameCheck::BadCharacters;
        // Below 0x80 just letters and digits pass, which shuts out blanks and punctuation; higher
        // characters need only be valid and not hidden.
        if (cp.value < 0x80 && !isAsciiLetterOrDigit(cp.value)) return NicknameCheck::BadCharacters;
    }
    // An empty name skips the loop and ends here as TooShort. One three-byte character is also too
    // short, while two make 6 bytes and pass.
    if (name.size() < NICKNAME_MIN_BYTES) return NicknameCheck::TooShort;
    if (name.size() > NICKNAME_MAX_BYTES) return NicknameCheck::TooLong;
    return NicknameCheck::Ok;
}

}  // namespace data
