// The lab service against the local server: local refusals send nothing, the
// lab state follows the answers, the purse and the inventory change by what
// the answers say, and the countdown step ends an upgrade with the server.

#include "LabTest.h"
#include "controller/item_manager.h"
#include "data/LabTables.h"
#include "proto/Results.h"

namespace labtest {
namespace {

// Calls the lab service directly, with no screen, and compares the callback's code, the client's
// purse and inventory, and the requests the server received. Local refusals call back before the
// call returns, so their code is read at once; answers from the server need frames, so those tests
// use runUntil. The client holds its own copy of the rooms, which is why fetchLabInfo() follows a
// change to lab() that the client must know of.
class LabManager : public LabTest {};

TEST_F(LabManager, AnUpgradeRefusedLocallySendsNothing) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int labtype;
        int code;
    } cases[] = {
        {"a locked room", [&] { lab().rooms[1].status = 0; }, 2, 3},
        {"a room at level 10", [&] { lab().rooms[0].level = 10; }, 1, 6},
        {"gold and materials short: gold first", [&] { model().gold = 53999; }, 1, 4},
        {"a material short", [&] { item_manager::getInstance().deleteItem(1100001); }, 1, 5},
    };
    // Each round first restores rooms, gold and material, then breaks one condition with setUp,
    // and only then fetches, so that a room changed on the server reaches the local check.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& room : lab().rooms) room = {1, 1};
        model().gold = 1000000;
        item_manager::getInstance().putItem(11, 1100001, 50);
        c.setUp();
        fetchLabInfo();
        // The count runs through the whole test, so each case compares it with its own starting
        // value.
        const size_t before = asked("start_lab_levelup");
        std::optional<int> code;
        labs().startLabLevelup(c.labtype, [&](int k, const lab_state_record*) { code = k; });
        EXPECT_EQ(code, c.code);
        // Gives a request sent by mistake the frames it needs to reach the server and be counted.
        game_.stepFrames(5);
        EXPECT_EQ(asked("start_lab_levelup"), before);
    }
}

