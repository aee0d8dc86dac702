// The gacha screen and its draw reveal: the machine list by the server's
// states, the draw panel's costs, failed payments with the ticket purchase,
// the refusals of a draw, the inventory credited when a draw is answered (also
// when the screen has gone by then), the single and the ten reveal with their
// result panels, converted assist girls, hero cards one reveal at a time, and
// the textures freed on leaving.

#include <gtest/gtest.h>

#include <cmath>

#include "BagTest.h"
#include "controller/texture_manager.h"
#include "data/constants.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "proto/Results.h"
#include "view/Layer/GetRoleAnimationLayer.h"
#include "view/Layer/TwisteggLayer.h"

namespace {

using bagtest::BagTest;
namespace r = proto::result::add_twistegg_items;

constexpr int kCrystal = 1100001;   // item, quality 1
constexpr int kWindGirl = 3040112;  // assist girl, chips 3140101 x 20
constexpr int kHeroCard = 1300101;
constexpr int kFire = 3;  // open on the test's Tuesday

// Keeps only the machine numbers, so that a whole order can be compared in one line.
std::vector<int> types(const std::vector<twistegg_entry>& list) {
    std::vector<int> out;
    for (const auto& e : list) out.push_back(e.type);
    return out;
}

// The five flags belong to machines 2 to 6; 1 and 7 have none and lead the list in either case.
// With the first and last flag set, 2 and 6 move up behind them and the closed 3, 4, 5 follow.
TEST(TwistMachineList, OpenMachinesComeFirstThenByPlace) {
    EXPECT_EQ(types(TwisteggLayer::machineList({false, false, false, false, false})),
              (std::vector<int>{1, 7, 2, 3, 4, 5, 6}));
    EXPECT_EQ(types(TwisteggLayer::machineList({true, false, false, false, true})),
              (std::vector<int>{1, 7, 2, 6, 3, 4, 5}));
    // Rows lie 315 apart, counted down from the top: 2088 - 6 * 315 = 198.
    EXPECT_EQ(TwisteggLayer::rowY(1), 2088);
    EXPECT_EQ(TwisteggLayer::rowY(7), 198);
}

class TwistScreen : public BagTest {
protected:
    // Null once the screen has gone. The helpers below go through it unchecked, so they may be
    // used only while the screen is open.
    TwisteggLayer* twist() { return TwisteggLayer::getInstance(); }
    engine::Widget* w(const std::string& path) { return twist()->require<engine::Widget>(path); }
    // Gives "" when the widget is not a text, so a wrong path type shows as a failed comparison.
    std::string text(const std::string& path) {
        auto* t = dynamic_cast<engine::Text*>(w(path));
        return t ? t->getString() : "";
    }
    void openScreen() {
        open("TwisteggLayer");
        ASSERT_NE(twist(), nullptr);
        // The screen exists before its list does, so the wait is for all seven machines.
        ASSERT_TRUE(until([&] { return twist()->twisteggs.size() == 7; }));
        game_.advance(0.3);
    }
    void openMachine(int type) {
        // Looked up by machine number, not by place: the place changes with which machines are
        // open.
        auto it = twist()->twisteggs.find(type);
        ASSERT_NE(it, twist()->twisteggs.end());
        tapNode(it->second->findByPath("button"));
        game_.advance(0.1);
    }
    // Whether a label or text on the running scene reads `s`.
    bool onScene(const std::string& s) {
        // A std::function, so that the lambda can call itself. It compares the whole string and
        // does not ask whether the node is visible.
        std::function<bool(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* l = dynamic_cast<engine::Label*>(n); l && l->getString() == s) return true;
            if (auto* t = dynamic_cast<engine::Text*>(n); t && t->getString() == s) return true;
            for (engine::Node* c : n->getChildren())
                if (walk(c)) return true;
            return false;
        };
        return walk(engine::Director::getInstance()->getRunningScene());
    }
    // A node the reveal built on the draw panel.
    engine::Node* node(const std::string& name) { return w("panel_choose")->getChildByName(name); }
    // "(none)" keeps a label that was never built apart from one that is empty.
    std::string label(const std::string& name) {
        auto* l = dynamic_cast<engine::Label*>(node(name));
        return l ? l->getString() : "(none)";
    }
    engine::Button* tapArea() { return dynamic_cast<engine::Button*>(w("imgbgBnt")); }
    void tapTheArea() { tapNode(tapArea()); }

