// The local server's arena over real sockets, checked against the players as
// the server saved them in its file: the fixture ladder, the defence team's
// checks, challenges judged from what the server opened and knows (the token
// of an own fighter, the power bound), ranks swapped on a taken win, and the
// day's fights, the cool-down and the purchases counted by the server.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RawClient.h"
#include "data/constants.h"
#include "devserver/ArenaRules.h"
#include "devserver/PlayerDatabase.h"
#include "proto/Results.h"
#include "support/TempDir.h"

using devserver::Player;
using devserver::Server;
using devserver_test::RawClient;

namespace {

namespace r = proto::result;
namespace team = proto::result::set_battlearray;

constexpr double kUnixOffset = 1700000000;
constexpr size_t kLadder = 60;            // res/devserver/arena_ladder.json
constexpr int64_t kWindAssist = 3040101;  // a wind family the "developed" player owns
constexpr int64_t kFireAssist = 3040202;  // a fire family she owns

proto::formation_entry slot(int64_t pos, int64_t girl, std::optional<int64_t> first = std::nullopt,
                            std::optional<int64_t> second = std::nullopt) {
    return {pos, girl, first, second};
}

// The token of a fighter, its numbers to 14 significant digits as the client writes them.
std::string tokenOf(const devserver::ArenaFighterStats& f) {
    auto text = [](double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.14g", v);
        return std::string(buf);
    };
    return text(f.hpFactor) + "&" + text(f.damageFactor) + "&" + text(f.attackspeed) + "&" + text(f.xpcd);
}

class ArenaRules : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    void start() {
        devserver::ServerConfig c = devserver_test::testConfig();
        c.unixTimeOffset = kUnixOffset;
        c.databasePath = file_;
        server = std::make_unique<Server>(c);
        ASSERT_TRUE(server->start());
    }
    // A new player of `fixture` with a defence team of her first girls, logged in on `on`.
    int64_t enter(std::unique_ptr<RawClient>& on, const std::string& fixture = "fresh") {
        const int64_t player = server->addPlayer(fixture);
        server->player(player)->diamond = 1000;
        login(on, player);
        return player;
    }
    void login(std::unique_ptr<RawClient>& on, int64_t player) {
        on = std::make_unique<RawClient>(*server);
        ASSERT_TRUE(on->connect(now));
        ASSERT_TRUE(on->enterAsGuest(now, player));
    }
    void restart() {
        client.reset();
        server.reset();
        start();
    }
    Player& player(int64_t id) { return *server->player(id); }
    nlohmann::json saved(int64_t id) const {
        devserver::PlayerDatabase db(file_);
        for (const Player& p : db.loadAll())
            if (p.playerid == id) return devserver::playerToJson(p);
        ADD_FAILURE() << "player " << id << " is not in the file";
        return {};
    }
    template <class M>
    typename M::Answer call(const typename M::Request& request = {}, RawClient* on = nullptr) {
        return (on ? on : client.get())->call<M>(request, now);
    }
    void storeFreshTeam() {
        ASSERT_EQ(call<proto::set_arena_battle_array>({{slot(1, 1), slot(2, 2), slot(3, 3)}}).result,
                  r::kDone);
    }
    // The offered opponent of `rank` (asking for batches until it comes); 0 when none does.
    int64_t offered(int64_t rank) {
        for (int i = 0; i < 4; ++i)
            for (const proto::arena_record& e : call<proto::get_enemy_arena_data>().arena_data)
                if (e.rank == rank) return e.playerid;
        return 0;
    }
    std::string ownToken(int64_t id) { return tokenOf(devserver::arenaFighters(player(id)).front()); }
    // A challenge opened, fought for `seconds` and reported.
    proto::fight_with_player_result::Answer fight(int64_t enemy, int64_t outcome, const std::string& token,
                                                  double seconds = 30) {
        EXPECT_EQ(call<proto::start_fight_with_player>({enemy}).result, r::kDone);
        now += seconds;
        return call<proto::fight_with_player_result>({enemy, outcome, token});
    }

