// The player model's login load through the driver against the in-process
// server: the ten requests, the completion rule, the fields it fills, and the
// faults (a refused answer, answers that stop coming, another player).

#include <gtest/gtest.h>

#include "PlayerTest.h"
#include "controller/account/account_manager.h"
#include "controller/alert_manager.h"
#include "controller/core_manager.h"
#include "data/constants.h"
#include "network/net_recovery.h"

namespace {

using playertest::PlayerTest;

// In sending order: the first test compares these by index with what the server received. A
// request added to the load also changes the tens and the 120 frames in the tests below.
const std::vector<std::string> kLoadRequests = {
    "get_player_basic", "get_player_core",     "get_player_soul",      "get_favor_gift_limit",
    "get_player_items", "get_player_helpgirl", "get_player_levelmode", "get_guide_step",
    "get_server_time",  "check_system_alert"};

class LoginLoad : public PlayerTest {};

TEST_F(LoginLoad, TenRequestsInOrderAndTheLoadEndsWithTheTenthAnswer) {
    const int64_t id = loginAs("developed");
    // Leaves out the handshake and the login, so the server's list starts with the load's first
    // request.
    server().clearRecords();
    const int64_t first = session().session_id_can_use;
    const uint64_t start = game_.frame();
    uint64_t doneAt = 0;
    size_t answeredWhenDone = 0;
    // Frame and model are read inside the callback, because fields filled on later frames would
    // hide a load that ended too early.
    model().init(id, [&] {
        doneAt = game_.frame();
        answeredWhenDone = model().guide_step.empty() ? 0 : 10;
    });
    // No frame has been stepped since init, so the session numbers show that the requests went out
    // within that call.
    EXPECT_EQ(session().session_id_can_use, first + 10) << "all ten leave before any answer";
    ASSERT_TRUE(runUntil([&] { return doneAt != 0; }));

    const auto& received = server().requests();
    ASSERT_EQ(received.size(), kLoadRequests.size());
    for (size_t i = 0; i < received.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(received[i].name, kLoadRequests[i]);
        EXPECT_EQ(received[i].session, first + static_cast<int64_t>(i)) << "consecutive session numbers";
    }
    EXPECT_EQ(answeredWhenDone, 10u) << "every answer applied when the load completes";
    // Each answer takes 0.2 s, or 12 frames at 60 a second: 10 times 12 gives the 120.
    EXPECT_GE(doneAt - start, 120u) << "one frame per two receive ticks: ten answers take 2.0 s";
    EXPECT_FALSE(model().isLoading());
}

TEST_F(LoginLoad, CompletesOnTheCountOfItsAnswersNotTheirOrder) {
    const int64_t id = loginAs("developed");
    // Set before init: the first answer lost is then that of get_player_basic, the first request
    // sent.
    server().dropNextAnswers(1);  // the basics are lost; the retry pool's resend brings them last
    bool done = false;
    model().init(id, [&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return model().guide_step == "0_0_1"; }));
    // The guide step is the eighth request. One more second lets the two after it in, so that nine
    // answers are there and the load is still open.
    game_.advance(1);
    EXPECT_FALSE(done) << "nine answers of ten";
    EXPECT_EQ(model().gold, 0);
    ASSERT_TRUE(runUntil([&] { return done; }, 10));
    EXPECT_EQ(model().gold, 1234567);
}

TEST_F(LoginLoad, FillsTheModelFromTheAnswers) {
    loginAndLoad("developed");
    playermodel& m = model();
    EXPECT_EQ(m.gold, 1234567) << "a decimal text";
    EXPECT_EQ(m.exp, 83266);
    EXPECT_EQ(m.grade, 40);
    EXPECT_EQ(m.class_, 3);
    EXPECT_EQ(m.curLevel, 34);
    EXPECT_EQ(m.showgirl, 2) << "the portrait girl";
    EXPECT_EQ(m.component_limit, 220);
    ASSERT_EQ(m.curSoul.size(), 3u);
    EXPECT_EQ(m.curSoul[1].second_assist, 3040201);
    EXPECT_FALSE(m.curSoul[3].first_assist);

    // Girl 1 has 3 less than the full limit, while a girl missing from the answer starts at the
    // full one.
    EXPECT_EQ(m.gift_limit[1], data::GIFT_LIMIT - 3);
    EXPECT_EQ(m.gift_limit[2], data::GIFT_LIMIT) << "a girl the answer does not list";
    EXPECT_EQ(m.helpgirl.at(3040101).grade, 6);
    // An owned family must not be listed as missing. One that is not owned is held under its
    // family key, 3040102, with the id of another row, 3040122.
    EXPECT_FALSE(m.unhaveGirl.count(3040101));
    ASSERT_TRUE(m.unhaveGirl.count(3040102));
    EXPECT_EQ(m.unhaveGirl.at(3040102).id, 3040122) << "the family's lowest row";
    EXPECT_EQ(m.unhaveGirl.at(3040102).attr, "fire");

    EXPECT_EQ(m.items.at(5012100).itemtype, data::kITEM_COMPONENT) << "the category from the item table";
    EXPECT_EQ(m.items.at(5012100).component_attrs.size(), 2u);
    EXPECT_TRUE(m.itemStore);
    EXPECT_EQ(m.soulClothes.at(1).at("wind"), 12);
    EXPECT_EQ(m.component.at(1).at(1).id, 5011201);
    EXPECT_EQ(m.levelmode.at("normal").curlevel, 5);
    EXPECT_EQ(m.guide_step, "0_0_1");

    core_manager& cores = core_manager::getInstance();
    // The starting points plus one strengthen value for each of the three unlocked cores.
    const int expected = data::INIT_SCIENCE_POINT + cores.getStrengthenValue(103, 12) +
                         cores.getStrengthenValue(201, 4) + cores.getStrengthenValue(3, 0);
    EXPECT_EQ(m.unlockedCore.size(), 3u);
    EXPECT_EQ(m.lockedCore.size(), 7u);
    EXPECT_EQ(m.basicmodel.science_point, expected);

    alert_manager& alerts = alert_manager::getInstance();
    EXPECT_TRUE(alerts.lab && alerts.sign && alerts.mail) << "alerts 1, 7, 8";
    EXPECT_FALSE(alerts.arena);
}

