// The main scene: what it holds, the offline report (barrage lines, the report
// opened once, no division by a fight count of 0), the first-login reveals, the
// chest timer, the quit dialog and its place beside the logout dialog, and the
// offline report again after a full login in place.
#include <gtest/gtest.h>

#include "SceneFlowTest.h"
#include "devserver/Context.h"
#include "engine/ui/Button.h"
#include "model/playermodel.h"
#include "data/constants.h"
#include "fight/FightManager.h"
#include "view/Layer/DialogLayer.h"
#include "view/Layer/GetRoleAnimationLayer.h"
#include "view/Layer/SmallFightLayer.h"
#include "view/Layer/FightLayer.h"
#include "engine/scene/Label.h"
#include "view/Layer/BarrageLayer.h"
#include "view/Layer/ChestLayer.h"
#include "view/Layer/FightResultLayer.h"
#include "view/Layer/TouchEffectLayer.h"

namespace {

using scenetest::SceneFlowTest;

// Logs a guest in, enters the main scene and then inspects its children and the requests that
// reached the server. Server answers and player edits have to be in place before enterMainScene,
// because the scene asks for the offline report by itself once it runs. That call returns the
// frame the scene was built on, and the timing tests step to frames counted from it, 60 to the
// second. Lookups go through the global scene pointer on each call, so a closed element shows up
// as null or as an empty list.
constexpr int kCrystal = 1100003;  // "3级魂能结晶", quality 3, bag type 11
constexpr int kChip = 1200101;     // "1级指挥芯片", quality 1, bag type 12

// barrage(), reportButton() and results() dereference main(), which is null until the scene is
// built, so they may be used only after enterMainScene.
class MainSceneTest : public SceneFlowTest {
protected:
    // The server's answer to "pass_offline".
    void answerOffline(proto::pass_offline::Answer answer) {
        // The lambda keeps its own copy and gives the same answer to each request until a later
        // call registers another, which the refused-report test relies on.
        server().on<proto::pass_offline>(
            [answer](devserver::Context&, const proto::pass_offline::Request&) { return answer; });
    }
    // Time, death count and a result of 1 are fixed here; the tests vary what decides the barrage
    // lines, namely fights, gold and items.
    static proto::pass_offline::Answer offline(int64_t fights, int64_t gold,
                                               std::vector<proto::server_item> items) {
        proto::pass_offline::Answer a;
        a.result = 1;
        a.offlinetime = 3725;
        a.fightcount = fights;
        a.diecount = 2;
        a.gold = gold;
        a.items = std::move(items);
        return a;
    }
    // One number serves as both id and type, and the component list stays empty, as for a
    // stackable item.
    static proto::server_item item(int id, int count) {
        proto::server_item i;
        i.itemid = id;
        i.itemtype = id;
        i.itemcount = count;
        return i;
    }
    // Looks at direct children only and matches by type, so duplicates are counted even if they
    // share a name. The parent must not be null.
    template <class T>
    std::vector<T*> childrenOf(engine::Node* parent) const {
        std::vector<T*> out;
        for (engine::Node* n : parent->getChildren()) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        }
        return out;
    }
    MainScene* main() const { return global_basic_scene.get(); }
    BarrageLayer* barrage() const { return main()->getChildByName<BarrageLayer>(MainScene::kBarrageName); }
    engine::Button* reportButton() const {
        return main()->getChildByName<engine::Button>(MainScene::kReportButtonName);
    }
    std::vector<FightResultLayer*> results() const { return childrenOf<FightResultLayer>(main()); }
    // Lines of the barrage with `text`.
    int linesOf(const std::string& text) const {
        int n = 0;
        // The comparison adds 0 or 1, and the whole text has to match.
        for (const BarrageLayer::Line& line : barrage()->added()) n += line.text == text;
        return n;
    }
    // The barrage appears once the answer has been handled, so its presence is the signal to wait
    // for. After a true result barrage() can be dereferenced.
    bool reportArrived() {
        return runUntil([&] { return barrage() != nullptr; });
    }
};