    rktest::TempDir dir_{"rk-arena"};
    std::string file_ = dir_.path() + "/players.sqlite";
    std::unique_ptr<Server> server;
    std::unique_ptr<RawClient> client;
    double now = 0;
};

TEST_F(ArenaRules, ANewPlayerJoinsBelowTheFixtureLadderAndSeesTheTopFifty) {
    enter(client);
    EXPECT_EQ(call<proto::get_player_arena_data>().arena_data.rank, static_cast<int64_t>(kLadder + 1));
    const auto own = call<proto::get_player_rank>();
    EXPECT_EQ(own.rank, static_cast<int64_t>(kLadder + 1));
    EXPECT_TRUE(own.fightpower);

    const auto top = call<proto::get_rank_data>({50, 1});
    ASSERT_EQ(top.data.size(), 50u);
    for (size_t i = 0; i < top.data.size(); ++i) EXPECT_EQ(top.data[i].rank, static_cast<int64_t>(i + 1));
    EXPECT_FALSE(top.data.front().name.empty());
    // Past the ladder's end, a count of 0, a start of 0 or a wrapping range: no rows.
    EXPECT_EQ(call<proto::get_rank_data>({50, 61}).data.size(), 1u);
    for (const proto::get_rank_data::Request& bad :
         std::vector<proto::get_rank_data::Request>{{0, 1}, {50, 0}, {-5, 1}, {50, INT64_MAX}})
        EXPECT_TRUE(call<proto::get_rank_data>(bad).data.empty());

    // Three opponents a batch, better ranked and each fielding a team; the next batch is others.
    const auto first = call<proto::get_enemy_arena_data>().arena_data;
    ASSERT_EQ(first.size(), 3u);
    for (const proto::arena_record& e : first) {
        EXPECT_LT(e.rank, static_cast<int64_t>(kLadder + 1));
        EXPECT_FALSE(e.battle_array.empty());
    }
    const auto second = call<proto::get_enemy_arena_data>().arena_data;
    ASSERT_FALSE(second.empty());
    EXPECT_NE(second.front().playerid, first.front().playerid);
}

TEST_F(ArenaRules, TheDefenceTeamIsCheckedLikeTheSquadAndItsAssistsGoOutAsStarRows) {
    const int64_t me = enter(client, "developed");
    struct Case {
        const char* what;
        std::vector<proto::formation_entry> team;
        int64_t result, pos, reason;
    } cases[] = {
        {"no girl", {}, team::kEmpty, 0, 0},
        {"a girl not owned", {slot(1, 4)}, team::kGirlRefused, 1, team::kGirlNotOwned},
        {"one girl in slots 1 and 3", {slot(1, 1), slot(3, 1)}, team::kGirlRefused, 3, team::kGirlTwice},
        {"a family not owned", {slot(1, 1, 3040301)}, team::kAssistRefused, 1, team::kAssistNotOwned},
        {"a fire assist on a wind girl",
         {slot(1, 1, kFireAssist)},
         team::kAssistRefused,
         1,
         team::kAssistOtherElement},
        {"one family in both places",
         {slot(1, 1, kWindAssist, kWindAssist)},
         team::kAssistRefused,
         1,
         team::kAssistTwice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto a = call<proto::set_arena_battle_array>({c.team});
        EXPECT_EQ(a.result, c.result);
        EXPECT_EQ(a.errpos.value_or(0), c.pos);
        EXPECT_EQ(a.errmsg.value_or(0), c.reason);
        EXPECT_TRUE(player(me).arena.battlearray.empty());
    }
    ASSERT_EQ(
        call<proto::set_arena_battle_array>({{slot(2, 2, kFireAssist), slot(1, 1, kWindAssist)}}).result,
        r::kDone);
    const auto stored = call<proto::get_arena_battle_array>();
    ASSERT_EQ(stored.battlearray.size(), 2u);
    EXPECT_EQ(stored.battlearray[0].pos, 1);
    EXPECT_EQ(stored.battlearray[0].first_assist, kWindAssist);  // as chosen: a family

    // The record others fight carries the owner's star row of each family.
    const auto record = call<proto::get_player_arena_data>().arena_data;
    ASSERT_EQ(record.battle_array.size(), 2u);
    EXPECT_EQ(record.battle_array[0].first_assist, player(me).helpgirls.at(kWindAssist).id);
    EXPECT_EQ(record.battle_array[1].first_assist, player(me).helpgirls.at(kFireAssist).id);
    EXPECT_EQ(record.battle_array[1].soul_wear, "fire");
    EXPECT_EQ(saved(me)["arena"]["battlearray"].size(), 2u);
}

TEST_F(ArenaRules, AWinOverABetterRankSwapsBothRanksInTheFileAndPaysHonour) {
    const int64_t me = enter(client);
    storeFreshTeam();
    const int64_t weakest = offered(kLadder);  // one girl of the fresh fixture
    ASSERT_NE(weakest, 0);
    const auto won = fight(weakest, proto::result::fight_with_player_result::kWon, ownToken(me));
    EXPECT_EQ(won.result, r::kDone);
    EXPECT_EQ(won.rank, static_cast<int64_t>(kLadder));
    EXPECT_EQ(won.honor, 100);

    restart();
    EXPECT_EQ(saved(me)["arena"]["rank"], kLadder);
    EXPECT_EQ(saved(weakest)["arena"]["rank"], kLadder + 1);
    EXPECT_EQ(saved(me)["basic"]["honor"], 100);
    login(client, me);
    const auto rows = call<proto::get_rank_data>({2, kLadder}).data;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, player(me).nickname);

    // A loss is taken too: the smaller honour, no move.
    now += 5;
    const int64_t next = offered(kLadder - 1);
    ASSERT_NE(next, 0);
    const auto lost = fight(next, proto::result::fight_with_player_result::kLost, "0&0&0&20");
    EXPECT_EQ(lost.result, r::kDone);
    EXPECT_EQ(lost.rank, static_cast<int64_t>(kLadder));
    EXPECT_EQ(lost.honor, 20);
}

