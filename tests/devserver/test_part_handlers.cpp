// The server's rules of equipment parts over real sockets: strengthen steps
// priced from its own table, smelting with points and refunds, equipping and
// taking off, and every refusal leaving the player as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>

#include "RawClient.h"
#include "ServerTest.h"
#include "data/ComponentStrengthenTable.h"
#include "data/ComponentTable.h"
#include "data/PartRules.h"
#include "devserver/Player.h"
#include "devserver/PlayerAnswers.h"
#include "proto/Results.h"

using devserver::ComponentAttr;
using devserver::Player;
using devserver::Server;
using devserver_test::RawClient;

namespace {

// The "developed" player: girl 1 (a tank) wears kTankPart in slot 1 (level 5, locked);
// the bag holds two pieces of kDodgePart (order 1 level 0, order 2 level 7 locked).
constexpr int64_t kTankPart = 5011201;   // slot 1, quality 1, tanks only
constexpr int64_t kDodgePart = 5012100;  // slot 2, quality 1, anyone
// A fifth of the forge price is 60 / 5 = 12 points for a smelted piece.
constexpr int64_t kAllSlot1 = 5011100;   // slot 1, quality 1, anyone; forge price 60
constexpr int64_t kCrystal1 = 1100001;   // levels 1 and 2 of quality 1
constexpr int64_t kCrystal2 = 1100002;   // levels 3 and 4
constexpr int64_t kCrystal3 = 1100003;   // levels 5 and 6

// Requests are built from the state the server holds, so a test can change the player first and
// then ask. References from `pieces` and `girl` lead into that live state.
class PartHandlers : public devserver_test::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (HasFatalFailure()) return;
        enterAs("developed");
    }
    // `at` throws for a part that is not in the bag, where `[]` would quietly add an empty stack
    // and change what the test measures.
    std::vector<ComponentAttr>& pieces(int64_t item) { return player().items.at(item).component_attrs; }
    devserver::Soul& girl(int64_t soul) { return player().souls.at(soul); }
    static int64_t subTotal(const ComponentAttr& a) {
        // The start value is an `int64_t` because `accumulate` sums in the type of its start
        // value.
        return std::accumulate(a.sub_attr.begin(), a.sub_attr.end(), int64_t{0},
                               [](int64_t s, const auto& kv) { return s + kv.second; });
    }
    // The price of the next step of `piece` of part `item`, as the client names it.
    static std::vector<proto::drop_entry> price(int64_t item, const ComponentAttr* piece) {
        // An unknown part, a missing piece or the top level leaves this empty. The request still
        // goes out, and the server decides how to refuse it.
        std::vector<proto::drop_entry> materials;
        const data::ComponentRow* part = data::component_data().tryFind(static_cast<int>(item));
        if (!part || !piece) return materials;
        const data::PartStrengthenIndex index(data::component_strengthen_data());
        // `extra` is the piece's present level. The row found is that of the step after it for the
        // part's quality, so a piece at level 5 is priced for level 6.
        if (const data::ComponentStrengthenRow* step =
                index.nextLevel(part->equip_quality, static_cast<int>(piece->extra)))
            for (const data::ItemCount& m : step->materials) materials.push_back({m.id, m.num});
        return materials;
    }
    proto::strengthen_component::Request inBag(int64_t item, int64_t order) {
        proto::strengthen_component::Request r;
        // The type decides which fields name the piece: item and order for the bag, girl and slot
        // for a worn part.
        r.componentType = proto::result::strengthen_component::kInBag;
        r.id = item;
        r.order = order;
        auto stack = player().items.find(item);
        // Orders count from 1 and the vector from 0, hence the range check and the `- 1`. An order
        // outside the bag keeps an empty price, as the refusal test needs.
        if (stack != player().items.end() && order >= 1 &&
            order <= static_cast<int64_t>(stack->second.component_attrs.size()))
            r.consume_item = price(item, &stack->second.component_attrs[static_cast<size_t>(order - 1)]);
        return r;
    }
    proto::strengthen_component::Request worn(int64_t soul, int64_t pos) {
        proto::strengthen_component::Request r;
        r.componentType = proto::result::strengthen_component::kWorn;
        r.soul = soul;
        r.pos = pos;
        // An empty slot matches nothing and leaves the price empty. `girl` throws for an unknown
        // id, but a girl who is not owned still has an entry, so girl 4 can be asked about.
        for (const devserver::SoulComponent& c : girl(soul).component)
            if (c.pos == pos) r.consume_item = price(c.id, &c.component_attr);
        return r;
    }
};

