// The assist-girl service against the in-process server: its lists, the
// checks it makes before asking, and what the answers change in the player
// model and the inventory.

#include <gtest/gtest.h>

#include "../model/PlayerTest.h"
#include "controller/Helpgirl_manager.h"
#include "controller/item_manager.h"
#include "proto/Results.h"

using playertest::PlayerTest;

namespace {

// A family's rows move its last digit one place left and put the star after it: 3040101 at star 2
// is row 3040112, and 3040102 at star 3 is row 3040123. Tests pass families to most calls but
// expect rows back in lists and requests.
constexpr int kWindFamily = 3040101;  // developed: owned at row 3040112 (star 2), grade 6
// A family's chip has the family's number plus 100000, so 3040101 pairs with 3140101 and 3040201
// with 3140201.
constexpr int kWindChip = 3140101;
constexpr int kFireFamily = 3040102;  // not owned; lowest row 3040122
constexpr int kFireChip = 3140102;
constexpr int kExpBook = 3200101;

// Gives each test a fresh login on the "developed" player, plus helpers that keep the client's
// inventory and the server's copy in step. The tests' numbers, such as grade 6 for the wind girl,
// depend on that player's data.
class AssistManager : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        id = loginAndLoad("developed");
    }
    Helpgirl_manager& assists() { return Helpgirl_manager::getInstance(); }
    // Makes the held count exactly `count` on both sides, whatever was there before. The client
    // stack is deleted first so that putItem starts from nothing, and a count of 0 leaves it
    // deleted. The server's record is overwritten too, since it answers requests from its own
    // items.
    void hold(int item, int count) {
        if (item_manager::getInstance().getItemNumber(item) > 0) item_manager::getInstance().deleteItem(item);
        // The leading two digits pick the item type: 3140101 / 100000 is 31 for chips, and
        // anything else here, such as 3200101, goes in as 32.
        if (count > 0) item_manager::getInstance().putItem(item / 100000 == 31 ? 31 : 32, item, count);
        server().player(id)->items[item] = {item, count, {}};
    }
    size_t sent(std::string_view name) { return server().requestsNamed(name).size(); }
    // Runs `op` with a callback and steps until it is called; the code, or -1 when it never was.
    int await(const std::function<void(std::function<void(int)>)>& op) {
        // -1 marks "no answer yet", so this helper only suits calls whose real codes are never -1.
        // A callback that runs inside `op` works as well, because the condition is then already
        // true.
        int code = -1;
        op([&](int c) { code = c; });
        runUntil([&] { return code != -1; });
        return code;
    }

    int64_t id = 0;
};

TEST_F(AssistManager, AnArrivingGirlItemUnlocksOnlyAFamilyNotOwnedYet) {
    const helpgirl_record before = model().helpgirl.at(kWindFamily);
    assists().unlockNewHelpgirl(3040114);  // a higher star of an owned family
    EXPECT_EQ(model().helpgirl.at(kWindFamily), before);

    // With the family in neither map there is no unowned entry to promote, so the unlock must not
    // invent a record.
    model().unhaveGirl.erase(3040103);  // missing from both maps
    assists().unlockNewHelpgirl(3040132);
    EXPECT_FALSE(model().helpgirl.count(3040103));

    assists().unlockNewHelpgirl(3040123);
    ASSERT_TRUE(model().helpgirl.count(kFireFamily));
    EXPECT_FALSE(model().unhaveGirl.count(kFireFamily));
    EXPECT_EQ(model().helpgirl.at(kFireFamily), (helpgirl_record{kFireFamily, 3040123, "fire", 0, 0, 1}));
}

// An owned girl's quality counts the chips behind her present star, less the 40 that built her,
// plus those held. An unowned girl's is just the chips held.
TEST_F(AssistManager, ListsSortByChipsPutInThenByRow) {
    hold(kWindChip, 30);  // 3040101 at star 2: 40 - 40 + 30 = 30
    hold(3140201, 30);    // 3040201 at star 2: 30
    hold(3140202, 0);     // 3040202: 0
    const auto owned = assists().sortOwnedHelpgirl();
    ASSERT_GE(owned.size(), 3u);
    EXPECT_EQ(owned[0].id, 3040112);  // equal quality: the smaller row first
    EXPECT_EQ(owned[1].id, 3040212);
    EXPECT_EQ(owned[0].quality, 30);
    EXPECT_TRUE(owned[0].ishave);
    EXPECT_EQ(owned[0].grade, 6);

    hold(kFireChip, 12);
    const auto unowned = assists().sortUnownedHelpgirl();
    ASSERT_FALSE(unowned.empty());
    EXPECT_EQ(unowned[0].id, 3040122);
    EXPECT_EQ(unowned[0].quality, 12);
    EXPECT_FALSE(unowned[0].grade);
    // Equal neighbours are allowed, as several families may hold the same number of chips.
    for (size_t i = 1; i < unowned.size(); ++i) EXPECT_LE(unowned[i].quality, unowned[i - 1].quality);
}

