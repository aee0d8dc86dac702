// A new player walked through the opening of the tutorial by the game itself, with
// open_guide on, against the local server over its socket (in process, on the client's
// clock): the first fight "0-0" with its lists at turns 2, 4 and 5, the walk of class 1
// over the hub, the roster and the home screen, and the classes that open as the first
// stages are passed: classes 2 to 5 (with stage 5's talks), 6 and 8. The player does only what a guide shows
// her: she touches each highlight (inside it, away from its centre), skips each talk, and between lists goes
// where the class in progress waits for her. The server keeps the step text in its players file; a client
// started again on that file resumes at the same step.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Game.h"
#include "config.h"
#include "controller/SwitchManageLayer.h"
#include "controller/account/account_manager.h"
#include "controller/guide/GuideTable.h"
#include "controller/level_manager.h"
#include "devserver/PlayerDatabase.h"
#include "engine/director/Director.h"
#include "engine/ui/Button.h"
#include "fight/FightManager.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "support/GameDriver.h"
#include "support/ProgramRun.h"
#include "support/SessionServer.h"
#include "support/TempDir.h"
#include "view/Layer/FightLayer.h"
#include "view/Layer/ModelTalkLayer.h"
#include "view/Layer/TalkLayer.h"
#include "view/Layer/Widgets.h"
#include "view/Layer/guide/CommonGuide.h"
#include "view/Scene/LoadingScene.h"
#include "view/Scene/MainScene.h"

namespace {

constexpr double kReactSeconds = 0.25;  // how long the player looks before she touches

class GuideRun : public ::testing::Test {
protected:
    void TearDown() override { stopClient(); }

    // A client started as on a phone, against a server whose players live in the run's file.
    void startClient() {
        game_ = std::make_unique<rktest::GameDriver>();
        net_ = game_->addExtension<rktest::SessionServer>();
        net_->keepPlayersIn(database_);
        game_->boot();
        rktest::showMainSceneStandIn(*game_);
        ConfigTable c = game_->game()->config();
        c.open_guide = true;
        game_->game()->setConfig(c);
    }
    // The client goes; what it logged is kept.
    void stopClient() {
        if (!game_) return;
        log_ += game_->log().text() + "\n";
        game_.reset();
        net_ = nullptr;
    }

    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            game_->stepFrames(1);
        }
        return done();
    }

    // Logs the guest in (a new one for 0) and runs the loading scene into the main scene.
    int64_t enter(int64_t id = 0) {
        if (id == 0) id = net_->server().addPlayer("fresh");
        bool handshaken = false;
        EXPECT_TRUE(network::getInstance().connect([&] { handshaken = true; }));
        EXPECT_TRUE(runUntil([&] { return handshaken; }, 5));
        account_manager& accounts = account_manager::getInstance();
        accounts.accountInfo.userid = id;
        accounts.guestLogin({});
        bool in = false;
        accounts.login([&](int result, const engine::Value&) { in = result == 1; });
        EXPECT_TRUE(runUntil([&] { return in; }, 5));
        engine::Director::getInstance()->replaceScene(LoadingScene::createScene(id));
        EXPECT_TRUE(runUntil(
            [] { return global_basic_scene.isAlive() && !engine::Director::getInstance()->isInTransition(); },
            15));
        return id;
    }

    GuideTable& guide() { return GuideTable::getInstance(); }
    const GuideProgress& progress() { return guide().progress(); }
    static std::string active() { return SwitchManageLayer::activeLayerName().value_or(""); }

    // The list on screen: the last player of the main scene that has not gone.
    CommonGuide* shownGuide() const {
        CommonGuide* top = nullptr;
        if (MainScene* scene = global_basic_scene.get())
            for (engine::Node* n : scene->getChildren())
                if (auto* g = dynamic_cast<CommonGuide*>(n)) top = g;
        return top;
    }

    // What a player does with the list on screen: a touch inside the highlight, 3 points in
    // from its corner (the guide moves it to the centre); a talk scene's skip button; a tap on
    // the lead model's talk. False when the list asks for nothing yet (a wait, an announcement).
    bool answerGuide(CommonGuide& g) {
        if (g.crossRect) {
            // The first fight's lists wait over a held fight.
            if (g.listId() >= 2303 && g.listId() <= 2305)
                heldWhileTaught_ &= !FightManager::getInstance().isLooping();
            game_->tapAt({g.crossRect->getMinX() + 3, g.crossRect->getMinY() + 3});
            return true;
        }
        for (engine::Node* child : g.getChildren()) {
            if (auto* talk = dynamic_cast<TalkLayer*>(child)) {
                auto* skip = widgets::find<engine::Button>(talk, "button_skip");
                if (!skip || !skip->isVisible()) return false;
                game_->tapAt(game_->worldCentre(*skip));
                return true;
            }
            if (dynamic_cast<ModelTalkLayer*>(child)) {
                game_->tapAt({320, 568});
                return true;
            }
        }
        return false;
    }

    // Between lists, the player goes where the class in progress waits for her: class 1 for
    // the hub, two returns from the roster and the home screen entered from elsewhere; class 5
    // for a return from the home screen; class 6, after stage 5, opens on the home screen
    // entered from elsewhere. A boss the squad must be sent to is sent.
    void goWhereTheClassWaits() {
        const GuideProgress& p = progress();
        auto done = [&](int id) { return p.guideIDs.count(id) > 0; };
        std::string to;
        if (p.guideClassID == 1 && done(6)) {
            if (!done(7)) {
                to = active() == "MainLayer" ? "button_fight" : "button_main";
            } else if (!done(9) || !done(10)) {
                to = active() == "EquipLayer" ? "button_main" : "button_equ";
            } else if (!done(11)) {
                to = active() == "FightLayer" ? "button_main" : "button_fight";
            }
        } else if ((p.guideClassID == 5 && !done(2)) ||
                   (p.guideClassID == 0 && p.lastFinishGuideClassID == 5)) {
            to = active() == "FightLayer" ? "button_main" : "button_fight";
        } else if (FightLayer* home = FightLayer::getInstance();
                   home && active() == "FightLayer" && home->fightButtonStatus() == FIGHTBUTTON_FIGHTBOSS) {
            game_->tap("panel_button/boss");
            return;
        }
        if (!to.empty()) game_->tap(to);
    }

    // Plays as that player until `done` holds; false after `seconds` of game time.
    bool playUntil(const std::function<bool()>& done, double seconds) {
        double idle = 0;
        for (double t = 0; t < seconds; t += kReactSeconds) {
            if (done()) return true;
            CommonGuide* g = shownGuide();
            if (g && !g->isRunning()) g = nullptr;
            if (g) {
                answerGuide(*g);
                idle = 0;
            } else if ((idle += kReactSeconds) >= 1) {
                goWhereTheClassWaits();
                idle = 0;
            }
            game_->advance(kReactSeconds);
        }
        return done();
    }

    // The lists played, in order, as the guide logs them.
    std::vector<int> listsPlayed() const {
        std::vector<int> ids;
        std::istringstream in(log_ + (game_ ? game_->log().text() : ""));
        const std::string mark = "guide: list ";
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(mark);
            if (at == std::string::npos || line.find("waits") != std::string::npos) continue;
            ids.push_back(std::stoi(line.substr(at + mark.size())));
        }
        return ids;
    }
    std::string where() const {
        std::string ids;
        for (int id : listsPlayed()) ids += std::to_string(id) + " ";
        return "lists " + ids + "on " + active() + ", step " + GuideTable::getInstance().stepText();
    }

    // The step text the server's players file holds for `id`.
    std::string storedStep(int64_t id) const {
        devserver::PlayerDatabase db(database_);
        for (const devserver::Player& p : db.loadAll())
            if (p.playerid == id) return p.guide_step;
        return "(no player)";
    }

    // The client goes and a new one logs the same guest in: the step the server kept is the
    // one it goes on from.
    void reloginAndResumeAt(int64_t id, const std::string& step) {
        ASSERT_EQ(guide().stepText(), step) << where();
        stopClient();
        EXPECT_EQ(storedStep(id), step) << "the server committed each step";
        startClient();
        enter(id);
        EXPECT_EQ(guide().step(), step) << "the history read at login";
        EXPECT_EQ(guide().stepText(), step);
    }

    rktest::TempDir dir_{"rk-guide-run"};
    std::string database_ = dir_.path() + "players.sqlite";
    std::unique_ptr<rktest::GameDriver> game_;
    rktest::SessionServer* net_ = nullptr;
    std::string log_;
    bool heldWhileTaught_ = true;
};

