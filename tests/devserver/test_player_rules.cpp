// The server's rules of player state over real sockets: kills, bosses,
// chapters, difficulties, quick idle, offline gains, the squad and the class
// advance, and the players' file that outlives a run.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

#include "RawClient.h"
#include "ServerTest.h"
#include "data/DiamondUpdateTable.h"
#include "data/StageTables.h"
#include "data/constants.h"
#include "devserver/PlayerRules.h"
#include "devserver/PlayerStore.h"
#include "proto/Results.h"

using devserver::Player;
using devserver_test::RawClient;

namespace {

// Both server fixtures below pass this to their base, so the tests run on the clock they move
// themselves through `now` and never depend on the real time.
constexpr double kUnixOffset = 1700000000;

// A monster of stage mode-level, and one of another stage that is not on it.
int64_t monsterOn(int mode, int level) {
    // The set is ordered, so the lowest id is taken and repeated calls give the same monster. An
    // empty set records a failure and yields 0, because dereferencing begin() of an empty set
    // would be undefined.
    const std::set<int64_t> monsters = devserver::rules::stageMonsters(mode, level);
    EXPECT_FALSE(monsters.empty());
    return monsters.empty() ? 0 : *monsters.begin();
}
// Looks at the stage five further on and returns the first monster there that the given stage
// lacks: for 1-1 it compares with 1-6. If the two stages share all of them, the test is marked
// failed and 0 comes back.
int64_t monsterNotOn(int mode, int level) {
    const std::set<int64_t> here = devserver::rules::stageMonsters(mode, level);
    for (int64_t m : devserver::rules::stageMonsters(mode, level + 5)) {
        if (!here.count(m)) return m;
    }
    ADD_FAILURE() << "no monster off the stage";
    return 0;
}

// The part of a progress case written into the player before the boss report: `stage` is where the
// squad stands, `frontier` the highest stage reached on the easy difficulty. They are separate
// because the server keeps them in different fields.
struct LevelSetup {
    int64_t stage = 1;
    int64_t frontier = 1;
};

// Builds the five numbers of a boss report, joined by '&'. Only the first depends on the account:
// it is the power as it stands now, so a token made before a change of cores or squad no longer
// matches afterwards.
std::string tokenFor(const Player& p) {
    return std::to_string(devserver::rules::sciencePoint(p)) + "&1.5&2&1&20";
}

// Tests here reach the server in two ways: call<>() sends a request through the socket, while
// player() is the server's live record, so a test can write a state directly and the next request
// sees it.
class PlayerRules : public devserver_test::ServerTest {
protected:
    PlayerRules() : ServerTest(kUnixOffset) {}