TEST_F(LoginLoad, AnswersThatLeaveFieldsOutKeepTheDefaults) {
    // Installed before the load, since a script answers later requests only.
    script<proto::get_player_basic>([](const proto::get_player_basic::Request& r) {
        proto::get_player_basic::Answer a;
        a.result = 1;
        a.data.playerid = r.playerid;
        a.data.gold = "5";
        a.data.exp = "0";
        a.data.grade = 1;
        return a;  // no stage, no component limit
    });
    script<proto::check_system_alert>([](const auto&) { return proto::check_system_alert::Answer{1, {}}; });
    loginAndLoad("developed");
    EXPECT_EQ(model().curLevel, 1);
    EXPECT_EQ(model().curMode, data::MODE_EASY);
    EXPECT_EQ(model().component_limit, 200);
    EXPECT_TRUE(model().curSoul.empty());
}

TEST_F(LoginLoad, ARefusedAnswerFailsTheLoadAndNothingOfThePreviousAccountSurvives) {
    loginAndLoad("developed");
    // Set by hand, so that the 0 at the end shows the load's reset.
    model().stone = 9;
    const int64_t other = server().addPlayer("fresh");
    loginAgainAs(other);
    // Installed after the first load, which needs the real answer. Only the basics are refused;
    // the nine other requests keep their normal answers.
    script<proto::get_player_basic>([](const auto&) { return proto::get_player_basic::Answer{0, {}}; });

    bool done = false;
    model().init(other, [&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return logoutDialogShows(LOGOUT_NETWORK); }));
    // Time for those other answers to come in: they must neither complete the failed load nor fill
    // the cleared model.
    game_.advance(3);
    EXPECT_FALSE(done);
    EXPECT_FALSE(model().isLoading());
    EXPECT_EQ(model().playerid, other);
    EXPECT_EQ(model().gold, 0) << "the other account's gold is gone";
    EXPECT_EQ(model().grade, 1);
    EXPECT_TRUE(model().nickname.empty());
    EXPECT_TRUE(model().levelmode.empty());
    EXPECT_TRUE(model().guide_step.empty());
    EXPECT_TRUE(model().unlockedCore.empty());
    EXPECT_EQ(model().stone, 0);
}

TEST_F(LoginLoad, ASecondLoginOfThePlayerRebuildsTheGroupsAndResetsStone) {
    const int64_t id = loginAndLoad("developed");
    // Each change damages the model in its own way: a number set, an item removed, a map emptied,
    // a text overwritten. The second load has to undo them all though the player is the same.
    model().stone = 4;
    model().items.erase(1100001);
    model().unhaveGirl.clear();
    model().nickname = "renamed here";
    ASSERT_TRUE(load(id));
    EXPECT_EQ(model().stone, 0);
    EXPECT_EQ(model().items.at(1100001).number, 50);
    EXPECT_FALSE(model().unhaveGirl.empty());
    EXPECT_EQ(model().nickname, "老练的灵械师") << "replaced by its answer";
}

TEST_F(LoginLoad, AnswersThatStopComingEndInTheNetworkLogout) {
    const int64_t id = loginAs("fresh");
    // Set after the login, which needs its answers. The 1000 leaves room for resends beyond the
    // ten requests.
    server().dropNextAnswers(1000);
    bool done = false;
    model().init(id, [&] { done = true; });
    // One second short of the bound, then one second past it: the dialog has to appear between the
    // two.
    game_.advance(PLAYERMODEL_LOAD_BOUND_SECONDS - 1);
    EXPECT_FALSE(logoutDialogShows(LOGOUT_NETWORK)) << "the retry pool's resends still run";
    game_.advance(2);
    EXPECT_TRUE(logoutDialogShows(LOGOUT_NETWORK));
    EXPECT_FALSE(done);
    EXPECT_FALSE(model().isLoading());
    EXPECT_EQ(sceneChildrenNamed(LOGOUT_DIALOG_NAME), 1) << "one dialog";
}

TEST_F(LoginLoad, TheFullLoginInPlaceLoadsThePlayerAgain) {
    const int64_t id = loginAndLoad("developed");
    account_manager& account = account_manager::getInstance();  // the guest its step logs in again
    account.accountInfo.userid = id;
    account.currenttype = LOGINTYPE_GUEST;
    model().stone = 3;
    bool reloaded = false;
    OwnerToken owner;
    session().events().listen(owner, [&](const net_event& e) {
        if (auto* p = std::get_if<net_relogin_phase>(&e); p && p->phase == RELOGIN_PHASE_DONE)
            reloaded = true;
    });
    server().clearRecords();
    // Ten seconds over the bound after which a return from the background logs in again in full.
    net_->background(BACKGROUND_RELOGIN_SECONDS + 10);
    ASSERT_TRUE(runUntil([&] { return reloaded; }, 20));
    // First and last of the ten requests, once each: the load ran once from start to end.
    EXPECT_EQ(server().requestsNamed("get_player_basic").size(), 1u);
    EXPECT_EQ(server().requestsNamed("check_system_alert").size(), 1u);
    EXPECT_EQ(model().stone, 0);
    EXPECT_EQ(model().gold, 1234567);
}

}  // namespace
