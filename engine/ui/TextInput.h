#pragma once
// The rules that text fields and edit boxes apply to typed text, kept apart
// from the widgets so both apply them alike. Lengths are code points; bytes
// that are not UTF-8 are dropped, so a limit never splits a character.

#include <string>

namespace engine {

struct TextInput {
    // The text after typing `typed` at the end of `text`: at most `maxLength` code points in
    // all (0 or less: no limit; keys typed on a full text do nothing); with `singleLine`, a line
    // break is the return key: typing stops there and `returnPressed` is set. Carriage
    // returns are dropped.
    static std::string append(const std::string& text, const std::string& typed, int maxLength,
                              bool singleLine, bool& returnPressed);
    // `text` set whole: line breaks removed when `singleLine`, then cut to `maxLength`.
    static std::string replace(const std::string& text, int maxLength, bool singleLine);
    // One mask character per code point.
    static std::string mask(const std::string& text, const std::string& maskChar);
};

}  // namespace engine
