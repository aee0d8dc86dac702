// The class-advancement overlay, opened from the top bar: its condition rows
// and reward preview from the server's answer, the jumps and their gates, the
// advance with its reveal, and the refusals.

#include <gtest/gtest.h>

#include "HomeTest.h"
#include "controller/SwitchManageLayer.h"
#include "controller/texture_manager.h"
#include "data/GradeExpTable.h"
#include "data/constants.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "proto/Results.h"
#include "view/Layer/ClassupdateLayer.h"
#include "view/Layer/GetRoleAnimationLayer.h"

namespace {

using coretest::HomeTest;

// Plays the class-advancement overlay by taps and checks both sides: what the client shows and
// holds, and what the server received and stored. A case enters the home screen, usually with a
// class 1 player whose conditions are met, opens the overlay, then taps the advance button or a
// row's jump. The overlay keeps the conditions it got on opening, so changing the server player
// afterwards makes the two disagree, which is how the refusals are produced. Scripted answers
// replace the server's own where a case needs a particular result.
constexpr int kFirstCard = 1300101;  // the class 1 reward: a hero card of girl 1, wind

class ClassOverlay : public HomeTest {
protected:
    void TearDown() override {
        // The jump test turns the limited gates on with initConstants(true), and that setting
        // outlives the fixture, so it is put back here for the tests that follow.
        data::initConstants(false);
        HomeTest::TearDown();
    }
    ClassupdateLayer* overlay() const { return ClassupdateLayer::getInstance(); }
    // Taps the top bar's level button and lets the conditions come.
    ClassupdateLayer* open() {
        tapNode(game_.find("button_add_lv"));
        // One frame is enough for the overlay to exist but not for its conditions to arrive, so
        // the opacity check below sees it before the fade.
        game_.stepFrames(1);
        if (!overlay()) return nullptr;
        EXPECT_EQ(overlay()->getOpacity(), 0) << "transparent until the conditions come";
        settle();
        return overlay();
    }
    // A player of class 1 whose three conditions are met on the server.
    void classOneMet() {
        // Passed to enterHome as its edit, this runs after the login load, so the model already
        // holds the fixture's class and must be changed along with the server's. The other three
        // values are set on the server alone, since the rows are filled from its answer.
        devserver::Player& p = serverPlayer();
        p.player_class = 1;
        p.grade = 20;
        p.quick_pass_total = 1;
        p.levelmode[data::Difficulty::Easy].level = 41;
        model().class_ = 1;
    }
    // A child that does not exist also counts as not shown, so a false result alone proves little.
    // The row checks therefore pair it with a true one for the other mark.
    static bool shown(engine::Node* parent, const char* name) {
        engine::Node* n = parent ? parent->getChildByName(name) : nullptr;
        return n && n->isVisible();
    }
    // Taps the advance button and lets the answer come, not the pause after it.
    void tapFight() {
        tapNode(overlay()->require<engine::Button>("button_fight_0"));
        // The wait has to stay shorter than kExpPause: after a granted advance the overlay closes
        // itself when that pause ends, and callers still read overlay() after this returns.
        settle(0.3);
    }
    // Scrolls the list so that the row is in view, then taps its jump.
    void tapJump(size_t row) {
        // The tap goes to the button's place on the screen, so a row scrolled out of view would
        // not be hit. Rows 0 to 3 are reached from the top of the list, later ones from its end.
        overlay()->require<engine::ScrollView>("scrollview_task")->jumpToPercentVertical(row < 4 ? 0 : 100);
        tapNode(overlay()->rows()[row]->getChildByName("button_undone"));
    }
};

TEST_F(ClassOverlay, ListsTheConditionsOfTheClassWithTheirProgress) {
    enterHome();  // class 3: seven conditions, none met
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(overlay()->getParent(), game_.scene());
    EXPECT_EQ(overlay()->getLocalZOrder(), 5);
    EXPECT_EQ(overlay()->getOpacity(), 255) << "faded in";
    // The fixture's player is at grade 40, the same number the first row shows as 40/60, so the
    // experience needed is looked up under 40.
    EXPECT_EQ(textOf(overlay()->layoutRoot()->findChildByName("panel_left"), "num"),
              "83266 / " + std::to_string(static_cast<int>(data::grade_exp_data().find(40)->exp)));

    const auto& rows = overlay()->rows();
    ASSERT_EQ(rows.size(), 7u);
    auto* view = overlay()->require<engine::ScrollView>("scrollview_task");
    EXPECT_EQ(view->getInnerContainerSize().height, 800) << "more than four rows scroll";
    // Row i stands at 800 - 100 * i - 88, which gives 712 for the first, 612 for the second and
    // 112 for the seventh.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), 800 - 88);
    EXPECT_FLOAT_EQ(rows[1]->getPositionY(), 700 - 88) << "88 high, 12 apart";
    EXPECT_EQ(textOf(rows[0], "label_task"), "灵械师到达60级");
    EXPECT_EQ(textOf(rows[0]->getChildByName("label_num"), "num"), "40/60");
    EXPECT_EQ(textOf(rows[6], "label_task"), "进行18次竞技战斗");
    for (engine::Widget* row : rows) {
        EXPECT_FALSE(shown(row, "image_done"));
        EXPECT_TRUE(shown(row, "button_undone"));
    }
    EXPECT_FALSE(overlay()->allMet());
    ASSERT_TRUE(overlay()->previewCard());
    EXPECT_EQ(textOf(overlay()->layoutRoot()->findChildByName("button_name_0"), "label_name"), "进阶契约·水");
    EXPECT_EQ(TextureManager->layerpool["ClassupdateLayer"].size(), 1u) << "the girl's picture";

    // With conditions unmet the tap is answered by the overlay itself. The count can be compared
    // with zero because enterHome clears the server's records after the login.
    tapFight();
    EXPECT_EQ(sent("player_update_class"), 0u) << "refused locally";
    EXPECT_EQ(textsShowing("条件未达成"), 1);

    tapNode(overlay()->require<engine::Button>("button_return_0"));
    // Closing takes 0.3 s in total, so the overlay is still there after 0.2 s and gone after 0.4
    // s.
    game_.advance(0.2);
    ASSERT_NE(overlay(), nullptr) << "0.1 s, then a 0.2 s fade";
    game_.advance(0.2);
    EXPECT_EQ(overlay(), nullptr);
    // The picture was pooled under the overlay's name, and closing must empty that pool or the
    // texture would stay held.
    EXPECT_EQ(TextureManager->layerpool["ClassupdateLayer"].size(), 0u);
}

TEST_F(ClassOverlay, FourRowsOrFewerFillTheShortList) {
    enterHome("developed", [this] { classOneMet(); });
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(overlay()->rows().size(), 3u);
    // Three rows do not stretch the list: it keeps the fixed 530 instead of the 800 that seven
    // rows get.
    EXPECT_EQ(overlay()->require<engine::ScrollView>("scrollview_task")->getInnerContainerSize().height, 530);
}

TEST_F(ClassOverlay, AllConditionsMetAdvanceAndRevealTheRewardGirl) {
    enterHome("developed", [this] { classOneMet(); });
    ASSERT_NE(open(), nullptr);
    for (engine::Widget* row : overlay()->rows()) {
        EXPECT_TRUE(shown(row, "image_done"));
        EXPECT_FALSE(shown(row, "button_undone"));
    }
    EXPECT_TRUE(overlay()->allMet());
    EXPECT_EQ(overlay()->previewCard(), kFirstCard);

    tapFight();
    EXPECT_EQ(sent("player_update_class"), 1u);
    GetRoleAnimationLayer* reveal = GetRoleAnimationLayer::getInstance();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->getLocalZOrder(), ClassupdateLayer::kRevealZOrder);
    EXPECT_EQ(reveal->shown(), std::vector<int>{kFirstCard});
    // The class and the reveal are applied as soon as the answer comes, while grade and experience
    // are compared only after the pause below.
    EXPECT_EQ(model().class_, 2);
    EXPECT_EQ(serverPlayer().player_class, 2);
    EXPECT_TRUE(overlay()->require<engine::Button>("button_fight_0")->isBright());
    game_.advance(ClassupdateLayer::kExpPause + 0.5);
    EXPECT_EQ(overlay(), nullptr) << "closed after the pause";
    // Grade and experience are compared with the server's values rather than fixed numbers, so the
    // check holds whatever the advance adds.
    EXPECT_EQ(model().grade, serverPlayer().grade);
    EXPECT_EQ(model().exp, static_cast<double>(serverPlayer().exp));
}

