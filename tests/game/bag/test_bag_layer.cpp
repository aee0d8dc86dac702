// The bag screen: its tabs and the order and place of its cells, the part-bag
// capacity with its expansions and full-bag pop-up, and the item pop-up's
// actions with their local refusals, the server's answers and what an answer
// changes after the screen has gone.

#include <gtest/gtest.h>

#include "BagTest.h"
#include "data/constants.h"
#include "engine/ui/ScrollView.h"
#include "proto/Results.h"
#include "view/Layer/BagLayer.h"
#include "view/Sprite/ItemSprite.h"

namespace {

using bagtest::BagTest;
namespace bag = rktest::bag;

// The part of higher quality also has the higher id, so a list sorted by id alone would put these
// two the other way round from what the first tab is expected to show.
constexpr int kLowPart = 5011201;   // quality 1
constexpr int kHighPart = 5031201;  // quality 3

// One piece of a part stack; `extra` is the level the strengthen pop-up reads, so piece(1) is a
// piece at level 1.
devserver::ComponentAttr piece(int64_t extra, bool lock = false) {
    devserver::ComponentAttr a;
    a.extra = extra;
    a.lock = lock;
    return a;
}

// Parts are counted piece by piece against the bag's limit, so component_count grows with the
// stack. The stack under `id` is replaced, not extended: call this once per id, or the count keeps
// the pieces that were overwritten.
void giveParts(devserver::Player& p, int64_t id, std::vector<devserver::ComponentAttr> pieces) {
    p.component_count += static_cast<int64_t>(pieces.size());
    p.items[id] = devserver::ItemStack{id, static_cast<int64_t>(pieces.size()), std::move(pieces)};
}

// For items that are only a number. It leaves component_count alone, so parts have to go through
// giveParts or the bag would not count them.
void give(devserver::Player& p, int64_t id, int64_t count) {
    p.items[id] = devserver::ItemStack{id, count, {}};
}

class BagScreen : public BagTest {
protected:
    BagLayer* bagLayer() { return BagLayer::getInstance(); }
    // Cell keys of the list in the order of the grid (by row from the top, then column).
    std::vector<std::string> order() {
        // The map's own order says nothing about the screen, so the cells are sorted by where they
        // stand. y grows upwards: a cell at y 789 is in a row above one at 669 and comes first,
        // and within a row the smaller x does. Empty references are skipped.
        std::vector<std::pair<engine::Vec2, std::string>> cells;
        for (const auto& [key, ref] : bagLayer()->equips)
            if (ref) cells.emplace_back(ref->getPosition(), key);
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
            return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
        });
        std::vector<std::string> keys;
        for (const auto& c : cells) keys.push_back(c.second);
        return keys;
    }
    // Tabs count from 1 as selectedQuality does, the buttons from 0: tab 4 is switchButtons[3].
    void tapTab(int tab) { tapNode(bagLayer()->switchButtons[static_cast<size_t>(tab - 1)]); }
    // Taps the cell and the pop-up's `k`-th button (from 1).
    void useCell(const std::string& key, int k = 1) {
        // A failed ASSERT in here or in tapNode ends only that helper, and the calling test runs
        // on.
        tapNode(bagLayer()->cellOf(key));
        game_.advance(0.3);
        PopLayer* pop = itemPop();
        ASSERT_NE(pop, nullptr);
        tapNode(inPop(pop, "item_button_" + std::to_string(k)));
    }
    // Null when the bag has gone, when no item pop-up hangs on it, or when the one there is
    // already closing, so a test never taps a pop-up on its way out.
    PopLayer* itemPop() {
        auto* node = bagLayer() ? bagLayer()->getChildByName("bag_item_pop") : nullptr;
        auto* pop = dynamic_cast<PopLayer*>(node);
        return pop && !pop->isClosing() ? pop : nullptr;
    }
};

