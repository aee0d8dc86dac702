#pragma once
// Typed text: the whole-character prefix of a UTF-8 text that a typing effect
// shows at one step. The talk scene and the speech bubble type their lines
// through it, so no step shows part of a character.

#include <string>

// The shortest run of whole characters from the start of `text` whose byte length
// is at least n - 1, never less than one character; the whole text when n reaches
// its byte length. Each malformed byte (a stray continuation byte, a byte of a
// truncated or overlong sequence) counts as one character and shows as U+FFFD, so
// the result is always valid UTF-8.
std::string utfsub(const std::string& text, long long n);
