// The program's settings, the identity check at start, and the account
// texts: tokens, decimal numbers, phone numbers and passwords.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RawClient.h"
#include "devserver/ServerSettings.h"
#include "devserver/Tokens.h"
#include "engine/base/Log.h"
#include "engine/net/Base64.h"

using devserver::ServerConfig;

namespace {

// A settings file in the test's own temporary folder.
class SettingsFile {
public:
    // The path joins the process id with the running test's name, so tests running side by side do
    // not write over each other's file. Two of these alive at once in one test would share a path,
    // which is why the loops below make one per round. It needs a running test, because
    // current_test_info() is null outside one.
    explicit SettingsFile(const std::string& text) {
        path_ = std::filesystem::temp_directory_path() /
                ("rk_devserver_settings_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the loader opens the path.
        std::ofstream(path_) << text;
    }
    ~SettingsFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace

TEST(DevServerSettings, AFileSetsTheServerAndTheEnvironmentOverridesTheIdentity) {
    SettingsFile file(R"({"client_identity": "abcdefghijklmnopqrstu", "heartbeat_seconds": 2.5,
                          "sms_code_seconds": 60, "resource_root": "/somewhere",
                          "new_player_fixture": "home_tour"})");
    ServerConfig config;
    // The variable is cleared before the first load, since a value inherited from the shell would
    // replace the file's identity and fail the first check.
    std::string error;
    ::unsetenv(devserver::kIdentityEnvironment);
    ASSERT_TRUE(devserver::loadServerSettings(file.path(), config, &error)) << error;
    EXPECT_EQ(config.clientIdentity, "abcdefghijklmnopqrstu");
    EXPECT_EQ(config.heartbeatSeconds, 2.5);
    EXPECT_EQ(config.smsCodeSeconds, 60);
    EXPECT_EQ(config.resourceRoot, "/somewhere");
    EXPECT_EQ(config.newPlayerFixture, "home_tour");
    EXPECT_TRUE(config.hasValidIdentity());

    ::setenv(devserver::kIdentityEnvironment, "uvwxyzabcdefghijklmno", 1);
    // The same config is loaded again, so the new identity has to replace the one already there.
    // Both identities are 21 characters long.
    ASSERT_TRUE(devserver::loadServerSettings(file.path(), config, &error));
    ::unsetenv(devserver::kIdentityEnvironment);
    EXPECT_EQ(config.clientIdentity, "uvwxyzabcdefghijklmno");
}

TEST(DevServerSettings, BadFilesAreRefusedNamingTheKeyNotTheValue) {
    // One refused file: the label for the trace, the file's text, and the words the error has to
    // contain.
    struct Row {
        const char* what;
        const char* text;
        const char* mentions;
    };
    // The number in the identity row has 21 digits, so its length would do and only its kind is
    // wrong. The later rows carry a good identity, which leaves the key under test as the one
    // thing to refuse.
    const Row rows[] = {
        {"not JSON", "{client_identity", "not a JSON object"},
        {"a list", "[1, 2]", "not a JSON object"},
        {"identity as a number", R"({"client_identity": 123456789012345678901})", "client_identity"},
        {"period as a text", R"({"client_identity": "abcdefghijklmnopqrstu", "heartbeat_seconds": "5"})",
         "heartbeat_seconds"},
        {"a fixture outside its folder",
         R"({"client_identity": "abcdefghijklmnopqrstu", "new_player_fixture": "../../etc/x"})",
         "new_player_fixture"},
        {"an empty fixture", R"({"client_identity": "abcdefghijklmnopqrstu", "new_player_fixture": ""})",
         "new_player_fixture"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SettingsFile file(row.text);
        ServerConfig config;
        std::string error;
        EXPECT_FALSE(devserver::loadServerSettings(file.path(), config, &error));
        EXPECT_NE(error.find(row.mentions), std::string::npos) << error;
        // The error may name a key but not repeat the identity, since it can end up in a log. This
        // matters for the rows that hold a valid identity next to another bad key.
        EXPECT_EQ(error.find("abcdefghijklmnopqrstu"), std::string::npos);
    }
    ServerConfig config;
    std::string error;
    EXPECT_FALSE(devserver::loadServerSettings("/no/such/settings.json", config, &error));
}

TEST(DevServerSettings, EveryListedKeyIsReadAndRefusedWithTheWrongKind) {
    // The minimum keeps the loop from passing with nothing checked if the list were empty or cut
    // down.
    ASSERT_GE(devserver::serverSettings().size(), 7u);
    for (const devserver::ServerSetting& setting : devserver::serverSettings()) {
        SCOPED_TRACE(setting.key);
        // Each key gets the opposite kind: a Seconds key is written as the text "5", any other as
        // the number 5. A new kind that accepts numbers would need its own case here.
        SettingsFile file(std::string(R"({")") + setting.key + R"(": )" +
                          (setting.kind == devserver::ServerSetting::Kind::Seconds ? R"("5")" : "5") + "}");
        ServerConfig config;
        std::string error;
        EXPECT_FALSE(devserver::loadServerSettings(file.path(), config, &error));
        EXPECT_NE(error.find(setting.key), std::string::npos) << error;
    }
}

TEST(DevServerSettings, TheServerStartsOnlyWithATwentyOneCharacterIdentity) {
    // The lengths are 0, 20, 22 and 21. The last has the right length, ten letters on each side of
    // a control character, so it is refused for that character alone.
    for (const char* identity :
         {"", "abcdefghijklmnopqrst", "abcdefghijklmnopqrstuv", "abcdefghij\x01klmnopqrst"}) {
        SCOPED_TRACE(identity);
        ServerConfig config = devserver_test::testConfig();
        config.clientIdentity = identity;
        devserver::Server server(config);
        // Capturing begins after the constructor, so the line looked for has to come from start().
        engine::LogCapture log;
        EXPECT_FALSE(server.start());
        EXPECT_FALSE(server.isRunning());
        EXPECT_TRUE(log.contains("client identity"));
    }
    ServerConfig config = devserver_test::testConfig();
    // This is 21 characters only with its two trailing spaces, so trimming the identity would make
    // the start fail.
    config.clientIdentity = "with spaces is fine  ";
    devserver::Server server(config);
    EXPECT_TRUE(server.start());
}

TEST(DevServerTokens, TokensSplitAtTheFirstSeparatorsAndDecodeEveryPiece) {
    using engine::base64Encode;
    struct Row {
        std::string token;
        size_t pieces;
        std::optional<std::vector<std::string>> expected;
    };
    const std::string a = base64Encode("name"), b = base64Encode("pass"), c = base64Encode("-1");
    // Neither '@' nor ':' belongs to the Base64 alphabet, so a separator too many stays in the
    // last piece and spoils its decoding. Asked for 2 pieces, a@b:c splits into a and b:c, and the
    // second is refused. Empty pieces are valid and decode to empty texts.
    const Row rows[] = {
        {a + "@" + b, 2, std::vector<std::string>{"name", "pass"}},
        {a + "@" + b + ":" + c, 3, std::vector<std::string>{"name", "pass", "-1"}},
        {"@", 2, std::vector<std::string>{"", ""}},
        {a + "@" + b, 3, std::nullopt},            // no ':'
        {a + b, 2, std::nullopt},                  // no '@'
        {a + "@" + b + ":" + c, 2, std::nullopt},  // ':' is not Base64
        {a + "@" + b + "@" + c, 2, std::nullopt},  // a second '@' in the last piece
        {"na!me@" + b, 2, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.token);
        EXPECT_EQ(devserver::decodeToken(row.token, row.pieces), row.expected);
    }
    EXPECT_EQ(devserver::encodeToken("name", "pass", "-1"), a + "@" + b + ":" + c);
}

TEST(DevServerTokens, NumbersPhonesAndPasswords) {
    EXPECT_EQ(devserver::parseDecimal("100001"), 100001);
    EXPECT_EQ(devserver::parseDecimal("-1"), -1);
    // The whole text must be a number: a lone sign, a plus, a trailing space or letter and a hex
    // prefix are refused. Twenty nines do not fit in 64 bits, whose largest signed value has 19
    // digits.
    for (const char* bad : {"", "-", "+1", "1 ", "0x10", "12a", "99999999999999999999"}) {
        EXPECT_FALSE(devserver::parseDecimal(bad)) << bad;
    }
    for (const char* good : {"13012345678", "14012345678", "15012345678", "17012345678", "18012345678"}) {
        EXPECT_TRUE(devserver::isPhoneNumber(good)) << good;
    }
    // The first two have 10 and 12 digits instead of 11, the next three have the right length but
    // begin with 16, 19 and 23, and the last ends in a letter.
    for (const char* bad :
         {"1301234567", "130123456789", "16012345678", "19012345678", "23012345678", "1301234567a"}) {
        EXPECT_FALSE(devserver::isPhoneNumber(bad)) << bad;
    }
    EXPECT_TRUE(devserver::isAccountPassword("abc123"));
    EXPECT_TRUE(devserver::isAccountPassword(std::string(24, 'a')));
    // Lengths 5 and 25 lie just outside the accepted 6 and 24. The Chinese text is 12 bytes in
    // UTF-8, so it is refused for its characters and not for its size.
    for (std::string bad :
         {std::string("abc12"), std::string(25, 'a'), std::string("abc_123"), std::string("密码密码")}) {
        EXPECT_FALSE(devserver::isAccountPassword(bad)) << bad;
    }
}