    // Scripts the single draw's answer.
    void answerSingle(int64_t drawn, proto::server_item item) {
        // Takes the place of the server's own draw. `drawn` is what the reveal shows and `item`
        // what the inventory receives; they differ when an owned girl becomes chips. Both are
        // captured by value because the handler runs after this call has returned.
        server().on<proto::add_twistegg_items>(
            [drawn, item](devserver::Context&, const proto::add_twistegg_items::Request&) {
                proto::add_twistegg_items::Answer a;
                a.result = proto::result::kDone;
                a.item = item;
                a.dropitem = proto::drop_record{drawn, item.itemcount};
                return a;
            });
    }
    // The same for the draw of ten: items and dropitems are parallel lists, so entry k of one
    // belongs to entry k of the other. The handler only builds the answer and takes no tickets or
    // free uses from the server's player.
    void answerTen(std::vector<std::pair<int64_t, proto::server_item>> results) {
        server().on<proto::add_twistegg_items_for_ten>(
            [results](devserver::Context&, const proto::add_twistegg_items_for_ten::Request&) {
                proto::add_twistegg_items_for_ten::Answer a;
                a.result = proto::result::kDone;
                for (const auto& [drawn, item] : results) {
                    a.items.push_back(item);
                    a.dropitems.push_back({drawn, 1});
                }
                return a;
            });
    }
};

// `count` is the total owned after the draw, not what the draw adds.
proto::server_item record(int64_t id, int64_t count) {
    return proto::server_item{id, id, count, {}};
}

// With only machine 3 of the five open, it moves up behind 1 and 7, and machine 2 drops to row 4.
TEST_F(TwistScreen, TheListPutsOpenMachinesFirstAndAClosedOneNamesItsDay) {
    enter();
    openScreen();
    EXPECT_EQ(types(twist()->twisteggsDate), (std::vector<int>{1, 7, 3, 2, 4, 5, 6}));
    for (int k = 1; k <= 7; ++k) {
        // twisteggsDate is ordered by place and twisteggs is keyed by machine number, so the place
        // leads to the row through the type. Row names and heights follow the place.
        engine::Node* row = twist()->twisteggs[twist()->twisteggsDate[k - 1].type].get();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getName(), "twistegg_" + std::to_string(k));
        EXPECT_EQ(row->getPosition(), engine::Vec2(322, TwisteggLayer::rowY(k))) << k;
    }
    engine::Widget* wind = twist()->twisteggs[2].get();
    EXPECT_TRUE(wind->findByPath("unlock")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Text*>(wind->findByPath("unlock/Label_time"))->getString(),
              "周一/周末开放哦!");
    EXPECT_FALSE(twist()->twisteggs[kFire]->findByPath("unlock")->isVisible());
    dynamic_cast<engine::ScrollView*>(w("panel_twistegg"))->jumpToPercentVertical(50);  // row 4 in view
    tapNode(wind->findByPath("button"));
    game_.advance(0.3);
    // Tapping a closed machine gives a notice and leaves the draw panel shut.
    EXPECT_EQ(notice(), "当前扭蛋未开启");
    EXPECT_FALSE(w("panel_choose")->isVisible());
}

// 28 of the 30 free uses are gone, so 2 remain and a draw that costs 10 must fail.
TEST_F(TwistScreen, TheNormalMachineCountsFreeUsesAndOffersNoPurchaseWhenShort) {
    enter([](devserver::Player& p) {
        // Seconds divided by 86400 give a day number, here 19675. The used count is read together
        // with this day, and the 2 left below show that it applies.
        p.twist_free_day = (1700000000 + 10) / 86400;
        p.twist_free_used = 28;
    });
    openScreen();
    openMachine(1);
    EXPECT_TRUE(w("panel_choose")->isVisible());
    EXPECT_EQ(text("panel_choose/now_have/label_num"), "免费2次");
    EXPECT_EQ(text("panel_choose/button_11/label_num"), "花费10次");
    EXPECT_FALSE(w("panel_choose/button_1/image_cost")->isVisible());
    tapNode(w("panel_choose/button_11"));
    ASSERT_TRUE(until([&] { return onScene("今日剩余免费次数不足"); }));
    // Free uses cannot be bought, so no purchase pop-up follows, unlike with tickets. The count
    // stays and the button can be tapped again.
    EXPECT_TRUE(pops().empty());
    EXPECT_EQ(twist()->freetime, 2);
    EXPECT_TRUE(w("panel_choose/button_11")->isEnabled());
}