// The grid's arithmetic is checked without a scene or a server. A row is 120 high and 1 is added
// once: 35 cells make 7 rows, 7 * 120 + 1 = 841, and one cell more starts the eighth row at 961.
// No cells still give the height of one row.
TEST(BagGrid, CellsFillFiveColumnsFromTheTopAndScrollBackToTheTappedOne) {
    EXPECT_EQ(BagLayer::contentHeight(0), 121);
    EXPECT_EQ(BagLayer::contentHeight(35), 841);  // 7 rows: still below the view
    EXPECT_EQ(BagLayer::contentHeight(36), 961);
    // The first centre lies 61 below the top of the content: 850 - 61 = 789. Cell 7 is the second
    // of row 2, one step of 120 right and down: x 73 + 120 = 193, y 961 - 61 - 120 = 780.
    EXPECT_EQ(BagLayer::cellPosition(1, 850), engine::Vec2(73, 789));
    EXPECT_EQ(BagLayer::cellPosition(7, 961), engine::Vec2(193, 780));
    EXPECT_FALSE(BagLayer::scrollBackPercent(35, 850).has_value());  // row 7 ends at 781: in view
    // The sum used for the longer list below would give 536 * 100 / 111, about 483 percent, so the
    // expected 100 means the scroll stops at the bottom.
    EXPECT_EQ(BagLayer::scrollBackPercent(36, 961), 100.0f);         // the last row
    // Row 8 of 12 (inner 1441) ends 961 from the top: 536 past the half view, over 591 of scroll.
    EXPECT_FLOAT_EQ(*BagLayer::scrollBackPercent(36, 1441), (961 - 425) * 100.0f / (1441 - 850));
}

// One guest holds something for each tab but the second, plus a hero card that must turn up in
// none of them.
TEST_F(BagScreen, TabsListTheirCategoriesPartsByQualityLevelIdAndOrderOthersById) {
    enter([](devserver::Player& p) {
        giveParts(p, kLowPart, {piece(0), piece(3), piece(3)});
        giveParts(p, kHighPart, {piece(0)});
        give(p, 6700102, 1);                // gift for a girl: tab 3
        give(p, 6620101, 1);                // dress: tab 3
        give(p, 1000000, 2);                // diamond bag (88): tab 4
        give(p, data::TWIST_TICKET_ID, 5);  // ticket (68): tab 4
        give(p, bag::kGoldBag, 3);          // tab 4
        give(p, 1100002, 4);                // crystal (11): tab 5
        give(p, 1300101, 1);                // hero card: no tab
    });
    open("BagLayer");
    ASSERT_NE(bagLayer(), nullptr);
    EXPECT_EQ(bagLayer()->selectedQuality, 1);
    // Quality goes first, so the unstrengthened 5031201 leads. Among the pieces of 5011201 the two
    // at level 3 come before the one at level 0, and equal levels keep their order number: 2, 3,
    // then 1. The number after the dash is the piece's place in its stack, not in the list.
    EXPECT_EQ(order(), (std::vector<std::string>{"5031201-1", "5011201-2", "5011201-3", "5011201-1"}));
    EXPECT_TRUE(bagLayer()->bagContent->isVisible());
    auto* num = dynamic_cast<engine::Text*>(bagLayer()->bagContent->getChildByName("num"));
    ASSERT_NE(num, nullptr);
    // Pieces are counted, not stacks: 3 + 1 = 4.
    EXPECT_EQ(num->getString(), "4/200");
    // One row fits the view, so there is nothing to scroll.
    EXPECT_FALSE(bagLayer()->scrollView->isBounceEnabled());

    // The items were given in another order than listed here, so tab 3 shows the sorting by id:
    // 6620101 before 6700102.
    const std::vector<std::pair<int, std::vector<std::string>>> tabs = {
        {2, {}},
        {3, {"6620101", "6700102"}},
        {4, {"1000000", std::to_string(data::TWIST_TICKET_ID), std::to_string(bag::kGoldBag)}},
        {5, {"1100002"}}};
    for (const auto& [tab, keys] : tabs) {
        SCOPED_TRACE(tab);
        tapTab(tab);
        game_.advance(0.1);
        // Despite its name the field holds the number of the open tab.
        EXPECT_EQ(bagLayer()->selectedQuality, tab);
        EXPECT_EQ(order(), keys);
        EXPECT_FALSE(bagLayer()->bagContent->isVisible());
    }
    // The loop ended on tab 5, so its button has the lit picture and the first tab's is back to
    // the plain one.
    const engine::UiImage& art = bagLayer()->switchButtons[4]->getNormalImage();
    EXPECT_EQ(art.name, "Bag/else_on.png");
    EXPECT_EQ(bagLayer()->switchButtons[0]->getNormalImage().name, "Bag/parts.png");
}

