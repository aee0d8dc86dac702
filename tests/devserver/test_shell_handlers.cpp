// What the scene flow asks of the local server: "quit" records the departure,
// the undelivered-purchase check answers 1 or 2, and the fault controls push
// "alert_main" and "logout_order" to the player's connections; a second login
// of the same player puts the first connection out.

#include <gtest/gtest.h>

#include "RawClient.h"
#include "proto/Results.h"

using devserver_test::RawClient;

namespace {

// Added to the test's own clock to give Unix time: at now = 250 the server records 1700000250.
constexpr double kUnixOffset = 1700000000;

class DevServerShell : public ::testing::Test {
protected:
    // The player has to exist before the guest login, which takes its id. A failed ASSERT here
    // makes GoogleTest skip the test body, so the tests can use the client without checking it.
    void SetUp() override {
        devserver::ServerConfig config = devserver_test::testConfig();
        config.unixTimeOffset = kUnixOffset;
        server = std::make_unique<devserver::Server>(config);
        ASSERT_TRUE(server->start());
        player = server->addPlayer("fresh");
        client = std::make_unique<RawClient>(*server);
        ASSERT_TRUE(client->connect(now));
        ASSERT_TRUE(client->enterAsGuest(now, player));
    }

    // Members are destroyed in reverse order, so the client goes before the server it was built
    // from.
    std::unique_ptr<devserver::Server> server;
    std::unique_ptr<RawClient> client;
    int64_t player = 0;
    double now = 10;
};

TEST_F(DevServerShell, QuitRecordsTheDepartureThatOfflineGainsCountFromAndIsNotAnswered) {
    EXPECT_EQ(server->player(player)->quit_time, 0);
    now = 250;
    client->send("quit");
    // send() does not wait for the server, so the loop pumps until quit_time leaves 0. The limit
    // of 20 rounds turns a lost message into a failed check instead of a hang.
    for (int i = 0; i < 20 && server->player(player)->quit_time == 0; ++i) client->pump(now, 1);
    EXPECT_EQ(server->player(player)->quit_time, static_cast<int64_t>(kUnixOffset + 250));
    // The extra rounds give an unwanted answer time to arrive; without them the next check would
    // prove little.
    client->pump(now, 10);
    EXPECT_EQ(client->answersWaiting(), 0u);
}

TEST_F(DevServerShell, TheUndeliveredPurchaseCheckAnswersOneWhilePurchasesWaitElseTwo) {
    namespace codes = proto::result::check_uncomplete_form;
    EXPECT_EQ(client->call<proto::check_uncomplete_form>({}, now).result, codes::kNone);
    // The flag is set straight in the server's live player, so the next call sees it without a new
    // login.
    server->player(player)->undelivered_purchases = true;
    EXPECT_EQ(client->call<proto::check_uncomplete_form>({}, now).result, codes::kWaiting);
}

TEST_F(DevServerShell, FaultControlsPushAnAlertAndALogoutOrderToThePlayer) {
    // The controls return how many connections they reached, which is 0 for an id that nobody
    // plays.
    EXPECT_EQ(server->raiseAlert(player, 8), 1u);
    EXPECT_EQ(server->orderLogout(player, 2), 1u);
    EXPECT_EQ(server->raiseAlert(player + 1, 8), 0u);  // nobody plays that one
    client->pump(now, 10);
    std::vector<std::pair<std::string, int64_t>> heard;
    // Other messages may share the inbox, so only the two names are kept. Their order of arrival
    // is compared too.
    for (const devserver_test::Incoming& in : client->inbox()) {
        if (in.message.name == "alert_main")
            heard.emplace_back(in.message.name, in.message.fields.getInteger("system"));
        if (in.message.name == "logout_order")
            heard.emplace_back(in.message.name, in.message.fields.getInteger("order"));
    }
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, int64_t>>{{"alert_main", 8}, {"logout_order", 2}}));
}

// Reads the inbox without emptying it, so a later call on the same client still sees earlier
// orders.
std::vector<int64_t> logoutOrdersHeard(RawClient& client) {
    std::vector<int64_t> orders;
    for (const devserver_test::Incoming& in : client.inbox())
        if (in.message.name == "logout_order") orders.push_back(in.message.fields.getInteger("order"));
    return orders;
}

TEST_F(DevServerShell, ASecondLoginOfThePlayerPutsTheFirstConnectionOut) {
    RawClient second(*server);
    ASSERT_TRUE(second.connect(now));
    ASSERT_TRUE(second.enterAsGuest(now, player));
    // Both clients are pumped before either is checked, so an order sent to the wrong connection
    // would show up in the second one's inbox.
    client->pump(now, 10);
    second.pump(now, 10);
    EXPECT_EQ(logoutOrdersHeard(*client), std::vector<int64_t>{2}) << "logged in elsewhere";
    EXPECT_TRUE(logoutOrdersHeard(second).empty());

    const int64_t other = server->addPlayer("fresh");
    RawClient third(*server);
    ASSERT_TRUE(third.connect(now));
    ASSERT_TRUE(third.enterAsGuest(now, other));
    second.pump(now, 10);
    EXPECT_TRUE(logoutOrdersHeard(second).empty()) << "another player's login puts nobody out";
}

}  // namespace
