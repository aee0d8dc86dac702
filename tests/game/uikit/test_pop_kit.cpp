// The builders of the pop-up kit: the cost confirmation's refusals and
// confirm, the item pop-up's button row, the how-to-obtain rows and where
// they lead, and the upgrade confirmation with its materials.
#include <gtest/gtest.h>

#include "PopTest.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "view/Sprite/ItemSprite.h"

namespace {

using uikittest::PopTest;

class PopKitTest : public PopTest {
protected:
    // Builds a cost confirmation whose outcome depends on how `cost` compares with `own`.
    // `remaintimes` is left unset, so no limit on uses applies unless a test sets one.
    PopParamsPtr costing(double cost, double own, const char* type = "diamond") {
        auto p = std::make_shared<PopParams>();
        p->labels = PopLabels{};
        p->labels->title = "刷新商店";
        p->cost = cost;
        p->own = own;
        p->costtype = type;
        p->surecallback = [this] { ++sures_; };
        p->cancelcallback = [this] { ++cancels_; };
        return p;
    }
    engine::Button* sureOf(PopLayer* pop) { return find<engine::Button>("button_sure", pop); }
    int sures_ = 0;
    int cancels_ = 0;
};

// ============================================================ Do_Init

TEST_F(PopKitTest, AFreeCostShowsNoIconAndConfirmsLikeAPaidOne) {
    // A cost of 0 is still a price: the text says it is free, and the currency picture is hidden.
    // It confirms even though the player owns 0, since 0 is not more than 0.
    engine::NodeRef<PopLayer> pop(show(PopLayer::Do(costing(0, 0))));
    EXPECT_EQ(textOf(pop.get(), "label_cost_num_gold"), "本次免费");
    EXPECT_FALSE(shown(pop.get(), "image_gold"));
    steps(12);
    tap(sureOf(pop.get()));
    // The first tap has already begun the close, so this one must not confirm again.
    tap(sureOf(pop.get()));
    EXPECT_EQ(sures_, 1);
    steps(12);
    EXPECT_FALSE(pop);
    EXPECT_EQ(cancels_, 0);

    // The currency type picks the picture, and 50 out of 80 is affordable, so the plain number is
    // shown.
    engine::NodeRef<PopLayer> paid(show(PopLayer::Do(costing(50, 80, "gold"))));
    EXPECT_EQ(textOf(paid.get(), "label_cost_num_gold"), "50");
    auto* icon = find<engine::ImageView>("image_gold", paid.get());
    EXPECT_EQ(icon->getImage().name, "public/UI_battleEnd_gold.png");
}

// Both refusals apply here, with no uses left and only 10 of the 100 needed. The missing uses must
// win: sending the player to buy currency would not help when no use remains.
TEST_F(PopKitTest, NoUsesLeftComesBeforeTooLittleCurrencyAndOnlyShowsTheRisingText) {
    auto p = costing(100, 10);
    p->remaintimes = 0;
    engine::NodeRef<PopLayer> pop(show(PopLayer::Do(p)));
    engine::Button* sure = sureOf(pop.get());
    // Both the normal and the pressed picture are the dull one, so the button does not light up
    // under the finger. It still takes touches, as the taps below show.
    EXPECT_EQ(sure->getNormalImage().name, "public/public/UI_public_button_2_off.png");
    EXPECT_EQ(sure->getPressedImage().name, "public/public/UI_public_button_2_off.png");
    EXPECT_FALSE(shown(pop.get(), "label_cost_num_gold"));
    steps(12);
    tap(sure);
    tap(sure);
    EXPECT_TRUE(pop);
    // Both counts only go up, so a sum of 0 means that neither callback ran.
    EXPECT_EQ(sures_ + cancels_, 0);
    EXPECT_EQ(popsOnScene().size(), 1u);  // no go-to-buy notice
    int rising = 0;
    for (engine::Node* n : scene_->getChildren()) {
        // The scene's children include the pop-up itself, so the cast sorts out the labels first.
        // A new rising text is added for each tap, which makes two.
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->getString() == "护肝护肝，明日再来") ++rising;
    }
    EXPECT_EQ(rising, 2);
}