TEST_F(PartHandlers, AStrengthenStepCostsWhatTheTableSaysAndAnOddLevelRaisesOneSubAttribute) {
    // Priced at level 0. The refused attempts do not change the level, so the same request is
    // still right for the accepted one.
    auto request = inBag(kDodgePart, 1);
    const int64_t crystals = held(kCrystal1);
    // Another crystal, a negative count and no material at all: each differs from the table's
    // price and must not be taken.
    for (std::vector<proto::drop_entry> other :
         {std::vector<proto::drop_entry>{{kCrystal3, 1}}, std::vector<proto::drop_entry>{{kCrystal1, -1}},
          std::vector<proto::drop_entry>{}}) {
        auto named = request;
        named.consume_item = other;
        EXPECT_EQ(call<proto::strengthen_component>(named).result, proto::result::kOther)
            << "a price other than the table's is refused";
    }
    EXPECT_EQ(held(kCrystal1), crystals);
    EXPECT_EQ(pieces(kDodgePart)[0].extra, 0);

    auto a = call<proto::strengthen_component>(request);
    ASSERT_EQ(a.result, proto::result::kDone);
    ASSERT_TRUE(a.component);
    EXPECT_EQ(a.component->extra, 1);
    EXPECT_EQ(held(kCrystal1), crystals - 1);
    EXPECT_EQ(held(kCrystal3), 7);
    EXPECT_EQ(subTotal(pieces(kDodgePart)[0]), 4) << "a step from level 0 adds no sub attribute";

    // Built again because the piece is now at level 1, and the order of the step and its price
    // follow the level.
    a = call<proto::strengthen_component>(inBag(kDodgePart, 1));
    ASSERT_EQ(a.result, proto::result::kDone);
    EXPECT_EQ(pieces(kDodgePart)[0].extra, 2);
    // The level left behind was 1, an odd one, so this step adds to a sub attribute. The amount
    // varies, so a range from 8 to 20 is accepted.
    const int64_t gain = subTotal(pieces(kDodgePart)[0]) - 4;
    EXPECT_GE(gain, 8);
    EXPECT_LE(gain, 20);
    // The answer must show the piece as stored after the gain, not as it was before.
    EXPECT_EQ(a.component->sub_attr, devserver::componentAttrRecord(pieces(kDodgePart)[0]).sub_attr);

    a = call<proto::strengthen_component>(worn(1, 1));  // level 5 -> 6 of the worn tank part
    ASSERT_EQ(a.result, proto::result::kDone);
    EXPECT_EQ(girl(1).component.at(0).component_attr.extra, 6);
    EXPECT_EQ(held(kCrystal3), 6);
}

TEST_F(PartHandlers, AStrengthenThatCannotBeDoneChangesNothing) {
    // Removes the crystal for level 6 before the requests are built, so the worn level 5 part
    // names the right price but cannot pay it.
    player().items.erase(kCrystal3);
    struct Case {
        const char* what;
        proto::strengthen_component::Request request;
        int64_t result;
    } cases[] = {
        {"no such bag order", inBag(kDodgePart, 3), proto::result::kOther},
        {"a slot without a part", worn(1, 2), proto::result::kOther},
        {"a girl not owned", worn(4, 1), proto::result::kOther},
        {"the top level", inBag(kDodgePart, 2), proto::result::strengthen_component::kTopLevel},
        {"the level 6 crystal is gone", worn(1, 1), proto::result::strengthen_component::kMaterialsShort},
    };
    // The requests were all built before the first call. They stay valid because no row may change
    // the player.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call<proto::strengthen_component>(c.request).result, c.result);
    }
    EXPECT_EQ(pieces(kDodgePart)[1].extra, 7);
    EXPECT_EQ(girl(1).component.at(0).component_attr.extra, 5);
    EXPECT_EQ(held(kCrystal1), 50);
}

