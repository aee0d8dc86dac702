/*
 * Each check tests its conditions in a fixed order and returns the first failure, so the user sees
 * one message at a time; a default RuleVerdict means passed. The checks only read their arguments
 * and leave the display to the caller.
 */
#include "view/Layer/AccountRules.h"

#include "controller/account/account_manager.h"

namespace {

// Plain ranges keep the test independent of the locale and reject every byte of a multi-byte UTF-8
// character.
bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool lettersAndDigitsOnly(const std::string& text) {
    for (char c : text) {
        if (!isAsciiAlnum(c)) return false;
    }
    return true;
}

bool hasAllowedLength(const std::string& text) {
    return text.size() >= ACCOUNT_TEXT_MIN && text.size() <= ACCOUNT_TEXT_MAX;
}

// Digits alone, after at most one leading sign.
bool isWholeNumber(const std::string& text) {
    size_t start = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    // Rejects both the empty text and a lone sign: for "+", start and size are both 1.
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace

RuleVerdict checkAccountName(const std::string& name) {
    if (!hasAllowedLength(name)) return {"用户名长度需要6-24位", true};
    // Tested before the character rule so that "+123456" is reported as a number; "123456" would
    // pass that rule.
    if (isWholeNumber(name)) return {"用户名不能为纯数字", false};
    if (!lettersAndDigitsOnly(name)) return {"用户名须由字母和数字组成", false};
    return {};
}

RuleVerdict checkAccountPassword(const std::string& password, const std::string& confirmation) {
    // Once both texts are known to be equal, checking one of them is enough.
    if (password != confirmation) return {"两次输入密码不一致！！！", true};
    if (!hasAllowedLength(password)) return {"密码长度需要6-24位", true};
    if (!lettersAndDigitsOnly(password)) return {"密码须由字母和数字组成", false};
    return {};
}

RuleVerdict checkPhone(const std::string& phone) {
    if (!isPhoneNumber(phone)) return {"手机号错误", true};
    return {};
}
