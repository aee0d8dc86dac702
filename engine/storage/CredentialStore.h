#pragma once
// The protected credential store: one secret per key (the account password),
// kept where only this application's user can read it. The interface lets a
// phone build put a key store or keychain behind it; FileCredentialStore is the
// desktop backend.
//
// Implementations never log, trace or show a secret; failures name the key only.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual bool set(std::string_view key, std::string_view secret) = 0;  // true when stored durably
    virtual std::optional<std::string> get(std::string_view key) = 0;     // nothing when absent or unreadable
    virtual bool remove(std::string_view key) = 0;                        // true also when it was absent
};

}  // namespace engine
