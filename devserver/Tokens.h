#pragma once
// The texts that account messages carry: tokens of Base64 pieces joined by
// "@" and, for three pieces, ":" (first "@" second ":" third), numbers written
// as decimal digits, phone numbers and passwords. Base64 never holds either
// separator, so a token splits at its first "@" and the first ":" after it.
// Every parser refuses what does not fit (nullopt) rather than guess.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The decoded pieces of a token of `pieces` (2 or 3) pieces; nullopt when the
// separators or any piece's Base64 do not fit.
std::optional<std::vector<std::string>> decodeToken(std::string_view token, size_t pieces);

// Base64 pieces joined: a "@" b, or a "@" b ":" c.
std::string encodeToken(std::string_view a, std::string_view b);
std::string encodeToken(std::string_view a, std::string_view b, std::string_view c);

// A decimal integer with an optional leading '-', nothing else; nullopt on
// anything else or on overflow.
std::optional<int64_t> parseDecimal(std::string_view text);

// 11 characters: "1", one of 3 4 5 7 8, then nine digits.
bool isPhoneNumber(std::string_view text);

// 6 to 24 ASCII letters and digits.
bool isAccountPassword(std::string_view text);

}  // namespace devserver