TEST_F(AssistManager, CompoundIsCheckedLocallyAndTakesTheBuiltRowsElement) {
    // One short of the 40 needed, so code 2 comes back and the server is never asked.
    hold(kFireChip, 39);
    EXPECT_EQ(await([&](auto cb) { assists().compound_helpgirl(kFireFamily, cb); }), 2);
    EXPECT_EQ(sent("compound_helpgirl"), 0u);

    hold(kFireChip, 40);
    EXPECT_EQ(await([&](auto cb) { assists().compound_helpgirl(kFireFamily, cb); }), 1);
    ASSERT_EQ(server().requestsOf<proto::compound_helpgirl>().size(), 1u);
    // The call takes a family, but the request carries that family's lowest row.
    EXPECT_EQ(server().requestsOf<proto::compound_helpgirl>()[0].id, 3040122);
    EXPECT_EQ(model().helpgirl.at(kFireFamily).attr, "fire");
    EXPECT_EQ(item_manager::getInstance().getItemNumber(kFireChip), 0);
    EXPECT_FALSE(model().unhaveGirl.count(kFireFamily));

    // The element comes from the answer's row, whatever the request named.
    script<proto::compound_helpgirl>([](const proto::compound_helpgirl::Request& r) {
        proto::compound_helpgirl::Answer a;
        a.result = 1;
        // The row and the element disagree on purpose: if the client copied the answer's text the
        // girl would end up "wind", while a lookup by row 3040132 gives "water".
        a.helpgirl = proto::helpgirl_info{r.helpgirltype, 3040132, "wind", 0, 0, 1};  // a water row
        a.count = 40;
        return a;
    });
    // The local chip check runs before the scripted answer can be reached, so the chips must be
    // there first.
    hold(3140103, 40);
    EXPECT_EQ(await([&](auto cb) { assists().compound_helpgirl(3040103, cb); }), 1);
    EXPECT_EQ(model().helpgirl.at(3040103).attr, "water");
}

TEST_F(AssistManager, StarUpAnswersTopStarBeforeChipsAndWithoutARequest) {
    // The step from star 2 costs 70, so 69 is one short; further down, 75 held leaves 5.
    hold(kWindChip, 69);
    EXPECT_EQ(await([&](auto cb) { assists().update_helpgirl(kWindFamily, cb); }), 2);
    model().helpgirl.at(kWindFamily).id = 3040116;
    // Far more chips than needed, so code 3 can only come from the star already being the top one.
    hold(kWindChip, 5000);
    EXPECT_EQ(await([&](auto cb) { assists().update_helpgirl(kWindFamily, cb); }), 3);
    EXPECT_EQ(sent("update_helpgirl"), 0u);

    model().helpgirl.at(kWindFamily).id = 3040112;
    // The server's row is set along with the client's so that both start the accepted request from
    // star 2.
    server().player(id)->helpgirls[kWindFamily].id = 3040112;
    hold(kWindChip, 75);
    EXPECT_EQ(await([&](auto cb) { assists().update_helpgirl(kWindFamily, cb); }), 1);
    EXPECT_EQ(model().helpgirl.at(kWindFamily).id, 3040113);
    EXPECT_EQ(item_manager::getInstance().getItemNumber(kWindChip), 5);
    EXPECT_EQ(assists().getHelpgirlSkill(3040113), 1020103);
}

TEST_F(AssistManager, FeedingSetsTheServersLevelAndTakesTheItems) {
    // Code 0 is the answer for a girl who isn't owned, given without a request.
    EXPECT_EQ(await([&](auto cb) { assists().feedHelpgirl(kFireFamily, {{kExpBook, 1}}, cb); }), 0);
    EXPECT_EQ(sent("feed_assist"), 0u);
    hold(kExpBook, 10);
    EXPECT_EQ(await([&](auto cb) { assists().feedHelpgirl(3040201, {{kExpBook, 7}}, cb); }), 1);
    EXPECT_EQ(model().helpgirl.at(3040201).grade, 3);
    EXPECT_EQ(model().helpgirl.at(3040201).exp, 100);
    EXPECT_EQ(item_manager::getInstance().getItemNumber(kExpBook), 3);
    // Only 3 of the 10 books remain after feeding 7, so asking for 4 gives code 2 and takes
    // nothing.
    EXPECT_EQ(await([&](auto cb) { assists().feedHelpgirl(3040201, {{kExpBook, 4}}, cb); }), 2);
    EXPECT_EQ(item_manager::getInstance().getItemNumber(kExpBook), 3);
}

