// The account backends as the device keeps the account: the earlier
// version's password moved out of the key-value store, stored guest ids, the
// record's rules, what registration sends, and the desktop test backend.
#include <filesystem>
#include <fstream>

#include "LoginTest.h"
#include "controller/account/account_zembra.h"
#include "controller/global_logout.h"
#include "controller/storage.h"
#include "engine/sdk/HeadlessSmsService.h"
#include "network/network.h"
#include "proto/Results.h"

namespace logintest {
namespace {

namespace fs = std::filesystem;

// Fixture that looks at the device's account record from two sides. values() is the live key-value
// store the running game uses, while credential() opens a second credential store on the same
// folder, so it shows what was really written there and not what account_manager holds in memory.
// A test can therefore tell a password that is kept from one that lives for this run alone.
class AccountBackend : public LoginTest {
protected:
    engine::KeyValueStore& values() { return storage::keyValues(); }
    // Gives an empty optional when there is no password entry. The store is built anew at each
    // call, so nothing is remembered between two checks.
    std::optional<std::string> credential() {
        return engine::FileCredentialStore(game_.writablePath()).get(account_store::PASSWORD_ENTRY);
    }
    // Connects from outside the panels and waits for the handshake.
    void connect() {
        // The ASSERT_ macros return from the function they stand in, so this helper has to return
        // void.
        bool up = false;
        ASSERT_TRUE(network::getInstance().connect([&] { up = true; }));
        ASSERT_TRUE(runUntil([&] { return up; }));
    }
    // Runs `call` with a callback and waits until the callback came.
    template <class Call>
    std::pair<int, AccountInfo> await(Call call) {
        // Stays empty until the callback fills it, which may happen inside call() itself or some
        // frames later. The wait below covers both, because its condition already holds when the
        // answer came at once.
        std::optional<std::pair<int, AccountInfo>> got;
        call([&](int code, const AccountInfo& info) { got.emplace(code, info); });
        // EXPECT_ and not ASSERT_, because the function returns a value and ASSERT_ would need a
        // plain return.
        EXPECT_TRUE(runUntil([&] { return got.has_value(); })) << "no callback";
        // The stand-by code -1 matches none of the result codes the tests expect (0 to 3), so a
        // callback that did not come also fails the caller's own check.
        return got.value_or(std::pair<int, AccountInfo>{-1, {}});
    }
    account_manager& accounts() { return account_manager::getInstance(); }
};

// An earlier version kept the password as Base64 in the key-value store: it
// still logs in, and afterwards only the credential store holds it.
TEST_F(AccountBackend, TheEarlierStoredPasswordMovesToTheCredentialStore) {
    // The server has to know the account, or the automatic login with the moved password could not
    // reach the enter panel.
    server().addAccount(kName, kPassword);
    {
        // The inner block destroys this store before the boot that has to read its values.
        engine::KeyValueStore old(game_.writablePath());
        old.setBool(account_store::REGISTER_STATUS_KEY, true);
        // The name is Base64 in today's record too, as the registration test reads it back. Only
        // the password entry has the old form.
        old.setString(account_store::PLAYERNAME_KEY, engine::base64Encode(kName));
        old.setString(account_store::LEGACY_PASSWORD_KEY, engine::base64Encode(kPassword));
    }
    bootToLogin();
    ASSERT_TRUE(waitForPanel("enter"));
    // An empty optional equals no string, so this also fails when nothing was stored.
    EXPECT_EQ(credential(), kPassword);
    EXPECT_FALSE(values().contains(account_store::LEGACY_PASSWORD_KEY));
    // contains() asks the store for its view, whereas this loop reads the raw bytes on disk.
    // rfind(name, 0) gives 0 just for file names that begin with the store's file name and a
    // nonzero value otherwise, so the loop skips other files and also takes files that add a
    // suffix to that name. Folders are passed over and not entered.
    for (const fs::directory_entry& f : fs::directory_iterator(game_.writablePath())) {
        if (!f.is_regular_file() ||
            f.path().filename().string().rfind(engine::KeyValueStore::kDefaultFileName, 0))
            continue;
        std::ifstream in(f.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep the compiler from reading this line
        // as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(f.path().string());
        // Both forms are looked for: the Base64 text the old entry had, and the plain password,
        // which must not have been written in its place.
        EXPECT_EQ(bytes.find(engine::base64Encode(kPassword)), std::string::npos);
        EXPECT_EQ(bytes.find(kPassword), std::string::npos);
    }
}

// When the credential store refuses it, the password lives for this run only, and is still
// gone from the key-value store.
TEST_F(AccountBackend, AnEarlierPasswordTheCredentialStoreRefusesLivesInMemoryOnly) {
    server().addAccount(kName, kPassword);
    {
        engine::KeyValueStore old(game_.writablePath());
        old.setBool(account_store::REGISTER_STATUS_KEY, true);
        old.setString(account_store::PLAYERNAME_KEY, engine::base64Encode(kName));
        old.setString(account_store::LEGACY_PASSWORD_KEY, engine::base64Encode(kPassword));
    }
    // A regular file under the folder's name keeps the credential store from having a folder
    // there, so the password cannot be saved. It has to be in place before the boot, which is when
    // the move is tried.
    game_.writeWritableFile(engine::FileCredentialStore::kFolderName, "a file where the folder should be");
    bootToLogin();
    ASSERT_TRUE(waitForPanel("enter"));
    EXPECT_FALSE(values().contains(account_store::LEGACY_PASSWORD_KEY));
    // The enter panel was reached with this copy in memory, as neither store holds the password
    // any more.
    EXPECT_EQ(accounts().accountInfo.password, kPassword);

    // init() reads the record again. The old entry is gone and the credential store has nothing to
    // give, so the password comes back empty.
    accounts().init();  // the next login scene, as after a restart of this run's state
    EXPECT_TRUE(accounts().accountInfo.password.empty());
    // A flag and a name without a password are no usable account: the callback gets 3, and by then
    // the registered flag is cleared.
    EXPECT_EQ(await([&](AccountCallback done) { accounts().getAccountInfo(done); }).first, 3);
    EXPECT_FALSE(values().getBool(account_store::REGISTER_STATUS_KEY));
}

// Boots the game once per row with a guest id already on disk, then compares the id in memory and
// the id in the store with what should be left.
TEST_F(AccountBackend, StoredGuestIdsBelowFiftyThousandAreDiscardedByTheChannelBackendOnly) {
    struct Row {
        const char* what;
        bool testBackend;
        int stored;
        int64_t kept;
    };
    // The first two rows stand on both sides of the limit: 49999 becomes -1 and 50000 stays, so
    // the limit itself is a valid id. The third repeats 49999 for the test backend, which keeps
    // it, and exists just in builds that have that backend.
    const Row rows[] = {
        {"channel, 49999", false, 49999, -1},
        {"channel, 50000", false, 50000, 50000},
#ifdef RK_TEST_ACCOUNT_BACKEND
        {"test, 49999", true, 49999, 49999},
#endif
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        rktest::GameDriver game;
        // With the server stopped no login can supply another id, so whatever is found below comes
        // from the stored value alone.
        game.addExtension<rktest::SessionServer>()->server().stop();
        if (row.testBackend)
            game.writeWritableFile("res/config.json", R"({"packagechannel": "develop_win32"})");
        // The temporary store is destroyed at the end of this statement, before the boot reads the
        // id.
        engine::KeyValueStore(game.writablePath()).setInt(account_store::USERID_KEY, row.stored);
        game.boot();
        game.advance(2);
        // Memory and store must agree. For 49999 on the channel both end as -1, so the discarded
        // id does not return at the next start.
        EXPECT_EQ(account_manager::getInstance().accountInfo.userid, row.kept);
        EXPECT_EQ(storage::keyValues().getInt(account_store::USERID_KEY), row.kept);
    }
}

// A registered flag without a name or password is nothing usable, also with a guest id stored.
TEST_F(AccountBackend, ARegisteredFlagWithoutNameOrPasswordIsCleared) {
    {
        engine::KeyValueStore old(game_.writablePath());
        old.setBool(account_store::REGISTER_STATUS_KEY, true);
        old.setString(account_store::PLAYERNAME_KEY, engine::base64Encode(kName));
        // 123456 lies above the guest id limit, so the id rule cannot be what leads to the choose
        // panel here.
        old.setInt(account_store::USERID_KEY, 123456);
    }
    bootToLogin();
    ASSERT_TRUE(waitForPanel("choose"));
    // The default is true on purpose: a missing key would read as true and fail, so this shows
    // that false was written.
    EXPECT_FALSE(values().getBool(account_store::REGISTER_STATUS_KEY, true));
    // The record is judged on the device, without asking the server.
    EXPECT_TRUE(requestNames().empty());
}

// Registers one name twice. The first call checks the request and everything it leaves on the
// device, the second the refusal of a name that is taken.
TEST_F(AccountBackend, ARegistrationCarriesTheCurrentUserIdAndStoresTheAccount) {
    bootToLogin();
    connect();
    auto [code, info] = await([&](AccountCallback done) {
        accounts().playerRegister({kName, kPassword}, done);
    });
    ASSERT_EQ(code, 1);
    const auto sent = server().requestsOf<proto::register_zembra_player>();
    ASSERT_EQ(sent.size(), 1u);
    // What follows the first ':' of the token is the Base64 of the current user id, which is -1 as
    // no account was stored. Without a ':' find() gives npos, npos + 1 wraps to 0, and the whole
    // token is compared.
    EXPECT_EQ(sent[0].token.substr(sent[0].token.find(':') + 1), engine::base64Encode("-1"));
    EXPECT_EQ(info.userid, server().accounts().byName(kName)->userid);
    // The new account's id goes to the caller in info, while the stored id entry still reads -1.
    EXPECT_EQ(values().getInt(account_store::USERID_KEY), -1);
    EXPECT_TRUE(values().getBool(account_store::REGISTER_STATUS_KEY));
    EXPECT_EQ(values().getString(account_store::PLAYERNAME_KEY), engine::base64Encode(kName));
    EXPECT_EQ(credential(), kPassword);
    EXPECT_EQ(accounts().currenttype, LOGINTYPE_PLAYER);

    // The same name again: result 2 and the text for a name in use.
    EXPECT_EQ(await([&](AccountCallback done) {
                  accounts().playerRegister({kName, kPassword}, done);
              }).first,
              2);
    game_.advance(0.1);
    EXPECT_EQ(showing("该用户名已被使用！"), 1);
}

// With user id -1 login() drops its callback and sends neither kind of login request. The logout
// it starts shows in the closed connection.
TEST_F(AccountBackend, AGameLoginWithoutAUserIdLogsOutAndSendsNothing) {
    bootToLogin();
    connect();
    server().clearRecords();
    ASSERT_EQ(accounts().accountInfo.userid, -1);
    bool called = false;
    accounts().login([&](int, const engine::Value&) { called = true; });
    // One second gives a wrongly sent request time to reach the server before the records are
    // read.
    game_.advance(1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(server().requestsNamed("player_login").empty());
    EXPECT_TRUE(server().requestsNamed("guest_login").empty());
    EXPECT_EQ(network::getInstance().status, NETSTATUS_DISCONNECTED) << "the scene's logout ran";
}

TEST_F(AccountBackend, AFailedRecoveryLeavesTheStoredAccountAsItWas) {
    // The phone belongs to this account, so the code is all that is wrong with the recovery.
    server().addAccount(kName, kPassword, "fresh", kPhone);
    storeRegistered(kName, kPassword);
    bootToLogin();
    ASSERT_TRUE(waitForPanel("enter"));
    auto [code, info] = await([&](AccountCallback done) {
        // No code was requested for this phone, so the server refuses 000000.
        accounts().findbackPassword({kPhone, "000000", "newpass1"}, done);
    });
    EXPECT_EQ(code, 0);
    game_.advance(0.1);
    EXPECT_EQ(showing("验证失败"), 1);
    // The new password may replace the old one after a success and not before, on disk as well as
    // in memory. Otherwise a failed recovery would break the next automatic login.
    EXPECT_EQ(credential(), kPassword);
    EXPECT_EQ(accounts().accountInfo.password, kPassword);
}

// ---- The desktop test backend

#ifdef RK_TEST_ACCOUNT_BACKEND
class TestBackend : public AccountBackend {
protected:
    void SetUp() override {
        // The switch has to come before the boot, where the backend is chosen.
        useTestBackend();
        bootToLogin();
        ASSERT_TRUE(waitForPanel("choose"));
        // The connection is open on purpose: a request sent by mistake would arrive and be
        // recorded, which gives the checks for no requests their meaning.
        connect();
    }
};

TEST_F(TestBackend, PhoneAndCodeFeaturesAnswerLocallyWithTheirTexts) {
    struct Row {
        const char* what;
        std::function<void(AccountCallback)> call;
        int code;
        // Null where the row expects a result code and checks no text.
        const char* text;
    };
    account_manager& a = accounts();
    // getVerifyCode() calls back with a code alone. The wrapper adds an empty AccountInfo, so
    // await() can run it like the other rows. The phone is captured by value because the string
    // passed in is gone when the row runs.
    auto verifyCode = [&a](const std::string& phone) {
        return [&a, phone](AccountCallback done) {
            a.getVerifyCode(phone, VERIFY_PHONE_REGISTER, [done](int code) { done(code, {}); });
        };
    };
    const Row rows[] = {
        {"code for a good number", verifyCode(kPhone), 0, "win32 不支持发送验证码==="},
        {"code for a bad number", verifyCode("1381234567"), 2, nullptr},
        {"phone registration",
         [&a](AccountCallback d) {
             a.playerRegisterWithPhone({kPhone, "1", kPassword}, d);
         },
         0, "win32 不支持手机注册==="},
        {"recovery",
         [&a](AccountCallback d) {
             a.findbackPassword({kPhone, "1", kPassword}, d);
         },
         0, "去死吧，测试版不给你找回账号==="},
        {"binding as a guest",
         [&a](AccountCallback d) {
             a.accountBind({kPhone, "1"}, d);
         },
         3, "当前为游客账号, 不能绑定手机==="},
    };
    // Drops the handshake from the records, which would otherwise spoil the check for no requests
    // at the end.
    server().clearRecords();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(await(row.call).first, row.code);
        game_.advance(0.1);
        if (row.text) {
            EXPECT_EQ(showing(row.text), 1);
        }
        // Lets the message of this row go before the next row counts texts.
        game_.advance(3.5);
    }
    // Turns the guest into a registered player in memory, with no login. The same accountBind()
    // call that gave 3 for the guest now gets past that check and answers 0 with another text.
    a.accountInfo.registerstatus = true;
    a.accountInfo.playername = kName;
    a.accountInfo.userid = 20001;
    EXPECT_EQ(await([&a](AccountCallback d) { a.accountBind({kPhone, "1"}, d); }).first, 0);
    game_.advance(0.1);
    EXPECT_EQ(showing("win32 不支持绑定账号==="), 1);
    EXPECT_TRUE(server().requests().empty());
    EXPECT_TRUE(game_.smsService().getSends().empty());
    EXPECT_EQ(game_.smsService().getStartCount(), 0) << "the test backend starts no SMS service";
}

TEST_F(TestBackend, AccountsGoThroughTheServerAsOnTheChannel) {
    server().addAccount(kName, kPassword);
    // A value set beforehand shows whether a login overwrites the stored id: it must still read
    // 60000 afterwards.
    values().setInt(account_store::USERID_KEY, 60000);
    EXPECT_EQ(await([&](AccountCallback d) { accounts().playerLogin({kName, "wrong999"}, d); }).first, 2);
    game_.advance(0.1);
    EXPECT_EQ(showing("用户名或密码错误>_<"), 0) << "no text of its own";
    auto [code, info] = await([&](AccountCallback d) { accounts().playerLogin({kName, kPassword}, d); });
    EXPECT_EQ(code, 1);
    EXPECT_EQ(info.playername, kName);
    EXPECT_EQ(values().getInt(account_store::USERID_KEY), 60000) << "left as it was";
    EXPECT_EQ(credential(), kPassword);
    EXPECT_EQ(await([&](AccountCallback d) {
                  accounts().playerRegister({"pilot02", kPassword}, d);
              }).first,
              1);
    // The refused login and the accepted one both reached the server, hence two.
    EXPECT_EQ(server().requestsNamed("login_zembra_player").size(), 2u);
    EXPECT_EQ(server().requestsNamed("register_zembra_player").size(), 1u);
}
#else
// A build without the test backend serves its channel with the channel backend.
TEST_F(AccountBackend, WithoutTheTestBackendItsChannelGetsTheChannelBackend) {
    useTestBackend();
    bootToLogin();
    // dynamic_cast gives null for an object of another type, so this proves which backend was
    // made.
    EXPECT_NE(dynamic_cast<account_zembra*>(&accounts()), nullptr);
    EXPECT_TRUE(game_.log().contains("this build has no test backend"));
}
#endif

}  // namespace
}  // namespace logintest

namespace logintest {
namespace {

// The reply of a phone registration echoes name, password and user id; what the
// player typed is the password kept, and a reply that does not read changes nothing.
TEST_F(AccountBackend, APhoneRegistrationKeepsTheTypedPasswordAndRefusesAReplyThatDoesNotRead) {
    bootToLogin();
    connect();
    struct Row {
        const char* what;
        std::string token;
        int code;
    };
    // The order matters: the two refused rows come first because they expect an empty credential
    // store, which the accepted last row fills. A readable token has three parts, and the first
    // row lacks the user id.
    const Row rows[] = {
        {"two pieces", engine::base64Encode(kPhone) + "@" + engine::base64Encode("echoed99"), 0},
        {"user id not a number", accountToken(kPhone, "echoed99", "x1"), 0},
        {"another password echoed", accountToken(kPhone, "echoed99", "20001"), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The handler keeps a copy of its own, since it stays registered after the row's variables
        // are gone.
        const std::string token = row.token;
        server().on<proto::verify_smscode>(
            [token](devserver::Context&, const proto::verify_smscode::Request&) {
                return proto::verify_smscode::Answer{proto::result::kDone, token};
            },
            devserver::Access::Session);
        auto [code, info] = await([&](AccountCallback done) {
            accounts().playerRegisterWithPhone({kPhone, "123456", kPassword}, done);
        });
        EXPECT_EQ(code, row.code);
        EXPECT_EQ(info.registerstatus, row.code == 1);
        // A refused reply must leave no password behind. For the last row the stored one is the
        // typed password, not the echoed99 of the reply.
        EXPECT_EQ(credential().value_or(""), row.code == 1 ? kPassword : "");
    }
    // From the accepted reply come the name and the id 20001. The password is the typed one.
    EXPECT_EQ(accounts().accountInfo.password, kPassword);
    EXPECT_EQ(accounts().accountInfo.playername, kPhone);
    EXPECT_EQ(accounts().accountInfo.userid, 20001);
}

TEST(PhoneRule, ElevenDigitsBeginningWithOneAndAKnownSecondDigit) {
    struct Row {
        const char* phone;
        bool ok;
    };
    // The second digits 3, 4, 5, 7 and 8 pass, while 2, 6 and 9 fail. Ten and twelve digits stand
    // on both sides of the right length, and 1381234567x has that length but ends in a letter.
    const Row rows[] = {{"13812345678", true},
                        {"14812345678", true},
                        {"15812345678", true},
                        {"17812345678", true},
                        {"18812345678", true},
                        {"16812345678", false},
                        {"19812345678", false},
                        {"12812345678", false},
                        {"1381234567", false},
                        {"138123456789", false},
                        {"1381234567x", false},
                        {"23812345678", false},
                        {"", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phone);
        EXPECT_EQ(isPhoneNumber(row.phone), row.ok);
    }
}

}  // namespace
}  // namespace logintest