// Ten tickets are needed and 3 owned, so the pop-up offers 7 for 420 diamonds, 60 each, which
// leaves 500 - 420 = 80.
TEST_F(TwistScreen, ShortTicketsAreBoughtForDiamondsAndTheSameDrawGoesAgain) {
    enter([](devserver::Player& p) {
        p.items[data::TWIST_TICKET_ID] = devserver::ItemStack{data::TWIST_TICKET_ID, 3, {}};
        p.diamond = 500;
    });
    openScreen();
    openMachine(kFire);
    EXPECT_EQ(text("panel_choose/now_have/label_num"), "3");
    tapNode(w("panel_choose/button_11"));
    ASSERT_TRUE(until([&] { return !pops().empty(); }));
    PopLayer* buy = pops().back();
    EXPECT_EQ(buy->params()->des, "消耗420钻石购买7张灵械召唤券");
    EXPECT_TRUE(onScene("扭蛋券不足"));
    tapNode(inPop(buy, "button_sure"));
    // The first request was the one refused for lack of tickets; the second goes out by itself
    // after the purchase, without another tap on the draw button.
    ASSERT_TRUE(until([&] { return sent("add_twistegg_items_for_ten") == 2; }));
    EXPECT_EQ(server().requestsOf<proto::buy_twist_ticket>().front().num, 7);
    EXPECT_EQ(model().diamond, 80);
    ASSERT_TRUE(until([&] { return twist()->reveal == TwisteggLayer::Reveal::Ten; }));
    EXPECT_EQ(items().getItemNumber(data::TWIST_TICKET_ID), 0);  // bought 7, then 10 spent
    EXPECT_EQ(serverPlayer().diamond, 80);
}

// The answer carries a result code with neither an item nor a drop, so the client has to stop
// before it looks for them.
TEST_F(TwistScreen, AClosedAnswerShutsTheDrawPanelAndARefusedOneChangesNoCost) {
    enter();
    openScreen();
    openMachine(1);
    server().on<proto::add_twistegg_items>(
        [](devserver::Context&, const proto::add_twistegg_items::Request&) {
            return proto::add_twistegg_items::Answer{r::kClosed, std::nullopt, std::nullopt};
        });
    tapNode(w("panel_choose/button_1"));
    ASSERT_TRUE(until([&] { return !w("panel_choose")->isVisible(); }));
    game_.advance(0.3);
    EXPECT_EQ(notice(), "开放时间已过,已经关闭了哦~~~");
    EXPECT_EQ(twist()->freetime, 30);
    // No reveal was started, and the 30 free uses were not touched.
    EXPECT_EQ(twist()->effect.get(), nullptr);
}

TEST_F(TwistScreen, AFullPartBagOffersTheBagExpansionAndKeepsThePanelOpen) {
    enter([](devserver::Player& p) {
        // Only the count is raised, without any pieces: at the limit of 200 the draw is refused
        // whatever the bag holds.
        p.component_count = 200;  // the limit
    });
    openScreen();
    openMachine(1);
    tapNode(w("panel_choose/button_1"));
    // This pop-up hangs on the gacha screen itself, so it is looked for there and not on the
    // running scene.
    ASSERT_TRUE(until([&] { return !pops(twist()).empty(); }));
    EXPECT_EQ(textIn(pops(twist()).back(), "Label_22"), "零件背包已满");
    EXPECT_TRUE(w("panel_choose")->isVisible());
    EXPECT_EQ(twist()->freetime, 30);
    EXPECT_TRUE(w("panel_choose/button_1")->isEnabled());
}