// With 10 owned of 100 needed, the sure button refuses: it runs the cancel callback and puts a
// notice on top. The first pop-up stays open beneath it until the notice is answered.
TEST_F(PopKitTest, TooLittleCurrencyOpensTheGoToBuyNoticeAndBothCloseByItsButton) {
    engine::NodeRef<PopLayer> pop(show(PopLayer::Do(costing(100, 10))));
    steps(12);
    tap(sureOf(pop.get()));
    EXPECT_EQ(cancels_, 1);  // the caller's refused path
    EXPECT_EQ(sures_, 0);
    std::vector<PopLayer*> pops = popsOnScene();
    ASSERT_EQ(pops.size(), 2u);
    // The notice was added last, so it is the second pop-up. The NodeRef lets the test see it
    // disappear.
    engine::NodeRef<PopLayer> notice(pops[1]);
    EXPECT_EQ(notice->getLocalZOrder(), 999);
    EXPECT_EQ(textOf(notice.get(), "Label_22"), "钻石不足");
    steps(15);
    // Going to buy leaves the current screen, so the notice closes the confirmation beneath it as
    // well and asks for the recharge screen.
    tap(sureOf(notice.get()));
    steps(12);
    EXPECT_FALSE(notice);
    EXPECT_FALSE(pop);
    ASSERT_EQ(switches_.size(), 1u);
    EXPECT_EQ(switches_[0].layerName, "RechargeLayer");

    // The notice's backdrop closes only the notice.
    engine::NodeRef<PopLayer> again(show(PopLayer::Do(costing(100, 10, "gold"))));
    steps(12);
    tap(sureOf(again.get()));
    // The caption follows the currency that was short, here gold in place of diamonds.
    engine::NodeRef<PopLayer> goldNotice(popsOnScene().back());
    EXPECT_EQ(textOf(goldNotice.get(), "Label_22"), "金币不足");
    steps(15);
    // Only the topmost pop-up gets the touch. The confirmation survives, so the player can still
    // decide there.
    tapAt({20, 20});
    EXPECT_FALSE(goldNotice);
    EXPECT_TRUE(again);
}

TEST_F(PopKitTest, WithoutAPriceTheCaptionGrowsAndMovesToTheButtonsMiddle) {
    auto p = costing(0, 0);
    // No price at all differs from a price of 0: monostate hides the cost text, while 0 shows the
    // "free" text. With the cost gone, the caption has the button to itself.
    p->cost = std::monostate{};
    p->labels->button = "确认";
    p->labels->des = "说明";
    p->photo = "systemrole/shop.png";
    PopLayer* pop = show(PopLayer::Do(p));
    EXPECT_FALSE(shown(pop, "label_cost_num_gold"));
    auto* caption = find<engine::Text>("label", sureOf(pop));
    EXPECT_EQ(caption->getString(), "确认");
    EXPECT_EQ(caption->getFontSize(), 32);
    EXPECT_FLOAT_EQ(caption->getPositionY(), 40);  // 55 in the layout, 15 lower
    EXPECT_FALSE(shown(pop, "title_more"));        // no text: hidden
    EXPECT_FALSE(shown(pop, "image_system_figure"));
    // The photo: centred on the panel "bg", its lower edge 20 above the panel's.
    auto* photo = find<engine::Sprite>("photo", pop);
    ASSERT_NE(photo, nullptr);
    steps(12);
    const engine::Rect bg = pop->Pop->getChildByName("bg")->getBoundingBox();
    // This point is in world coordinates, while the box above is in those of Pop. The two can be
    // compared only while Pop lies unscaled at the world's origin.
    const engine::Vec2 lowerMiddle = photo->convertToWorldSpace({photo->getContentSize().width / 2, 0});
    EXPECT_FLOAT_EQ(lowerMiddle.x, bg.origin.x + bg.size.width / 2);
    EXPECT_FLOAT_EQ(lowerMiddle.y, bg.origin.y + 20);
}

// With `isguide` set, the sure button acts on touch down. The matching touch up must then do
// nothing, or one press would confirm twice.
TEST_F(PopKitTest, AGuideConfirmationActsOnTheFirstTouchPhase) {
    auto p = costing(10, 100);
    p->isguide = true;
    PopLayer* pop = show(PopLayer::Do(p));
    steps(12);
    auto* events = director()->getEventDispatcher();
    events->dispatchTouchBegan(0, director()->convertToUI(centreOf(*sureOf(pop))));
    EXPECT_EQ(sures_, 1);
    events->dispatchTouchEnded(0, director()->convertToUI(centreOf(*sureOf(pop))));
    EXPECT_EQ(sures_, 1);
}

TEST_F(PopKitTest, TheBackdropCancelsAndClosesAtOnce) {
    engine::NodeRef<PopLayer> pop(show(PopLayer::Do(costing(10, 100))));
    steps(12);
    // There are no steps between the tap and the check: the backdrop closes without the 12 frames
    // that a confirm takes.
    tapAt({20, 20});
    EXPECT_FALSE(pop);
    EXPECT_EQ(cancels_, 1);
}

// ============================================================ Popup_Init

