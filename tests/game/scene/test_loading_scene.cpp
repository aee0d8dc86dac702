// The loading scene: what it shows, the sheets three a tick and the fade to the
// main scene on the 14th tick after the payment state called back, a second
// login, the undelivered-purchase check of a phone, and the bound on a load
// that never completes.
#include <gtest/gtest.h>

#include "SceneFlowTest.h"
#include "controller/alert_manager.h"
#include "controller/recharge/recharge_manager.h"
#include "data/constants.h"
#include "devserver/Context.h"
#include "engine/director/TransitionFadeTR.h"
#include "engine/scene/Sprite.h"
#include "view/Armature/RkSkeleton.h"

namespace {

using scenetest::SceneFlowTest;

class LoadingSceneTest : public SceneFlowTest {};

TEST_F(LoadingSceneTest, ShowsTheBackgroundTheLogoAndTheTurningSpinner) {
    LoadingScene* loading = startLoading(loginGuest());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(game_.sceneName(), "LoadingScene");
    auto* bg = dynamic_cast<engine::Sprite*>(game_.find(LoadingScene::kBackgroundName));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getTexturePath(), data::LOGINBG);
    EXPECT_EQ(bg->getPosition(), engine::Vec2(320, 568));
    auto* logo = dynamic_cast<engine::Sprite*>(game_.find(LoadingScene::kLogoName));
    ASSERT_NE(logo, nullptr);
    EXPECT_FLOAT_EQ(logo->getScale(), 0.85f);
    EXPECT_EQ(logo->getPosition(), engine::Vec2(320, 568));
    auto* spinner = dynamic_cast<RkSkeleton*>(game_.find(LoadingScene::kSpinnerName));
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(320, 190));
    EXPECT_EQ(spinner->getAnimationName(), "animation");
}

// The test client's payment state calls back at once, on the frame of the last
// login answer; the sheet timer then ticks every 6 frames.
TEST_F(LoadingSceneTest, SheetsLoadThreeATickAndTheFadeStartsOnTheFourteenthTick) {
    LoadingScene* loading = startLoading(loginGuest());
    ASSERT_TRUE(runUntil([&] { return loading->step() == LoadingScene::Step::Sheets; }));
    const uint64_t called = game_.frame();
    EXPECT_EQ(received("get_player_basic").size(), 1u);
    for (int tick = 1; tick <= 13; ++tick) {
        SCOPED_TRACE(tick);
        stepTo(called + 6 * tick - 1);
        EXPECT_EQ(loading->sheetsLoaded(), static_cast<size_t>(3 * (tick - 1)));
        stepTo(called + 6 * tick);
        EXPECT_EQ(loading->sheetsLoaded(), std::min<size_t>(3 * tick, 38));
    }
    stepTo(called + 83);
    EXPECT_FALSE(engine::Director::getInstance()->isInTransition());
    EXPECT_EQ(game_.sceneName(), "LoadingScene");
    stepTo(called + 84);
    auto* fade = dynamic_cast<engine::TransitionFadeTR*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->getDuration(), 0.5);
    EXPECT_NE(dynamic_cast<MainScene*>(fade->getInScene()), nullptr);

    ASSERT_NE(runIntoMainScene(), nullptr);
    EXPECT_EQ(game_.sceneName(), MainScene::kName);
    EXPECT_EQ(SwitchManageLayer::activeLayerName(), "FightLayer");
}