TEST_F(ClassOverlay, AnAnswerAfterTheOverlayClosedIsAppliedAllTheSame) {
    enterHome("developed", [this] { classOneMet(); });
    ASSERT_NE(open(), nullptr);
    // The button is tapped directly because tapFight would wait for the answer. The overlay is
    // then removed while the request is still out.
    tapNode(overlay()->require<engine::Button>("button_fight_0"));
    overlay()->removeFromParent();
    // This wait covers both the answer and the pause after it, so the grade must have been applied
    // without the overlay being there.
    settle(ClassupdateLayer::kExpPause + 0.5);
    EXPECT_EQ(model().class_, 2);
    EXPECT_NE(GetRoleAnimationLayer::getInstance(), nullptr);
    EXPECT_EQ(model().grade, serverPlayer().grade);
}

TEST_F(ClassOverlay, ServerRefusalsAndOtherAnswers) {
    enterHome("developed", [this] { classOneMet(); });
    ASSERT_NE(open(), nullptr);
    // Conditions met here, not on the server any more.
    serverPlayer().quick_pass_total = 0;
    tapFight();
    EXPECT_EQ(textsShowing("条件未达成"), 1);
    EXPECT_TRUE(overlay()->require<engine::Button>("button_fight_0")->isBright());
    EXPECT_EQ(model().class_, 1);
    // The first notice must be gone before the next tap, or the later check that it shows zero
    // times would count the old one.
    game_.advance(3);  // the notice goes

    script<proto::player_update_class>([](const auto&) {
        proto::player_update_class::Answer a;
        a.result = proto::result::player_update_class::kShowMessage;
        a.errmsg = "稍后再试";
        return a;
    });
    tapFight();
    EXPECT_EQ(textsShowing("稍后再试"), 1) << "the server's text rises";
    EXPECT_EQ(textsShowing("条件未达成"), 0);
    EXPECT_TRUE(overlay()->require<engine::Button>("button_fight_0")->isBright())
        << "the player may ask again";
    tapFight();
    // One request was refused by the server's own check and two followed the scripted answer. All
    // three went out, which shows that the button worked again after each refusal.
    EXPECT_EQ(sent("player_update_class"), 3u);
    EXPECT_EQ(model().class_, 1);
}