// Walks through one draw in order: answer, reveal, result panel, back to the list. The inventory
// is checked before and after the panel to show that the credit does not wait for it.
TEST_F(TwistScreen, ASingleDrawIsCreditedWithItsAnswerThenRevealed) {
    enter();
    openScreen();
    openMachine(1);
    answerSingle(kCrystal, record(kCrystal, 1));
    tapNode(w("panel_choose/button_1"));
    ASSERT_TRUE(until([&] { return twist()->reveal == TwisteggLayer::Reveal::Single; }));
    EXPECT_EQ(twist()->freetime, 29);  // the cost goes with the answer
    // The return button is dimmed for as long as the reveal runs and is bright again after the
    // panel is confirmed.
    EXPECT_FALSE(dynamic_cast<engine::Button*>(w("panel_choose/button_return"))->isBright());
    game_.advance(1.0);  // the tap area has faded in; the step runs
    ASSERT_NE(twist()->icon.get(), nullptr);
    tapTheArea();  // before the name is in: nothing
    game_.advance(0.1);
    EXPECT_FALSE(w("panel_result_1")->isVisible());
    EXPECT_EQ(items().getItemNumber(kCrystal), 1);  // credited with the answer, before the panel
    // By now the name has come in, and from here the same tap that did nothing before opens the
    // panel.
    game_.advance(3.5);
    EXPECT_EQ(label("dropNameLabel"), "1级魂能结晶");
    EXPECT_FALSE(node("dropNumLabel")->isVisible());  // no conversion
    tapTheArea();
    game_.advance(0.1);
    EXPECT_TRUE(w("panel_result_1")->isVisible());
    EXPECT_EQ(items().getItemNumber(kCrystal), 1);
    EXPECT_EQ(text("panel_result_1/awards/number"), "×1");
    EXPECT_EQ(twist()->icon.get(), nullptr);
    // The panel's buttons are not ready when it appears, so a tap at once would be lost.
    game_.advance(1.0);
    ASSERT_TRUE(w("panel_result_1/button_sure")->isEnabled());
    tapNode(w("panel_result_1/button_sure"));
    game_.advance(0.3);
    EXPECT_FALSE(w("panel_result_1")->isVisible());
    EXPECT_TRUE(dynamic_cast<engine::Button*>(w("panel_choose/button_return"))->isBright());
    EXPECT_TRUE(w("panel_twistegg")->isVisible());
}

// The answer names the girl as drawn but 20 chips as the item, so the name on the reveal and the
// entry in the inventory come from different parts of it.
TEST_F(TwistScreen, AnOwnedAssistGirlIsRevealedAsHerselfAndCreditedAsHerChips) {
    enter();
    openScreen();
    openMachine(1);
    answerSingle(kWindGirl, record(3140101, 20));
    tapNode(w("panel_choose/button_1"));
    ASSERT_TRUE(until([&] { return twist()->reveal == TwisteggLayer::Reveal::Single; }));
    game_.advance(5.0);
    EXPECT_EQ(label("dropNameLabel"), "洗衣姬·风");
    EXPECT_TRUE(node("dropNumLabel")->isVisible());
    EXPECT_EQ(label("dropNumLabel"), "已拥有此助战械娘,将自动转化成×20碎片!");
    // Skipping leads to the same result panel as a tap on the area.
    tapNode(dynamic_cast<engine::Widget*>(w("skipBnt")));
    game_.advance(0.1);
    EXPECT_EQ(items().getItemNumber(3140101), 20);
    EXPECT_EQ(text("panel_result_1/awards/number"), "×20");
}

