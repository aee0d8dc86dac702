#pragma once
// The account backend: the player's account on the device and the account
// messages to the game server. Every caller reaches it as
// account_manager::getInstance(), whichever backend the configuration's
// `packagechannel` chose when the Game was built (makeAccountBackend,
// account_backend.h):
//   "zembra"         account_zembra, the channel backend (account_zembra.h);
//   "develop_win32"  account_test, the desktop test backend (account_test.h), in builds made with
//                    RK_TEST_ACCOUNT_BACKEND only; elsewhere the channel backend serves (logged);
//   anything else    no backend of this build serves it: the channel backend stands in (logged).
// All backends keep the same record and answer with the same codes, so
// callers never ask which one runs.
//
// Every callback is optional and runs at most once, first argument the result
// code. Requests belong to the backend (its OwnerToken): an answer that comes
// after the Game is gone runs nothing. Callers that are screens check that
// they still exist.
//
// The device keeps the account as account_store.h says: the password only in
// the credential store. Passwords, tokens and codes never reach the log.
//
// The full login in place (network/net_recovery.h) runs the backend's relogin
// step (RELOGIN_ORDER_ACCOUNT): a registered account repeats its account step
// (name and password) on the new connection, then the game login.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "network/net_session.h"  // AccountLoginDone

class network;
class Settings;

// The one account record of the run, fields in the order the backends keep them.
struct AccountInfo {
    std::string channelid = "zembra";  // second piece of the game login's token
    std::string password;              // the registered account's, in memory
    std::string playername;            // the registered account's name
    bool registerstatus = false;       // the device holds a registered account
    // A guest: its guest id (also stored). A registered account: the server's user id of the last
    // account step (memory only). -1: none.
    int64_t userid = -1;

    bool operator==(const AccountInfo&) const = default;
};

// Kinds of the next game login (account_manager::currenttype).
inline constexpr int LOGINTYPE_PLAYER = 1;  // a registered account: "player_login"
inline constexpr int LOGINTYPE_GUEST = 2;   // a guest: "guest_login"

// Kinds of SMS code, as "verify_smscode" carries them in `verifytype`.
inline constexpr int VERIFY_BIND_PHONE = 1;      // bind a phone to the registered account
inline constexpr int VERIFY_FIND_PASSWORD = 2;   // recover the password
inline constexpr int VERIFY_PHONE_REGISTER = 3;  // register an account by phone

inline constexpr const char* ACCOUNT_CHANNEL_ZEMBRA = "zembra";
inline constexpr const char* ACCOUNT_CHANNEL_TEST = "develop_win32";
inline constexpr const char* SMS_ZONE = "86";  // the zone every code is sent to

struct PlayerRegisterInfo {
    std::string playername;
    std::string password;
};
struct PhoneRegisterInfo {
    std::string phone;
    std::string verifycode;
    std::string password;
};
struct PlayerLoginInfo {
    std::string account;  // name or phone number
    std::string password;
};
struct AccountBindInfo {
    std::string phone;
    std::string verifycode;
};
struct FindPasswordInfo {
    std::string phone;
    std::string verifycode;
    std::string password;  // the new one
};

// Result codes; the record comes with result 1 where the operation gives one.
using AccountCallback = std::function<void(int result, const AccountInfo& account)>;
using AccountResultCallback = std::function<void(int result)>;

class account_manager {
public:
    // The Game's backend.
    static account_manager& getInstance();

    // What a backend uses: the session it sends on, the settings (the SMS service's key and secret).
    // Both outlive it.
    struct Services {
        network& session;
        const Settings& settings;
    };

    virtual ~account_manager() = default;
    account_manager(const account_manager&) = delete;
    account_manager& operator=(const account_manager&) = delete;

    AccountInfo accountInfo;
    std::optional<int> currenttype;  // LOGINTYPE_*; unset until an account step chose it

    // Reads the stored account into accountInfo (each creation of the login scene).
    virtual void init() = 0;
    // 1 with the record: a registered account with name and password; 2 with the record: a
    // known guest; 3: nothing usable.
    virtual void getAccountInfo(AccountCallback done) = 0;
    // 1 with the record; 2 name taken; 0 other.
    virtual void playerRegister(const PlayerRegisterInfo& info, AccountCallback done) = 0;
    // 1 with the record; 2 phone already bound; 0 other.
    virtual void playerRegisterWithPhone(const PhoneRegisterInfo& info, AccountCallback done) = 0;
    // 1 with the record; 0 other.
    virtual void guestRegister(AccountCallback done) = 0;
    // 1 with the record; 2 wrong name or password; 0 other.
    virtual void playerLogin(const PlayerLoginInfo& info, AccountCallback done) = 0;
    // As guestRegister; a known guest sends nothing.
    virtual void guestLogin(AccountCallback done) = 0;
    // The game login after an account step: 1 with the player id (an integer); 3 with the server's
    // error text. A refusal outright (or no user id) ends the session through global_logout(5).
    virtual void login(AccountLoginDone done) = 0;
    // 1 a phone may be bound; 2, 3 the server's other answers; 0 not applicable or other.
    virtual void checkAccountbind(AccountResultCallback done) = 0;
    // 1 with the record; 2 account invalid; 3 guest account; 4 phone bound to another account;
    // 5 account already has another phone; 6 not logged in; 0 other.
    virtual void accountBind(const AccountBindInfo& info, AccountCallback done) = 0;
    // `kind` VERIFY_*. 1 code requested; 2 bad phone number; 3 phone not bound (kind 2); 0 other.
    virtual void getVerifyCode(const std::string& phone, int kind, AccountResultCallback done) = 0;
    // 1 with the record; 2 bad password format; 0 failed.
    virtual void findbackPassword(const FindPasswordInfo& info, AccountCallback done) = 0;

protected:
    account_manager() = default;
};

// The phone rule of the account operations: 11 characters, "1", one of 3 4 5 7 8, then nine digits.
bool isPhoneNumber(const std::string& phone);