TEST_F(MainSceneTest, HoldsTheOverlayAndTheSwitcherWithTheHomeScreen) {
    enterMainScene(loginGuest());
    ASSERT_NE(main(), nullptr);
    EXPECT_EQ(main()->getName(), MainScene::kName);
    // The size is asserted, not merely expected, because the next line indexes the first element.
    ASSERT_EQ(childrenOf<TouchEffectLayer>(main()).size(), 1u);
    EXPECT_EQ(childrenOf<TouchEffectLayer>(main())[0]->getLocalZOrder(), 10);
    ASSERT_EQ(childrenOf<SwitchManageLayer>(main()).size(), 1u);
    EXPECT_EQ(childrenOf<SwitchManageLayer>(main())[0]->getLocalZOrder(), 0);
    EXPECT_EQ(SwitchManageLayer::activeLayerName(), "FightLayer");
    EXPECT_NE(FightLayer::getInstance(), nullptr);
    EXPECT_NE(SmallFightLayer::getInstance(), nullptr);
}

// 30 fights for 3000 gold: "100金币" 30 times; 3 crystals: their name 3 times in
// the colour of quality 3 at size 36, counted 3 for bag type 11.
TEST_F(MainSceneTest, TheOfflineReportQueuesALinePerFightAndPerItemAndOpensWhenTheBarrageRunsDry) {
    answerOffline(offline(30, 3000, {item(kCrystal, 3), item(kChip, 1)}));
    enterMainScene(loginGuest());
    ASSERT_TRUE(reportArrived());
    EXPECT_EQ(barrage()->getLocalZOrder(), MainScene::kBarrageZ);
    EXPECT_NE(barrage()->getChildByName(BarrageLayer::kBackdropName), nullptr);
    EXPECT_EQ(linesOf("100金币"), 30);
    EXPECT_EQ(linesOf("3级魂能结晶*1"), 3);
    EXPECT_EQ(linesOf("1级指挥芯片*1"), 1);
    // 30 gold lines, 3 crystals and 1 chip make 34, so nothing else was queued.
    EXPECT_EQ(barrage()->added().size(), 34u);
    for (const BarrageLayer::Line& line : barrage()->added()) {
        SCOPED_TRACE(line.text);
        if (line.text == "100金币") {
            EXPECT_EQ(line.color, engine::Color3B::white());
            EXPECT_FLOAT_EQ(line.size, 28);
        } else if (line.text == "3级魂能结晶*1") {
            EXPECT_EQ(line.color, (engine::Color3B{61, 168, 245}));
            EXPECT_FLOAT_EQ(line.size, 36);
        } else {
            EXPECT_FLOAT_EQ(line.size, 28);
        }
    }

    engine::Button* button = reportButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getLocalZOrder(), MainScene::kReportZ);
    EXPECT_EQ(button->getPosition(), engine::Vec2(320, 50));
    EXPECT_EQ(button->getContentSize(), engine::Size(300, 88));
    EXPECT_EQ(button->getChildByName<engine::Label>(hangup_summary::kCaptionName)->getString(), "离线战斗统计");
    EXPECT_FALSE(button->isVisible());
    // At 1.05 s the button has just turned visible and is still fading in, hence the opacity below
    // 255; half a second later the fade is over.
    game_.advance(1.05);
    EXPECT_TRUE(button->isVisible());
    EXPECT_LT(button->getOpacity(), 255);
    game_.advance(0.5);
    EXPECT_EQ(button->getOpacity(), 255);

    // Nothing is tapped here: the report opens by itself when the last line has gone, and takes
    // the button away with it.
    ASSERT_TRUE(runUntil([&] { return !results().empty(); }, 5));
    EXPECT_EQ(reportButton(), nullptr);
    // This refers into the result layer and must not be used after the confirm tap below removes
    // it.
    const FightResultLayer::Report& report = results()[0]->report();
    EXPECT_EQ(report.time, 3725);
    EXPECT_EQ(report.fightcount, 30);
    EXPECT_EQ(report.diecount, 2);
    EXPECT_EQ(report.gold, 3000);
    // Counts are grouped by bag type, not by item id: the three crystals fall under 11 and the
    // chip under 12.
    EXPECT_EQ(report.itemcount, (std::map<int, int64_t>{{11, 3}, {12, 1}}));
    EXPECT_EQ(results()[0]->getLocalZOrder(), MainScene::kReportZ);

    // The path names the nodes from the scene's child down to the button, separated by slashes.
    game_.tap(std::string(MainScene::kResultName) + "/" + FightResultLayer::kRootName + "/" +
              FightResultLayer::kConfirmName);
    game_.stepFrames(1);
    EXPECT_TRUE(results().empty());
    EXPECT_EQ(barrage(), nullptr);
}

