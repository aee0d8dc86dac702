// The server's favour rules over real sockets: gifts from the stock within the
// day's limit, points filling levels and unlocking the events at 2, 6 and 10,
// the unread events and reading them, the hub's tap favour, refusals that
// change nothing, and all of it kept in the players' file.

#include <gtest/gtest.h>

#include <memory>

#include "ServerTest.h"
#include "devserver/Player.h"
#include "proto/Results.h"

using devserver::Player;

namespace {

namespace res = proto::result;

// The value is 19676 * 86400, so the test clock's 0 falls on the first second of a UTC day. The
// day test relies on it: kDay - 1 is still day one and kDay opens the next, which an offset at
// another hour would break.
constexpr double kUnixOffset = 1700006400;  // a UTC midnight
constexpr double kDay = 86400;
constexpr int64_t kCake = 6700101;    // 100 points, any girl
constexpr int64_t kTea = 6700102;     // 100 points, any girl
constexpr int64_t kOil = 6700301;     // 500 points, any girl
constexpr int64_t kLilies = 6700401;  // 800 points, girl 1 only
constexpr int64_t kDiamondBag = 1000000;

// What a refusal must leave as it was.
struct FavorState {
    // level and degree belong to the one girl asked about, while stock, given and unread cover the
    // whole player, so a refusal that touched another girl's count or another item would show too.
    int64_t level = 0, degree = 0;
    std::map<int64_t, int64_t> stock;
    std::map<int64_t, int64_t> given;
    std::set<int64_t> unread;
    // The defaulted comparison takes in every member, so a field added here joins the refusal
    // checks by itself.
    bool operator==(const FavorState&) const = default;
};

class FavorRules : public devserver_test::ServerTest {
protected:
    FavorRules() : ServerTest(kUnixOffset) {}

