#pragma once
// The rules that the account panels and the binding pop-ups check before
// anything is sent, with the rising texts that name a failure. Lengths are
// bytes of the UTF-8 text.

#include <string>

// One maximum length, in characters, for every account box and rule.
inline constexpr int ACCOUNT_TEXT_MAX = 24;
inline constexpr int ACCOUNT_TEXT_MIN = 6;

// A rule's verdict: passed, or the text to show and whether the fields shake.
struct RuleVerdict {
    const char* text = nullptr;
    bool shake = false;
    bool passed() const { return text == nullptr; }
};

// 6 to 24 bytes (shakes), not a whole number with an optional leading sign, ASCII letters and digits.
RuleVerdict checkAccountName(const std::string& name);
// Equal to its confirmation (shakes both), 6 to 24 bytes (shakes both), ASCII letters and digits.
RuleVerdict checkAccountPassword(const std::string& password, const std::string& confirmation);
// 11 characters: "1", one of 3 4 5 7 8, nine digits (shakes); one text for every failure.
RuleVerdict checkPhone(const std::string& phone);

inline constexpr const char* EMPTY_CODE_TEXT = "请输入验证码...";