TEST_F(MainSceneTest, TheReportTappedOpenStaysTheOnlyOneWhenTheBarrageRunsDryLater) {
    answerOffline(offline(30, 3000, {}));
    enterMainScene(loginGuest());
    ASSERT_TRUE(reportArrived());
    game_.advance(1.6);  // shown and faded in; the barrage is still running
    ASSERT_FALSE(barrage()->added().empty());
    ASSERT_TRUE(game_.tap(MainScene::kReportButtonName));
    EXPECT_EQ(results().size(), 1u);
    game_.advance(5);  // the barrage runs dry
    // The dry barrage opens a report in the test above; here the count stays at 1 because one was
    // already opened by the tap.
    EXPECT_EQ(results().size(), 1u);
}

TEST_F(MainSceneTest, AReportWithoutFightsHasNoGoldLineAndARefusedOneShowsNothing) {
    // Gold per fight would divide 500 by 0 here, so the gold line is left out although there is
    // gold to report.
    answerOffline(offline(0, 500, {item(kChip, 2)}));
    enterMainScene(loginGuest());
    ASSERT_TRUE(reportArrived());
    EXPECT_EQ(barrage()->added().size(), 2u);  // the chips only
    EXPECT_EQ(linesOf("1级指挥芯片*1"), 2);
    ASSERT_TRUE(runUntil([&] { return !results().empty(); }, 5));

    proto::pass_offline::Answer refused;
    refused.result = 0;
    answerOffline(refused);
    // Entering the scene sent the first request; this asks again and meets the refusal.
    main()->calOfflineAwards();
    game_.advance(3);
    // The second request did arrive, so the missing button below comes from the refusal and not
    // from a request never sent.
    EXPECT_EQ(received("pass_offline").size(), 2u);
    EXPECT_EQ(reportButton(), nullptr);
    EXPECT_EQ(results().size(), 1u);  // the first one only
}

// A first login with two girls: the reveals come 1 s and 3 s after the scene
// was built, and none is left after 5 s.
TEST_F(MainSceneTest, AFirstLoginRevealsTheSquadTwoSecondsApartAndStoresTheNextStep) {
    const int64_t id = loginGuestWith([](devserver::Player& p) {
        p.guide_step = "0_0_0";
        // The reveal reports the second number of an entry: the squad {1, 1}, {2, 3} is shown as 1
        // and then 3.
        p.cursoul = {{1, 1, std::nullopt, std::nullopt}, {2, 3, std::nullopt, std::nullopt}};
    });
    const uint64_t built = enterMainScene(id);
    // Each moment is checked on the frame before it and on the frame itself: 59 and 60 for 1 s,
    // 179 and 180 for 3 s, 299 and 300 for 5 s.
    stepTo(built + 59);
    EXPECT_EQ(GetRoleAnimationLayer::getInstance(), nullptr);
    stepTo(built + 60);
    GetRoleAnimationLayer* reveal = GetRoleAnimationLayer::getInstance();
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->getParent(), main());
    EXPECT_TRUE(reveal->isHeld());
    EXPECT_EQ(reveal->shown(), std::vector<int>{1});
    stepTo(built + 179);
    EXPECT_EQ(reveal->shown(), std::vector<int>{1});
    stepTo(built + 180);
    EXPECT_EQ(reveal->shown(), (std::vector<int>{1, 3}));
    // The second girl is added to the layer already open; no new layer is created for her.
    EXPECT_EQ(GetRoleAnimationLayer::getInstance(), reveal);
    stepTo(built + 299);
    EXPECT_NE(GetRoleAnimationLayer::getInstance(), nullptr);
    // The layer is gone from this frame on, so the reveal pointer must not be used below.
    stepTo(built + 300);
    EXPECT_EQ(GetRoleAnimationLayer::getInstance(), nullptr);
    ASSERT_TRUE(runUntil([&] { return !received("set_guide_step").empty(); }));
    EXPECT_EQ(received("set_guide_step")[0].fields.getText("step"), "0_0_1");
}

