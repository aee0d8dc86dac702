// The scripted player's steps, and whole runs of rkgame against rkdevserver
// over real sockets: the guest start that scripts/run plays, and an account
// taken through register, login, bind, logout and login again.
#include <gtest/gtest.h>

#include <optional>

#include "../../engine/EngineTest.h"
#include "ScriptedPlayer.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "support/ProgramRun.h"

namespace {

TEST(ScriptedPlayerSteps, ReadAndRefused) {
    std::string error;
    auto steps = ScriptedPlayer::parse(
        "# a comment\n\ntap a/b\ntype a/box some text\ncode a/box 13800001111\n"
        "scene LoginScene\nlogout 2\nwait 1.5\nend\n"
        "tapat 10 20\ndismiss a/b\nswipe 10 20 30 40\nguide 3000\nswipeguide 2\n",
        error);
    ASSERT_TRUE(steps) << error;
    ASSERT_EQ(steps->size(), 12u);
    EXPECT_EQ((*steps)[1].text, "some text");
    EXPECT_EQ((*steps)[2].text, "13800001111");
    EXPECT_EQ((*steps)[6].verb, "end");
    EXPECT_EQ((*steps)[7].text, "20");
    EXPECT_EQ((*steps)[9].text, "20 30 40");
    for (const char* bad : {"swipe a/b", "swipe 10 20 30", "swipe 10 20 30 x", "tap", "type a/box",
                            "code a/box ../etc", "end now", "tapat 10", "guide", "swipeguide"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ScriptedPlayer::parse(bad, error));
        EXPECT_NE(error.find("line 1"), std::string::npos);
    }
}

// A button under a backdrop that closes on any tap, as a pop-up's or a tip's.
class ScriptedTaps : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto button = engine::Button::create();
        button->setName("go");
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({100, 100});
        button->setPosition(320, 568);
        button->addClickEventListener([this](engine::Widget*) { ++pressed_; });
        scene_->addChild(std::move(button));
        auto cover = engine::Layout::create();
        cover->setName("cover");
        cover->setContentSize({640, 1136});
        cover->setTouchEnabled(true);
        cover->addClickEventListener([this](engine::Widget* w) {
            ++closed_;
            w->removeFromParentAtFrameEnd();
        });
        scene_->addChild(std::move(cover), 1);
    }
    void play(const std::string& script, int frames) {
        std::string error;
        auto parsed = ScriptedPlayer::parse(script, error);
        ASSERT_TRUE(parsed) << error;
        player_.emplace(std::move(*parsed));
        steps(frames);
    }
    int pressed_ = 0, closed_ = 0;
    std::optional<ScriptedPlayer> player_;
};

TEST_F(ScriptedTaps, ATapWaitsForItsOwnWidgetAndTapsADismissedCoverAway) {
    play("tap go\n", 10);  // the backdrop takes the touch: cancelled, nothing pressed or closed
    EXPECT_EQ(pressed_, 0);
    EXPECT_EQ(closed_, 0);
    EXPECT_FALSE(player_->isDone());
    player_.reset();

    play("dismiss cover\ntap go\n", 10);
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(pressed_, 1);
    EXPECT_TRUE(player_->isDone());
    EXPECT_FALSE(player_->hasFailed());
}

TEST_F(ScriptedTaps, ATipThatIgnoresTapsAWhileIsTappedEachFrameAndLoggedOnce) {
    scene_->getChildByName("cover")->removeFromParent();
    auto tip = engine::Layout::create();
    tip->setName("tip");
    tip->setContentSize({640, 1136});
    tip->setTouchEnabled(true);
    int taps = 0;
    tip->addClickEventListener([&taps](engine::Widget* w) {
        if (++taps == 20) w->removeFromParentAtFrameEnd();  // closable only after a while
    });
    scene_->addChild(std::move(tip), 1);
    engine::LogCapture log;
    play("dismiss tip\ntap go\n", 40);
    EXPECT_EQ(taps, 20);
    EXPECT_EQ(pressed_, 1);
    EXPECT_TRUE(player_->isDone());
    size_t logged = 0;
    for (const std::string& line : log.lines())
        if (line.find("tapped away") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1u) << log.text();
}

// rkdevserver in its own process, with the SMS relay of the run folder.
class ScriptedRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(run_.startServer(error)) << error;
    }
    std::pair<int, std::string> play(const std::string& script, const std::string& seconds) {
        return run_.play(script, seconds);
    }

    rktest::ProgramRun run_;
};

TEST_F(ScriptedRun, AGuestStartReachesTheLoadingScene) {
    auto [code, output] = play("guest_start.txt", "10");
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("script: done"), std::string::npos) << output;
    EXPECT_NE(output.find("rkgame: scene \"LoadingScene\""), std::string::npos) << output;
}

// As scripts/run --headless plays it: both clocks at ten times the wall clock, so the server's
// heartbeats keep time with the client into the main scene; each scene logs its name.
TEST(ScriptedRunOnOneClock, AGuestStartReachesTheMainSceneWithoutLosingAHeartbeat) {
    if (rktest::kSanitizedBuild)
        GTEST_SKIP() << "a sanitizer build cannot keep a clock ten times the wall clock";
    rktest::ProgramRun run;
    std::string error;
    ASSERT_TRUE(run.startServer(error, {"--clock-rate", "10"})) << error;
    auto [code, output] = run.play("guest_start.txt", "40", {"--realtime", "--rate", "10"});
    EXPECT_EQ(code, 0) << output;
    for (const char* scene : {"UpdateScene", "LoginScene", "LoadingScene", "MainScene"})
        EXPECT_NE(output.find(std::string("rkgame: scene \"") + scene + "\""), std::string::npos) << scene;
    EXPECT_EQ(output.find("rkgame: scene \"\""), std::string::npos) << output;
    for (const char* fault : {"no heartbeat", "reconnect attempt"})
        EXPECT_EQ(output.find(fault), std::string::npos) << fault << "\n" << output;
    EXPECT_NE(output.find("s of wall time at rate 10 ("), std::string::npos) << output;
}

TEST_F(ScriptedRun, AnAccountIsRegisteredLoggedInBoundLoggedOutAndLoggedInAgain) {
    // The unpaced client's ten-second handshake wait passes in a few wall milliseconds: a sanitized
    // server under a loaded suite can miss it after the logout.
    if (rktest::kSanitizedBuild) GTEST_SKIP() << "an unpaced client outruns a sanitizer build's server";
    auto [code, output] = play("accounts.txt", "300");
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("script: done"), std::string::npos) << output;
    EXPECT_NE(output.find("LoginScene: entered after a logout"), std::string::npos) << output;
    EXPECT_EQ(output.find("runpass01"), std::string::npos) << "no password in the log";
}

}  // namespace