// Two pieces against a limit of 2: reaching the limit already counts as full.
TEST_F(BagScreen, AFullPartBagShowsItsDotAndTheSmeltingPopUpOnOpeningAndOnEveryReturnToTabOne) {
    enter([](devserver::Player& p) {
        giveParts(p, kLowPart, {piece(0), piece(0)});
        p.component_limit = 2;
    });
    open("BagLayer");
    ASSERT_NE(bagLayer(), nullptr);
    EXPECT_NE(bagLayer()->switchButtons[0]->getChildByName(BagLayer::kFullTag), nullptr);
    // Counts the open pop-ups with the full-bag text. textIn gives "" for a pop-up without that
    // label, so other pop-ups add 0.
    auto smelt = [&] {
        int n = 0;
        for (PopLayer* p : pops(bagLayer())) n += textIn(p, "Label_22") == "背包已满";
        return n;
    };
    EXPECT_EQ(smelt(), 1);
    // pops returns its own list, so closing while looping is fine. The first pop-up has to go, or
    // the count after the return to tab 1 could not tell a new one from the old.
    for (PopLayer* p : pops(bagLayer())) p->closeNow();
    game_.advance(0.1);
    tapTab(4);
    EXPECT_EQ(smelt(), 0);
    tapTab(1);
    EXPECT_EQ(smelt(), 1);
}

// Follows one purchase through the pop-up, the server and the screen: 100 - 40 = 60 diamonds on
// both sides, a limit of 2 + 8 = 10, and with 2 of 10 used the dot goes.
TEST_F(BagScreen, AnExpansionRaisesTheLimitSpendsTheDiamondsAndClearsTheFullDot) {
    enter([](devserver::Player& p) {
        giveParts(p, kLowPart, {piece(0), piece(0)});
        p.component_limit = 2;
        p.diamond = 100;
        p.bag_content = 2;  // the third costs 40
    });
    open("BagLayer");
    // The full bag has opened its own pop-up. Left there, it would end the wait for the purchase
    // pop-up at once.
    for (PopLayer* p : pops(bagLayer())) p->closeNow();
    game_.advance(0.1);
    int redDots = 0;
    auto listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        UPDATE_RED_DOT_EVENT, [&](engine::EventCustom*) { ++redDots; });
    tapNode(bagLayer()->bagContent);
    ASSERT_TRUE(until([&] { return !pops(bagLayer()).empty(); }));
    PopLayer* buy = pops(bagLayer()).back();
    EXPECT_EQ(textIn(buy, "title"), "购买8格零件背包");
    tapNode(inPop(buy, "button_sure"));
    // The limit changes with the server's answer, so it marks the moment from which the other
    // values can be read.
    ASSERT_TRUE(until([&] { return model().component_limit == 10; }));
    EXPECT_EQ(model().diamond, 60);
    EXPECT_EQ(serverPlayer().diamond, 60);
    EXPECT_EQ(dynamic_cast<engine::Text*>(bagLayer()->bagContent->getChildByName("num"))->getString(),
              "2/10");
    EXPECT_EQ(bagLayer()->switchButtons[0]->getChildByName(BagLayer::kFullTag), nullptr);
    game_.advance(0.3);  // the notice's texts come after its frame
    EXPECT_EQ(notice(), "零件背包上限加8");
    EXPECT_EQ(redDots, 1);
    // The listener writes to a local of this test, so it must not outlive it.
    engine::Director::getInstance()->getEventDispatcher()->removeListener(listener);
}