// A draw of ten gives eleven results. Two are watched, the third is cut off by the skip, and the
// panel must still list all of them.
TEST_F(TwistScreen, SkippingATenDrawShowsAndCreditsAllElevenAwardsOneAfterAnother) {
    enter();
    openScreen();
    openMachine(1);
    std::vector<std::pair<int64_t, proto::server_item>> results;
    for (int k = 1; k <= 11; ++k) results.push_back({kCrystal, record(kCrystal, k)});  // absolute counts
    // Index 4 is the fifth award and index 6 the seventh, which is why awards_5 and awards_7 carry
    // a shine below.
    results[4] = {1100004, record(1100004, 1)};  // quality 4: a purple shine
    results[6] = {1100005, record(1100005, 1)};  // quality 5: an orange one
    answerTen(results);
    tapNode(w("panel_choose/button_11"));
    ASSERT_TRUE(until([&] { return twist()->reveal == TwisteggLayer::Reveal::Ten; }));
    game_.advance(4.5);  // the first result's name is in
    // The number counts what is still to come: 11 - 1 = 10 here, and 11 - 3 = 8 at the third
    // result.
    EXPECT_EQ(text("bnt_ten_sure/label_num"), "还剩10个");
    tapTheArea();
    game_.advance(4.0);
    tapTheArea();
    game_.advance(1.0);  // third result, mid-step
    EXPECT_EQ(twist()->tenStep, 3);
    EXPECT_EQ(text("bnt_ten_sure/label_num"), "还剩8个");
    tapNode(dynamic_cast<engine::Widget*>(w("skipBnt")));
    game_.advance(0.25);  // the list has faded out: the panel is built
    ASSERT_TRUE(w("panel_result_11")->isVisible());
    // Nine crystal records remain, but each sets the total and the last one says 11, so the count
    // is 11 and not 9 or a sum.
    EXPECT_EQ(items().getItemNumber(kCrystal), 11);
    EXPECT_EQ(items().getItemNumber(1100004), 1);
    EXPECT_EQ(text("panel_result_11/button_11/label_11"), "再扭十次");
    EXPECT_EQ(w("panel_result_11/panel_awards/awards_4")->getChildByName("effect"), nullptr);
    // The shine behind a high award: the armature playing, its bone "Layer4" showing the colour.
    auto* shine = w("panel_result_11/panel_awards/awards_5")->getChildByName<engine::ArmatureNode>("effect");
    ASSERT_TRUE(shine && shine->hasArmature());
    // A negative order draws the shine behind its award's own picture.
    EXPECT_EQ(shine->getLocalZOrder(), -1);
    EXPECT_EQ(shine->getCurrentAnimation(), "Animation1");
    EXPECT_EQ(shine->getBoneDisplay("Layer4")->getTexturePath(), "effect/gain_awards/gain_item_purple.png");
    auto* orange = w("panel_result_11/panel_awards/awards_7")->getChildByName<engine::ArmatureNode>("effect");
    ASSERT_NE(orange, nullptr);
    EXPECT_EQ(orange->getBoneDisplay("Layer4")->getTexturePath(), "effect/gain_awards/gain_item_orange.png");
    // Eleven awards 0.35 s apart: the buttons come at 3.85 s.
    game_.advance(3.7);
    // 3.7 s is just short of the 3.85 s, while the tenth award has already appeared.
    EXPECT_FALSE(w("panel_result_11/button_sure")->isEnabled());
    EXPECT_TRUE(w("panel_result_11/panel_awards/awards_10")->isVisible());
    game_.advance(0.3);
    EXPECT_TRUE(w("panel_result_11/button_sure")->isEnabled());
    const float turned = shine->getBone("Layer4")->getRotation();
    game_.stepFrames(30);  // a turn in 4 s: 45 degrees in half a second
    // Adding 360 before the remainder copes with an angle that wraps: from 340 to 25 is -315, and
    // -315 + 360 = 45. Without a wrap, 45 + 360 = 405 also leaves 45.
    EXPECT_NEAR(std::fmod(shine->getBone("Layer4")->getRotation() - turned + 360, 360), 45, 1e-2);
    tapNode(w("panel_result_11/button_sure"));
    game_.advance(0.3);
    EXPECT_FALSE(w("panel_result_11")->isVisible());
    // The shine goes with the panel, so the next draw does not find an old one on its fifth award.
    EXPECT_EQ(w("panel_result_11/panel_awards/awards_5")->getChildByName("effect"), nullptr);
    EXPECT_TRUE(w("panel_choose/button_11")->isEnabled());
    EXPECT_TRUE(dynamic_cast<engine::Button*>(w("panel_choose/button_return"))->isBright());
}

