/*
 * Keeps accounts in one map by user id and answers lookups, password checks and phone binding from
 * it. Names and phones share one login space: create() and bindPhone() test a candidate through
 * byNameOrPhone(), so a phone equal to another account's name is refused too. Pointers handed out
 * stay valid as accounts are added, since std::map does not move its nodes.
 */
#include "devserver/Accounts.h"

#include <openssl/crypto.h>

#include "engine/base/Log.h"
#include "engine/net/RandomKey.h"
#include "engine/net/Sha256.h"

namespace devserver {

namespace {
constexpr size_t kSaltBytes = 16;
}

Account* Accounts::create(const std::string& name, const std::string& password, int64_t playerid,
                          const std::string& phone) {
    if (name.empty() || byNameOrPhone(name)) return nullptr;
    if (!phone.empty() && byNameOrPhone(phone)) return nullptr;
    Account a;
    a.userid = nextUserId_;
    a.name = name;
    a.phone = phone;
    a.playerid = playerid;
    if (!setPassword(a, password)) return nullptr;
    // The counter moves on after the password is set, so a failed salt leaves no gap in the ids.
    ++nextUserId_;
    auto [it, inserted] = byUserId_.emplace(a.userid, std::move(a));
    return &it->second;
}

Account* Accounts::byUserId(int64_t userid) {
    auto it = byUserId_.find(userid);
    return it == byUserId_.end() ? nullptr : &it->second;
}

Account* Accounts::byName(const std::string& name) {
    if (name.empty()) return nullptr;
    for (auto& [id, a] : byUserId_) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

Account* Accounts::byPhone(const std::string& phone) {
    // Without this, an empty phone would match the first account that has none bound.
    if (phone.empty()) return nullptr;
    for (auto& [id, a] : byUserId_) {
        if (a.phone == phone) return &a;
    }
    return nullptr;
}

Account* Accounts::byNameOrPhone(const std::string& account) {
    if (Account* a = byName(account)) return a;
    return byPhone(account);
}

const Account* Accounts::ownerOf(int64_t playerid) const {
    for (const auto& [id, a] : byUserId_) {
        if (a.playerid == playerid) return &a;
    }
    return nullptr;
}

bool Accounts::checkPassword(const Account& account, const std::string& password) const {
    std::string digest = engine::sha256Hex(account.salt_ + password);
    // CRYPTO_memcmp compares equal lengths, hence the size test first; its time does not depend on
    // where the digests differ.
    return digest.size() == account.digest_.size() &&
           CRYPTO_memcmp(digest.data(), account.digest_.data(), digest.size()) == 0;
}

bool Accounts::setPassword(Account& account, const std::string& password) {
    std::optional<std::string> salt = engine::randomKey(kSaltBytes);
    if (!salt) {
        engine::logLine("devserver: no random salt for a password; the account is not changed");
        return false;
    }
    account.salt_ = std::move(*salt);
    account.digest_ = engine::sha256Hex(account.salt_ + password);
    return true;
}

bool Accounts::bindPhone(Account& account, const std::string& phone) {
    Account* holder = byNameOrPhone(phone);
    // Binding the account's own phone again succeeds, and an empty phone clears the binding.
    if (holder && holder != &account) return false;
    account.phone = phone;
    return true;
}

}  // namespace devserver
