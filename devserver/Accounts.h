#pragma once
// Registered accounts: a name, a password, optionally a bound phone, and the
// player the account plays. Guests are not accounts: a guest is a player that
// no account owns, reached by its player id alone.
//
// Passwords are kept as salted SHA-256 digests, never as text; an account is
// checked with checkPassword(). User ids start at 20001 and are a number
// space of their own (a registered account's player has a player id).

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace devserver {

struct Account {
    int64_t userid = 0;
    std::string name;
    std::string phone;  // empty: none bound
    int64_t playerid = 0;

private:
    friend class Accounts;
    std::string salt_;
    std::string digest_;  // hex SHA-256 of salt + password
};

class Accounts {
public:
    static constexpr int64_t kFirstUserId = 20001;

    // A new account; nullptr when the name (or phone) is already taken or the
    // random source failed (logged). `phone` may be empty.
    Account* create(const std::string& name, const std::string& password, int64_t playerid,
                    const std::string& phone = {});

    Account* byUserId(int64_t userid);
    Account* byName(const std::string& name);
    Account* byPhone(const std::string& phone);
    Account* byNameOrPhone(const std::string& account);  // the name first
    // The account that plays `playerid`; nullptr for a guest.
    const Account* ownerOf(int64_t playerid) const;
    size_t size() const { return byUserId_.size(); }

    bool checkPassword(const Account& account, const std::string& password) const;
    bool setPassword(Account& account, const std::string& password);  // false when the random source failed
    // Binds `phone`; false when another account holds it.
    bool bindPhone(Account& account, const std::string& phone);

private:
    std::map<int64_t, Account> byUserId_;
    int64_t nextUserId_ = kFirstUserId;
};

}  // namespace devserver