// The second login is another player: the first one's alert flags do not show on it.
TEST_F(LoadingSceneTest, ASecondLoginLoadsAgainAndStartsFromTheNewPlayersFlags) {
    const int64_t first = loginGuestWith([](devserver::Player& p) { p.alert_system = {data::ALERT_MAIL}; });
    enterMainScene(first);
    EXPECT_TRUE(alert_manager::getInstance().mail);

    global_logout(LOGOUT_MAINTENANCE);
    ASSERT_TRUE(game_.tap(LOGOUT_CONFIRM_PATH));
    game_.stepFrames(2);
    EXPECT_EQ(game_.sceneName(), "LoginScene");
    EXPECT_FALSE(global_basic_scene);

    const int64_t second = loginGuest();
    ASSERT_NE(second, first);
    LoadingScene* loading = startLoading(second);
    ASSERT_TRUE(runUntil([&] { return loading->sheetsLoaded() == 38; }, 10));
    ASSERT_NE(runIntoMainScene(), nullptr);
    EXPECT_FALSE(alert_manager::getInstance().mail);
    EXPECT_EQ(SwitchManageLayer::activeLayerName(), "FightLayer");
}

// A phone asks whether paid purchases wait undelivered: 1 and 2 go on (1 with the
// notice in the main scene a second after it is built), any other answer waits
// until the bound ends the session with the logout dialog of code 4.
class PhoneLoadingTest : public SceneFlowTest {
public:
    void SetUp() override {
        game_.options().platform = engine::TargetPlatform::Android;
        SceneFlowTest::SetUp();
    }
    void answerCheck(int64_t result) {
        server().on<proto::check_uncomplete_form>(
            [result](devserver::Context&, const proto::check_uncomplete_form::Request&) {
                return proto::check_uncomplete_form::Answer{result};
            });
    }
};

TEST_F(PhoneLoadingTest, AnyAnswerOfTheCheckGoesOnAndOneBringsTheNoticeOnce) {
    struct Case {
        int64_t result;
        bool notice;
    };
    for (const Case c : {Case{1, true}, Case{2, false}, Case{0, false}}) {  // 0: refused, the load goes on
        SCOPED_TRACE(c.result);
        answerCheck(c.result);
        const uint64_t built = enterMainScene(loginGuest());
        stepTo(built + 61);
        EXPECT_EQ(game_.find(RECHARGE_NOTICE_NAME) != nullptr, c.notice);
        if (c.notice) {
            EXPECT_EQ(game_.find(RECHARGE_NOTICE_NAME)->getLocalZOrder(), RECHARGE_NOTICE_Z);
        }
        EXPECT_FALSE(recharge_manager::getInstance().formalert());
        global_logout(LOGOUT_MAINTENANCE);
        ASSERT_TRUE(game_.tap(LOGOUT_CONFIRM_PATH));
        game_.stepFrames(2);
    }
    EXPECT_EQ(received("check_uncomplete_form").size(), 3u);
}

TEST_F(PhoneLoadingTest, ALoadThatNeverCompletesEndsInTheLogoutDialogInsteadOfSpinningForEver) {
    // The check is never answered: its answer and every resend's are lost on the way.
    server().on<proto::check_uncomplete_form>(
        [](devserver::Context& ctx, const proto::check_uncomplete_form::Request&) {
            ctx.server().dropNextAnswers(1000);
            return proto::check_uncomplete_form::Answer{1};
        });
    LoadingScene* loading = startLoading(loginGuest());
    ASSERT_TRUE(runUntil([&] { return received("check_uncomplete_form").size() == 1; }));
    game_.advance(LoadingScene::kLoadBoundSeconds - 5);
    EXPECT_EQ(loading->step(), LoadingScene::Step::Recharge);
    EXPECT_FALSE(dialogShows(LOGOUT_NETWORK));
    game_.advance(6);
    EXPECT_EQ(loading->step(), LoadingScene::Step::GaveUp);
    EXPECT_TRUE(dialogShows(LOGOUT_NETWORK));
    EXPECT_FALSE(game_.log().contains("no sprite frame \"guide/guidShade.png\""));
    EXPECT_FALSE(game_.log().contains("no sprite frame \"public/public/UI_public_box_2.png\""));
    EXPECT_FALSE(global_basic_scene);
    ASSERT_TRUE(game_.tap(LOGOUT_CONFIRM_PATH));
    game_.stepFrames(2);
    EXPECT_EQ(game_.sceneName(), "LoginScene");
}

}  // namespace
