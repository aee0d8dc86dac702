// The content panels: the count and shop sliders (their counts, labels and
// the ends of their ranges), the drop grid and the reward row.
#include <gtest/gtest.h>

#include "PopTest.h"
#include "engine/scene/Label.h"
#include "engine/ui/Slider.h"
#include "model/playermodel.h"
#include "view/Sprite/ItemSprite.h"

namespace {

using uikittest::PopTest;

// Builds PopLayer content panels from a parameter record and checks what they display and what
// they write back. The slider tests set the held stock where they need it, open the pop-up through
// the fixture, then tap its widgets and compare labels, bar percentage and record. The record is
// shared between test and panel through params_, while confirms_ and bought_ collect what the
// panels' callbacks report. The drop grid, the reward row and the empty slider case skip showing
// and call the layout methods on a bare PopLayer.
constexpr int kCrystal = 1100001;

class PopPanelTest : public PopTest {
protected:
    // Replaces the crystal's whole entry, so a second call sets a new count instead of adding to
    // the old one. Call it before opening the pop-up, as the tests do.
    void hold(int count) {
        inventory_entry entry;
        entry.itemid = kCrystal;
        entry.itemtype = data::kITEM_GEM;
        entry.number = count;
        playermodel::getInstance().items[kCrystal] = entry;
    }
    // An item pop-up with the count slider.
    PopLayer* countSlider(std::optional<int> limit, std::optional<double> exp = std::nullopt) {
        // A new record for each pop-up, so a count left by an earlier one cannot leak into the
        // next. The test keeps it to read num back.
        params_ = std::make_shared<PopParams>();
        params_->itemid = kCrystal;
        params_->num = 1;
        // The count slider takes its cap from limitnum, the shop slider from limitNum: two
        // separate fields that differ only in case.
        params_->limitnum = limit;
        params_->itemExp = exp;
        // Counts only the Ended event, so the other events of the same tap add nothing to
        // confirms_.
        params_->SliderCallback = [this](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) ++confirms_;
        };
        return show(PopLayer::Item(params_));
    }
    // Needs no hold(): the shop count is bounded by its cap, not by the stock, so 100 gives
    // "1/100" with nothing set as held.
    PopLayer* shopSlider(std::optional<int> limit) {
        params_ = std::make_shared<PopParams>();
        params_->itemid = kCrystal;
        params_->limitNum = limit;
        // 20 is the price of one piece; the total shown is this times the count.
        params_->slidecost = PopCostIcon{"public/UI_battleEnd_diamond.png", 20};
        params_->ShopSliderCallback = [this](engine::Widget* sender, engine::TouchEventType type) {
            // The amount is read from the tapped button itself, so the cast holds only while the
            // shop's buy button is a PopCountButton with an up-to-date nowNum.
            if (type == engine::TouchEventType::Ended)
                bought_.push_back(static_cast<PopCountButton*>(sender)->nowNum);
        };
        return show(PopLayer::Item(params_));
    }
    // Uses the found widget unchecked, so the name must exist in this pop-up; absence is tested
    // with find() directly.
    std::string label(PopLayer* pop, const char* name) { return find<engine::Label>(name, pop)->getString(); }
    // Taps one unit inside the bar's left edge at half its height, a point that still lies on the
    // slider and yields 0 percent. The point is converted because tapAt() is given world
    // coordinates.
    void slideToLeftEnd(engine::Slider* s) {
        const engine::Vec2 left = s->convertToWorldSpace({1, s->getContentSize().height / 2});
        tapAt(left);
    }

    // The panel writes the chosen count into num of this same record.
    PopParamsPtr params_;
    int confirms_ = 0;
    std::vector<int> bought_;
};

