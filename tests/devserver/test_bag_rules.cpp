// The server's rules of the bag and the gacha machines: expansions with their
// prices and cap, the checks before a bag or a box opens and what it gives,
// part locks, free uses and tickets of the machines, their opening days, the
// conversion of an owned assist girl and ticket purchases.

#include <gtest/gtest.h>

#include <memory>

#include "ServerTest.h"
#include "data/HelpGirlTables.h"
#include "data/ItemTable.h"
#include "data/Tables.h"
#include "data/constants.h"
#include "proto/Results.h"
#include "support/BagTables.h"

namespace bag = rktest::bag;

namespace {

constexpr double kTuesday = 1700000000;  // 2023-11-14, a Tuesday (UTC): the fire machine's day
// Four days after Tuesday at the same time of day, when the element machines are all open.
constexpr double kSaturday = kTuesday + 4 * 86400;

// Runs every test as a fresh player on a Tuesday, with the game tables replaced by a set that has
// extra rows for bags and boxes. The tables are members, so they are in place before SetUp logs
// the player in. Tests put items and money straight into player(), send requests, and read back
// the answer and what the player holds.
class BagRules : public devserver_test::ServerTest {
protected:
    BagRules() : ServerTest(kTuesday) { now = 10; }

    void SetUp() override {
        ServerTest::SetUp();
        if (HasFatalFailure()) return;
        enterAs("fresh");
    }
    // A new server with its clock at `unixOffset`, and a fresh player logged in on it.
    void start(double unixOffset) {
        // The offset has to be set before the base start(), which takes no argument. The player is
        // a new one afterwards, so items must be given after this call, not before.
        unixOffset_ = unixOffset;
        ServerTest::start();
        enterAs("fresh");
    }
    // Replaces the whole stack instead of adding to it: giving 1 where 4 are held leaves 1. The
    // stack has no entries for single pieces, so parts that need locks are written out by the
    // tests themselves.
    void give(int64_t item, int64_t count) { player().items[item] = devserver::ItemStack{item, count, {}}; }