TEST_F(LabManager, AStartedUpgradeChargesTheLookedUpCostAndCountsDownToTheServersEnd) {
    fetchLabInfo();
    item_manager& items = item_manager::getInstance();
    const data::LabLevelupRow& cost = *data::labLevelupCost(1, 1);
    for (const data::ItemCount& m : cost.materials) items.putItem(12, m.id, m.num);
    model().gold = 100000;
    serverPlayer().gold = 100000;
    std::optional<int> code;
    lab_state_record handed;
    labs().startLabLevelup(1, [&](int k, const lab_state_record* r) {
        code = k;
        // The record is copied inside the callback, as the pointer is not kept beyond it, and it
        // can be null.
        if (r) handed = *r;
    });
    ASSERT_TRUE(runUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(handed.status, LAB_STATUS_LEVELUP);
    EXPECT_EQ(handed.levelup_lab, 1);
    EXPECT_EQ(handed.remain_time, 1800);
    EXPECT_EQ(model().gold, 100000 - cost.gold);
    EXPECT_EQ(serverPlayer().gold, model().gold);
    const auto& sent = server().requestsNamed("start_lab_levelup");
    ASSERT_FALSE(sent.empty());

    // The server's end comes 3 s from now; the local count reaches 0 after 3 steps.
    lab().levelup_end = server().unixTime() + 3;
    fetchLabInfo();
    ASSERT_EQ(labs().remain_time(), 3);
    std::optional<int> ended;
    // Each round is one second and one step, taking the count from 3 to 2, 1 and 0. The third step
    // sends the question to the server.
    for (int i = 0; i < 3; ++i) {
        game_.advance(1);
        labs().updateLabLevelup([&](int k, const lab_state_record*) { ended = k; });
    }
    // No frame has run since that request, so its answer cannot have arrived. LAB_STATUS_WAIT
    // marks this gap between the local end and the server's word, and a further step in it must
    // neither ask nor call back.
    EXPECT_EQ(labs().status(), LAB_STATUS_WAIT);
    labs().updateLabLevelup([&](int, const lab_state_record*) { ADD_FAILURE() << "nothing is asked twice"; });
    ASSERT_TRUE(runUntil([&] { return ended.has_value(); }));
    EXPECT_EQ(*ended, 1);
    EXPECT_EQ(labs().status(), LAB_STATUS_FREE);
    EXPECT_FALSE(labs().levelup_lab());
    ASSERT_NE(labs().getCenterLabInfo(), nullptr);
    EXPECT_EQ(labs().getCenterLabInfo()->level, 2);
}

TEST_F(LabManager, QuickPricesAreOnePerStartedInterval) {
    // The price is seconds / per rounded up: 360 s at 360 cost 1, 361 s cost 2, and 0 s cost
    // nothing.
    struct Case {
        int64_t seconds, per, diamonds;
    } cases[] = {{360, 360, 1}, {361, 360, 2}, {0, 360, 0}, {240, 240, 1}, {241, 240, 2}, {1, 240, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(labQuickCost(c.seconds, c.per), c.diamonds) << c.seconds << " s at " << c.per;
    }
}

TEST_F(LabManager, ASynthesisOfATopChipOrWithTheWrongDiagramIsRefusedLocally) {
    // The third pair fits together, being the one AHarvestCreditsTheGoldAndTheMadeChip uses, and
    // is still refused, with a code of its own.
    struct Case {
        int chip, diagram, code;
    } cases[] = {{1200105, 1210105, 5}, {1200101, 1210102, 2}, {1200101, 1210101, 3}};
    for (const Case& c : cases) {
        std::optional<int> code;
        labs().startCrystalCompound(c.chip, c.diagram, [&](int k) { code = k; });
        EXPECT_EQ(code, c.code) << c.chip;
    }
    game_.stepFrames(5);
    EXPECT_EQ(asked("start_crystal_compound"), 0u);
}

TEST_F(LabManager, ARefusedLabInfoKeepsTheRoomsItHad) {
    // A level other than 1 shows later that the rooms are the ones fetched here and not fresh
    // defaults.
    lab().rooms[2].level = 4;
    fetchLabInfo();
    ASSERT_EQ(labs().lab_info().size(), 4u);
    script<proto::get_lab_info>([](const proto::get_lab_info::Request&) {
        return proto::get_lab_info::Answer{};
    });  // result 0, no rooms
    std::optional<lab_state_record> handed;
    // The callback has to run even after a refused answer, or a caller waiting for it would never
    // go on.
    labs().getLabInfo([&](const lab_state_record& r) { handed = r; });
    ASSERT_TRUE(runUntil([&] { return handed.has_value(); }));
    ASSERT_EQ(labs().lab_info().size(), 4u);
    EXPECT_EQ(labs().getSmeltLabInfo()->level, 4);
    EXPECT_EQ(handed->rooms.size(), 4u) << "the caller builds from the state kept";
}

TEST_F(LabManager, AHarvestCreditsTheGoldAndTheMadeChip) {
    fetchLabInfo();
    lab().gold_stored = 500;
    serverPlayer().gold = model().gold;
    const int64_t before = model().gold;
    std::optional<int64_t> gold;
    labs().harvestGoldLab([&](int, int64_t g) { gold = g; });
    ASSERT_TRUE(runUntil([&] { return gold.has_value(); }));
    EXPECT_EQ(*gold, 500);
    EXPECT_EQ(model().gold, before + 500);

    // The finished synthesis is written straight into the server's state, with an end one second
    // in the past, so nothing has to be waited out.
    lab().compound_status = 2;
    lab().compound_crystal = 1200101;
    lab().compound_scroll = 1210101;
    lab().compound_product = 1200102;
    lab().compound_end = server().unixTime() - 1;
    // The chip is counted before and after, so the test does not depend on what the account starts
    // with.
    const int held = item_manager::getInstance().getItemNumber(1200102);
    std::optional<int> code;
    labs().harvestCrystalCompound([&](int k, int64_t) { code = k; });
    ASSERT_TRUE(runUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, 1);
    EXPECT_EQ(item_manager::getInstance().getItemNumber(1200102), held + 1);
}

}  // namespace
}  // namespace labtest