TEST_F(PopKitTest, TheItemPopupsButtonsStand250ApartAndEachClosesThePopup) {
    auto p = std::make_shared<PopParams>();
    std::vector<std::string> pressed;
    for (const char* label : {"使用", "出售", "详情"}) {
        // `label` is captured by value because it changes with each turn of the loop; `pressed` is
        // captured by reference and lives in the test.
        p->button.push_back({label, [&pressed, label](engine::Widget* sender, engine::TouchEventType type) {
                                 // The pressed button has its touch turned off before the callback
                                 // runs, so it cannot be pressed again while the callback works.
                                 EXPECT_FALSE(sender->isTouchEnabled());
                                 EXPECT_EQ(type, engine::TouchEventType::Ended);
                                 pressed.push_back(label);
                             }});
    }
    // A third form of cost next to a number and none: a picture with its own amount, shown apart
    // from the buttons.
    p->cost = PopCostIcon{"public/UI_battleEnd_diamond.png", 60};
    engine::NodeRef<PopLayer> pop(show(PopLayer::Item(p)));
    EXPECT_FALSE(shown(pop.get(), "button_sure"));
    // The row is centred on 320 with 250 between buttons, so three of them stand at 320 - 250 =
    // 70, 320 and 320 + 250 = 570.
    const float xs[] = {70, 320, 570};
    for (int k = 0; k < 3; ++k) {
        // The buttons are named from 1, so index k is "item_button_" with k + 1.
        auto* b = find<engine::Button>("item_button_" + std::to_string(k + 1), pop.get());
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->getPositionX(), xs[k]);
        EXPECT_EQ(b->getTitleFontSize(), 25);
    }
    auto* cost = find("item_cost", pop.get());
    ASSERT_NE(cost, nullptr);
    EXPECT_FLOAT_EQ(cost->getPositionX(), 320);
    EXPECT_FLOAT_EQ(find<engine::Sprite>("cost_icon", cost)->getScale(), 0.6f);
    EXPECT_EQ(find<engine::Label>("cost_num", cost)->getString(), "60");
    steps(20);
    tap(find("item_button_2", pop.get()));
    // The pop-up is gone right after the tap, without a closing animation, and only the pressed
    // button's callback has run.
    EXPECT_FALSE(pop);
    EXPECT_EQ(pressed, std::vector<std::string>{"出售"});
}

TEST_F(PopKitTest, TheItemPopupPlacesItsPanelsAndShowsTheItem) {
    auto p = std::make_shared<PopParams>();
    p->itemid = 1100001;
    p->drops = PopDropMessage{};
    p->drops->gold = 100;
    // The node is moved into the parameters, which take over its ownership; `own` is empty
    // afterwards.
    auto own = engine::Node::create();
    p->layer = std::move(own);
    PopLayer* pop = show(PopLayer::Item(p));
    EXPECT_EQ(find("item_info", pop)->getPosition(), engine::Vec2(20, 280));
    EXPECT_EQ(find("item_info", pop)->getLocalZOrder(), 1);
    // The drops stand 500 above the info panel, while the caller's own layer shares the info
    // panel's place. Parts that were not asked for, such as the slider, are not created.
    EXPECT_EQ(find("item_drops", pop)->getPosition(), engine::Vec2(20, 780));
    EXPECT_EQ(find("item_layer", pop)->getPosition(), engine::Vec2(20, 280));
    EXPECT_EQ(find("item_slider", pop), nullptr);
    auto* name = find<engine::Label>("info_name", pop);
    EXPECT_EQ(name->getString(), "1级魂能结晶");
    EXPECT_EQ(name->getTextColor(), engine::Color4B(255, 255, 255, 255));
    // The player was given none of this item, and the line still appears with a 0.
    EXPECT_EQ(find<engine::Label>("info_owned", pop)->getString(), "拥有0件");
    // The introduction is wrapped at a width of 400.
    EXPECT_EQ(find<engine::Label>("info_intro", pop)->getDimensions().width, 400);
}

// ============================================================ Go_Gain_Init

