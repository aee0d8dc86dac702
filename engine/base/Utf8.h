#pragma once
// UTF-8 helpers for text input and measuring. Malformed bytes (a stray
// continuation byte, a truncated or overlong sequence, a surrogate) are never
// split further: decoding reports each one as U+FFFD, sanitising drops it.

#include <cstddef>
#include <string>
#include <vector>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct CodePoint {
    char32_t value = 0;
    size_t offset = 0;  // first byte in the string
    size_t length = 0;  // bytes; 1 for a malformed byte
    bool valid = true;
};

std::vector<CodePoint> decode(const std::string& text);
size_t length(const std::string& text);         // code points, a malformed byte counting one
std::string sanitize(const std::string& text);  // the text without its malformed bytes
std::string truncate(const std::string& text, size_t maxCodePoints);  // the first code points, whole
std::string dropLast(const std::string& text);                        // without its last code point

}  // namespace engine::utf8