TEST_F(MainSceneTest, NoRevealForAnEmptySquadOrAPlayerPastTheFirstLogin) {
    struct Case {
        const char* step;
        bool squad;
        bool stored;
    };
    // The first case is a first login without a squad: nothing to reveal, yet the next step is
    // stored. The second has a squad but is past the first login, so neither happens.
    for (const Case c : {Case{"0_0_0", false, true}, Case{"0_0_1", true, false}}) {
        SCOPED_TRACE(c.step);
        // Without this the step stored in the first case would still be counted in the second.
        server().clearRecords();
        const int64_t id = loginGuestWith([&](devserver::Player& p) {
            p.guide_step = c.step;
            if (!c.squad) p.cursoul.clear();
        });
        enterMainScene(id);
        // Three seconds go well past the first reveal, which would come after one.
        game_.advance(3);
        EXPECT_EQ(GetRoleAnimationLayer::getInstance(), nullptr);
        EXPECT_EQ(!received("set_guide_step").empty(), c.stored);
        // Logging out and confirming leads back to the login scene, from which the next case can
        // log in afresh.
        global_logout(LOGOUT_MAINTENANCE);
        ASSERT_TRUE(game_.tap(LOGOUT_CONFIRM_PATH));
        game_.stepFrames(2);
    }
}

TEST_F(MainSceneTest, NoChestBeforeTheDrawnIntervalAndANewIntervalAfterEachChest) {
    const uint64_t built = enterMainScene(loginGuest());
    const double first = main()->chestInterval();
    EXPECT_GE(first, 600);
    EXPECT_LT(first, 660);
    // Turns the interval into the first frame at or after it. The small subtraction absorbs
    // rounding: 600.5 s is frame 36030, but a product a hair above that would otherwise round up
    // to 36031.
    const uint64_t firstFrame = built + static_cast<uint64_t>(std::ceil(first * 60 - 1e-6));
    stepTo(firstFrame - 1);
    EXPECT_TRUE(childrenOf<ChestLayer>(main()).empty());
    stepTo(firstFrame + 1);
    ASSERT_EQ(childrenOf<ChestLayer>(main()).size(), 1u);
    EXPECT_EQ(childrenOf<ChestLayer>(main())[0]->getLocalZOrder(), MainScene::kChestZ);
    // Read again because the chest's appearance draws the next interval; the value in first no
    // longer applies.
    const double second = main()->chestInterval();
    EXPECT_NE(second, first);
    EXPECT_GE(second, 600);
    EXPECT_LT(second, 660);
    game_.advance(ChestLayer::kLifeSeconds + 0.1);
    EXPECT_TRUE(childrenOf<ChestLayer>(main()).empty());  // untapped, it went by itself
}

TEST_F(MainSceneTest, NoChestWhileTheHighestStageIsBelowZero) {
    // Without a squad no boss answer brings the stage progress back.
    enterMainScene(loginGuestWith([](devserver::Player& p) { p.cursoul.clear(); }));
    playermodel::getInstance().level = -1;
    const double interval = main()->chestInterval();
    // Long enough for two chests at the drawn interval: with 600 s this runs 1201 s.
    game_.advance(interval * 2 + 1);
    EXPECT_TRUE(childrenOf<ChestLayer>(main()).empty());
    // The interval is unchanged, so no new one was drawn while chests were held back.
    EXPECT_EQ(main()->chestInterval(), interval);
}