TEST_F(ArenaRules, AClaimTheChecksContradictIsRefusedAndChangesNothing) {
    namespace o = proto::result::fight_with_player_result;
    const int64_t me = enter(client);
    storeFreshTeam();
    const int64_t weakest = offered(kLadder);
    const int64_t strong = offered(kLadder - 1);  // a team of the endgame fixture
    ASSERT_NE(weakest, 0);
    ASSERT_NE(strong, 0);
    const std::string token = ownToken(me);
    std::unique_ptr<RawClient> second;
    struct Case {
        const char* what;
        std::function<proto::fight_with_player_result::Answer()> claim;
    } cases[] = {
        {"no challenge started",
         [&] {
             return call<proto::fight_with_player_result>({weakest, o::kWon, token});
         }},
        {"a win the power bound contradicts", [&] { return fight(strong, o::kWon, token); }},
        {"a token of no own fighter", [&] { return fight(weakest, o::kWon, "9&9&9&9"); }},
        {"a token that does not read", [&] { return fight(weakest, o::kWon, "1&2&3"); }},
        {"the loss's defaults as a win", [&] { return fight(weakest, o::kWon, "0&0&0&20"); }},
        {"another opponent than the one challenged",
         [&] {
             EXPECT_EQ(call<proto::start_fight_with_player>({weakest}).result, r::kDone);
             now += 30;
             return call<proto::fight_with_player_result>({strong, o::kWon, token});
         }},
        {"sooner than a fight can end", [&] { return fight(weakest, o::kWon, token, 0.5); }},
        {"later than the challenge's bound", [&] { return fight(weakest, o::kWon, token, 1000); }},
        {"an outcome other than won or lost", [&] { return fight(weakest, 3, token); }},
        {"a report from another client session",
         [&] {
             EXPECT_EQ(call<proto::start_fight_with_player>({weakest}).result, r::kDone);
             now += 30;
             login(second, me);
             return call<proto::fight_with_player_result>({weakest, o::kWon, token}, second.get());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player(me).arena.fights = 0;
        const auto a = c.claim();
        EXPECT_EQ(a.result, r::kOther);
        EXPECT_FALSE(a.rank);
        EXPECT_EQ(player(me).arena.rank, static_cast<int64_t>(kLadder + 1));
        EXPECT_EQ(player(weakest).arena.rank, static_cast<int64_t>(kLadder));
        EXPECT_EQ(player(me).honor, 0);
        if (second) {
            client = std::move(second);
            second.reset();
        }
    }
    // A result sent again after it was taken is refused: one report a challenge.
    player(me).arena.fights = 0;
    ASSERT_EQ(fight(weakest, o::kWon, token).result, r::kDone);
    const proto::fight_with_player_result::Request again{weakest, o::kWon, token};
    EXPECT_EQ(call<proto::fight_with_player_result>(again).result, r::kOther);
    EXPECT_EQ(player(me).honor, 100);
    restart();
    EXPECT_EQ(saved(me)["arena"]["rank"], kLadder);
    EXPECT_EQ(saved(weakest)["arena"]["rank"], kLadder + 1);
}

TEST_F(ArenaRules, TheServerCountsTheDaysFightsTheCoolDownAndThePurchase) {
    namespace o = proto::result::fight_with_player_result;
    const int64_t me = enter(client);
    // No challenge without a defence team, nor against a player not offered.
    const int64_t weakest = offered(kLadder);
    EXPECT_EQ(call<proto::start_fight_with_player>({weakest}).result, r::kOther);
    storeFreshTeam();
    EXPECT_EQ(call<proto::start_fight_with_player>({me}).result, r::kOther);
    ASSERT_EQ(offered(kLadder), weakest);

    // A taken report starts the cool-down: a start is refused until it ran or was cleared.
    ASSERT_EQ(fight(weakest, o::kLost, "0&0&0&20").result, r::kDone);
    ASSERT_EQ(offered(kLadder), weakest);
    EXPECT_EQ(call<proto::start_fight_with_player>({weakest}).result, r::kOther);
    auto times = call<proto::get_arena_daily_times>();
    EXPECT_EQ(times.single, 1);
    EXPECT_TRUE(times.single_last_fight_time);
    EXPECT_EQ(times.single_times_buy_count, 0);
    player(me).diamond = data::ARENA_CLEAR_TIME_COST - 1;
    EXPECT_EQ(call<proto::arena_clear_time>().result, r::arena_clear_time::kTooFewDiamonds);
    player(me).diamond = 1000;
    EXPECT_EQ(call<proto::arena_clear_time>().result, r::kDone);
    EXPECT_EQ(player(me).diamond, 1000 - data::ARENA_CLEAR_TIME_COST);
    EXPECT_EQ(call<proto::arena_clear_time>().result, r::kOther);  // nothing left to clear

    // Five starts a day; a purchase only when they are used, once a day.
    for (int i = 1; i < data::ARENA_DAILY_FIGHTS; ++i) {
        ASSERT_EQ(call<proto::start_fight_with_player>({weakest}).result, r::kDone) << i;
    }
    EXPECT_EQ(call<proto::start_fight_with_player>({weakest}).result, r::kOther);
    EXPECT_EQ(call<proto::get_arena_daily_times>().single, data::ARENA_DAILY_FIGHTS);
    player(me).diamond = data::ARENA_BUY_TIMES_COST - 1;
    EXPECT_EQ(call<proto::arena_buy_times>().result, r::arena_buy_times::kTooFewDiamonds);
    player(me).diamond = 1000;
    EXPECT_EQ(call<proto::arena_buy_times>().result, r::kDone);
    EXPECT_EQ(player(me).diamond, 1000 - data::ARENA_BUY_TIMES_COST);
    times = call<proto::get_arena_daily_times>();
    EXPECT_EQ(times.single, 0);
    EXPECT_FALSE(times.single_times_buy_count);  // none left to buy today
    EXPECT_EQ(call<proto::arena_buy_times>().result, r::arena_buy_times::kBoughtToday);
    EXPECT_EQ(saved(me)["arena"]["bought"], 1);

    // The next day counts afresh.
    now += 86400;
    times = call<proto::get_arena_daily_times>();
    EXPECT_EQ(times.single, 0);
    EXPECT_EQ(times.single_times_buy_count, 0);
}

}  // namespace