TEST_F(GuideRun, ANewPlayerIsWalkedFromTheFirstFightToTheSeventhStageAndResumesAfterEachRelogin) {
    startClient();
    const int64_t id = enter();

    // The first fight and its three lists, then the talk as the squad leaves it.
    ASSERT_TRUE(playUntil([&] { return progress().guideIDs.count(6) > 0; }, 120)) << where();
    EXPECT_TRUE(heldWhileTaught_) << "the fight waits while a list of its turns is up";
    ASSERT_TRUE(playUntil([&] { return !shownGuide(); }, 30)) << where();
    reloginAndResumeAt(id, "1_6_0");

    // Class 1 goes on over the hub, the roster and the home screen; it ends with list 2100.
    ASSERT_TRUE(playUntil([&] { return progress().lastFinishGuideClassID == 1; }, 120)) << where();
    // Each stage passed opens the next: classes 2 to 4, then class 5 with stage 5's talks.
    ASSERT_TRUE(playUntil([&] { return progress().lastFinishGuideClassID == 5; }, 900)) << where();
    // Stage 5's boss answered: five stages passed, the sixth open.
    ASSERT_TRUE(playUntil([&] { return !shownGuide() && playermodel::getInstance().level == 5; }, 30))
        << where();
    EXPECT_EQ(playermodel::getInstance().levelmode.at("easy").unlock_level, 6);
    reloginAndResumeAt(id, "0_0_5");

    // Class 6 on the home screen at stage 6, class 8 once stage 7 is passed.
    ASSERT_TRUE(playUntil([&] { return progress().lastFinishGuideClassID == 8; }, 600)) << where();
    ASSERT_TRUE(playUntil([&] { return !shownGuide(); }, 30)) << where();
    reloginAndResumeAt(id, "0_0_8");

    const std::vector<int> first = {99010, 2303, 2304, 2305, 99019, 3000, 3012, 3401, 2000, 2011, 2100};
    const std::vector<int> stages = {2100, 2100, 2100, 2100, 100050, 100059, 3003, 3201, 3405};
    std::vector<int> expected = first;
    expected.insert(expected.end(), stages.begin(), stages.end());
    std::vector<int> played = listsPlayed();
    std::erase(played, 2110);  // class 5's return from the home screen, when it came before stage 5
    EXPECT_EQ(played, expected) << where();

    stopClient();
    EXPECT_EQ(rktest::faultLines(log_), "");
}

}  // namespace