// The answer changes the player whether or not its reveal is ever shown: a draw
// answered after the screen left, and one whose reveal is left half-way.
TEST_F(TwistScreen, ADrawIsCreditedWhenTheScreenLeavesBeforeItsAnswerOrItsPanel) {
    enter([](devserver::Player& p) {
        p.items[data::TWIST_TICKET_ID] = devserver::ItemStack{data::TWIST_TICKET_ID, 12, {}};
    });
    openScreen();
    openMachine(kFire);
    std::vector<std::pair<int64_t, proto::server_item>> results;
    for (int k = 1; k <= 11; ++k) results.push_back({kCrystal, record(kCrystal, k)});
    answerTen(results);
    // Two seconds outlast the 0.1 s here and the 0.8 s of the switch, so the answer arrives when
    // the screen has gone.
    server().delayNextAnswers(1, 2.0);
    tapNode(w("panel_choose/button_11"));
    game_.advance(0.1);
    ASSERT_EQ(sent("add_twistegg_items_for_ten"), 1u);
    open("TaskLayer");
    ASSERT_EQ(TwisteggLayer::getInstance(), nullptr);
    game_.advance(2.5);
    EXPECT_EQ(items().getItemNumber(kCrystal), 11);
    // 12 - 10 = 2. The scripted handler takes no tickets, so this is the client's own deduction,
    // made with the answer.
    EXPECT_EQ(items().getItemNumber(data::TWIST_TICKET_ID), 2);

    // The second half leaves between the answer and the panel: the reveal has begun, and the girl
    // must be owned although no panel was shown.
    openScreen();
    openMachine(1);
    answerSingle(kWindGirl, record(kWindGirl, 1));
    tapNode(w("panel_choose/button_1"));
    ASSERT_TRUE(until([&] { return twist()->reveal == TwisteggLayer::Reveal::Single; }));
    open("TaskLayer");
    EXPECT_EQ(items().getItemNumber(kWindGirl), 1);
}

// The cards are the second and fourth awards. Each reveal has to hold the panel's list until it is
// gone, or the second would open over the first.
TEST_F(TwistScreen, TwoHeroCardsOfATenDrawAreRevealedOneAfterTheOther) {
    enter();
    openScreen();
    openMachine(1);
    std::vector<std::pair<int64_t, proto::server_item>> results;
    for (int k = 1; k <= 11; ++k) results.push_back({kCrystal, record(kCrystal, k)});
    results[1] = {kHeroCard, record(kHeroCard, 1)};
    results[3] = {kHeroCard + 1, record(kHeroCard + 1, 1)};
    answerTen(results);
    tapNode(w("panel_choose/button_11"));
    ASSERT_TRUE(until([&] { return twist()->reveal == TwisteggLayer::Reveal::Ten; }));
    game_.advance(0.6);
    tapNode(dynamic_cast<engine::Widget*>(w("skipBnt")));
    ASSERT_TRUE(until([&] { return GetRoleAnimationLayer::getInstance() != nullptr; }));
    EXPECT_EQ(GetRoleAnimationLayer::getInstance()->shown(), (std::vector<int>{kHeroCard}));
    game_.advance(3.0);  // waits for the reveal to close
    // Three seconds would be enough for several more awards at 0.35 s each, so the hidden third
    // one shows that the list is held.
    EXPECT_FALSE(w("panel_result_11/panel_awards/awards_3")->isVisible());
    // Removing the layer stands for the player closing it. The list goes on with award 3, and
    // award 4 brings the next reveal, with award 5 held behind it.
    GetRoleAnimationLayer::getInstance()->removeFromParent();
    ASSERT_TRUE(until([&] { return GetRoleAnimationLayer::getInstance() != nullptr; }));
    EXPECT_EQ(GetRoleAnimationLayer::getInstance()->shown(), (std::vector<int>{kHeroCard + 1}));
    EXPECT_TRUE(w("panel_result_11/panel_awards/awards_3")->isVisible());
    EXPECT_FALSE(w("panel_result_11/panel_awards/awards_5")->isVisible());
}

TEST_F(TwistScreen, LeavingTheScreenFreesItsTexturesAndBringsTheBottomBarBack) {
    enter();
    openScreen();
    openMachine(1);
    answerSingle(kWindGirl, record(kWindGirl, 1));
    tapNode(w("panel_choose/button_1"));
    // Waits for the icon and not just for the reveal's start, so that the reveal has its picture
    // when the screen is left.
    ASSERT_TRUE(until([&] { return twist()->icon.get() != nullptr; }));
    // Checked before leaving, as an empty pool afterwards would prove nothing if it had been empty
    // all along.
    EXPECT_FALSE(TextureManager->layerpool["TwisteggLayer"].empty());
    open("TaskLayer");
    EXPECT_EQ(TwisteggLayer::getInstance(), nullptr);
    EXPECT_TRUE(TextureManager->layerpool["TwisteggLayer"].empty());
}

}  // namespace