TEST_F(MainSceneTest, TheBackKeyOpensOneQuitDialogAndConfirmingSendsQuitAndEndsTheProgram) {
    const int64_t id = loginGuest();
    enterMainScene(id);
    game_.pressBack();
    // The second press must not stack another dialog on the first.
    game_.pressBack();
    std::vector<DialogLayer*> dialogs = childrenOf<DialogLayer>(main());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getName(), MainScene::kQuitDialogName);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), MainScene::kQuitDialogZ);
    EXPECT_EQ(labelsShowing("确定退出"), 1);
    EXPECT_EQ(labelsShowing("灵械师大人，确定离开灵械书苑吗？"), 1);

    game_.tapAt({20, 20});  // the shade cancels
    // Leaves the dialog time to close before the next press is expected to open a new one.
    game_.advance(0.3);
    EXPECT_TRUE(childrenOf<DialogLayer>(main()).empty());
    game_.pressBack();
    ASSERT_EQ(childrenOf<DialogLayer>(main()).size(), 1u);

    ASSERT_TRUE(game_.tap(std::string(MainScene::kQuitDialogName) + "/" + DialogLayer::kPanelName + "/" +
                          DialogLayer::kConfirmName));
    ASSERT_TRUE(runUntil([&] { return !received("quit").empty(); }));
    EXPECT_EQ(received("quit").size(), 1u);
    // The times are compared for equality, so the server has to stamp the quit with the same clock
    // the test reads.
    EXPECT_EQ(server().player(id)->quit_time, net_->unixTime());
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(MainSceneTest, OnlyOneLogoutOrQuitDialogIsShownAtATime) {
    enterMainScene(loginGuest());
    game_.pressBack();
    ASSERT_NE(main()->getChildByName(MainScene::kQuitDialogName), nullptr);
    global_logout(LOGOUT_ELSEWHERE);
    // The first logout replaces the quit dialog and its reason stays; this second call must
    // neither add a dialog nor change the text.
    global_logout(LOGOUT_NETWORK);
    game_.stepFrames(1);
    EXPECT_EQ(main()->getChildByName(MainScene::kQuitDialogName), nullptr);
    int logoutDialogs = 0;
    // Counted over all children, since a lookup by name would not reveal a second dialog of the
    // same name.
    for (engine::Node* child : main()->getChildren()) logoutDialogs += child->getName() == LOGOUT_DIALOG_NAME;
    EXPECT_EQ(logoutDialogs, 1);
    EXPECT_TRUE(dialogShows(LOGOUT_ELSEWHERE));
    game_.pressBack();
    EXPECT_EQ(main()->getChildByName(MainScene::kQuitDialogName), nullptr);
}

TEST_F(MainSceneTest, AfterAFullLoginInPlaceTheStageReloadsAndTheOfflineReportComesASecondLater) {
    enterMainScene(loginGuest());
    // Lets the request made on entering go out first, so that a later one can be told apart by the
    // count.
    game_.advance(2);
    ASSERT_EQ(received("pass_offline").size(), 1u);
    // The two checks that follow run without stepping a frame, so the scene has to react within
    // this call.
    session().events().raise(net_relogin_phase{RELOGIN_PHASE_DONE});
    // The stage's reload: the fight is rebuilt from the reloaded model on its next frame.
    EXPECT_EQ(FightManager::getInstance().getFightStatus(), data::FIGHTSTATUS_REFRESH);
    EXPECT_EQ(FightLayer::getInstance()->coreRebuilds, 1);
    // 0.9 s after the event there is still one request and at 1.4 s there are two, which brackets
    // the one-second delay.
    game_.advance(0.9);
    EXPECT_EQ(received("pass_offline").size(), 1u);
    game_.advance(0.5);
    EXPECT_EQ(received("pass_offline").size(), 2u);
}

}  // namespace
