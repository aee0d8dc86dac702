#pragma once
// Base64 (the standard alphabet with '+' and '/', padded with '=').

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::string base64Encode(std::string_view bytes);

// The decoded bytes; nothing when text holds a character outside the alphabet,
// misplaced padding, an impossible length, or a last character whose bits
// beyond the data are not 0 (a spelling no encoder writes). Missing padding is
// accepted.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace engine
