/*
 * Splits and joins account tokens and checks the texts that come with them. Decoding finds the
 * separators in the raw token first and decodes the pieces afterwards, so a decoded piece may
 * itself contain "@" or ":".
 */
#include "devserver/Tokens.h"

#include <charconv>

#include "engine/net/Base64.h"

namespace devserver {

namespace {

// Compares ASCII ranges directly, so the locale has no say and bytes above 127 are refused.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAlnum(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::optional<std::vector<std::string>> decodeToken(std::string_view token, size_t pieces) {
    if (pieces != 2 && pieces != 3) return std::nullopt;
    size_t at = token.find('@');
    if (at == std::string_view::npos) return std::nullopt;
    std::vector<std::string_view> parts{token.substr(0, at)};
    std::string_view rest = token.substr(at + 1);
    if (pieces == 3) {
        size_t colon = rest.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        parts.push_back(rest.substr(0, colon));
        parts.push_back(rest.substr(colon + 1));
    } else {
        parts.push_back(rest);
    }
    std::vector<std::string> out;
    for (std::string_view part : parts) {
        std::optional<std::string> decoded = engine::base64Decode(part);
        // One bad piece refuses the whole token; no partial list is returned.
        if (!decoded) return std::nullopt;
        out.push_back(std::move(*decoded));
    }
    return out;
}

std::string encodeToken(std::string_view a, std::string_view b) {
    return engine::base64Encode(a) + "@" + engine::base64Encode(b);
}

// For "a", "b" and "c" this gives YQ==@Yg==:Yw==.
std::string encodeToken(std::string_view a, std::string_view b, std::string_view c) {
    return encodeToken(a, b) + ":" + engine::base64Encode(c);
}

std::optional<int64_t> parseDecimal(std::string_view text) {
    // A lone "-" would pass the digit loop below, which then has nothing to look at.
    if (text.empty() || text == "-") return std::nullopt;
    size_t start = text[0] == '-' ? 1 : 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (!isDigit(text[i])) return std::nullopt;
    }
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The digits are known to be good by now, so this mainly catches numbers outside 64 bits, such
    // as 9223372036854775808.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool isPhoneNumber(std::string_view text) {
    if (text.size() != 11 || text[0] != '1') return false;
    // The length test above has made text[1] exist.
    if (std::string_view("34578").find(text[1]) == std::string_view::npos) return false;
    for (size_t i = 2; i < text.size(); ++i) {
        if (!isDigit(text[i])) return false;
    }
    return true;
}

bool isAccountPassword(std::string_view text) {
    if (text.size() < 6 || text.size() > 24) return false;
    for (char c : text) {
        if (!isAlnum(c)) return false;
    }
    return true;
}

}  // namespace devserver
