// The local server's lab rules over real sockets: room upgrades (refusals,
// costs, their end and the quick finish), the gold room's store and the
// compound room's synthesis.

#include <gtest/gtest.h>

#include <memory>

#include "RawClient.h"
#include "ServerTest.h"
#include "data/LabTables.h"
#include "data/constants.h"
#include "devserver/LabRules.h"
#include "proto/Results.h"

using devserver::Player;
using devserver::Server;
using devserver_test::RawClient;

namespace {

namespace r = proto::result;

// Added to the fixture's clock `now`, this gives Unix seconds. The lab state keeps its times in
// that form, so tests write `levelup_end` and `gold_since` as this value plus an offset in
// seconds.
constexpr double kUnixOffset = 1700000000;
constexpr int64_t kChip = 1200101;     // level-1 command chip
constexpr int64_t kDiagram = 1210101;  // its circuit diagram

// Each test starts from a rich player with an empty bag and all rooms open at level 1, edits that
// player's state directly and then asks over the socket. Room type n sits at `lab.rooms[n - 1]`:
// type 1 is the command centre, type 2 the gold room, and index 3 the compound room.
class LabHandlers : public devserver_test::ServerTest {
protected:
    LabHandlers() : ServerTest(kUnixOffset) {}

    // The case tables below call this again for each row, so it has to reset whatever a row may
    // have changed. An ASSERT in a called function returns from that function alone, hence the
    // check for a fatal failure after each step.
    void SetUp() override {
        ServerTest::SetUp();
        if (HasFatalFailure()) return;
        enterAs("fresh");
        if (HasFatalFailure()) return;
        Player& p = player();
        p.gold = 1000000;
        p.diamond = 1000;
        // With an empty bag, the counts that `held` reports come from what the test itself gave.
        p.items.clear();
        p.lab = {};
        // Both members become 1, meaning open and level 1; the locked-room cases set the status to
        // 0.
        for (auto& room : p.lab.rooms) room = {1, 1};
    }
    // Replaces the whole stack instead of adding to it: two calls for one item leave the second
    // count, not the sum.
    void give(int64_t itemid, int64_t count) { player().items[itemid] = {itemid, count, {}}; }
    // The materials of raising `labtype` from `level`, held.
    void giveMaterials(int labtype, int level) {
        // The table must have a row for this room and level, because the pointer is used without a
        // check. Exactly the needed amounts are given, so a paid upgrade leaves none of them.
        for (const data::ItemCount& m : data::labLevelupCost(labtype, level)->materials) give(m.id, m.num);
    }
    // The request of an upgrade of `labtype` as the client sends it: the table's cost of the room's level.
    proto::start_lab_levelup::Request upgrade(int64_t labtype) {
        // A room without a cost row keeps this empty price, so a request can still be sent for a
        // room at the top level and the server's own answer seen.
        proto::start_lab_levelup::Request req{labtype, 0, {}};
        const devserver::LabRoomState* room = player().lab.room(labtype);
        // The price follows the room's level at this moment, so build the request after the test
        // has set the level.
        const data::LabLevelupRow* row =
            room ? data::labLevelupCost(static_cast<int>(labtype), static_cast<int>(room->level)) : nullptr;
        if (!row) return req;
        req.consume_gold = row->gold;
        for (const data::ItemCount& m : row->materials) req.consume_items.push_back({m.id, m.num});
        return req;
    }
};

TEST_F(LabHandlers, AnUpgradeIsRefusedForEachUnmetConditionAndChargesNothing) {
    struct Case {
        const char* what;
        // Breaks one condition on a player who otherwise has the means to upgrade. The rows for
        // gold and materials first raise the command centre to level 2, or room 2 would be refused
        // for the centre's level instead.
        std::function<void(Player&)> setUp;
        int64_t labtype;
        int64_t result;
    } cases[] = {
        {"a locked room", [](Player& p) { p.lab.rooms[1].status = 0; }, 2, r::start_lab_levelup::kLocked},
        {"a room at the top level", [](Player& p) { p.lab.rooms[0].level = 10; }, 1,
         r::start_lab_levelup::kTopLevel},
        {"another room being upgraded",
         [](Player& p) { p.lab.levelup_lab = 1, p.lab.levelup_end = kUnixOffset + 99; }, 1,
         r::start_lab_levelup::kOtherRoomUpgrading},
        {"a room at the command centre's level", [](Player&) {}, 2, r::start_lab_levelup::kCentreTooLow},
        {"too little gold", [](Player& p) { p.lab.rooms[0].level = 2, p.gold = 53999; }, 2,
         r::start_lab_levelup::kTooLittleGold},
        {"a material short", [](Player& p) { p.lab.rooms[0].level = 2, p.items.erase(1100001); }, 2,
         r::start_lab_levelup::kTooFewMaterials},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the row from a new state, so that what the previous row broke cannot cause this
        // refusal.
        SetUp();
        giveMaterials(1, 1);
        giveMaterials(2, 1);
        c.setUp(player());
        // Read after the row's own change, since one row lowers the gold to 53999.
        const int64_t gold = player().gold;
        EXPECT_EQ(call<proto::start_lab_levelup>(upgrade(c.labtype)).result, c.result);
        EXPECT_EQ(player().gold, gold);
    }
}

TEST_F(LabHandlers, AnUpgradeChargesTheTablesCostRunsItsTimeAndEndsOnTheNextAsk) {
    giveMaterials(1, 1);
    const data::LabLevelupRow& row = *data::labLevelupCost(1, 1);
    // A reading of the cost other than the table's is refused and charges nothing.
    EXPECT_EQ(call<proto::start_lab_levelup>({1, 1, upgrade(1).consume_items}).result, r::kOther);
    proto::start_lab_levelup::Request fewer = upgrade(1);
    // A negative count would add to the bag if it were simply subtracted, so the server has to
    // compare the named price with its table.
    fewer.consume_items.back().dropNum = -1;
    EXPECT_EQ(call<proto::start_lab_levelup>(fewer).result, r::kOther);
    EXPECT_EQ(player().gold, 1000000);
    // The same price the table gives is now accepted, which shows that the two refusals left no
    // upgrade running.
    const auto started = call<proto::start_lab_levelup>(upgrade(1));
    ASSERT_EQ(started.result, r::kDone);
    EXPECT_EQ(started.remain_time, 1800);
    EXPECT_EQ(player().gold, 1000000 - row.gold);
    for (const data::ItemCount& m : row.materials) EXPECT_EQ(held(m.id), 0) << m.id;

    auto info = call<proto::get_lab_info>();
    EXPECT_EQ(info.status, devserver::labs::kStatusLevelup);
    EXPECT_EQ(info.levelup_lab, 1);
    EXPECT_EQ(info.remain_time, 1800);
    // Room 1 is the one under way, so asking about room 2 is answered as not upgrading.
    EXPECT_EQ(call<proto::check_lab_levelup_complete>({2}).result,
              r::check_lab_levelup_complete::kNotUpgrading);

    // 1800 s less 1000 s leaves the 800 s expected below; asking early does not end the upgrade.
    now += 1000;
    auto early = call<proto::check_lab_levelup_complete>({1});
    EXPECT_EQ(early.result, r::check_lab_levelup_complete::kNotYet);
    EXPECT_EQ(early.remain_time, 800);

    // The clock now stands exactly at the end, and zero seconds left already counts as complete.
    // The ask itself raises the level and frees the lab.
    now += 800;
    auto done = call<proto::check_lab_levelup_complete>({1});
    EXPECT_EQ(done.result, r::kDone);
    EXPECT_FALSE(done.levelup_lab);
    ASSERT_EQ(done.rooms.size(), 4u);
    EXPECT_EQ(done.rooms[0].level, 2);
    EXPECT_EQ(call<proto::quick_complete_lab_levelup>({1}).result,
              r::quick_complete_lab_levelup::kAlreadyDone);
}

TEST_F(LabHandlers, AQuickFinishCostsADiamondPerStartedSixMinutes) {
    // The remaining seconds are divided by the unit and rounded up: 360 / 360 is 1, 361 / 360
    // becomes 2, and nothing left costs nothing.
    EXPECT_EQ(devserver::labs::quickCost(360, 360), 1);
    EXPECT_EQ(devserver::labs::quickCost(361, 360), 2);
    EXPECT_EQ(devserver::labs::quickCost(0, 360), 0);

    giveMaterials(1, 1);
    ASSERT_EQ(call<proto::start_lab_levelup>(upgrade(1)).result, r::kDone);
    now += 1800 - 361;  // 361 s left: 2 diamonds
    EXPECT_EQ(call<proto::quick_complete_lab_levelup>({2}).result,
              r::quick_complete_lab_levelup::kNotThisRoom);
    // One diamond short of the price of 2. The refusal must leave the upgrade running, as the next
    // call finishes it.
    player().diamond = 1;
    EXPECT_EQ(call<proto::quick_complete_lab_levelup>({1}).result,
              r::quick_complete_lab_levelup::kTooFewDiamonds);
    player().diamond = 2;
    const auto quick = call<proto::quick_complete_lab_levelup>({1});
    ASSERT_EQ(quick.result, r::kDone);
    // The answer's `diamond` is the price paid, not the balance, which has dropped to 0.
    EXPECT_EQ(quick.diamond, 2);
    EXPECT_EQ(player().diamond, 0);
    EXPECT_EQ(quick.status, devserver::labs::kStatusFree);
    EXPECT_EQ(quick.rooms[0].level, 2);
}

TEST_F(LabHandlers, TheGoldRoomStoresByWholeMinutesUpToItsLimitAndTheHarvestEmptiesIt) {
    // The store is counted from this time, so it must be set before the clock moves.
    player().lab.gold_since = kUnixOffset;
    now += 119;  // one whole minute at level 1: 90 gold
    auto info = call<proto::get_gold_lab_info>();
    EXPECT_EQ(info.result, r::kDone);
    EXPECT_EQ(info.gold, 90);
    EXPECT_EQ(info.level, 1);
    // A day at 90 gold a minute would be 129600; the limit of 64800 is reached after 720 minutes.
    now += 24 * 3600;
    EXPECT_EQ(call<proto::get_gold_lab_info>().gold, 64800) << "the level-1 limit";
    const int64_t gold = player().gold;
    const auto harvest = call<proto::harvest_gold_lab>();
    ASSERT_EQ(harvest.result, r::kDone);
    EXPECT_EQ(harvest.gold, 64800);
    EXPECT_EQ(player().gold, gold + 64800);
    // The harvest restarts the count, so with the clock unmoved the store is empty.
    EXPECT_EQ(call<proto::get_gold_lab_info>().gold, 0);

    player().lab.rooms[1].status = 0;
    EXPECT_EQ(call<proto::get_gold_lab_info>().result, r::kOther) << "a locked room has no store";
}

TEST_F(LabHandlers, ASynthesisChecksChipDiagramAndGold) {
    struct Case {
        const char* what;
        int64_t crystal, scroll;
        std::function<void(Player&)> setUp;
        int64_t result;
    } cases[] = {
        {"a chip at the top level", 1200105, kDiagram, [](Player&) {}, r::start_crystal_compound::kTopLevel},
        {"another chip's diagram", kChip, 1210102, [](Player&) {}, r::start_crystal_compound::kMismatch},
        {"the diagram not held", kChip, kDiagram, [](Player& p) { p.items.erase(kDiagram); },
         r::start_crystal_compound::kTooFew},
        {"too little gold", kChip, kDiagram, [](Player& p) { p.gold = 4999; },
         r::start_crystal_compound::kTooLittleGold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        give(kChip, 1);
        give(kDiagram, 1);
        // The top-level chip is held too, so its row is refused for the level and not for a
        // missing chip. The diagram 1210102 is not held, so a mismatch has to be reported ahead of
        // a shortage.
        give(1200105, 1);
        c.setUp(player());
        EXPECT_EQ(call<proto::start_crystal_compound>({c.crystal, c.scroll}).result, c.result);
        EXPECT_EQ(call<proto::get_compound_lab_info>().info.status, devserver::labs::kCompoundIdle);
    }
}

TEST_F(LabHandlers, ASynthesisRunsItsSpedUpTimeAndIsHarvestedOnceOrAtOnceForDiamonds) {
    // Two of each pay for both syntheses of this test: the one waited for and the one finished
    // with diamonds.
    give(kChip, 2);
    give(kDiagram, 2);
    player().lab.rooms[3].level = 4;  // speed_up 0.2: 1800 s take 1440 s
    const auto started = call<proto::start_crystal_compound>({kChip, kDiagram});
    ASSERT_EQ(started.result, r::kDone);
    EXPECT_EQ(started.costgold, 5000);
    // The chip and the diagram are taken at the start, not at the harvest.
    EXPECT_EQ(held(kChip), 1);
    EXPECT_EQ(held(kDiagram), 1);
    auto info = call<proto::get_compound_lab_info>().info;
    EXPECT_EQ(info.status, devserver::labs::kCompoundRunning);
    EXPECT_EQ(info.remain_time, 1440);
    EXPECT_EQ(info.compound_crystal, kChip + 1);
    // A second pair and enough gold are still held, so the running synthesis is the reason for
    // this refusal.
    EXPECT_EQ(call<proto::start_crystal_compound>({kChip, kDiagram}).result, r::kOther) << "one at a time";

    now += 1000;
    auto early = call<proto::harvest_crystal_compound>();
    EXPECT_EQ(early.result, r::harvest_crystal_compound::kNotFinished);
    EXPECT_EQ(early.remain_time, 440);
    now += 440;
    // Time alone turns the status to finished; the chip reaches the bag with the harvest.
    EXPECT_EQ(call<proto::get_compound_lab_info>().info.status, devserver::labs::kCompoundFinished);
    auto harvest = call<proto::harvest_crystal_compound>();
    ASSERT_EQ(harvest.result, r::kDone);
    ASSERT_TRUE(harvest.crystal);
    EXPECT_EQ(harvest.crystal->itemid, kChip + 1);
    EXPECT_EQ(held(kChip + 1), 1);
    EXPECT_EQ(call<proto::harvest_crystal_compound>().result, r::kOther) << "harvested once";

    ASSERT_EQ(call<proto::start_crystal_compound>({kChip, kDiagram}).result, r::kDone);
    // 241 / 240 rounds up to 2 diamonds, so the single diamond set next is too few.
    now += 1440 - 241;  // 241 s left: one diamond per started 240 s
    player().diamond = 1;
    EXPECT_EQ(call<proto::quick_harvest_crystal_compound>().result,
              r::quick_harvest_crystal_compound::kTooFewDiamonds);
    player().diamond = 2;
    auto quick = call<proto::quick_harvest_crystal_compound>();
    ASSERT_EQ(quick.result, r::kDone);
    EXPECT_EQ(quick.diamond, 2);
    // One chip from the waited harvest and one from the quick one.
    EXPECT_EQ(held(kChip + 1), 2);
}

}  // namespace