TEST_F(PartHandlers, SmeltingPaysAFifthOfTheForgePriceAndGivesBackHalfTheStrengthenMaterials) {
    player().items[kAllSlot1] = {
        kAllSlot1, 2, {ComponentAttr{1, 4, {}, false}, ComponentAttr{1, 0, {}, false}}};
    // Writing into the bag directly does not touch the counter, so the test raises it by the two
    // pieces added.
    player().component_count += 2;
    const int64_t count = player().component_count;
    const int64_t points = player().component_smeltnum;
    const int64_t smelted = player().parts_smelted;

    const auto a = call<proto::smelt_component>({{{1, kAllSlot1, 1}, {2, kAllSlot1, 2}, {3, kDodgePart, 1}}});
    ASSERT_EQ(a.result, proto::result::kDone);
    ASSERT_EQ(a.smeltawards.size(), 3u);
    // Smelting may bring new pieces of the same kinds, so the counts below allow for what the
    // awards name.
    std::map<int64_t, int64_t> gained;  // new pieces by part
    for (const proto::smelt_award& award : a.smeltawards) {
        EXPECT_EQ(award.smeltnum, 12);
        if (award.itemid) ++gained[*award.itemid];
    }
    // Three pieces at 12 points each.
    EXPECT_EQ(player().component_smeltnum, points + 36);
    EXPECT_EQ(held(kAllSlot1), gained[kAllSlot1]) << "the smelted pieces are gone";
    // Two pieces less the smelted one, plus any won. The locked piece had order 2 and moves up to
    // index 0.
    ASSERT_EQ(pieces(kDodgePart).size(), static_cast<size_t>(1 + gained[kDodgePart]));
    EXPECT_TRUE(pieces(kDodgePart)[0].lock) << "the locked piece stays";
    int64_t newPieces = 0;
    for (const auto& [part, n] : gained) newPieces += n;
    EXPECT_EQ(player().component_count, count - 3 + newPieces);
    EXPECT_EQ(player().parts_smelted, smelted + 3);
    // Levels 1-4 took two of the first crystal and two of the second: one of each comes back.
    ASSERT_EQ(a.return_items.size(), 2u);
    // Levels 1 and 2 used two of this crystal, and half of that is one. The count in the answer is
    // the new total, 50 + 1, not the amount returned.
    EXPECT_EQ(a.return_items[0].itemid, kCrystal1);
    EXPECT_EQ(a.return_items[0].itemcount, 51);
    EXPECT_EQ(a.return_items[1].itemid, kCrystal2);
    EXPECT_EQ(a.return_items[1].itemcount, 1);
}

TEST_F(PartHandlers, SomeSmeltedPiecesBringANewPieceOfTheirQuality) {
    constexpr int64_t kGreen = 5021100;  // quality 2
    // Forty unlocked pieces at level 0, so no strengthen materials come back and the awards are
    // what matters.
    player().items[kGreen] = {kGreen, 40, std::vector<ComponentAttr>(40, ComponentAttr{1, 0, {}, false})};
    player().component_count += 40;
    std::vector<proto::smelt_entry> list;
    // Orders name places in the bag as it was when asked. If they shifted with each piece removed,
    // the later ones would point past the end.
    for (int64_t order = 1; order <= 40; ++order) list.push_back({order, kGreen, order});
    const int64_t count = player().component_count;
    const auto a = call<proto::smelt_component>({list});
    ASSERT_EQ(a.result, proto::result::kDone);
    ASSERT_EQ(a.smeltawards.size(), 40u);
    int64_t fresh = 0;
    for (const proto::smelt_award& award : a.smeltawards) {
        if (!award.itemid) continue;
        ++fresh;
        ASSERT_TRUE(award.order);
        const data::ComponentRow* part = data::component_data().tryFind(static_cast<int>(*award.itemid));
        ASSERT_NE(part, nullptr);
        // A new piece has the quality of the smelted one, whichever part it turns out to be.
        EXPECT_EQ(part->equip_quality, 2);
        ASSERT_GE(*award.order, 1);
        // The award's order refers to the bag after the smelt, counted from 1, so it may equal the
        // held count but not exceed it.
        EXPECT_LE(*award.order, held(*award.itemid)) << "the award names a piece the bag holds";
        EXPECT_TRUE(std::any_of(a.items.begin(), a.items.end(), [&](const proto::server_item& i) {
            return i.itemid == *award.itemid;
        })) << "its kind comes with the answer";
    }
    // One in ten of forty pieces is four on average; the draw varies, so anything from 1 to 14
    // passes.
    EXPECT_GT(fresh, 0) << "one in ten";
    EXPECT_LT(fresh, 15);
    EXPECT_EQ(player().component_count, count - 40 + fresh);
}

