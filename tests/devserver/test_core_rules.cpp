// The server's rules of the cores over real sockets: unlock by grade with the
// next slot coming to light, strengthen priced by the tables up to the cap,
// advance at the cap into the successor with gold and materials, and the
// refusals of requests that name other prices than the tables.

#include <gtest/gtest.h>

#include <memory>

#include "ServerTest.h"
#include "data/CoreTable.h"
#include "devserver/PlayerRules.h"
#include "proto/Results.h"

using devserver::Core;
using devserver::Player;

namespace {

namespace res = proto::result;

// Has no SetUp of its own, so each test first logs in as the player it needs. The helpers look the
// slot up and price it from the same tables the server uses, which keeps expected prices in step
// with the data.
class CoreRules : public devserver_test::ServerTest {
protected:
    // Returns a reference into the player's list of cores, so changes through it reach the
    // server's player. Adding a core may move the list, so look the slot up again instead of
    // keeping the reference.
    Core& slot(int64_t order) {
        for (Core& c : player().cores)
            if (c.coreorder == order) return c;
        throw std::logic_error("no such slot");
    }
    // Gold of n levels of the slot's core from its level, by the tables.
    int64_t costOf(int64_t order, int n) {
        const data::CoreRow* core = data::core_data().find(static_cast<int>(slot(order).coreid));
        // Depends on the slot's level at the time of the call, so set the level first. A missing
        // price becomes -1, which can't be taken for a real one.
        return data::CoreStrengthenIndex(data::core_strengthen())
            .goldFor(*core, static_cast<int>(slot(order).extra), n)
            .value_or(-1);
    }
};

TEST_F(CoreRules, AnUnlockWaitsForTheGradeAndBringsTheNextSlotToLight) {
    enterAs("fresh");
    // Cutting the list down to one slot makes sure that slot 2 can only come from the unlock
    // itself.
    player().cores = {Core{1, 1, false, 0}};  // only the first slot known

    EXPECT_EQ(call<proto::unlock_core>({1}).result, res::unlock_core::kGradeTooLow) << "core 1 needs grade 2";
    player().grade = 2;
    const proto::unlock_core::Answer a = call<proto::unlock_core>({1});
    EXPECT_EQ(a.result, res::kDone);
    EXPECT_EQ(a.core, (proto::core_slot{1, 1, 0}));
    ASSERT_TRUE(a.newcore.has_value());
    EXPECT_EQ(*a.newcore, (proto::core_locked{2, 2}));
    EXPECT_TRUE(slot(1).unlocked);
    // The new slot is listed but stays locked until it gets an unlock of its own.
    EXPECT_FALSE(slot(2).unlocked);

    EXPECT_EQ(call<proto::unlock_core>({1}).result, res::kOther) << "already unlocked";
    EXPECT_EQ(call<proto::unlock_core>({7}).result, res::kOther) << "no such slot";
    player().grade = 4;
    EXPECT_EQ(call<proto::unlock_core>({2}).newcore, (proto::core_locked{3, 3}));
    player().grade = 30;
    // Added by hand, because the unlocks above have only brought the list as far as slot 3.
    player().cores.push_back(Core{10, 10, false, 0});
    EXPECT_FALSE(call<proto::unlock_core>({10}).newcore.has_value()) << "the last of the first slots";
}

TEST_F(CoreRules, AStrengthenCostsTheTablesGoldAndStopsAtTheCap) {
    enterAs("developed");  // slot 3: core 3 (rank 0) at level 0
    player().gold = 1000;
    const int64_t five = costOf(3, 5);
    ASSERT_EQ(five, 1000) << "rank 0 levels 1..5 at 200 gold";

    // The request carries the price, the slot and the number of levels. The price must match the
    // table exactly, so 999 for five levels is refused even though the player holds 1000.
    EXPECT_EQ(call<proto::strengthen_core>({five - 1, 3, 5}).result, res::kOther) << "another price";
    EXPECT_EQ(call<proto::strengthen_core>({0, 3, 0}).result, res::kOther) << "no level";
    // Now the request is right and only the purse is one gold short, which has a result of its
    // own.
    player().gold = 999;
    EXPECT_EQ(call<proto::strengthen_core>({five, 3, 5}).result, res::strengthen_core::kGoldShort);
    player().gold = 1000;
    const proto::strengthen_core::Answer a = call<proto::strengthen_core>({five, 3, 5});
    EXPECT_EQ(a.result, res::kDone);
    EXPECT_EQ(a.extra, 5);
    EXPECT_EQ(player().gold, 0);
    EXPECT_EQ(slot(3).extra, 5);

    // From 98 there is room for two levels up to the cap of 100, so three are refused and two
    // succeed.
    slot(3).extra = 98;
    player().gold = 1'000'000;
    EXPECT_EQ(call<proto::strengthen_core>({costOf(3, 2), 3, 3}).result, res::kOther) << "past the cap";
    EXPECT_EQ(call<proto::strengthen_core>({costOf(3, 2), 3, 2}).extra, 100);
    EXPECT_EQ(call<proto::strengthen_core>({0, 4, 1}).result, res::kOther) << "a locked slot";
}

TEST_F(CoreRules, AnAdvanceAtTheCapTakesThePriceAndTheMaterials) {
    enterAs("developed");  // slot 3: core 3, whose successor 301 costs gold and materials
    const data::CoreRow* next = data::core_data().find(301);
    ASSERT_NE(next, nullptr);
    ASSERT_FALSE(next->materials.empty());
    const int64_t price = next->price.value_or(0);
    // Copied from the successor's table row, because the server compares the request's list with
    // that row.
    std::vector<proto::core_material> materials;
    for (const data::ItemCount& m : next->materials) materials.push_back({m.id, m.num});
    const proto::upgrade_core::Request request{price, materials, 3};

    EXPECT_EQ(call<proto::upgrade_core>(request).result, res::upgrade_core::kCannotAdvance)
        << "below the cap";
    // From here the obstacles go one at a time, first the level, then the gold, then the
    // materials, so each refusal has a single cause left to name.
    slot(3).extra = 100;
    player().gold = price - 1;
    EXPECT_EQ(call<proto::upgrade_core>(request).result, res::upgrade_core::kGoldShort);
    player().gold = price;
    // The developed player may already hold some of these, so they are removed to make the
    // shortage certain.
    for (const auto& m : materials) player().items.erase(m.dropid);
    EXPECT_EQ(call<proto::upgrade_core>(request).result, res::upgrade_core::kMaterialsShort);
    // Two more of each than needed: the rest of 2 checked below shows that exactly the table's
    // number was taken.
    for (const auto& m : materials)
        player().items[m.dropid] = devserver::ItemStack{m.dropid, m.dropNum + 2, {}};
    EXPECT_EQ(call<proto::upgrade_core>({price, {}, 3}).result, res::kOther)
        << "other materials than the table's";

    const proto::upgrade_core::Answer a = call<proto::upgrade_core>(request);
    EXPECT_EQ(a.result, res::kDone);
    // The core changes to its successor in the same slot and starts again at level 0.
    EXPECT_EQ(a.core, (proto::core_slot{3, 301, 0}));
    EXPECT_EQ(player().gold, 0);
    for (const auto& m : materials) EXPECT_EQ(player().items.at(m.dropid).itemcount, 2);
    // The expected sum has three parts: core 103 at level 12, core 201 at level 4, and the new
    // core 301, which at level 0 adds just its row's base value.
    EXPECT_EQ(devserver::rules::sciencePoint(player()) - 100,
              data::CoreStrengthenIndex(data::core_strengthen()).value(*data::core_data().find(103), 12) +
                  data::CoreStrengthenIndex(data::core_strengthen()).value(*data::core_data().find(201), 4) +
                  next->attr)
        << "the advanced core counts with its own value";

    slot(3).coreid = 1010;  // rank 10: no successor
    EXPECT_EQ(call<proto::upgrade_core>(request).result, res::upgrade_core::kCannotAdvance);
}

}  // namespace