// The refusal is local: a notice, no pop-up, and no add_bag_content request at the server.
TEST_F(BagScreen, WithEveryExpansionBoughtTheButtonOnlyTellsSo) {
    enter([](devserver::Player& p) { p.bag_content = 20; });
    open("BagLayer");
    tapNode(bagLayer()->bagContent);
    ASSERT_TRUE(until([&] { return !notice().empty(); }));
    game_.advance(0.3);
    EXPECT_EQ(notice(), "零件背包已达上限");
    EXPECT_TRUE(pops(bagLayer()).empty());
    EXPECT_EQ(sent("add_bag_content"), 0u);
}

// Grade 29 is one short of the gift's 30, and one piece fills a limit of 1, so both refusals sit
// exactly at their boundary.
TEST_F(BagScreen, AGiftBelowItsGradeAndAPartGiftWithAFullBagAreRefusedWithoutARequest) {
    enter([](devserver::Player& p) {
        p.grade = 29;
        give(p, bag::kGradeGift, 1);
        give(p, bag::kPartGift, 1);
        giveParts(p, kLowPart, {piece(0)});
        p.component_limit = 1;
    });
    open("BagLayer");
    for (PopLayer* p : pops(bagLayer())) p->closeNow();
    tapTab(4);
    useCell(std::to_string(bag::kGradeGift));
    game_.advance(0.5);
    EXPECT_EQ(notice(), "30级才可使用。。。");
    useCell(std::to_string(bag::kPartGift));
    game_.advance(0.5);
    EXPECT_EQ(notice(), "零件背包已满，不可打开");
    // Both taps were answered by the client alone. Only after this check does the test raise the
    // grade and send a real request.
    EXPECT_EQ(sent("use_gift_bag"), 0u);

    model().grade = 30;  // the server's player as well
    serverPlayer().grade = 30;
    useCell(std::to_string(bag::kGradeGift));
    ASSERT_TRUE(until([&] { return items().getItemNumber(bag::kGradeGift) == 0; }));
    EXPECT_EQ(items().getItemNumber(bag::kCrystal), 2);
    // The idle battle under the bag earns gold meanwhile; the gift's answer leaves both sides agreeing.
    EXPECT_EQ(model().gold, serverPlayer().gold);
    EXPECT_EQ(bagLayer()->cellOf(std::to_string(bag::kGradeGift)), nullptr);  // the list was rebuilt
    // The gain pop-up hangs on the running scene, not on the bag, so pops is asked without a
    // parent.
    bool gain = false;
    for (PopLayer* p : pops()) gain = gain || inPop(p, "button_sure");
    EXPECT_TRUE(gain);
}

// The second button opens up to ten bags. With 4 owned, one request opens all 4 and the gold is 4
// * 123456 = 493824.
TEST_F(BagScreen, TenGoldBagsRemoveTheCountOpenedAndShowTheGoldInShortForm) {
    enter([](devserver::Player& p) { give(p, bag::kGoldBag, 4); });
    open("BagLayer");
    tapTab(4);
    useCell(std::to_string(bag::kGoldBag), 2);
    ASSERT_TRUE(until([&] { return model().gold == 4 * 123456; }));
    // Using up the last one removes the entry itself instead of leaving a count of 0.
    EXPECT_EQ(items().findItem(bag::kGoldBag), nullptr);
    game_.advance(0.3);
    // 493824 / 10000 = 49.3824, shown with two decimals.
    EXPECT_EQ(notice(), "获得49.38万金币！");
    EXPECT_EQ(server().requestsNamed("use_gold_bag_for_10").size(), 1u);
}