TEST_F(PopKitTest, HowToObtainRowsComeFromTheItemTableAndLeadToTheirScreens) {
    std::vector<std::string> targets;
    auto p = std::make_shared<PopParams>();
    p->item = 1200101;  // a gift-bag chip: compound lab, then the shop's supply tab
    p->returnlayer = "BagLayer";
    // Here the sure callback receives the name of the chosen screen. In a cost confirmation it
    // takes nothing, and in an upgrade it is handed a close function.
    p->surecallback = [&](const std::string& target) { targets.push_back(target); };
    engine::NodeRef<PopLayer> pop(show(PopLayer::Go_Gain_Layer(p)));
    // No ways were set on the parameters; opening the pop-up looked them up for the item and
    // stored them there.
    ASSERT_EQ(p->methods.size(), 2u);
    EXPECT_EQ(p->methods[1].targettype, data::SHOP_TYPE_SUPPLY);
    EXPECT_FALSE(shown(pop.get(), "equip"));
    auto* icon = find<ItemSprite>("equip_icon", pop.get());
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->nameLabel, nullptr);
    EXPECT_EQ(icon->getCountLabel(), nullptr);

    std::vector<engine::Node*> rows = findAll("method", pop.get());
    ASSERT_EQ(rows.size(), 2u);
    // The first way is on top, and each further one lies 95 lower.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY() - rows[1]->getPositionY(), 95);
    EXPECT_EQ(find<engine::Text>("des", rows[0])->getString(), "合成车间合成！");
    steps(15);
    tap(find("button", rows[1]));
    steps(12);
    EXPECT_FALSE(pop);
    EXPECT_EQ(targets, std::vector<std::string>{"ShopLayer"});
    ASSERT_EQ(switches_.size(), 1u);
    // The shop request carries both the screen to return to and the tab to open, taken from the
    // parameters and from the chosen way.
    EXPECT_EQ(switches_[0],
              (SwitchShowLayerRequest{"ShopLayer", std::nullopt,
                                      SwitchInitParam{"BagLayer", data::SHOP_TYPE_SUPPLY, {}}}));
}

