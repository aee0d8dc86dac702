#pragma once
// The rule a player's new name must meet, shared by the rename view and the
// game server, which checks it again. A name is valid UTF-8; every byte is an
// ASCII digit or letter or part of a character outside ASCII, and that
// character is none of the invisible ones that could disguise a name (C1
// controls, direction marks and overrides, zero-width characters, the byte
// order mark); its length in bytes is 5 to 21 (two to seven Chinese
// characters, five to 21 letters).

#include <string_view>

namespace data {

inline constexpr size_t NICKNAME_MIN_BYTES = 5;
inline constexpr size_t NICKNAME_MAX_BYTES = 21;

enum class NicknameCheck {
    Ok,
    BadCharacters,  // a byte or character outside the rule, or bytes that are not UTF-8
    TooShort,
    TooLong,
};

// Characters are judged before the length.
NicknameCheck checkNickname(std::string_view name);

// C0 and C1 controls, direction marks, embeddings, overrides and isolates,
// zero-width characters and the byte order mark: what may not stand in a
// name or a chat line.
bool isHiddenCharacter(char32_t c);

}  // namespace data
