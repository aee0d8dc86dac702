// "pass_level": a kill of the stage the player stands on is granted and
// credited, anything else refused without a change, kills per second limited,
// and the drops reproduce with their seed.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "RawClient.h"
#include "ServerTest.h"
#include "data/TableSource.h"
#include "data/Tables.h"
#include "devserver/PassLevelRules.h"

using devserver::PassLevelRules;
using devserver::PassLevelSettings;
using devserver_test::RawClient;
using proto::pass_level;

namespace {

// Stage 1-1: waves of teams 101 to 105 (monster 1011) and the boss team 100 (1001 to 1003).
constexpr int64_t kWaveMonster = 1011;
constexpr int64_t kBossTeamMonster = 1001;

class PassLevel : public devserver_test::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (HasFatalFailure()) return;
        enterAs("fresh");
    }
    pass_level::Answer kill(int64_t monster, int64_t mode = 1, int64_t level = 1) {
        return call<pass_level>(pass_level::Request{mode, level, monster});
    }
};

TEST_F(PassLevel, AKillOfTheStageIsGrantedAndCredited) {
    auto rules = devserver::installPassLevelRules(*server);
    const int64_t gold = player().gold;
    for (int64_t monster : {kWaveMonster, kBossTeamMonster}) {
        SCOPED_TRACE(monster);
        const pass_level::Answer a = kill(monster);
        EXPECT_EQ(a.result, proto::result::kDone);
        EXPECT_EQ(a.gold, 10);  // drop model 101
        ASSERT_TRUE(a.exp && a.grade);
        EXPECT_EQ(*a.grade, player().grade);
        EXPECT_EQ(*a.exp, player().exp);
    }
    EXPECT_EQ(player().gold, gold + 20);
    ASSERT_EQ(rules->log().size(), 2u);
    EXPECT_EQ(rules->log()[1].request.monster, kBossTeamMonster);
    EXPECT_TRUE(rules->log()[1].reason.empty());
}

TEST_F(PassLevel, OtherKillsAreRefusedAndChangeNothing) {
    auto rules = devserver::installPassLevelRules(*server);
    struct Row {
        const char* why;
        pass_level::Request request;
        const char* reason;
    };
    const Row rows[] = {
        {"another stage", {1, 2, kWaveMonster}, "not the stage"},
        {"another difficulty", {2, 1, kWaveMonster}, "not the stage"},
        {"a monster of no team of the stage", {1, 1, 9999}, "none of the stage's teams"},
    };
    const int64_t gold = player().gold, exp = player().exp;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const pass_level::Answer a = call<pass_level>(row.request);
        EXPECT_EQ(a.result, proto::result::kOther);
        EXPECT_FALSE(a.gold);
        EXPECT_TRUE(a.items.empty());
        ASSERT_FALSE(rules->log().empty());
        EXPECT_NE(rules->log().back().reason.find(row.reason), std::string::npos)
            << rules->log().back().reason;
    }
    EXPECT_EQ(player().gold, gold);
    EXPECT_EQ(player().exp, exp);
}

// `count` kill reports written at once (a burst, or the reports resent after a reconnect); the
// results in order.
std::vector<int64_t> burst(RawClient& client, int count, double now) {
    std::vector<int64_t> sessions;
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        sessions.push_back(client.nextSession());
        bytes += client.frameFor("pass_level",
                                 engine::Record{{"mode", 1}, {"level", 1}, {"monster", kWaveMonster}});
    }
    client.sendBytes(bytes);
    std::vector<int64_t> results;
    for (int64_t s : sessions) {
        std::optional<engine::Record> a = client.awaitAnswer(s, now);
        results.push_back(a ? a->getInteger("result") : -1);
    }
    return results;
}

int64_t granted(const std::vector<int64_t>& results) {
    return std::count(results.begin(), results.end(), proto::result::kDone);
}

// The limit follows the fastest fight: with the speed-up on, the fight kills at twice its pace, so
// a stream at the top pace (10 a second doubled) is granted whole, second after second.
TEST_F(PassLevel, KillsAtTheTopFightSpeedAreAllGranted) {
    auto rules = devserver::installPassLevelRules(*server);
    ASSERT_EQ(rules->killRate(), 20);
    const int perSecond = 20;
    int64_t total = 0;
    for (int second = 0; second < 400; ++second) {
        now += 1.0;
        total += granted(burst(*client, perSecond, now));
    }
    EXPECT_EQ(total, 400 * perSecond) << "kills at the top speed were refused";
}