TEST_F(ClassOverlay, TheAdvanceButtonIsDimWhileItsRequestIsOutAndLitAfterARefusal) {
    enterHome("developed", [this] { classOneMet(); });
    ASSERT_NE(open(), nullptr);
    serverPlayer().quick_pass_total = 0;  // the server refuses
    auto* fight = overlay()->require<engine::Button>("button_fight_0");
    // Tapped without waiting, so that the dim state can be seen before the answer arrives.
    tapNode(fight);
    EXPECT_TRUE(overlay()->isDimmed(fight));
    EXPECT_FALSE(fight->isBright());
    tapNode(fight);  // a second tap while the first is out does nothing
    settle(0.3);
    EXPECT_EQ(sent("player_update_class"), 1u);
    EXPECT_EQ(textsShowing("条件未达成"), 1);
    EXPECT_FALSE(overlay()->isDimmed(fight));
    EXPECT_TRUE(fight->isBright());
    EXPECT_TRUE(fight->isEnabled());
}

TEST_F(ClassOverlay, TheRevealShowsTheGirlTheServerGranted) {
    enterHome("developed", [this] { classOneMet(); });
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(overlay()->previewCard(), kFirstCard);
    constexpr int kGranted = 1300105;  // girl 1 in her dark look, not the previewed wind look
    script<proto::player_update_class>([](const auto&) {
        proto::player_update_class::Answer a;
        a.result = proto::result::kDone;
        a.class_ = 2;
        // The first item is not a hero card. The reveal has to skip it and take the granted card
        // from further down the list.
        a.items = {{1100001, 1100001, 60, {}}, {kGranted, kGranted, 1, {}}};
        a.grade = 20;
        return a;
    });
    tapFight();
    GetRoleAnimationLayer* reveal = GetRoleAnimationLayer::getInstance();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->shown(), std::vector<int>{kGranted});
}