TEST_F(PartHandlers, ASmeltOfALockedMissingOrRepeatedPieceIsRefusedWithTheBagAsItIs) {
    const int64_t points = player().component_smeltnum;
    // The second and third lists begin with a piece that could be smelted. The whole list must be
    // checked before anything is removed, or that piece would be lost. An empty list is refused as
    // well.
    const std::vector<proto::smelt_entry> lists[] = {
        {{1, kDodgePart, 2}},                      // locked
        {{1, kDodgePart, 1}, {2, kDodgePart, 1}},  // the same piece twice
        {{1, kDodgePart, 1}, {2, kDodgePart, 3}},  // no third piece
        {},
    };
    for (const auto& list : lists) {
        const auto a = call<proto::smelt_component>({list});
        EXPECT_EQ(a.result, proto::result::kOther);
        ASSERT_EQ(a.items.size(), 1u) << "every part kind held";
        // A refusal still carries the bag's parts, so the client can correct its own view. Here
        // that is one kind with both its pieces.
        EXPECT_EQ(a.items[0].itemid, kDodgePart);
        EXPECT_EQ(a.items[0].component_attrs.size(), 2u);
        EXPECT_EQ(a.component_count, player().component_count);
    }
    EXPECT_EQ(player().component_smeltnum, points);
}

TEST_F(PartHandlers, EquippingSwapsWithTheWornPartWhichComesBackUnlockedAtTheEnd) {
    // Effect 2, level 3 and locked: the level must survive the move to the girl, and the lock must
    // not.
    player().items[kAllSlot1] = {kAllSlot1, 1, {ComponentAttr{2, 3, {{"dodge", 6}}, true}}};
    player().component_count += 1;
    const int64_t count = player().component_count;

    // The fields are girl, slot, part and order in the bag.
    ASSERT_EQ(call<proto::set_component>({1, 1, kAllSlot1, 1}).result, proto::result::kDone);
    ASSERT_EQ(girl(1).component.size(), 1u);
    EXPECT_EQ(girl(1).component[0].id, kAllSlot1);
    EXPECT_EQ(girl(1).component[0].component_attr.extra, 3);
    EXPECT_FALSE(girl(1).component[0].component_attr.lock);
    EXPECT_EQ(player().items.count(kAllSlot1), 0u) << "its last piece took the entry";
    ASSERT_EQ(pieces(kTankPart).size(), 1u);
    EXPECT_EQ(pieces(kTankPart)[0].extra, 5);
    EXPECT_FALSE(pieces(kTankPart)[0].lock);
    // The counter covers the bag alone: one piece left it and one came back. The detach below puts
    // a piece in without taking one out, so it rises by one.
    EXPECT_EQ(player().component_count, count);

    ASSERT_EQ(call<proto::detach_component>({1, 1}).result, proto::result::kDone);
    EXPECT_TRUE(girl(1).component.empty());
    EXPECT_EQ(pieces(kAllSlot1).size(), 1u);
    EXPECT_EQ(player().component_count, count + 1);
}

TEST_F(PartHandlers, AnEquipOrDetachTheGirlOrThePartDoesNotAllowIsRefused) {
    // A tank part in the bag, so the first two rows are refused for the slot and the girl's class
    // and not for a missing piece.
    player().items[kTankPart] = {kTankPart, 1, {ComponentAttr{}}};
    player().component_count += 1;
    struct Case {
        const char* what;
        proto::set_component::Request request;
    } cases[] = {
        {"another slot than the part's", {1, 2, kTankPart, 1}},
        {"a shooter with a tank part", {2, 1, kTankPart, 1}},
        {"a girl not owned", {4, 2, kDodgePart, 1}},
        {"no such piece", {1, 2, kDodgePart, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(call<proto::set_component>(c.request).result, proto::result::kOther);
    }
    EXPECT_EQ(call<proto::detach_component>({1, 3}).result, proto::result::kOther) << "an empty slot";
    EXPECT_EQ(call<proto::detach_component>({4, 1}).result, proto::result::kOther) << "a girl not owned";
    // After all the refusals the worn part and both stacks must still be where they were.
    EXPECT_EQ(girl(1).component.size(), 1u);
    EXPECT_TRUE(girl(2).component.empty());
    EXPECT_EQ(pieces(kDodgePart).size(), 2u);
    EXPECT_EQ(pieces(kTankPart).size(), 1u);
}

}  // namespace
