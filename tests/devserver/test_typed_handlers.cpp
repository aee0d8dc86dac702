// Handlers and pushes through the catalogue's structs: a scripted handler
// sees the request as its struct and answers with one, a Record handler can
// still script raw fields, the latest registration wins, a throwing handler
// is refused, and a server whose catalogue does not fit its schemas never
// starts.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "RawClient.h"
#include "devserver/Context.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

using devserver::Context;
using devserver::Server;
using devserver_test::RawClient;
using engine::Record;

namespace {

// Scripts handlers on a live server and checks what passes between the request structs, the raw
// Record fields and one logged-in client. SetUp() starts the server, adds the player and logs it
// in, in that order, since each step needs the one before. It then stops the heartbeats and clears
// the records, so that a test can count requests and pushes without the login's traffic. The clock
// is the fixed value now, handed to each client call. The last test builds its own server instead,
// because it needs one that fails to start.
class DevServerTyped : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        player = server.addPlayer();
        ASSERT_TRUE(client.connect(now));
        ASSERT_TRUE(client.enterAsGuest(now, player));
        server.stopHeartbeats();
        server.clearRecords();
    }

    // Must stay above client, which is constructed from it: members are built in this order and
    // destroyed in reverse, so the client is gone before the server.
    Server server{devserver_test::testConfig()};
    RawClient client{server};
    int64_t player = 0;
    double now = 10;
};

std::string readFile(const std::string& path) {
    // Binary mode copies the bytes without newline translation. A file that cannot be opened
    // yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(DevServerTyped, AScriptedHandlerReadsAndAnswersStructs) {
    std::vector<proto::set_battlearray::Request> seen;
    server.on<proto::set_battlearray>([&](Context& ctx, const proto::set_battlearray::Request& request) {
        seen.push_back(request);
        EXPECT_EQ(ctx.playerId(), player);
        return proto::set_battlearray::Answer{proto::result::set_battlearray::kAssistRefused, {}, 2, 3};
    });
    proto::set_battlearray::Request sent;
    sent.battlearray.push_back(proto::formation_entry{1, 4, 401, std::nullopt});
    sent.battlearray.push_back(proto::formation_entry{2, 5, std::nullopt, std::nullopt});

    // The extra parentheses around the expected struct keep the macro from splitting it at the
    // commas inside the braces.
    EXPECT_EQ(client.call<proto::set_battlearray>(sent, now),
              (proto::set_battlearray::Answer{proto::result::set_battlearray::kAssistRefused, {}, 2, 3}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], sent) << "an assist left out arrives left out";
    EXPECT_EQ(server.requestsOf<proto::set_battlearray>(),
              std::vector<proto::set_battlearray::Request>{sent});
    // Looks below the structs at the recorded fields: the second entry, sent with an empty
    // optional, must lack the key altogether.
    EXPECT_FALSE(server.requestsNamed("set_battlearray")[0].fields.getList("battlearray")[1].asRecord().has(
        "first_assist"));
}

TEST_F(DevServerTyped, TheLatestRegistrationWinsAndARecordHandlerScriptsRawFields) {
    server.on<proto::get_guide_step>([](Context&, const proto::get_guide_step::Request&) {
        return proto::get_guide_step::Answer{proto::result::kDone, "typed"};
    });
    // Registering by name replaces the typed handler of the same message, so both forms share one
    // place and the later call takes it.
    server.on("get_guide_step", [](Context&, const Record&) { return Record{{"result", 1}}; });
    // The Record answer leaves `step` out: the struct reads it empty, the fields show it absent.
    EXPECT_EQ(client.call("get_guide_step", {}, now), (Record{{"result", 1}}));
    server.on<proto::get_guide_step>([](Context&, const proto::get_guide_step::Request&) {
        return proto::get_guide_step::Answer{proto::result::kDone, "typed again"};
    });
    EXPECT_EQ(client.call<proto::get_guide_step>({}, now).step, "typed again");
}

TEST_F(DevServerTyped, AHandlerThatThrowsOrReplacesItselfIsHandledSafely) {
    engine::LogCapture log;
    // The return type is spelled out because a body that only throws would be deduced as void.
    server.on<proto::get_guide_step>(
        [](Context&, const proto::get_guide_step::Request&) -> proto::get_guide_step::Answer {
            throw std::runtime_error("broken rule");
        });
    EXPECT_EQ(client.call("get_guide_step", {}, now), (Record{{"result", 0}}))
        << "refused, as before the login";

    int runs = 0;
    server.on<proto::get_guide_step>([&](Context& ctx, const proto::get_guide_step::Request&) {
        ++runs;
        // Replaced while it runs: this call still finishes, the next one runs the new handler.
        ctx.server().on<proto::get_guide_step>([](Context&, const proto::get_guide_step::Request&) {
            return proto::get_guide_step::Answer{proto::result::kDone, "second"};
        });
        return proto::get_guide_step::Answer{proto::result::kDone, "first"};
    });
    EXPECT_EQ(client.call<proto::get_guide_step>({}, now).step, "first");
    EXPECT_EQ(client.call<proto::get_guide_step>({}, now).step, "second");
    // Two calls were made but the first handler counted one, so the replacement took over from the
    // second call on.
    EXPECT_EQ(runs, 1);
}

TEST_F(DevServerTyped, TypedPushesReachTheClientAndTheRecord) {
    EXPECT_TRUE(server.push<proto::push::offline_alert>(client.connection(), {"离线提醒"}));
    EXPECT_EQ(server.pushToPlayer<proto::push::alert_main>(player, {7}), 1u);
    // No such player is logged in, so the push reaches 0 connections. It leaves no trace either:
    // the inbox and the server's record below both hold two pushes, not three.
    EXPECT_EQ(server.pushToPlayer<proto::push::alert_main>(player + 1, {7}), 0u);
    client.pump(now);
    ASSERT_EQ(client.inbox().size(), 2u);
    EXPECT_EQ(client.inbox()[0].message.fields, (Record{{"msg", "离线提醒"}}));
    EXPECT_EQ(client.inbox()[1].message.fields, (Record{{"system", 7}}));
    ASSERT_EQ(server.pushes().size(), 2u);
    EXPECT_EQ(server.pushes()[0].fields, (Record{{"msg", "离线提醒"}}));
    EXPECT_FALSE(server.pushes()[0].session) << "a push without an answer carries no session";
}

TEST(DevServerCatalogue, AServerWhoseSchemasDriftedFromItsStructsDoesNotStart) {
    rktest::TempDir root;
    const std::string proto = std::string(RK_RES_DIR) + "/proto/";
    // Only this schema gains a message; the other is copied unchanged, so the unmatched tag 999 is
    // the one reason to refuse the start.
    root.write("proto/c2s.schema", readFile(proto + "c2s.schema") + "message brand_new 999 { }\n");
    root.write("proto/s2c.schema", readFile(proto + "s2c.schema"));
    devserver::ServerConfig config = devserver_test::testConfig();
    config.resourceRoot = root.path();
    // Has to exist before start(), whose logged complaint it is there to catch.
    engine::LogCapture log;
    Server server(config);
    EXPECT_FALSE(server.start());
    EXPECT_FALSE(server.isRunning());
    EXPECT_TRUE(log.contains("catalogue: c2s message 'brand_new' (tag 999) has no struct"));
}
