/*
 * Walks UTF-8 text one code point at a time through decodeAt, which checks a sequence fully before
 * accepting it. The public functions advance by the length it returns, which is at least 1, so
 * their loops end even on malformed input.
 */
#include "engine/base/Utf8.h"

namespace engine::utf8 {
namespace {

// The code point starting at text[i], or an invalid one-byte entry.
CodePoint decodeAt(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    CodePoint bad{kReplacement, i, 1, false};
    if (c < 0x80) return {c, i, 1, true};
    size_t len;
    char32_t cp, min;
    if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        // min is the smallest value that needs this many bytes; E2 82 AC builds 2, 0x82, then
        // 0x20AC, which passes.
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return bad;
    }
    if (i + len > text.size()) return bad;
    for (size_t k = 1; k < len; ++k) {
        const unsigned char cc = byte(i + k);
        // Rejecting consumes the lead byte alone, so the next call looks at this byte afresh and a
        // valid character there survives.
        if ((cc & 0xC0) != 0x80) return bad;
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
    return {cp, i, len, true};
}

}  // namespace

std::vector<CodePoint> decode(const std::string& text) {
    std::vector<CodePoint> out;
    // Enough for the whole result, as a code point takes at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        CodePoint cp = decodeAt(text, i);
        i += cp.length;
        out.push_back(cp);
    }
    return out;
}

size_t length(const std::string& text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) i += decodeAt(text, i).length;
    return n;
}

std::string sanitize(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        CodePoint cp = decodeAt(text, i);
        if (cp.valid) out.append(text, i, cp.length);
        i += cp.length;
    }
    return out;
}

std::string truncate(const std::string& text, size_t maxCodePoints) {
    size_t i = 0;
    for (size_t n = 0; i < text.size() && n < maxCodePoints; ++n) i += decodeAt(text, i).length;
    return text.substr(0, i);
}

std::string dropLast(const std::string& text) {
    // Start of the code point read last; stays 0 for empty text, which gives an empty result.
    size_t last = 0;
    for (size_t i = 0; i < text.size();) {
        last = i;
        i += decodeAt(text, i).length;
    }
    return text.substr(0, last);
}

}  // namespace engine::utf8