TEST_F(AssistManager, JobPricesAndSlots) {
    EXPECT_EQ(Helpgirl_manager::refreshCost(0), 30);
    EXPECT_EQ(Helpgirl_manager::refreshCost(9), 150);
    // Prices exist for indexes 0 to 9; past the last one there is no value rather than a repeat of
    // the top price.
    EXPECT_EQ(Helpgirl_manager::refreshCost(10), std::nullopt);
    // 1800 is the end of a price step: one more unit of time moves the cost from 5 to 6.
    EXPECT_EQ(Helpgirl_manager::quickFinishCost(1801), 6);
    EXPECT_EQ(Helpgirl_manager::quickFinishCost(1800), 5);

    const auto [count, slots] = assists().getAdventureInfo(1);
    EXPECT_EQ(count, 4);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0].intro, "无限制");
    // A slot without a limit is spelled out as the full list of elements and classes, so callers
    // can test membership the same way for every slot.
    EXPECT_EQ(slots[0].attrtbl, (std::vector<std::string>{"wind", "fire", "water", "light", "dark"}));
    EXPECT_EQ(slots[0].classtbl, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(slots[2].attrtbl, std::vector<std::string>{"wind"});
    EXPECT_EQ(assists().getAdventureInfo(14).second[1].classtbl.size(), 1u);  // pos_type_2
}

TEST_F(AssistManager, StartIsCheckedForAnEmptyTeamAndTheTaskLevelBeforeAsking) {
    int code = -1;
    assists().startAdventure(1, 1, {}, [&](int c, int) { code = c; });
    // Checked without stepping the server, so local refusals must call back before startAdventure
    // returns.
    EXPECT_EQ(code, 4);
    assists().startAdventure(1, 13, {3040201}, [&](int c, int) { code = c; });  // level 10, she is 2
    EXPECT_EQ(code, 3);
    EXPECT_EQ(sent("start_assist_adventure"), 0u);

    bool listed = false;
    std::vector<job_record> jobs;
    assists().getAdventureList([&](const Helpgirl_manager::JobList& l, int c, int64_t) {
        jobs = l;
        listed = c == 1;
    });
    ASSERT_TRUE(runUntil([&] { return listed; }));
    ASSERT_FALSE(jobs.empty());
    server().player(id)->assist_jobs[0].id = 1;  // any, any, wind
    int time = 0;
    // The refused start left 3 here; without the reset the wait below would end before the server
    // answered.
    code = -1;
    assists().startAdventure(1, 1, {kWindFamily}, [&](int c, int t) {
        code = c;
        time = t;
    });
    ASSERT_TRUE(runUntil([&] { return code != -1; }));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(time, 1800);
    EXPECT_EQ(model().helpgirl.at(kWindFamily).status, 1);
}

TEST_F(AssistManager, AwardsCreditTheGoldAndItemsAndNoteEachGirlsLevelBefore) {
    script<proto::get_assist_adventure_awards>([](const proto::get_assist_adventure_awards::Request&) {
        proto::get_assist_adventure_awards::Answer a;
        a.result = 1;
        a.gold = 250;
        // The count is the new total, not the gain: 9 against the 4 already held is reported as a
        // drop of 5. Gold works the other way, as 250 is added to what the player has.
        a.items = {proto::server_item{kExpBook, kExpBook, 9, {}}};  // itemtype: the item id; 4 held
        a.helpgirls = {{3040201, 0, 10, 3}, {kWindFamily, 0, 0, 7}};
        return a;
    });
    const int64_t gold = model().gold;
    job_awards got;
    int code = -1;
    assists().getAdventureAwards(1, [&](int c, const job_awards& a) {
        code = c;
        got = a;
    });
    ASSERT_TRUE(runUntil([&] { return code != -1; }));
    EXPECT_EQ(code, 1);
    // These are the grades from before the award, in the answer's order: 2 rises to 3 and 6 rises
    // to 7, so they must be read before the model is updated.
    EXPECT_EQ(got.helpgirls, (std::vector<int>{2, 6}));
    EXPECT_EQ(got.gold, 250);
    EXPECT_EQ(got.items, (std::vector<assist_drop>{{kExpBook, 5}}));
    EXPECT_EQ(model().gold, gold + 250);
    EXPECT_EQ(model().helpgirl.at(kWindFamily).grade, 7);
    EXPECT_EQ(model().helpgirl.at(3040201).exp, 10);

    // An answer with no jobs still has to reach the callback, as an empty list with code 1.
    script<proto::get_assist_adventure_list>([](const proto::get_assist_adventure_list::Request&) {
        return proto::get_assist_adventure_list::Answer{};
    });
    bool empty = false;
    assists().getAdventureList(
        [&](const Helpgirl_manager::JobList& l, int c, int64_t) { empty = l.empty() && c == 1; });
    EXPECT_TRUE(runUntil([&] { return empty; }));
}

}  // namespace
