/*
 * Splits the account over two stores: flag, id and name go to the shared key-value store, the
 * password to a credential store this object owns. Reading the password may also write, because
 * password() falls back to takeLegacyPassword(), which moves an older copy across. A name or older
 * password that does not decode is logged by its key and read as an empty string.
 */
#include "controller/account/account_store.h"

#include "controller/storage.h"
#include "engine/base/Log.h"
#include "engine/net/Base64.h"
#include "engine/platform/FileUtils.h"
#include "engine/storage/FileCredentialStore.h"
#include "engine/storage/KeyValueStore.h"

account_store::account_store() = default;
// Defined here because the header only forward-declares CredentialStore, and unique_ptr needs the
// complete type to delete it.
account_store::~account_store() = default;

engine::KeyValueStore& account_store::keyValues() {
    return storage::keyValues();
}

engine::CredentialStore& account_store::credentials() {
    if (!credentials_) {
        credentials_ = std::make_unique<engine::FileCredentialStore>(
            engine::FileUtils::getInstance()->getWritablePath());
    }
    return *credentials_;
}

bool account_store::registerStatus() {
    return keyValues().getBool(REGISTER_STATUS_KEY, false);
}

void account_store::setRegisterStatus(bool registered) {
    keyValues().setBool(REGISTER_STATUS_KEY, registered);
}

int64_t account_store::userid() {
    return keyValues().getInt(USERID_KEY, -1);
}

void account_store::setUserid(int64_t userid) {
    keyValues().setInt(USERID_KEY, static_cast<int>(userid));
}

std::string account_store::playername() {
    const std::string stored = keyValues().getString(PLAYERNAME_KEY);
    if (stored.empty()) return {};
    std::optional<std::string> name = engine::base64Decode(stored);
    if (!name) {
        engine::logf("account: the stored \"%s\" is not Base64; no name is used", PLAYERNAME_KEY);
        return {};
    }
    return *name;
}

// Stores the text as given, so the caller must encode it first: "Ym9i" comes back from
// playername() as "bob".
void account_store::setPlayernameBase64(const std::string& base64) {
    keyValues().setString(PLAYERNAME_KEY, base64);
}

std::string account_store::password() {
    // An empty entry counts as a miss, so the older key is still tried.
    if (std::optional<std::string> kept = credentials().get(PASSWORD_ENTRY); kept && !kept->empty())
        return *kept;
    return takeLegacyPassword();
}

std::string account_store::takeLegacyPassword() {
    engine::KeyValueStore& values = keyValues();
    const std::string legacy = values.getString(LEGACY_PASSWORD_KEY);
    if (legacy.empty()) return {};
    std::optional<std::string> password = engine::base64Decode(legacy);
    // Gone from the key-value store whatever happens next: it must not stay there.
    values.remove(LEGACY_PASSWORD_KEY);
    values.flush();
    if (!password || password->empty()) {
        engine::logf("account: the earlier stored \"%s\" is not Base64; it is dropped", LEGACY_PASSWORD_KEY);
        return {};
    }
    // The password is returned either way. After a refusal neither store holds it, so the caller
    // must keep this copy for later use.
    if (setPassword(*password)) {
        engine::logf("account: the earlier stored password moved to the credential store");
    } else {
        engine::logf("account: the earlier stored password is kept in memory for this run only");
    }
    return *password;
}

bool account_store::setPassword(const std::string& password) {
    if (credentials().set(PASSWORD_ENTRY, password)) return true;
    engine::logf("account: the credential store did not keep the password");
    return false;
}