TEST_F(BagScreen, AStoneBagWithoutStonesStillGoesAndAddsNothing) {
    enter([](devserver::Player& p) { give(p, bag::kEmptyStoneBag, 1); });
    open("BagLayer");
    tapTab(4);
    useCell(std::to_string(bag::kEmptyStoneBag));
    // The stones stay at 0 throughout, so the bag's disappearance is the only sign that the answer
    // has come.
    ASSERT_TRUE(until([&] { return items().findItem(bag::kEmptyStoneBag) == nullptr; }));
    EXPECT_EQ(model().stone, 0);
    game_.advance(0.3);
    EXPECT_EQ(notice(), "获得0强化石");
}

// First without the key, then with one: the refused try must leave both boxes, and the second
// takes one box and the key and gives two crystals.
TEST_F(BagScreen, ABoxWithoutItsKeyShowsHowToGetTheKeyAndRemovesNothing) {
    enter([](devserver::Player& p) { give(p, bag::kBox, 2); });
    open("BagLayer");
    tapTab(4);
    useCell(std::to_string(bag::kBox));
    ASSERT_TRUE(until([&] {
        // params() can be null, so it is tested before the item is read. The pop-up wanted is the
        // one about the key, not the box.
        for (PopLayer* p : pops())
            if (p->params() && p->params()->item == bag::kBoxKey) return true;
        return false;
    }));
    EXPECT_EQ(items().getItemNumber(bag::kBox), 2);
    for (PopLayer* p : pops()) p->closeNow();
    game_.advance(0.1);

    // The key is put in by hand on both sides, so that client and server agree on it when the box
    // is used.
    serverPlayer().items[bag::kBoxKey] = devserver::ItemStack{bag::kBoxKey, 1, {}};
    items().putItem(data::kITEM_BOX_KEY, bag::kBoxKey, 1);
    useCell(std::to_string(bag::kBox));
    ASSERT_TRUE(until([&] { return items().getItemNumber(bag::kBox) == 1; }));
    EXPECT_EQ(items().getItemNumber(bag::kBoxKey), 0);
    EXPECT_EQ(items().getItemNumber(bag::kCrystal), 2);
}

TEST_F(BagScreen, LockingAPieceBadgesItsCellAndUnlockingTakesTheBadgeAway) {
    enter([](devserver::Player& p) { giveParts(p, kLowPart, {piece(0), piece(0)}); });
    open("BagLayer");
    // Order numbers in a cell key start at 1, so piece 2 is component_attrs[1] in the checks
    // below.
    const std::string key = BagLayer::cellKey(kLowPart, 2);
    tapNode(bagLayer()->cellOf(key));
    game_.advance(0.3);
    // The caption names what the tap will do, not the present state: an unlocked piece offers to
    // lock.
    EXPECT_EQ(dynamic_cast<engine::Button*>(inPop(itemPop(), "item_button_1"))->getTitleText(), "锁定");
    tapNode(inPop(itemPop(), "item_button_1"));
    ASSERT_TRUE(until([&] { return model().items[kLowPart].component_attrs[1].lock; }));
    EXPECT_NE(bagLayer()->cellOf(key)->getChildByName(BagLayer::kLockTag), nullptr);
    EXPECT_TRUE(serverPlayer().items[kLowPart].component_attrs[1].lock);

    // The cell is looked up again instead of kept in a pointer, as an answer may have rebuilt the
    // list.
    tapNode(bagLayer()->cellOf(key));
    game_.advance(0.3);
    EXPECT_EQ(dynamic_cast<engine::Button*>(inPop(itemPop(), "item_button_1"))->getTitleText(), "解锁");
    tapNode(inPop(itemPop(), "item_button_1"));
    ASSERT_TRUE(until([&] { return !model().items[kLowPart].component_attrs[1].lock; }));
    EXPECT_EQ(bagLayer()->cellOf(key)->getChildByName(BagLayer::kLockTag), nullptr);
}