    void enter() {
        // Girls 1 and 2 are owned and girl 3 is known but not owned. The stocks are sized for the
        // tests: 3 teas let two entries of 2 fit singly and fail together (4 > 3), and 20 cakes or
        // oils outlast a day's ten gifts.
        enterAs("fresh", [](Player& p) {
            for (int64_t soul : {1, 2}) p.souls[soul].contract = true;
            p.souls[3].contract = false;
            p.items[kCake] = {kCake, 20, {}};
            p.items[kTea] = {kTea, 3, {}};
            p.items[kOil] = {kOil, 20, {}};
            p.items[kLilies] = {kLilies, 2, {}};
            p.items[kDiamondBag] = {kDiamondBag, 5, {}};
        });
    }
    FavorState state(int64_t soul) {
        FavorState f{player().souls[soul].favorlevel,
                     player().souls[soul].favordegree,
                     {},
                     player().giftsGiven,
                     player().favor_events_unread};
        // Each stack is reduced to its count. An item whose stack is gone has no key here, so it
        // compares unequal to one left at 0.
        for (const auto& [item, stack] : player().items) f.stock[item] = stack.itemcount;
        return f;
    }
    proto::give_favor_gift::Answer give(int64_t soul, std::vector<proto::drop_entry> list) {
        return call<proto::give_favor_gift>({soul, std::move(list)});
    }
};

TEST_F(FavorRules, ARefusedGiftAnswersItsCodeAndChangesNothing) {
    enter();
    // With nine of ten used, one cake for girl 1 would pass, so the rows with two cakes fail on
    // the sum and not on either entry.
    player().giftsGiven[1] = 9;  // one left today
    // Each row has one thing wrong, to pin down which code answers it. Girl 2 has been given
    // nothing today, so her "more than held" rows (5 teas, or 2 + 2 against 3) stay below ten
    // gifts and cannot be refused for the day's limit.
    const struct {
        const char* why;
        int64_t soul;
        std::vector<proto::drop_entry> list;
        int64_t result;
    } rows[] = {
        {"a girl not owned", 3, {{kCake, 1}}, res::give_favor_gift::kNotOwned},
        {"a gift meant for another girl", 2, {{kLilies, 1}}, res::kOther},
        {"more than held", 2, {{kTea, 5}}, res::give_favor_gift::kNotEnough},
        {"one item twice, together more than held",
         2,
         {{kTea, 2}, {kTea, 2}},
         res::give_favor_gift::kNotEnough},
        {"two entries together past the day's limit",
         1,
         {{kCake, 1}, {kCake, 1}},
         res::give_favor_gift::kNoGiftsLeft},
        {"past the day's limit", 1, {{kCake, 2}}, res::give_favor_gift::kNoGiftsLeft},
        {"not a gift", 2, {{kDiamondBag, 1}}, res::kOther},
        {"no such item", 2, {{99, 1}}, res::kOther},
        {"a count of 0", 2, {{kCake, 0}}, res::kOther},
        {"a negative count", 2, {{kCake, -5}}, res::kOther},
        {"no gifts at all", 2, {}, res::kOther},
        {"counts that overflow", 2, {{kCake, INT64_MAX}, {kOil, INT64_MAX}}, res::kOther},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // Taken afresh for each row, so a row that did change something fails under its own trace
        // and does not make the later ones fail.
        const FavorState before = state(row.soul);
        EXPECT_EQ(give(row.soul, row.list).result, row.result);
        EXPECT_EQ(state(row.soul), before);
    }
    player().items[kLilies].itemcount = 1;
    // The count must go back to 0 first: 9 given plus 2 lilies would be 11, and the limit could
    // then be the reason for the refusal instead of the stock of 1.
    player().giftsGiven[1] = 0;
    const FavorState before = state(1);
    EXPECT_EQ(give(1, {{kLilies, 2}}).result, res::give_favor_gift::kNotEnough);
    EXPECT_EQ(state(1), before);
}

TEST_F(FavorRules, GiftsTakeTheStockFillLevelsAndUnlockTheEventsOnTheWay) {
    enter();
    // 2 lilies (1600) + 7 oil (3500) = 5100: level 0 (2000) and 1 (3100) filled, level 2 reached.
    const proto::give_favor_gift::Answer a = give(1, {{kLilies, 2}, {kOil, 7}});
    EXPECT_EQ(a.result, res::kDone);
    EXPECT_EQ(a.favorlevel, 2);
    EXPECT_EQ(a.favordegree, 0);
    // A stack used up is erased, not kept at 0. count() is used because looking the item up with
    // [] would create the entry.
    EXPECT_EQ(player().items.count(kLilies), 0u) << "the last lilies are gone";
    EXPECT_EQ(player().items[kOil].itemcount, 13);
    // In the ids used here the last digit follows the unlock levels: 20101 is girl 1's event of
    // level 2 and 20102 her event of level 6, while 20203 is girl 2's event of level 10.
    EXPECT_EQ(player().favor_events_unread, (std::set<int64_t>{20101}));

    const proto::get_favor_event::Answer unread = call<proto::get_favor_event>({});
    EXPECT_EQ(unread.result, res::kDone);
    EXPECT_EQ(unread.event, (std::vector<int64_t>{20101}));

    EXPECT_EQ(call<proto::read_favor_event>({20102}).result, res::kOther) << "locked until level 6";
    EXPECT_EQ(call<proto::read_favor_event>({20201}).result, res::kOther) << "girl 2 is at level 0";
    EXPECT_EQ(call<proto::read_favor_event>({20301}).result, res::kOther) << "girl 3 is not owned";
    EXPECT_EQ(call<proto::read_favor_event>({12345}).result, res::kOther) << "no such event";
    // The four refused reads must not have taken the waiting event off the unread set.
    EXPECT_EQ(player().favor_events_unread, (std::set<int64_t>{20101}));
    EXPECT_EQ(call<proto::read_favor_event>({20101}).result, res::kDone);
    EXPECT_TRUE(player().favor_events_unread.empty());
    EXPECT_EQ(call<proto::read_favor_event>({20101}).result, res::kDone) << "a read event may be read again";
    EXPECT_TRUE(call<proto::get_favor_event>({}).event.empty());

    // This is girl 1's tenth gift of the day (2 + 7 + 1), the last one the limit allows. An event
    // turns unread when its level is reached, not whenever points arrive at or above that level.
    give(1, {{kOil, 1}});  // more points at the same level: the read event stays read
    EXPECT_TRUE(player().favor_events_unread.empty());
}

TEST_F(FavorRules, LevelsStopFullAtTheTopWithAllThreeEventsUnlockedOnce) {
    enter();
    // Writing the level directly passes by the unlocking, so the events of levels 2 and 6 never
    // become unread here. The bar of level 9 is 111000: 110000 + 5000 - 111000 leaves the 4000
    // checked below.
    player().souls[2].favorlevel = 9;
    player().souls[2].favordegree = 110000;
    player().giftsGiven.clear();
    ASSERT_EQ(give(2, {{kOil, 10}}).result, res::kDone);  // 5000: 4000 into level 10 (its bar 173400)
    EXPECT_EQ(player().souls[2].favorlevel, 10);
    EXPECT_EQ(player().souls[2].favordegree, 4000);
    EXPECT_EQ(player().favor_events_unread, (std::set<int64_t>{20203}))
        << "only the event of level 10 is new";

    player().souls[2].favordegree = 173000;
    // The ten oils above used up the day's gifts, so without this the next gift would be refused.
    player().giftsGiven.clear();
    // 173000 + 500 is 173500, which is 100 over the last bar. The gift is still accepted and the
    // surplus points are lost.
    ASSERT_EQ(give(2, {{kOil, 1}}).result, res::kDone);
    EXPECT_EQ(player().souls[2].favorlevel, 10);
    EXPECT_EQ(player().souls[2].favordegree, 173400) << "the last bar stays full";
}

TEST_F(FavorRules, TenGiftsAGirlADayTheCountStartingAgainOnTheNextUtcDay) {
    enter();
    for (int i = 0; i < 10; ++i) ASSERT_EQ(give(1, {{kCake, 1}}).result, res::kDone) << i;
    EXPECT_EQ(give(1, {{kCake, 1}}).result, res::give_favor_gift::kNoGiftsLeft);
    EXPECT_EQ(give(2, {{kCake, 3}}).result, res::kDone) << "each girl has her own ten";
    // The answer lists gifts already given, not gifts left, and a girl without gifts today has no
    // entry.
    EXPECT_EQ(call<proto::get_favor_gift_limit>({}).gift_limit,
              (std::vector<proto::gift_limit_entry>{{1, 10}, {2, 3}}));

    now = kDay - 1;
    EXPECT_EQ(give(1, {{kCake, 1}}).result, res::give_favor_gift::kNoGiftsLeft) << "still the same day";
    now = kDay;
    // Asked before any gift of the new day, so the old counts must vanish through the change of
    // date alone, not through the next gift.
    EXPECT_TRUE(call<proto::get_favor_gift_limit>({}).gift_limit.empty()) << "a new day";
    // Ten in a single request meets the limit exactly and passes.
    EXPECT_EQ(give(1, {{kOil, 10}}).result, res::kDone);
    EXPECT_EQ(call<proto::get_favor_gift_limit>({}).gift_limit,
              (std::vector<proto::gift_limit_entry>{{1, 10}}));
}

TEST_F(FavorRules, ATapEarnsAtMostWhatOneTalkLineEarns) {
    enter();
    const auto tap = [&](int64_t soul, int64_t points) {
        return call<proto::add_favor_degree>({soul, points});
    };
    // 10 is the largest tap that is accepted; 11 below is refused outright, not cut down to 10.
    EXPECT_EQ(tap(1, 10).result, res::kDone);
    EXPECT_EQ(player().souls[1].favordegree, 10);
    EXPECT_EQ(tap(3, 5).result, res::add_favor_degree::kNotOwned);
    for (int64_t points : {int64_t{0}, int64_t{-1}, int64_t{11}, INT64_MAX}) {
        SCOPED_TRACE(points);
        EXPECT_EQ(tap(1, points).result, res::kOther);
        EXPECT_EQ(player().souls[1].favordegree, 10);
    }
    // Taps fill levels as gifts do: 1995 + 10 is 2005, the bar of level 0 takes 2000, and 5 carry
    // over into level 1.
    player().souls[1].favordegree = 1995;
    const proto::add_favor_degree::Answer a = tap(1, 10);
    EXPECT_EQ(a.favorlevel, 1);
    EXPECT_EQ(a.favordegree, 5);
}

// Unlike FavorRules, this fixture can restart its server and find the players again, which is what
// the test below needs.
class FavorFile : public devserver_test::SavedServerTest {
protected:
    FavorFile() : SavedServerTest("rk-favor", kUnixOffset) {}
};

TEST_F(FavorFile, GiftsOfTheDayAndUnreadEventsOutliveARunOfTheServer) {
    enterAs("fresh", [](Player& p) {
        p.souls[1].contract = true;
        p.souls[1].favorlevel = 1;
        p.souls[1].favordegree = 3000;
        p.items[kCake] = {kCake, 5, {}};
    });
    // Three cakes give 3000 + 300 = 3300 points. The bar of level 1 takes 3100, so girl 1 reaches
    // level 2 and her first event becomes unread before the restart.
    ASSERT_EQ(call<proto::give_favor_gift>({1, {{kCake, 3}}}).result, res::kDone);
    restartServer();
    // The restarted server needs a new login before it serves the player. The test's time has not
    // moved to another day, so the three gifts must still count.
    login(client, id);
    // at() throws when the entry is missing, where [] could hide a lost record behind a fresh
    // default one.
    EXPECT_EQ(player().souls.at(1).favorlevel, 2);
    EXPECT_EQ(player().items.at(kCake).itemcount, 2);
    EXPECT_EQ(call<proto::get_favor_event>({}).event, (std::vector<int64_t>{20101}));
    EXPECT_EQ(call<proto::get_favor_gift_limit>({}).gift_limit,
              (std::vector<proto::gift_limit_entry>{{1, 3}}));
}

}  // namespace