// The maximum is the smaller of stock and cap: 12 held with cap 5 gives 5, 3 held with cap 10
// gives 3.
TEST_F(PopPanelTest, TheCountSliderKeepsItsCountBetweenOneAndTheMaximum) {
    struct Case {
        const char* name;
        int held;
        std::optional<int> limit;
        const char* label;
        int percent;
    };
    // The percentage is count over maximum, rounded up: 1 of 3 is 33.3 and shows as 34, 1 of 5 is
    // exactly 20.
    for (const Case c :
         {Case{"one held", 1, std::nullopt, "1/1", 100}, Case{"12 held, cap 5", 12, 5, "1/5", 20},
          Case{"3 held, cap 10", 3, 10, "1/3", 34}}) {
        SCOPED_TRACE(c.name);
        hold(c.held);
        PopLayer* pop = countSlider(c.limit);
        EXPECT_EQ(label(pop, "slider_count"), c.label);
        auto* bar = find<engine::Slider>("slider_bar", pop);
        EXPECT_EQ(bar->getPercent(), c.percent);
        // The count already stands at one, so minus must leave it there.
        tap(find("slider_minus", pop));
        EXPECT_EQ(params_->num, 1);
        pop->closeNow();
    }

    // With one piece held the range is a single value, so plus has nowhere to go.
    hold(1);
    PopLayer* single = countSlider(std::nullopt);
    tap(find("slider_plus", single));
    EXPECT_EQ(label(single, "slider_count"), "1/1");
    single->closeNow();

    hold(12);
    PopLayer* pop = countSlider(5);
    auto* bar = find<engine::Slider>("slider_bar", pop);
    // Four taps lead from 1 to 5; the last two must stop at the cap.
    for (int i = 0; i < 6; ++i) tap(find("slider_plus", pop));
    EXPECT_EQ(label(pop, "slider_count"), "5/5");
    EXPECT_EQ(bar->getPercent(), 100);
    slideToLeftEnd(bar);
    EXPECT_EQ(bar->getPercent(), 0);
    EXPECT_EQ(label(pop, "slider_count"), "1/5");  // the far left is one, never zero
    EXPECT_EQ(params_->num, 1);
}

TEST_F(PopPanelTest, TheCountGoesBackIntoTheRecordTheButtonsNameAndTheExperienceLine) {
    hold(12);
    // 50 is the experience of one piece, so the line has to show 50 × 3 = 150 after two taps.
    PopLayer* pop = countSlider(5, 50);
    tap(find("slider_plus", pop));
    tap(find("slider_plus", pop));
    EXPECT_EQ(params_->num, 3);
    EXPECT_EQ(label(pop, "slider_exp"), "可增长 150 点经验值");
    EXPECT_EQ(find<engine::Slider>("slider_bar", pop)->getPercent(), 60);
    // Finding the button under "3" also proves that it was renamed after the taps, since the count
    // began at 1.
    engine::Node* confirm = find("3", pop);  // the confirm button is named by the count
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(static_cast<engine::Button*>(confirm)->getTitleText(), "投放机器");
    tap(confirm);
    EXPECT_EQ(confirms_, 1);
}

// Both ways to a maximum of zero are covered: no stock at all, and stock with a cap of zero. The
// count then starts at zero instead of one.
TEST_F(PopPanelTest, NothingHeldOffersNothing) {
    PopLayer* pop = countSlider(std::nullopt);
    EXPECT_EQ(label(pop, "slider_count"), "0/0");
    tap(find("slider_plus", pop));
    slideToLeftEnd(find<engine::Slider>("slider_bar", pop));
    EXPECT_EQ(label(pop, "slider_count"), "0/0");
    engine::Node* confirm = find("0", pop);
    ASSERT_NE(confirm, nullptr);
    // The confirm button stays in place but dimmed, and tapping it must not reach the callback.
    EXPECT_FALSE(static_cast<engine::Button*>(confirm)->isBright());
    tap(confirm);
    EXPECT_EQ(confirms_, 0);
    pop->closeNow();

    // Four are held, yet a cap of 0 counts as a real limit and not as "no cap".
    hold(4);
    PopLayer* capped = countSlider(0);
    EXPECT_EQ(label(capped, "slider_count"), "0/0");
}

TEST_F(PopPanelTest, TheShopSliderCountsUpToItsCapWithTheTotalPrice) {
    PopLayer* pop = shopSlider(100);
    EXPECT_EQ(label(pop, "shop_line"), "购买 1 件");
    EXPECT_EQ(label(pop, "shop_total"), "20");
    EXPECT_EQ(label(pop, "shop_count"), "1/100");
    auto* bar = find<engine::Slider>("shop_bar", pop);
    EXPECT_EQ(bar->getPercent(), 0);  // at its left end although the count is one
    // Two taps raise 1 to 3: the total is 3 × 20 = 60 and the bar stands at 3 of 100.
    tap(find("shop_plus", pop));
    tap(find("shop_plus", pop));
    EXPECT_EQ(label(pop, "shop_line"), "购买 3 件");
    EXPECT_EQ(label(pop, "shop_total"), "60");
    EXPECT_EQ(label(pop, "shop_count"), "3/100");
    EXPECT_EQ(bar->getPercent(), 3);
    tap(find("shop_buy", pop));
    EXPECT_EQ(bought_, std::vector<int>{3});
    // The bar's zero position means one piece here as well.
    slideToLeftEnd(bar);
    EXPECT_EQ(label(pop, "shop_line"), "购买 1 件");
}

