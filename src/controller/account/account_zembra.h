#pragma once
// The channel backend: every account operation through the game server's
// account messages, the SMS code service for codes of kinds 1 and 3, the
// stored account through account_store.
//
// Tokens are Base64 pieces joined by "@" and, for three pieces, ":" (first
// "@" second ":" third); numbers travel as Base64 of their decimal text. A
// reply token that does not split into its pieces leaves the account as it
// was and counts as a failure. Where a reply echoes the password, the one the
// player typed is kept.

#include <string>

#include "controller/account/account_manager.h"
#include "controller/account/account_store.h"
#include "network/net_owner.h"
#include "network/net_recovery.h"
#include "proto/Messages.h"

class account_zembra : public account_manager {
public:
    static constexpr int64_t kFirstGuestId = 50000;  // stored guest ids below it are discarded

    explicit account_zembra(Services services);
    ~account_zembra() override;

    void init() override;
    void getAccountInfo(AccountCallback done) override;
    void playerRegister(const PlayerRegisterInfo& info, AccountCallback done) override;
    void playerRegisterWithPhone(const PhoneRegisterInfo& info, AccountCallback done) override;
    void guestRegister(AccountCallback done) override;
    void playerLogin(const PlayerLoginInfo& info, AccountCallback done) override;
    void guestLogin(AccountCallback done) override;
    void login(AccountLoginDone done) override;
    void checkAccountbind(AccountResultCallback done) override;
    void accountBind(const AccountBindInfo& info, AccountCallback done) override;
    void getVerifyCode(const std::string& phone, int kind, AccountResultCallback done) override;
    void findbackPassword(const FindPasswordInfo& info, AccountCallback done) override;

protected:
    // The stored account into accountInfo; guest ids below `firstGuestId` become -1 (written back).
    void readStoredAccount(int64_t firstGuestId);
    // The account login request; `answered` gets the reply.
    void sendAccountLogin(const PlayerLoginInfo& info,
                          std::function<void(const proto::login_zembra_player::Answer&)> answered);
    // The account login and what follows its answer.
    struct AccountLoginRules {
        bool showWrongPassword;  // "用户名或密码错误>_<" on result 2
        bool storeUserid;        // the stored "userid" becomes -1 on result 1
    };
    void accountLogin(const PlayerLoginInfo& info, AccountCallback done, AccountLoginRules rules);
    // The shared tail of a registration, account login or recovery: stored and in memory.
    // `storedName` is the name as the key-value store keeps it (Base64).
    void completeRegisteredAccount(const std::string& name, const std::string& storedName,
                                   const std::string& password, int64_t userid, bool storeUserid = true);
    // The local refusals of accountBind (3 guest, 2 no name, 6 no user id); 0 when it may go on.
    int refuseBind();
    void startSmsService();
    void requestSmsCode(const std::string& phone);

    network& session_;
    const Settings& settings_;
    account_store store_;
    OwnerToken owner_;

private:
    void runReloginStep(const relogin_run& run);
    void finishGameLogin(int64_t result, int64_t playerid, const std::string& errmsg, bool guest,
                         const AccountLoginDone& done);
};

// Token helpers, shared with the test backend.
std::string accountToken(const std::string& a, const std::string& b);
std::string accountToken(const std::string& a, const std::string& b, const std::string& c);