TEST_F(ClassOverlay, AShownRevealIsRebuiltForTheGrantedGirlNotJoinedByASecond) {
    enterHome("developed", [this] { classOneMet(); });
    ASSERT_NE(open(), nullptr);
    tapNode(overlay()->require<engine::Button>("button_fight_0"));
    constexpr int kShownBefore = 1300105;  // shown while the answer is on its way
    // The reveal is put up between the tap and the answer, so the overlay finds one already on the
    // scene when it wants to show its own.
    GetRoleAnimationLayer* shown = GetRoleAnimationLayer::show(game_.scene(), 999, kShownBefore);
    ASSERT_NE(shown, nullptr);
    settle(0.3);
    EXPECT_EQ(sent("player_update_class"), 1u);
    // The scene's children are counted because getInstance returns one reveal at most and could
    // not betray a second.
    size_t reveals = 0;
    for (engine::Node* child : game_.scene()->getChildren())
        if (dynamic_cast<GetRoleAnimationLayer*>(child)) ++reveals;
    EXPECT_EQ(reveals, 1u);
    EXPECT_EQ(GetRoleAnimationLayer::getInstance(), shown);
    // The same reveal keeps its record of cards in order: first the one shown by hand, then the
    // one the server granted.
    EXPECT_EQ(shown->shown(), (std::vector<int>{kShownBefore, kFirstCard}));
}

TEST_F(ClassOverlay, AnAdvanceGrantingNoGirlRevealsNone) {
    enterHome("developed", [this] { classOneMet(); });
    ASSERT_NE(open(), nullptr);
    script<proto::player_update_class>([](const auto&) {
        proto::player_update_class::Answer a;
        a.result = proto::result::kDone;
        a.class_ = 2;
        a.items = {{1100001, 1100001, 60, {}}};
        a.grade = 20;
        return a;
    });
    tapFight();
    EXPECT_EQ(GetRoleAnimationLayer::getInstance(), nullptr) << "whatever the preview named";
}

TEST_F(ClassOverlay, TheHighestClassAndAFailedAnswerClose) {
    // Only the server's player is raised to the highest class, so it is the answer, not the model,
    // that makes the overlay close.
    enterHome("developed", [this] { serverPlayer().player_class = data::CLASS_EXPERT; });
    tapNode(game_.find("button_add_lv"));
    // open() would wait a fixed 0.5 s, by which time the overlay may be gone. Polling for the
    // notice stops while it is still closing.
    ASSERT_TRUE(runUntil([this] { return textsShowing("当前已是最高阶!!!") == 1; }, 1));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(overlay()->isClosing());
    game_.advance(0.5);
    EXPECT_EQ(overlay(), nullptr);

    script<proto::get_class_info>([](const auto&) {
        proto::get_class_info::Answer a;
        a.result = proto::result::kOther;
        return a;
    });
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(overlay()->getOpacity(), 0) << "stays transparent";
    EXPECT_TRUE(overlay()->rows().empty());
    // Without conditions the overlay stays invisible but still takes touches, so a tap is enough
    // to get rid of it.
    game_.tapAt({320, 1000});  // anywhere on it
    game_.advance(0.5);
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(ClassOverlay, AConditionJumpsToItsScreenUnlessItsGateIsShut) {
    struct Case {
        const char* name;
        bool limited;  // the limited gate set
        size_t row;
        std::string notice;  // empty: the jump is made
        const char* screen;  // the active screen afterwards
    } cases[] = {
        {"the arena, open", false, 6, "", "ArenaLayer"},
        {"the arena, shut until stage 79", true, 6, "通关第16-4关后开启竞技！", "FightLayer"},
        {"the labs, shut until stage 149", true, 5, "通关第30-4关后开启生产！", "FightLayer"},
        {"the home screen while it shows", true, 0, "", "FightLayer"},
    };
    enterHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The gates are set anew for each case, before the overlay is opened and the jump is
        // tapped.
        data::initConstants(c.limited);
        // The first case ends in the arena, so the home screen must be brought back before its top
        // bar button can be tapped again.
        if (SwitchManageLayer::activeLayerName() != "FightLayer") {
            dispatchSwitchShowLayer({"FightLayer", std::nullopt, std::nullopt});
            game_.advance(0.5);
        }
        ASSERT_NE(open(), nullptr);
        // The cases share one scene, so the notice is counted before the tap and only the one it
        // adds is expected.
        const int before = c.notice.empty() ? 0 : textsShowing(c.notice);
        tapJump(c.row);
        game_.advance(0.5);
        if (c.notice.empty()) {
            EXPECT_EQ(overlay(), nullptr) << "closed";
        } else {
            EXPECT_EQ(textsShowing(c.notice), before + 1);
            ASSERT_NE(overlay(), nullptr) << "stays open";
            // A refused jump leaves the overlay open, and it must be gone before the next case
            // opens its own.
            overlay()->close();
            game_.advance(0.5);
        }
        EXPECT_EQ(SwitchManageLayer::activeLayerName(), c.screen);
    }
}

}  // namespace
