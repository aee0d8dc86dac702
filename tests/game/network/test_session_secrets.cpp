// Nothing secret reaches the log: not the client identity, the session key,
// the handshake tokens, nor the fields of any request.
#include "SessionFixture.h"
#include "engine/net/Base64.h"

namespace sessiontest {
namespace {

using SessionSecrets = SessionTest;

TEST_F(SessionSecrets, NoIdentityKeyOrTokenInAnyLogLine) {
    loginGuest();
    server().closeConnection(*clientConnection());  // a resume
    ASSERT_TRUE(runUntil([&] { return received("handshake").size() == 2; }, 4));
    game_.advance(1);
    net_->background(130);  // a full login in place
    ASSERT_TRUE(runUntil([&] { return received("handshake").size() == 3; }, 2));
    game_.advance(2);
    server().refuseNextReconnects(1);
    server().closeConnection(*clientConnection());  // a refused resume
    game_.advance(4);

    std::vector<std::string> secrets = {net_->identity()};
    for (const auto& r : received("handshake")) {
        const std::string token = r.fields.getText("token");
        secrets.push_back(token);
        const std::string first = token.substr(0, token.find('@'));
        secrets.push_back(first);
        if (auto raw = engine::base64Decode(first); raw && raw->size() >= 8) secrets.push_back(*raw);
    }
    ASSERT_GE(secrets.size(), 9u);
    for (const auto& line : game_.log().lines()) {
        for (const auto& secret : secrets) {
            ASSERT_FALSE(secret.empty());
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace sessiontest
