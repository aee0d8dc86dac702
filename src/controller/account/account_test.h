#pragma once
// The desktop test backend: the channel backend's record, storage and
// messages for guests, registration by name, every login and the binding
// check; what a desktop cannot do (phones and SMS codes) it answers itself
// with a rising text that names the limitation and result 0, sending
// nothing. It keeps a stored guest id of any value, starts no SMS service,
// leaves the stored "userid" alone on an account login and shows no text of
// its own for a wrong name or password.
//
// Built only with RK_TEST_ACCOUNT_BACKEND (never in a release build).

#include "controller/account/account_zembra.h"

class account_test final : public account_zembra {
public:
    using account_zembra::account_zembra;

    void init() override;
    void playerRegisterWithPhone(const PhoneRegisterInfo& info, AccountCallback done) override;
    void playerLogin(const PlayerLoginInfo& info, AccountCallback done) override;
    void accountBind(const AccountBindInfo& info, AccountCallback done) override;
    void getVerifyCode(const std::string& phone, int kind, AccountResultCallback done) override;
    void findbackPassword(const FindPasswordInfo& info, AccountCallback done) override;
};