// Reports that come late come in a burst: the kills of an outage, resent at once after the
// reconnect, were made over the time that passed and are granted. A stream faster than the
// fastest fight, sustained, is refused beyond what the time allows.
TEST_F(PassLevel, LateReportsDrawOnTheTimeThatPassedAndAFasterStreamIsRefused) {
    PassLevelSettings settings;
    settings.killsPerSecond = 3;
    settings.lateReportSeconds = 20;  // an allowance of 3 x 2 x 20 = 120 kills
    auto rules = devserver::installPassLevelRules(*server, settings);
    EXPECT_EQ(granted(burst(*client, 120, now)), 120) << "a server that just started takes late reports";
    EXPECT_EQ(granted(burst(*client, 1, now)), 0) << "more than the fight could have made";
    now += 10;  // an outage of 10 s: the fight made at most 60 kills meanwhile
    EXPECT_EQ(granted(burst(*client, 70, now)), 60);
    now += 100;  // a long pause earns no more than the allowance's top
    EXPECT_EQ(granted(burst(*client, 150, now)), 120);
    int64_t streamed = 0;
    for (int second = 0; second < 30; ++second) {  // twice the top pace, for 30 s
        now += 1.0;
        streamed += granted(burst(*client, 12, now));
    }
    EXPECT_EQ(streamed, 30 * 6);
    EXPECT_NE(rules->log().back().reason.find("more kills than the fight can make"), std::string::npos);
}

// Drop model 101 with chances that come up: 0.5 of a crystal, 0.3 of a part.
class PassLevelDrops : public ::testing::Test {
protected:
    static std::optional<std::string> read(const std::string& path) {
        std::optional<std::string> shipped = data::readTableSource(path);
        if (path != "data/drop_data.json" || !shipped) return shipped;
        nlohmann::json table = nlohmann::json::parse(*shipped), rows = nlohmann::json::array();
        if (table.is_array()) {
            rows = table;
        } else {  // the column form: {"columns": [...], "rows": [[...], ...]}
            for (const auto& values : table["rows"]) {
                nlohmann::json row = nlohmann::json::object();
                for (size_t i = 0; i < table["columns"].size() && i < values.size(); ++i)
                    if (!values[i].is_null()) row[table["columns"][i].get<std::string>()] = values[i];
                rows.push_back(std::move(row));
            }
        }
        for (auto& row : rows)
            if (row["id"] == 101)
                row = nlohmann::json::parse(R"({"id": 101, "gold": 10, "exp": 1,
                    "drop_id1": 1100001, "drop_num1": 1, "drop_rate1": 0.5,
                    "drop_id2": 5011100, "drop_num2": 1, "drop_rate2": 0.3})");
        return rows.dump();
    }
    // Item gains of `kills` kills on a fresh server with this seed.
    static std::vector<std::vector<std::pair<int64_t, int64_t>>> gains(uint64_t seed, int kills) {
        devserver::ServerConfig config = devserver_test::testConfig();
        config.dropSeed = seed;
        devserver::Server server(config);
        EXPECT_TRUE(server.start());
        // The server's own "pass_level" is the player state's; these rules are installed over it.
        PassLevelSettings settings;
        settings.seed = seed;
        devserver::installPassLevelRules(server, settings);
        RawClient client(server);
        double now = 0;
        const int64_t player = server.addPlayer("fresh");
        EXPECT_TRUE(client.connect(now));
        EXPECT_TRUE(client.enterAsGuest(now, player));
        std::vector<std::vector<std::pair<int64_t, int64_t>>> out;
        for (int i = 0; i < kills; ++i) {
            now += 1.0;  // one kill a second
            const pass_level::Answer a =
                client.call<pass_level>(pass_level::Request{1, 1, kWaveMonster}, now);
            EXPECT_EQ(a.result, proto::result::kDone);
            std::vector<std::pair<int64_t, int64_t>> items;
            for (const proto::server_item& item : a.items) items.emplace_back(item.itemid, item.itemcount);
            out.push_back(items);
        }
        const devserver::Player& p = *server.player(player);
        if (p.items.count(5011100)) {  // a part keeps one record per piece
            EXPECT_EQ(p.items.at(5011100).component_attrs.size(), size_t(p.items.at(5011100).itemcount));
        }
        return out;
    }

    data::Tables tables_{[](const std::string& path) { return read(path); }};
    data::TablesScope scope_{tables_};
};

TEST_F(PassLevelDrops, TheSameSeedRollsTheSameDrops) {
    const auto first = gains(5, 20);
    EXPECT_EQ(gains(5, 20), first);
    EXPECT_NE(gains(6, 20), first);
    int dropped = 0;
    for (const auto& kill : first) dropped += int(kill.size());
    EXPECT_GT(dropped, 0);
}

}  // namespace