    // Mode and stage are read from the player at the moment of the call, so a refusal from here
    // comes from the monster or the pace, not from a stale stage.
    proto::pass_level::Answer kill(int64_t monster) {
        return call<proto::pass_level>({player().cur_stayin_mode, player().cur_stayin_level, monster});
    }
};

// ------------------------------------------------------------------ kills

TEST_F(PlayerRules, AKillCountsOnlyForAMonsterOfTheCurrentStage) {
    enterAs("fresh");
    // One reading serves all the cases because the refused ones come first and must not change it.
    // A paid case placed earlier would spoil the comparison for those after it.
    const int64_t gold = player().gold;
    struct Case {
        const char* what;
        int64_t mode, level, monster;
        int64_t result;
    } cases[] = {
        {"a monster of another stage", 1, 1, monsterNotOn(1, 1), proto::result::kOther},
        {"the stage is not the current one", 1, 2, monsterOn(1, 2), proto::result::kOther},
        {"a monster of the stage", 1, 1, monsterOn(1, 1), proto::result::kDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const proto::pass_level::Answer a = call<proto::pass_level>({c.mode, c.level, c.monster});
        EXPECT_EQ(a.result, c.result);
        if (c.result != proto::result::kDone) {
            EXPECT_EQ(player().gold, gold) << "a refused kill pays nothing";
            EXPECT_TRUE(a.items.empty());
        } else {
            // Experience and grade must be present on a granted kill, but gold may be absent from
            // the answer; an absent amount counts as 0 and the balance must then be unchanged.
            ASSERT_TRUE(a.exp && a.grade);
            EXPECT_EQ(player().gold, gold + a.gold.value_or(0));
        }
    }
}

// The server's own rules: kills at the top fight speed (the speed-up doubles the pace of 10 a
// second) are granted second after second; past what the time allows they are refused unpaid.
TEST_F(PlayerRules, KillsFasterThanTheFightCanMakeAreRefused) {
    enterAs("fresh");
    const int64_t monster = monsterOn(1, 1);
    for (int second = 0; second < 10; ++second) {
        // The clock moves before each burst, as the allowance grows with time. Twenty kills a
        // second for ten seconds makes 200, and each one has to be granted.
        now += 1.0;
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(kill(monster).result, proto::result::kDone) << second << " " << i;
    }
    int granted = 0;
    // The clock stands still here, so the stream can only use up what allowance is left. The exact
    // number granted is left open; it just has to run out before 4000, which also sets up the
    // refusal of the next kill.
    for (int i = 0; i < 4000; ++i) granted += kill(monster).result == proto::result::kDone ? 1 : 0;
    EXPECT_LT(granted, 4000) << "a stream no fight makes was granted whole";
    const int64_t gold = player().gold;
    EXPECT_EQ(kill(monster).result, proto::result::kOther) << "one more at the same moment";
    EXPECT_EQ(player().gold, gold);
    now += 1.0;
    EXPECT_EQ(kill(monster).result, proto::result::kDone) << "a second later the fight has made more";
}

TEST(PlayerRulesDrops, APlayersRollsAreTheSameOnEveryRun) {
    // Each call starts from an equal player, so the stream can differ only through the id and the
    // draws counter. The counter is returned with the loot because playerRolls advances it in the
    // player: 7 becomes 8, and the next stream is a different one.
    auto lootOf = [](uint64_t draws) {
        Player p = devserver::blankPlayer();
        p.playerid = 100001;
        p.draws = draws;
        engine::Random rng = devserver::rules::playerRolls(p);
        devserver::rules::Loot loot = devserver::rules::rollDropTimes(100, 50, rng);
        return std::make_pair(loot.items, p.draws);
    };
    EXPECT_EQ(lootOf(7), lootOf(7));
    EXPECT_EQ(lootOf(7).second, 8u) << "each stream moves the player's draws on";
}

// ------------------------------------------------------------------ bosses and chapters

TEST_F(PlayerRules, ABossReportMustCarryTheAccountsPower) {
    enterAs("fresh");
    struct Case {
        const char* what;
        std::string token;
        int64_t result;
    } cases[] = {
        {"not five numbers", "100&1&2&3", proto::result::kOther},
        {"a negative number", "100&-1&2&3&20", proto::result::kOther},
        {"another power", "5000&1&2&3&20", proto::result::kOther},
        {"the account's power", tokenFor(player()), proto::result::kDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, since the report must name the stage the squad is on and the
        // checks below compare with the stage before the call.
        const int64_t stage = player().cur_stayin_level;
        const proto::pass_boss_level::Answer a = call<proto::pass_boss_level>({1, stage, c.token});
        EXPECT_EQ(a.result, c.result);
        if (c.result == proto::result::kDone) {
            EXPECT_EQ(player().cur_stayin_level, stage + 1) << "the squad moves on";
            EXPECT_EQ(a.curlevel, stage + 1);
            ASSERT_TRUE(a.mode && a.mode->easy);
            EXPECT_EQ(a.mode->easy->level, stage + 1);
        } else {
            EXPECT_EQ(player().cur_stayin_level, stage) << "a refused report moves nothing";
            EXPECT_FALSE(a.curlevel);
        }
    }
}

TEST_F(PlayerRules, AChapterOpensOnItsLastStageWithEnoughPower) {
    enterAs("fresh");
    namespace r = proto::result::unlock_next_chapter;
    // Stage 10 closes the first chapter. Standing on it is not enough: until its boss is beaten
    // the request gets kNotAtChapterEnd, the first of the refusals this test goes through in
    // order.
    player().cur_stayin_level = 10;
    player().levelmode[data::Difficulty::Easy] = {10, 10, 1, 0};
    EXPECT_EQ(call<proto::unlock_next_chapter>({1, 10}).result, r::kNotAtChapterEnd)
        << "its boss not yet beaten";

    const proto::pass_boss_level::Answer boss = call<proto::pass_boss_level>({1, 10, tokenFor(player())});
    ASSERT_EQ(boss.result, proto::result::kDone);
    EXPECT_EQ(player().cur_stayin_level, 10) << "the squad stays on the chapter's last stage";
    // The client offers the next chapter only while status is above the squad's chapter.
    ASSERT_TRUE(boss.mode && boss.mode->easy && boss.mode->normal);
    EXPECT_EQ(boss.mode->easy->status, 100) << "every chapter of the stage table is released";
    EXPECT_EQ(boss.mode->normal->status, 0) << "a closed difficulty stays closed";
    EXPECT_TRUE(devserver::rules::chapterComplete(player()));

    const data::LevelRow* stage = data::level_data().find("1-10");
    ASSERT_TRUE(stage && stage->combat_power_limit);
    // Guards the next check: if the fixture's account already met the table's limit, the chapter
    // would open and the kTooWeak case would test nothing.
    ASSERT_LT(devserver::rules::sciencePoint(player()), *stage->combat_power_limit);
    const proto::unlock_next_chapter::Answer weak = call<proto::unlock_next_chapter>({1, 10});
    EXPECT_EQ(weak.result, r::kTooWeak);
    EXPECT_FALSE(weak.curlevel) << "a refusal carries no progress";
    // Mode 2 is the normal difficulty, whose status was just seen to be 0, so the request is
    // refused for the mode although stage 10 of the easy one has been beaten.
    EXPECT_EQ(call<proto::unlock_next_chapter>({2, 10}).result, r::kModeClosed);

    player().cores[0] = {1, 103, true, 12};  // a strong core
    // The core was written straight into the record, so this confirms that the power is worked out
    // from the present cores and now reaches the limit. Only the power changed since the refusal,
    // hence the success below is due to it.
    ASSERT_GE(devserver::rules::sciencePoint(player()), *stage->combat_power_limit);
    const proto::unlock_next_chapter::Answer open = call<proto::unlock_next_chapter>({1, 10});
    EXPECT_EQ(open.result, proto::result::kDone);
    EXPECT_EQ(open.curlevel, 11);
    EXPECT_EQ(player().cur_stayin_level, 11);
}

// The answers' level counts the story stages passed; each difficulty's unlock_level is its
// highest stage open to play (0 while closed).
TEST_F(PlayerRules, ProgressCountsStagesPassedAndTheStagesOpenToPlay) {
    enterAs("fresh");
    player().cores[0] = {1, 103, true, 12};  // strong enough for every chapter below
    const proto::get_player_basic::Answer basic = call<proto::get_player_basic>({id});
    EXPECT_EQ(basic.data.level, 0) << "a new player has passed nothing";
    // Read before the cases overwrite the difficulties. An open difficulty starts at 1, not 0,
    // because its first stage can be played before anything is passed.
    const proto::levelmode start = call<proto::get_player_levelmode>().mode;
    EXPECT_EQ(start.easy->unlock_level, 1);
    EXPECT_EQ(start.normal->unlock_level, 0) << "closed";
    EXPECT_EQ(start.hard->unlock_level, 0) << "closed";

    struct Case {
        const char* what;
        LevelSetup at;  // the squad's stage and the easy frontier before the boss
        bool openChapter;
        int64_t level, easyUnlock, normalUnlock;
    } cases[] = {
        {"stage 1 passed", {1, 1}, false, 1, 2, 0},
        {"stage 9 passed", {9, 9}, false, 9, 10, 0},
        {"a chapter's end waits for the chapter", {10, 10}, false, 10, 10, 0},
        {"the chapter opened", {10, 10}, true, 10, 11, 0},
        {"stage 30 passed opens the normal difficulty", {30, 30}, false, 30, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites the squad's stage and both difficulties, so none depends on what the
        // one before it left. The normal difficulty is closed again with its gate at 30, otherwise
        // a case run after the stage 30 one would find it open.
        player().cur_stayin_level = c.at.stage;
        player().levelmode[data::Difficulty::Easy] = {c.at.frontier, c.at.stage, 1, 0};
        player().levelmode[data::Difficulty::Normal] = {1, 1, 0, 30};
        const proto::pass_boss_level::Answer a =
            call<proto::pass_boss_level>({1, c.at.stage, tokenFor(player())});
        ASSERT_EQ(a.result, proto::result::kDone);
        // The boss's answer is judged unless the case also opens the chapter, whose answer then
        // replaces both values. From stage 10 the boss gives level 10 and easy unlock 10; opening
        // the chapter leaves level at 10, as nothing more was passed, and moves the unlock to 11.
        std::optional<int64_t> level = a.level;
        std::optional<proto::levelmode> mode = a.mode;
        if (c.openChapter) {
            const proto::unlock_next_chapter::Answer open = call<proto::unlock_next_chapter>({1, c.at.stage});
            ASSERT_EQ(open.result, proto::result::kDone);
            level = open.level;
            mode = open.mode;
        }
        EXPECT_EQ(level, c.level);
        ASSERT_TRUE(mode && mode->easy && mode->normal);
        EXPECT_EQ(mode->easy->unlock_level, c.easyUnlock);
        EXPECT_EQ(mode->normal->unlock_level, c.normalUnlock);
    }
}

// In the file a closed difficulty keeps the story stage that opens it. Older files hold that
// number in unlock_level, so the reader falls back to it, but opens_after wins when both are
// there: 45 is taken over 9.
TEST(PlayerFileProgress, AClosedDifficultysGateIsReadFromAFileWrittenBeforeItsOwnKey) {
    struct Case {
        const char* what;
        nlohmann::json normal;
        int64_t opensAfter;
    } cases[] = {
        {"an old file: the gate in unlock_level", {{"level", 1}, {"status", 0}, {"unlock_level", 30}}, 30},
        {"a file with its gate", {{"level", 1}, {"status", 0}, {"opens_after", 45}, {"unlock_level", 9}}, 45},
        {"no gate: it never opens", {{"level", 1}, {"status", 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file with a single difficulty and nothing else must still load; the reader cannot
        // require the other keys.
        const Player p = devserver::playerFromJson({{"levelmode", {{"normal", c.normal}}}});
        EXPECT_EQ(p.levelmode.at(data::Difficulty::Normal).opens_after, c.opensAfter);
        const nlohmann::json saved = devserver::playerToJson(p)["levelmode"]["normal"];
        // The default of -1 tells a missing key from a stored 0: a difficulty without a gate must
        // still be saved with opens_after 0, or this reads -1 and fails.
        EXPECT_EQ(saved.value("opens_after", -1), c.opensAfter);
        EXPECT_FALSE(saved.contains("unlock_level")) << "the answers work it out";
    }
}

TEST(PlayerFileCounters, TheDepartureAndAnUnfinishedPurchaseSurviveTheFile) {
    Player p = devserver::blankPlayer();
    p.departure_time = 1'700'000'000;
    // The two times differ by 600 seconds, so a reader or writer that mixed up the fields would be
    // noticed.
    p.quit_time = 1'700'000'600;  // a later "quit" is the departure the offline gains count from
    p.undelivered_purchases = true;
    const Player back = devserver::playerFromJson(devserver::playerToJson(p));
    EXPECT_EQ(back.departure_time, p.departure_time);
    EXPECT_EQ(back.quit_time, p.quit_time);
    EXPECT_TRUE(back.undelivered_purchases);
}

// The file's row is written straight to text: it must be the library's text of the same player,
// byte for byte, for every fixture and for the shapes no fixture has.
TEST(PlayerFileText, IsTheLibrarysTextOfThePlayer) {
    devserver::PlayerStore store(std::string(RK_RES_DIR) + "/devserver");
    std::vector<std::pair<std::string, Player>> players;
    for (const char* name : {"fresh", "developed", "endgame", "home_tour", "favour_tour", "dungeon_tour"}) {
        std::optional<Player> p = store.fixture(name);
        ASSERT_TRUE(p) << name;
        players.emplace_back(name, *p);
    }
    // A copy of the second fixture, "developed", so the order of the names above matters. The
    // lines below add to a filled player, and the fixture itself is still compared unchanged.
    Player odd = players[1].second;
    odd.playerid = 100042;
    // Holds what JSON must escape (quote, backslash, tab, a control character without a short
    // form) beside multi-byte text. The space after \x01 is needed: a hex escape takes in all hex
    // digits that follow, and the "c" of "controls" is one.
    odd.nickname = "a \"quoted\" \\ name\twith\x01 controls, 灵械";
    // Covers each way an assist can be absent: the second, the first, or neither. An empty
    // optional has to come out exactly as the library writes it.
    odd.cursoul = {{1, 3, 12, std::nullopt}, {2, 4, std::nullopt, 7}, {3, 5, 8, 9}};
    odd.gifts_day = 19000;
    odd.giftsGiven = {{1, 2}, {5, 1}};
    odd.favor_events_unread = {3, 1, 2};
    odd.alert_system = {4, 2};
    odd.draws = 123456789012345ull;
    odd.gold = std::numeric_limits<int64_t>::max();
    // The lowest int64 has no positive counterpart, so number-writing code that negates first
    // would overflow here. It also gives the longest text, 20 characters with the sign.
    odd.diamond = std::numeric_limits<int64_t>::min();
    odd.items[4001] = {4001, 2, {{1, 3, {{"defence", 5}, {"attack", -2}}, true}, {2, 0, {}, false}}};
    odd.souls[1].component = {{1, 4001, {1, 3, {{"speed", 9}}, false}}};
    odd.souls[1].soul_dress[0] = {};
    odd.helpgirls[2] = {2, 21, "fire", 1, 300, 4};
    odd.assist_jobs = {{1, 7, 1, 1700000000, {2, 3}}, {2, 8, 0, 0, {}}};
    odd.adventure.modes = {{1, {3, 2}}, {4, {1, 0}}};
    odd.arena.rank = 17;
    odd.arena.battlearray = {{1, 2, 3, std::nullopt}, {2, 5, std::nullopt, 6}};
    odd.arena.offered = {100007, 100003};
    odd.lab.levelup_lab = 2;
    odd.lab.rooms[1] = {0, 4};
    // As numbers 2 comes before 10, as text after it, and -1 adds a sign. Such keys show up a
    // writer whose order differs from the library's.
    odd.services.daily_counts = {{2, 5}, {10, 1}, {-1, 3}};
    odd.services.daily_claimed = {4};
    odd.services.codes_used = {"GIFT\"1", "b"};
    odd.services.code_kinds = {2};
    odd.services.sign_hours = {9, 21};
    odd.services.mails.push_back(
        {"100042_16000002_3", 16000002, "title \n", "info", "", 10, 0, 5, {{4001, 2}, {3, 1}}, 7});
    odd.trade.shopBought = {{{1, 2}, 3}, {{2, 1}, 1}};
    // The two goods differ in which optional fields are filled, so both the present and the absent
    // form go through the text.
    odd.trade.markets[2].goods = {{1, 2, 3, 4, 8, true, 1, 5},
                                  {2, 3, 1, 1, 10, std::nullopt, 0, std::nullopt}};
    odd.trade.markets[2].period = 1700000000;
    odd.trade.recharge.times = {{6, 2}};
    odd.trade.recharge.credited = {"order-b", "order-a"};
    players.emplace_back("every shape", odd);
    players.emplace_back("blank", devserver::blankPlayer());
    for (const auto& [name, p] : players) {
        SCOPED_TRACE(name);
        // The library's default object keeps its keys sorted and dump() without arguments adds no
        // spaces, so the direct writer has to emit fields in that same order and compact form. A
        // field added to one of the two functions and not to the other fails here.
        EXPECT_EQ(devserver::playerText(p), devserver::playerToJson(p).dump());
    }
    // A nickname of broken UTF-8 is written (the bad byte as U+FFFD), not thrown on the writer's thread.
    Player broken = devserver::blankPlayer();
    // Neither 0xff nor 0xfe can occur in UTF-8. The library's dump() throws on such a string by
    // default, so this player cannot join the comparison above and is checked by reading it back.
    broken.nickname = "ab\xff\xfe";
    std::string text;
    ASSERT_NO_THROW(text = devserver::playerText(broken));
    // The parser rejects invalid UTF-8, so getting this far shows that the text is well formed.
    // Each bad byte becomes its own U+FFFD, two bytes giving two marks.
    EXPECT_EQ(devserver::playerFromJson(nlohmann::json::parse(text)).nickname, "ab\uFFFD\uFFFD");
}

TEST_F(PlayerRules, TheDifficultyChangesOnlyToAnOpenOne) {
    enterAs("developed");
    namespace r = proto::result::select_curmode;
    // The refused and the unchanged choice go first, while the account is still on difficulty 1;
    // after the switch to 2 a request for 1 would be a real change.
    EXPECT_EQ(call<proto::select_curmode>({3}).result, r::kModeClosed);
    EXPECT_EQ(call<proto::select_curmode>({1}).result, r::kUnchanged);
    const proto::select_curmode::Answer a = call<proto::select_curmode>({2});
    EXPECT_EQ(a.result, proto::result::kDone);
    EXPECT_EQ(a.curmode, 2);
    EXPECT_EQ(a.curlevel, 5) << "the difficulty's own stage";
}

// ------------------------------------------------------------------ quick idle and offline gains

TEST_F(PlayerRules, FiveQuickPassesADayAtTheTablesPrices) {
    enterAs("developed");
    // The five passes cost 360 together, so 500 is enough even if none of them pays diamonds back.
    player().diamond = 500;
    int64_t spent = 0;
    for (int used = 0; used < data::QUICK_FIGHT_TIMES; ++used) {
        SCOPED_TRACE(used);
        // Asked before each pass, so the counter has to start at 0 and rise by exactly one for
        // every pass granted.
        EXPECT_EQ(call<proto::get_quick_pass_used_time>().times, used);
        const int64_t before = player().diamond;
        const proto::quick_pass_level::Answer a = call<proto::quick_pass_level>();
        ASSERT_EQ(a.result, proto::result::kDone);
        EXPECT_EQ(a.costdiamond, data::quickFightCost(used));
        // A pass may itself pay diamonds, so the balance is checked as cost off and gain on;
        // comparing with the cost alone would fail whenever the loot holds some.
        EXPECT_EQ(player().diamond, before - *a.costdiamond + a.diamond.value_or(0));
        EXPECT_EQ(a.fightcount, data::QUICK_FIGHT_TIME / devserver::rules::kIdleSecondsPerFight);
        spent += *a.costdiamond;
    }
    EXPECT_EQ(spent, 0 + 60 + 60 + 120 + 120);
    EXPECT_EQ(call<proto::quick_pass_level>().result, proto::result::kOther) << "none left today";

    // A whole day later the count starts again. With the purse emptied, the first pass can succeed
    // only because it costs nothing, and the second, at 60, is refused for the diamonds and not
    // for the count, which has its own result.
    now += 86400;
    player().diamond = 0;
    EXPECT_EQ(call<proto::get_quick_pass_used_time>().times, 0) << "a new day";
    EXPECT_EQ(call<proto::quick_pass_level>().result, proto::result::kDone) << "the first is free";
    EXPECT_EQ(call<proto::quick_pass_level>().result, proto::result::quick_pass_level::kTooFewDiamonds);
}

TEST_F(PlayerRules, OfflineGainsPayFromTheDepartureUpToTheCap) {
    enterAs("fresh");
    EXPECT_EQ(call<proto::pass_offline>().result, proto::result::kOther) << "never played: nothing";
    // A granted kill stamps the departure. Without it the next request would be refused like the
    // one above, however far the clock moved.
    ASSERT_EQ(kill(monsterOn(1, 1)).result, proto::result::kDone);  // the departure

    now += 7200;
    const proto::pass_offline::Answer two = call<proto::pass_offline>();
    ASSERT_EQ(two.result, proto::result::kDone);
    EXPECT_EQ(two.offlinetime, 7200);
    EXPECT_EQ(two.fightcount, 7200 / devserver::rules::kIdleSecondsPerFight);
    // The clock has not moved since the payment, and the payment itself set a new start, so no
    // time is left to pay for.
    EXPECT_EQ(call<proto::pass_offline>().result, proto::result::kOther) << "paid once";

    // Twenty hours is beyond the cap, so the answer gives the cap itself as the time paid.
    now += 20 * 3600;
    EXPECT_EQ(call<proto::pass_offline>().offlinetime, devserver::rules::kOfflineCapSeconds);

    now += 3600;
    client->send("quit");  // leaving later than the last play request
    // The quit has to be handled before the clock moves on, since it is stamped with the current
    // time; the check below makes sure it arrived.
    client->pump(now);
    ASSERT_GT(player().quit_time, 0);
    now += 600;
    // Counted from the last payment it would be 3600 + 600 = 4200 seconds. The later of the two
    // moments wins, which leaves 600.
    EXPECT_EQ(call<proto::pass_offline>().offlinetime, 600) << "paid from the quit";
}

// ------------------------------------------------------------------ the squad and looks

TEST_F(PlayerRules, TheSquadIsRefusedAsTheClientRefusesIt) {
    enterAs("developed");
    namespace r = proto::result::set_battlearray;
    using E = proto::formation_entry;
    // Needed by the case of one assist in two entries: assist 3040101 must suit both girl 1 and
    // girl 3, or the squad would be refused for the element before the repetition is seen.
    player().souls[3].soul_wear = "wind";  // a second girl in wind
    player().souls[3].soul_clothes[0] = 0;
    struct Case {
        const char* what;
        // An entry is the place, the girl, and her first and second assist, with {} for none.
        std::vector<E> squad;
        // errpos is the place named in the offending entry, not its index in the list: in the case
        // of two entries the second one stands at place 3, and 3 is reported. An empty squad has
        // no entry to blame, so both error fields are 0.
        int64_t result, errpos, errmsg;
    } cases[] = {
        {"a girl not owned", {{1, 4, {}, {}}}, r::kGirlRefused, 1, r::kGirlNotOwned},
        {"a girl twice", {{1, 1, {}, {}}, {2, 1, {}, {}}}, r::kGirlRefused, 2, r::kGirlTwice},
        {"an assist not owned", {{1, 1, 3040501, {}}}, r::kAssistRefused, 1, r::kAssistNotOwned},
        {"an assist of another element", {{1, 1, 3040202, {}}}, r::kAssistRefused, 1, r::kAssistOtherElement},
        {"one assist in both places", {{1, 1, 3040101, 3040101}}, r::kAssistRefused, 1, r::kAssistTwice},
        {"one assist in two entries",
         {{1, 1, 3040101, {}}, {3, 3, {}, 3040101}},
         r::kAssistRefused,
         3,
         r::kAssistTwice},
        {"no entry", {}, r::kEmpty, 0, 0},
    };
    const auto before = player().cursoul.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        proto::set_battlearray::Answer a = call<proto::set_battlearray>({c.squad});
        EXPECT_EQ(a.result, c.result);
        EXPECT_EQ(a.errpos, c.errpos);
        EXPECT_EQ(a.errmsg, c.errmsg);
        EXPECT_EQ(player().cursoul.size(), before);
    }
    // The entries are sent with place 2 first and come back ordered by place, so girl 1 with her
    // assist is at index 1 of the stored squad.
    const proto::set_battlearray::Answer ok =
        call<proto::set_battlearray>({{{2, 1, 3040101, {}}, {1, 2, {}, {}}}});
    EXPECT_EQ(ok.result, proto::result::kDone);
    ASSERT_EQ(ok.cursoul.size(), 2u);
    EXPECT_EQ(ok.cursoul[0].pos, 1);
    EXPECT_EQ(player().cursoul[1].first_assist, 3040101);
}

TEST_F(PlayerRules, AChangedLookLeavesTheSquadsAssistsBehind) {
    enterAs("developed");
    namespace r = proto::result::change_soul_wear;
    EXPECT_EQ(call<proto::change_soul_wear>({4, "wind"}).result, r::kNotOwned);
    EXPECT_EQ(call<proto::change_soul_wear>({1, "water"}).result, r::kLookLocked);
    EXPECT_EQ(call<proto::change_soul_wear>({1, "fire"}).result, proto::result::kDone);
    EXPECT_EQ(player().souls[1].soul_wear, "fire");
    // Assists must match the element of the girl's look, as the squad rules above require, so
    // those chosen for the old look are taken off when it changes.
    EXPECT_FALSE(player().cursoul[0].first_assist);
    EXPECT_FALSE(player().cursoul[0].second_assist);

    namespace c = proto::result::change_soul_config;
    EXPECT_EQ(call<proto::change_soul_config>({1, "fire", 6620202}).result, c::kDressNotOwned);
    EXPECT_EQ(call<proto::change_soul_config>({1, "fire", 6620102}).result, proto::result::kDone);
    // Each look has its own slot for a dress, and index 1 is the one of "fire". The refused dress
    // before it must not have been stored.
    EXPECT_EQ(player().souls[1].soul_config[1], 6620102);
    EXPECT_EQ(call<proto::change_soul_config>({1, "fire", -1}).result, proto::result::kDone) << "the default";
}

// ------------------------------------------------------------------ class advance

TEST_F(PlayerRules, TheClassAdvancesWhenEveryConditionIsMet) {
    enterAs("fresh");
    proto::get_class_info::Answer info = call<proto::get_class_info>();
    ASSERT_EQ(info.result, proto::result::kDone);
    ASSERT_EQ(info.update_conditions.size(), 3u);
    EXPECT_EQ(info.update_conditions[0].taskid, 1001);
    EXPECT_EQ(info.update_conditions[0].need, 20);
    // Progress is given in whole percent: 1 * 100 / 20 = 5.
    EXPECT_EQ(info.update_conditions[0].percent, 5) << "grade 1 of 20";
    EXPECT_EQ(call<proto::player_update_class>().result,
              proto::result::player_update_class::kConditionsNotMet);

    // The three conditions are met by writing to the record directly, which spares playing through
    // forty stages. The refused advance just before shows that the account did not qualify without
    // them.
    player().grade = 20;
    player().quick_pass_total = 1;
    player().levelmode[data::Difficulty::Easy].level = 41;
    const proto::player_update_class::Answer up = call<proto::player_update_class>();
    ASSERT_EQ(up.result, proto::result::kDone);
    EXPECT_EQ(up.class_, 2);
    EXPECT_EQ(player().player_class, 2);
    // The reward is applied within the same request: the answer names the card, and the girl's
    // record already shows its effect when the answer arrives.
    ASSERT_EQ(up.items.size(), 1u) << "the class reward: a hero card";
    EXPECT_EQ(up.items[0].itemid, 1300101);
    EXPECT_TRUE(player().souls[1].contract);
    EXPECT_EQ(player().souls[1].soul_clothes[0], 1) << "a card of an owned look raises it";
}

TEST_F(PlayerRules, TheHighestClassAdvancesNoMore) {
    enterAs("endgame");
    // The two requests report the end of the classes differently: the query has a result of its
    // own for it, while the advance asks the client to show a text, which therefore may not be
    // empty.
    EXPECT_EQ(call<proto::get_class_info>().result, proto::result::get_class_info::kHighestClass);
    const proto::player_update_class::Answer a = call<proto::player_update_class>();
    EXPECT_EQ(a.result, proto::result::player_update_class::kShowMessage);
    EXPECT_FALSE(a.errmsg.empty());
}

// ------------------------------------------------------------------ the players' file

class PlayerFile : public devserver_test::SavedServerTest {
protected:
    PlayerFile() : SavedServerTest("rk-players", kUnixOffset) {}
};

TEST_F(PlayerFile, PlayersOutliveARunOfTheServer) {
    enterAs("fresh");
    const std::set<int64_t> monsters = devserver::rules::stageMonsters(1, 1);
    ASSERT_EQ(call<proto::pass_level>({1, 1, *monsters.begin()}).result, proto::result::kDone);
    ASSERT_EQ(call<proto::set_guide_step>({"1_2_0"}), proto::set_guide_step::Answer{});
    // Copied by value before the restart, because the record that player() refers to belongs to
    // the server about to go away.
    const int64_t gold = player().gold;
    const uint64_t draws = player().draws;
    restartServer();
    // Looked up by id before any client has connected again, so what is found can come only from
    // the file and not from a login creating the player anew.
    const Player* p = server->player(id);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gold, gold);
    EXPECT_EQ(p->guide_step, "1_2_0");
    EXPECT_EQ(p->draws, draws) << "its rolls go on where they stopped";
    EXPECT_EQ(p->souls.size(), 12u);
    // Were the ids to start over after a restart, a new player could receive the id of a saved one
    // and take over its record.
    EXPECT_GT(server->addPlayer("fresh"), id) << "ids go on after the file's";

    // The old client was connected to the previous server, so a new one is made for the running
    // server before logging in.
    client = std::make_unique<RawClient>(*server);
    ASSERT_TRUE(client->connect(now));
    EXPECT_TRUE(client->enterAsGuest(now, id)) << "the guest logs in again by its id";
}

}  // namespace