TEST_F(PopPanelTest, TheShopSliderWithoutACapHasNoBarAndWithACapOfZeroOffersNothing) {
    PopLayer* open = shopSlider(std::nullopt);
    EXPECT_EQ(find("shop_bar", open), nullptr);
    EXPECT_EQ(find("shop_count", open), nullptr);
    // Without the bar the plus button shares the height of the text line.
    EXPECT_FLOAT_EQ(find("shop_plus", open)->getPositionY(), find("shop_line", open)->getPositionY());
    // No cap means no upper stop: 1 + 4 taps = 5.
    for (int i = 0; i < 4; ++i) tap(find("shop_plus", open));
    EXPECT_EQ(label(open, "shop_line"), "购买 5 件");
    open->closeNow();

    PopLayer* none = shopSlider(0);
    EXPECT_EQ(label(none, "shop_count"), "0/0");
    tap(find("shop_plus", none));
    slideToLeftEnd(find<engine::Slider>("shop_bar", none));
    EXPECT_EQ(label(none, "shop_line"), "购买 0 件");
    EXPECT_EQ(label(none, "shop_total"), "0");
    EXPECT_FALSE(find<engine::Button>("shop_buy", none)->isBright());
    tap(find("shop_buy", none));
    EXPECT_TRUE(bought_.empty());
}

TEST_F(PopPanelTest, ASliderWithoutItsCallbackIsAnEmptyPanel) {
    auto p = std::make_shared<PopParams>();
    p->itemid = kCrystal;
    auto pop = PopLayer::create();
    // With no callback set, each method still returns a node, only without children, so the result
    // can be used without a null check.
    EXPECT_EQ(pop->Layer_Slider(p)->getChildrenCount(), 0u);
    EXPECT_EQ(pop->Layer_Shop_Slider(p)->getChildrenCount(), 0u);
}

TEST_F(PopPanelTest, TheDropGridFillsRowsOfSix) {
    auto p = std::make_shared<PopParams>();
    p->drops = PopDropMessage{};
    // The ids run through five values and then repeat, so equal items must keep separate icons:
    // eight entries, eight icons.
    for (int i = 0; i < 8; ++i) p->drops->equips.push_back({1100001 + i % 5, 2, std::nullopt});
    auto pop = PopLayer::create();
    auto grid = pop->Layer_Drop_List(p);
    std::vector<engine::Node*> icons = grid->getChildren();
    ASSERT_EQ(icons.size(), 8u);
    // Columns stand 90 apart from x = 75 and rows 100 apart from y = -190. Index 5 ends the first
    // row at 75 + 5 × 90 = 525; index 6 starts the next at (75, -290).
    EXPECT_EQ(icons[0]->getPosition(), engine::Vec2(75, -190));
    EXPECT_EQ(icons[5]->getPosition(), engine::Vec2(525, -190));
    EXPECT_EQ(icons[6]->getPosition(), engine::Vec2(75, -290));
    EXPECT_EQ(icons[7]->getPosition(), engine::Vec2(165, -290));
    EXPECT_FLOAT_EQ(icons[0]->getScale(), 0.8f);

    p->drops->gold = "0";  // zero gold shows nothing; diamonds come first when given
    p->drops->diamond = 5;
    // Eight equips plus the diamond make nine; the "0" gold adds no icon.
    EXPECT_EQ(pop->Layer_Drop_List(p)->getChildrenCount(), 9u);
}

TEST_F(PopPanelTest, OneRewardStandsAtTheRowsCentre) {
    auto p = std::make_shared<PopParams>();
    p->honor = 30;
    auto pop = PopLayer::create();
    // Returns the row together with its number of rewards; a single one sits at x = 0, so the
    // row's origin is its centre.
    auto [row, n] = pop->Layer_Gain_List(p);
    ASSERT_EQ(n, 1);
    auto* icon = static_cast<ItemSprite*>(row->getChildren()[0]);
    EXPECT_EQ(icon->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(icon->getSpriteFrameName(), "public/box/UI_smeltScene_equipBox3.png");
    EXPECT_EQ(icon->nameLabel->getString(), "荣誉点");
}

}  // namespace