// The bag is left between the request and its answer. The 0.2 s let the request go out and the
// switch takes 0.8 s, about one of the two seconds of delay, so the count is still 1 when the
// other screen is open.
TEST_F(BagScreen, AnAnswerAfterTheBagHasGoneStillChangesTheInventory) {
    enter([](devserver::Player& p) { give(p, 1000000, 1); });
    open("BagLayer");
    tapTab(4);
    server().delayNextAnswers(1, 2.0);
    useCell("1000000");
    game_.advance(0.2);
    open("TaskLayer");
    EXPECT_EQ(BagLayer::getInstance(), nullptr);
    EXPECT_EQ(items().getItemNumber(1000000), 1);
    ASSERT_TRUE(until([&] { return items().getItemNumber(1000000) == 0; }));
    EXPECT_EQ(model().diamond, 100);
}

// Pieces at levels 1, 2 and 7 cover an odd level, an even one and the top, which is odd too but
// has no next level.
TEST_F(BagScreen, TheStrengthenPopUpNamesTheNextLevelAndASubAttributeRowOnOddLevelsOnly) {
    enter([](devserver::Player& p) { giveParts(p, kLowPart, {piece(1), piece(2), piece(7)}); });
    open("BagLayer");
    // Returns the button's caption followed by one "name:value>newvalue" for each row of the
    // strengthen pop-up; the caption alone means no pop-up opened. EXPECT is used because ASSERT
    // cannot leave a lambda that returns a value.
    auto rows = [&](int order) {
        tapNode(bagLayer()->cellOf(BagLayer::cellKey(kLowPart, order)));
        game_.advance(0.3);
        auto* strengthen = dynamic_cast<engine::Button*>(inPop(itemPop(), "item_button_2"));
        EXPECT_NE(strengthen, nullptr);
        const std::string caption = strengthen ? strengthen->getTitleText() : "";
        tapNode(strengthen);
        game_.advance(0.3);
        auto* pop = dynamic_cast<PopLayer*>(bagLayer()->getChildByName("bag_strengthen_pop"));
        std::vector<std::string> names{caption};
        if (pop) {
            for (const PopAttrRow& row : pop->params()->attrLabels)
                names.push_back(row.name + ":" + row.value + ">" + row.newvalue);
            pop->closeNow();
        }
        // The item pop-up may still be open; closing the rest lets the next call tap its cell on a
        // clear screen.
        for (PopLayer* p : pops(bagLayer())) p->closeNow();
        game_.advance(0.1);
        return names;
    };
    const std::vector<std::string> odd = rows(1);  // order 1 is at level 1
    // The caption and three rows; the even level below lacks the third, the sub-attribute row.
    ASSERT_EQ(odd.size(), 4u);
    EXPECT_EQ(odd[0], "强化");
    EXPECT_EQ(odd[1], "零件等级:1>2");
    EXPECT_EQ(odd[3], "任意副属性加成:当前>+8~20");
    EXPECT_EQ(rows(2).size(), 3u);                             // level 2
    EXPECT_EQ(rows(3), (std::vector<std::string>{"已满级"}));  // level 7, the top: no pop-up
}

// Forty equal pieces sort by order number alone, so piece 38 stands at place 38, in row 8 (places
// 36 to 40).
TEST_F(BagScreen, ARebuiltLongListJumpsBackToTheCellTappedLast) {
    enter([](devserver::Player& p) { giveParts(p, kLowPart, std::vector<devserver::ComponentAttr>(40)); });
    open("BagLayer");
    EXPECT_TRUE(bagLayer()->scrollView->isBounceEnabled());  // 8 rows: 961 high
    EXPECT_EQ(bagLayer()->scrollView->getInnerContainerSize().height, 961);
    EXPECT_FLOAT_EQ(bagLayer()->scrollView->getScrolledPercentVertical(), 0);
    // Set directly in place of a tap, which would also open the item pop-up. updateEquip then
    // rebuilds the list and scrolls from this key.
    bagLayer()->haveSelected = BagLayer::cellKey(kLowPart, 38);  // row 8
    bagLayer()->updateEquip();
    EXPECT_FLOAT_EQ(bagLayer()->scrollView->getScrolledPercentVertical(), 100);
    EXPECT_EQ(bagLayer()->lastSelected.get(), nullptr);
}

}  // namespace