    data::Tables tables_{bag::tableWithBagRows};
    // Declared after tables_ and therefore destroyed before it, so the scope never outlives the
    // tables it refers to.
    data::TablesScope scope_{tables_};
};

TEST_F(BagRules, ExpansionsCostTheirTableRowAddEightSlotsAndStopAtTwenty) {
    namespace r = proto::result::add_bag_content;
    // 2200 is exactly the price of all twenty expansions: 20 * 2 * (1 + 2 + ... + 10).
    player().diamond = 2200;
    int64_t spent = 0;
    for (int n = 1; n <= 20; ++n) {
        const auto a = call<proto::add_bag_content>({1});
        ASSERT_EQ(a.result, proto::result::kDone) << n;
        // Whole-number division raises the price by 20 at every second step: n = 1 and 2 cost 20,
        // n = 3 and 4 cost 40, and n = 19 and 20 cost 200.
        EXPECT_EQ(a.diamond, 20 * ((n + 1) / 2)) << n;
        spent += a.diamond;
    }
    EXPECT_EQ(spent, 2200);
    EXPECT_EQ(player().diamond, 0);
    EXPECT_EQ(player().component_limit, 200 + 20 * 8);
    EXPECT_EQ(call<proto::get_bag_content_status>({1}).content, 20);
    // The player has no diamonds left by now, yet the answer names the limit, so the cap comes
    // before the check of the money.
    EXPECT_EQ(call<proto::add_bag_content>({1}).result, r::kAtLimit);
    EXPECT_EQ(call<proto::get_bag_content_status>({2}).result, proto::result::kOther);  // only the part bag
}

TEST_F(BagRules, AnExpansionWithTooFewDiamondsChangesNothing) {
    // One diamond less than the first expansion costs.
    player().diamond = 19;
    EXPECT_EQ(call<proto::add_bag_content>({1}).result, proto::result::add_bag_content::kTooFewDiamonds);
    EXPECT_EQ(player().diamond, 19);
    EXPECT_EQ(player().component_limit, 200);
    EXPECT_EQ(player().bag_content, 0);
}

TEST_F(BagRules, GiftsAreRefusedBelowTheirGradeAndPartGiftsWithAFullPartBag) {
    give(bag::kGradeGift, 1);
    give(bag::kPartGift, 1);
    // The gift asks for grade 30, so 29 and 30 test both sides of the limit. The refused try must
    // leave the gift there for the second one.
    player().grade = 29;
    EXPECT_EQ(call<proto::use_gift_bag>({bag::kGradeGift}).result, proto::result::kOther);
    player().grade = 30;
    const auto opened = call<proto::use_gift_bag>({bag::kGradeGift});
    ASSERT_EQ(opened.result, proto::result::kDone);
    EXPECT_EQ(opened.gold, 100);
    ASSERT_EQ(opened.items.size(), 1u);
    EXPECT_EQ(opened.items[0].itemid, bag::kCrystal);
    EXPECT_EQ(opened.items[0].itemcount, 2);
    EXPECT_EQ(held(bag::kGradeGift), 0);  // the gift is used up

    // A fresh player's part bag holds 200. A full one refuses the gift, while a single free slot
    // is enough to open it.
    player().component_count = 200;
    EXPECT_EQ(call<proto::use_gift_bag>({bag::kPartGift}).result, proto::result::kOther);
    player().component_count = 199;
    EXPECT_EQ(call<proto::use_gift_bag>({bag::kPartGift}).result, proto::result::kDone);
    EXPECT_EQ(call<proto::use_gift_bag>({bag::kPartGift}).result, proto::result::kOther);  // none left
}

TEST_F(BagRules, GoldAndStoneBagsPayTheirModelsGoldOncePerBagOpened) {
    give(bag::kGoldBag, 4);
    give(bag::kStoneBag, 12);
    const auto one = call<proto::use_gold_bag>({bag::kGoldBag});
    EXPECT_EQ(one.gold, 123456);
    // The request for ten opens as many as are held when there are fewer: three bags remain after
    // the first, and the answer's count says so.
    const auto rest = call<proto::use_gold_bag_for_10>({bag::kGoldBag});
    EXPECT_EQ(rest.count, 3);
    EXPECT_EQ(rest.gold, 3 * 123456);
    EXPECT_EQ(player().gold, 4 * 123456);
    EXPECT_EQ(held(bag::kGoldBag), 0);
    EXPECT_EQ(call<proto::use_gold_bag>({bag::kGoldBag}).result, proto::result::kOther);

    // Twelve bags are held, so this time ten is the limit: ten at 50 stones each make 500, and two
    // bags stay.
    const auto ten = call<proto::use_strengthen_stone_bag_for_10>({bag::kStoneBag});
    EXPECT_EQ(ten.count, 10);
    EXPECT_EQ(ten.stone, 500);
    EXPECT_EQ(held(bag::kStoneBag), 2);
    EXPECT_EQ(player().stone, 500);
    give(bag::kEmptyStoneBag, 1);
    const auto empty = call<proto::use_strengthen_stone_bag>({bag::kEmptyStoneBag});
    EXPECT_EQ(empty.result, proto::result::kDone);
    // A bag without stones opens normally, but the answer leaves the field out instead of sending
    // 0.
    EXPECT_FALSE(empty.stone.has_value());
}

TEST_F(BagRules, ABoxNeedsItsKeyAndTakesOneKeyPerBoxOpened) {
    give(bag::kBox, 5);
    EXPECT_EQ(call<proto::use_gift_bag>({bag::kBox}).result, proto::result::use_gift_bag::kNoKey);
    EXPECT_EQ(call<proto::use_gift_bag_for_10>({bag::kBox}).result, proto::result::use_gift_bag::kNoKey);
    EXPECT_EQ(held(bag::kBox), 5);
    // The scarcest of three numbers decides how many open: ten asked for, five boxes and three
    // keys give three boxes, at 100 gold each.
    give(bag::kBoxKey, 3);
    const auto a = call<proto::use_gift_bag_for_10>({bag::kBox});
    ASSERT_EQ(a.result, proto::result::kDone);
    EXPECT_EQ(a.count, 3);
    EXPECT_EQ(a.gold, 300);
    EXPECT_EQ(held(bag::kBox), 2);
    EXPECT_EQ(held(bag::kBoxKey), 0);
}

TEST_F(BagRules, LockItemSetsThePieceAndRefusesAPieceNotHeld) {
    // Two pieces of one part, each with its own entry in component_attrs. The request names the
    // action (2 locks, 1 unlocks), the item and the piece counted from 1, so piece 2 is entry 1
    // and piece 3 doesn't exist.
    player().items[5011201] = devserver::ItemStack{5011201, 2, {{}, {}}};
    const auto locked = call<proto::lock_item>({2, 5011201, 2});
    EXPECT_EQ(locked.result, proto::result::kDone);
    EXPECT_TRUE(locked.lock);
    EXPECT_TRUE(player().items[5011201].component_attrs[1].lock);
    EXPECT_FALSE(player().items[5011201].component_attrs[0].lock);
    EXPECT_FALSE(call<proto::lock_item>({1, 5011201, 2}).lock);
    EXPECT_EQ(call<proto::lock_item>({2, 5011201, 3}).result, proto::result::kOther);
    EXPECT_EQ(call<proto::lock_item>({2, 5011202, 1}).result, proto::result::kOther);
}

TEST_F(BagRules, TheNormalMachineTakesThirtyFreeUsesADay) {
    namespace r = proto::result::add_twistegg_items;
    // Marks the count below as today's. With an earlier day the server would start again from 0,
    // as it does further down.
    player().twist_free_day = static_cast<int64_t>(kTuesday) / 86400;
    player().twist_free_used = 28;
    // The answer tells how many free uses are spent, not how many are left.
    EXPECT_EQ(call<proto::get_free_twist_time>({}).freetime, 28);
    // Two free uses remain, which isn't enough for ten. The draw is refused as a whole and the
    // count stays at 28.
    EXPECT_EQ(call<proto::add_twistegg_items_for_ten>({1}).result, r::kCannotPay);
    EXPECT_EQ(player().twist_free_used, 28);
    const auto one = call<proto::add_twistegg_items>({1});
    ASSERT_EQ(one.result, proto::result::kDone);
    ASSERT_TRUE(one.item && one.dropitem);
    EXPECT_EQ(player().twist_free_used, 29);
    now += 86400;  // a new day
    EXPECT_EQ(call<proto::get_free_twist_time>({}).freetime, 0);
    const auto ten = call<proto::add_twistegg_items_for_ten>({1});
    ASSERT_EQ(ten.result, proto::result::kDone);
    // A draw of ten gives eleven items but spends only ten free uses.
    EXPECT_EQ(ten.items.size(), 11u);
    EXPECT_EQ(ten.dropitems.size(), 11u);
    EXPECT_EQ(player().twist_free_used, 10);
}

TEST_F(BagRules, ElementMachinesOpenOnTheirWeekdayAndTheWeekendAndTakeTickets) {
    namespace r = proto::result::add_twistegg_items;
    std::vector<bool> open;
    for (const auto& s : call<proto::get_twist_status>({}).twiststatus) open.push_back(s.status);
    // The second entry is the fire machine, which requests call machine 3. Machine 2, tried next,
    // is closed today.
    EXPECT_EQ(open, (std::vector<bool>{false, true, false, false, false}));  // Tuesday: fire
    EXPECT_EQ(call<proto::add_twistegg_items>({2}).result, r::kClosed);
    EXPECT_EQ(call<proto::add_twistegg_items>({3}).result, r::kCannotPay);  // no ticket
    give(data::TWIST_TICKET_ID, 10);
    // A full part bag stops the draw before a ticket is taken: 9 of the 10 tickets remain after
    // the one draw that succeeds.
    player().component_count = player().component_limit;
    EXPECT_EQ(call<proto::add_twistegg_items>({3}).result, r::kPartBagFull);
    player().component_count = 0;
    EXPECT_EQ(call<proto::add_twistegg_items>({3}).result, proto::result::kDone);
    EXPECT_EQ(held(data::TWIST_TICKET_ID), 9);
    EXPECT_EQ(call<proto::add_twistegg_items_for_ten>({7}).result, r::kCannotPay);  // 9 of 10
    EXPECT_EQ(held(data::TWIST_TICKET_ID), 9);
    EXPECT_EQ(call<proto::add_twistegg_items>({8}).result, proto::result::kOther);  // no such machine

    start(kSaturday);
    open.clear();
    for (const auto& s : call<proto::get_twist_status>({}).twiststatus) open.push_back(s.status);
    EXPECT_EQ(open, (std::vector<bool>(5, true)));
}

TEST_F(BagRules, AnAssistGirlAlreadyOwnedArrivesAsHerChips) {
    // Draw the wind machine's pool on a Saturday until a wind assist girl comes twice.
    start(kSaturday);
    // Up to four draws of ten follow, so 40 tickets would do.
    give(data::TWIST_TICKET_ID, 50);
    bool converted = false;
    for (int i = 0; i < 4 && !converted; ++i) {
        const auto a = call<proto::add_twistegg_items_for_ten>({2});
        ASSERT_EQ(a.result, proto::result::kDone);
        for (size_t k = 0; k < a.items.size(); ++k) {
            // The two lists run side by side: dropitems names what was drawn and items what the
            // player received. Equal ids mean an ordinary item, and different ones a girl who was
            // turned into chips.
            if (a.items[k].itemid == a.dropitems[k].dropid) continue;
            converted = true;
            const data::HelpGirlRow* girl =
                data::HelpGirl_data().find(static_cast<int>(a.dropitems[k].dropid));
            ASSERT_NE(girl, nullptr);
            EXPECT_EQ(a.items[k].itemid, girl->chip);
            EXPECT_EQ(a.dropitems[k].dropNum, data::item_data().find(girl->id)->chipnumber.value_or(0));
        }
    }
    // Without this the test would pass without having checked anything if no girl came twice.
    EXPECT_TRUE(converted);
}

TEST_F(BagRules, TicketsCostSixtyDiamondsEach) {
    // Exactly seven tickets at 60. Eight would cost 480 and are refused, and the seven bought join
    // the three already held.
    player().diamond = 420;
    give(data::TWIST_TICKET_ID, 3);
    EXPECT_EQ(call<proto::buy_twist_ticket>({8}).result, proto::result::buy_twist_ticket::kTooFewDiamonds);
    const auto a = call<proto::buy_twist_ticket>({7});
    EXPECT_EQ(a.result, proto::result::kDone);
    EXPECT_EQ(a.num, 7);
    EXPECT_EQ(player().diamond, 0);
    EXPECT_EQ(held(data::TWIST_TICKET_ID), 10);
    EXPECT_EQ(call<proto::buy_twist_ticket>({0}).result, proto::result::kOther);
}

}  // namespace
