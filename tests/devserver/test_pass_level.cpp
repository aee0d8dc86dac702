// "pass_level": a kill of the stage the player stands on is granted and
// credited, anything else refused without a change, kills per second limited,
// and the drops reproduce with their seed.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RawClient.h"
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

class PassLevel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        player = server.addPlayer("fresh");
        ASSERT_TRUE(client.connect(now));
        ASSERT_TRUE(client.enterAsGuest(now, player));
    }
    pass_level::Answer kill(int64_t monster, int64_t mode = 1, int64_t level = 1) {
        return client.call<pass_level>(pass_level::Request{mode, level, monster}, now);
    }

    devserver::Server server{devserver_test::testConfig()};
    RawClient client{server};
    double now = 0;
    int64_t player = 0;
};

TEST_F(PassLevel, AKillOfTheStageIsGrantedAndCredited) {
    auto rules = devserver::installPassLevelRules(server);
    const int64_t gold = server.player(player)->gold;
    for (int64_t monster : {kWaveMonster, kBossTeamMonster}) {
        SCOPED_TRACE(monster);
        const pass_level::Answer a = kill(monster);
        EXPECT_EQ(a.result, proto::result::kDone);
        EXPECT_EQ(a.gold, 10);  // drop model 101
        ASSERT_TRUE(a.exp && a.grade);
        EXPECT_EQ(*a.grade, server.player(player)->grade);
        EXPECT_EQ(*a.exp, server.player(player)->exp);
    }
    EXPECT_EQ(server.player(player)->gold, gold + 20);
    ASSERT_EQ(rules->log().size(), 2u);
    EXPECT_EQ(rules->log()[1].request.monster, kBossTeamMonster);
    EXPECT_TRUE(rules->log()[1].reason.empty());
}

TEST_F(PassLevel, OtherKillsAreRefusedAndChangeNothing) {
    auto rules = devserver::installPassLevelRules(server);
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
    const int64_t gold = server.player(player)->gold, exp = server.player(player)->exp;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const pass_level::Answer a = client.call<pass_level>(row.request, now);
        EXPECT_EQ(a.result, proto::result::kOther);
        EXPECT_FALSE(a.gold);
        EXPECT_TRUE(a.items.empty());
        ASSERT_FALSE(rules->log().empty());
        EXPECT_NE(rules->log().back().reason.find(row.reason), std::string::npos)
            << rules->log().back().reason;
    }
    EXPECT_EQ(server.player(player)->gold, gold);
    EXPECT_EQ(server.player(player)->exp, exp);
}

TEST_F(PassLevel, KillsPerSecondAreLimited) {
    PassLevelSettings settings;
    settings.killsPerSecond = 3;
    devserver::installPassLevelRules(server, settings);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(kill(kWaveMonster).result, proto::result::kDone) << i;
    EXPECT_EQ(kill(kWaveMonster).result, proto::result::kOther);
    now += 1.0;  // a second later the window has moved on
    EXPECT_EQ(kill(kWaveMonster).result, proto::result::kDone);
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