TEST_F(PopKitTest, HowToObtainTargetsOpenLabRoomsTheShareSheetAndDungeonTabs) {
    int sheets = 0;
    // The share sheet is made through a replaceable function, so the test puts in a plain named
    // node and counts how often it is asked for.
    PopLayerNeighbours::createShareLayer = [&] {
        ++sheets;
        auto node = engine::Node::create();
        node->setName("share_sheet");
        return node;
    };
    struct Case {
        PopMethod method;
        std::optional<SwitchShowLayerRequest> expected;
        std::string room;  // the lab room preset, "" for none
    };
    // The target decides how much of the way is passed on. The compound lab becomes the lab screen
    // with a preset room, the dungeon gets its tab in the third field, the market gets neither tab
    // nor return screen, and sharing switches no screen at all.
    const Case cases[] = {
        {{"合成", "CompoundLabLayer", {}, {}},
         SwitchShowLayerRequest{"LabLayer", {}, {}},
         {"CompoundLabLayer"}},
        {{"副本", "InstanceLayer", 3, "BagLayer"},
         SwitchShowLayerRequest{"InstanceLayer", {}, SwitchInitParam{{}, {}, 3}},
         {}},
        {{"商店", "MarketLayer", 2, "BagLayer"}, SwitchShowLayerRequest{"MarketLayer", {}, {}}, {}},
        {{"分享", "ShareLayer", {}, {}}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method.targetlayer);
        // Requests and the preset room outlive a single case, so they are cleared, or the next
        // case would see what the last one left.
        switches_.clear();
        LabHubLink::clearPresetRoom();
        auto p = std::make_shared<PopParams>();
        p->item = 1100001;
        p->methods = {c.method};
        auto pop = PopLayer::create();
        // The ways come from the case here, so the rows are built directly from them and the
        // lookup by item that Go_Gain_Layer() makes is not used.
        pop->Go_Gain_Init(p);
        PopLayer* shownPop = show(std::move(pop));
        steps(15);
        // at(0) throws if no row was built, where [0] on an empty vector would be undefined.
        tap(find("button", findAll("method", shownPop).at(0)));
        if (c.expected) {
            ASSERT_EQ(switches_.size(), 1u);
            EXPECT_EQ(switches_[0], *c.expected);
        } else {
            EXPECT_TRUE(switches_.empty());
        }
        EXPECT_EQ(presetRoom(), c.room);
        // Lets the pop-up finish closing, so the next case finds one set of rows.
        steps(12);
    }
    // Only one of the four cases may open the sheet, and it goes above the screen at 999.
    EXPECT_EQ(sheets, 1);
    auto* sheet = scene_->getChildByName("share_sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getLocalZOrder(), 999);
}

// Having no way to obtain the item is not an error: the icon still shows, with no rows beneath it.
TEST_F(PopKitTest, AnItemWithoutWaysShowsAnEmptyList) {
    auto p = std::make_shared<PopParams>();
    p->item = 1000000;
    PopLayer* pop = show(PopLayer::Go_Gain_Layer(p));
    EXPECT_TRUE(findAll("method", pop).empty());
    EXPECT_NE(find("equip_icon", pop), nullptr);
}

// ============================================================ Upgrade_COST_Init

TEST_F(PopKitTest, LackingMaterialsLieBehindTheirPlusAndOpenTheirWaysWhichCloseTheUpgrade) {
    auto p = std::make_shared<PopParams>();
    p->attrLabels = {{"攻击", "100", "120"}, {"防御", "50", "60"}};
    // Each material is an id, the number needed and the number held: 5 needed and 2 held reads
    // "2/5" and is lacking, while 3 of 3 is enough.
    p->materials = {{1100001, 5, 2}, {1100002, 3, 3}};
    p->gold_cost = 5000;
    p->returnlayer = "FightLayer";
    p->cancelcallback = [this] { ++cancels_; };
    std::function<void()> close;
    p->surecallback = [&](std::function<void()> c) { close = std::move(c); };
    engine::NodeRef<PopLayer> pop(show(PopLayer::Core_upgrade(p)));

    std::vector<engine::Node*> rows = findAll("attr_row", pop.get());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(static_cast<engine::Text*>(rows[1])->getString(), "防御");
    EXPECT_EQ(find<engine::Text>("value_new", rows[1])->getString(), "60");
    EXPECT_FLOAT_EQ(rows[0]->getPositionY() - rows[1]->getPositionY(), 40);
    EXPECT_FALSE(shown(pop.get(), "equip_4"));

    std::vector<engine::Node*> boxes = findAll("material", pop.get());
    ASSERT_EQ(boxes.size(), 2u);
    // "equip_4" is hidden and serves only as the place the boxes are centred on. Two boxes 110
    // apart stand 55 to either side of it.
    const float x0 = pop->Pop->findChildByName("equip_4")->getPositionX();
    EXPECT_FLOAT_EQ(boxes[0]->getPositionX(), x0 - 55);
    EXPECT_FLOAT_EQ(boxes[1]->getPositionX(), x0 + 55);
    EXPECT_EQ(boxes[0]->getLocalZOrder(), 0);  // lacking: behind, its plus in front
    EXPECT_TRUE(find("image_add", boxes[0])->isVisible());
    EXPECT_EQ(boxes[1]->getLocalZOrder(), 2);
    EXPECT_FALSE(find("image_add", boxes[1])->isVisible());
    EXPECT_EQ(find<engine::Text>("label_num", boxes[0])->getString(), "2/5");

    tap(boxes[1]);  // enough: nothing opens
    EXPECT_EQ(popsOnScene().size(), 1u);
    tap(boxes[0]);
    ASSERT_EQ(popsOnScene().size(), 2u);
    PopLayer* ways = popsOnScene().back();
    // The pop-up with the ways is opened for the lacking item and takes over the return screen, so
    // the player can come back to the upgrade's screen after getting the material.
    EXPECT_EQ(ways->params()->item, 1100001);
    EXPECT_EQ(ways->params()->returnlayer, "FightLayer");
    steps(15);
    tap(find("button", findAll("method", ways).at(0)));
    // Leaving for another screen ends the upgrade beneath as well, through its cancel callback,
    // exactly once.
    EXPECT_FALSE(pop);
    EXPECT_EQ(cancels_, 1);
    EXPECT_FALSE(close);  // the upgrade never confirmed
}

TEST_F(PopKitTest, TheUpgradeConfirmHandsACloseFunctionAndARefusalCanBrightenTheButton) {
    auto p = std::make_shared<PopParams>();
    std::function<void()> close;
    int confirms = 0;
    p->surecallback = [&](std::function<void()> c) {
        ++confirms;
        close = std::move(c);
    };
    engine::NodeRef<PopLayer> pop(show(PopLayer::Lab_upgrade(p)));
    // Unlike a cost confirmation, this button does not close the pop-up. It dulls itself, which
    // stops the second tap, and hands the caller a function to close with once the request is
    // answered.
    engine::Button* sure = sureOf(pop.get());
    tap(sure);
    tap(sure);
    EXPECT_EQ(confirms, 1);
    EXPECT_FALSE(sure->isBright());
    EXPECT_TRUE(pop);  // the kit leaves closing to the caller

    pop->brightenSureButton();  // the request was refused
    EXPECT_TRUE(sure->isBright());
    // Brightening makes the button usable again, so the same pop-up can confirm a second time with
    // a fresh close function.
    tap(sure);
    EXPECT_EQ(confirms, 2);
    close();
    EXPECT_FALSE(pop);
    // The caller may keep the function longer than the pop-up lives, so calling it after the close
    // must not touch the destroyed node.
    close();  // once closed, nothing
}

}  // namespace
