#pragma once
// The account as the device keeps it, for the account backends.
//
// Key-value store (storage::keyValues()):
//   "registerstatus"  bool     the device holds a registered account
//   "userid"          integer  the guest id; -1 for none or for a registered account
//   "playername"      text     Base64 of the registered account's name
//   "password"        text     read only: Base64 of the password as earlier versions kept it
// Credential store (engine::FileCredentialStore in the writable folder, opened on
// first use): the password, under PASSWORD_ENTRY. Nothing else ever holds it on
// the device.
//
// Reading the password moves an earlier version's key-value "password" into
// the credential store and removes it from the key-value store, which is then
// flushed; when the credential store refuses it, it is still removed and lives
// in memory for this run only. Logs name keys, never values.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class CredentialStore;
class KeyValueStore;
}  // namespace engine

class account_store {
public:
    static constexpr const char* REGISTER_STATUS_KEY = "registerstatus";
    static constexpr const char* USERID_KEY = "userid";
    static constexpr const char* PLAYERNAME_KEY = "playername";
    static constexpr const char* LEGACY_PASSWORD_KEY = "password";
    static constexpr const char* PASSWORD_ENTRY = "account_password";

    account_store();
    ~account_store();
    account_store(const account_store&) = delete;
    account_store& operator=(const account_store&) = delete;

    bool registerStatus();
    void setRegisterStatus(bool registered);
    int64_t userid();  // -1 when none
    void setUserid(int64_t userid);
    // The decoded name; "" when none is stored or it is not Base64 (logged).
    std::string playername();
    void setPlayernameBase64(const std::string& base64);

    // The credential entry; else the earlier key-value form, moved as said above; else "".
    std::string password();
    // False (logged) when the credential store did not keep it.
    bool setPassword(const std::string& password);

private:
    engine::KeyValueStore& keyValues();
    engine::CredentialStore& credentials();
    std::string takeLegacyPassword();

    std::unique_ptr<engine::CredentialStore> credentials_;
};
