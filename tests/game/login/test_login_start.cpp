// The login scene's start: the automatic login of a stored account, the
// enter panel and its game login, the scene after a logout, and the scene
// when the server cannot be reached.
#include "LoginTest.h"
#include "controller/global_logout.h"
#include "engine/audio/AudioEngine.h"
#include "network/network.h"
#include "view/Scene/LoadingScene.h"

namespace logintest {
namespace {

using Names = std::vector<std::string>;

// Adds the two steps the login tests share: reading the player id the network session holds, and
// going from the enter panel into the loading scene. Server and stored account are set up before
// the boot, because the start picks its panel and requests from what is stored.
class LoginStart : public LoginTest {
protected:
    int64_t loggedInPlayer() const {
        // The default -1 makes a comparison with a real player fail when no integer id is held.
        return network::getInstance().login_info(LOGININFO_PLAYERID).asInteger(-1);
    }
    void enterTheGame() {
        ASSERT_TRUE(waitForPanel("enter"));
        game_.tap("panel_enter/button_login_0");
        ASSERT_TRUE(runUntil([&] { return game_.sceneName() == LoadingScene::kName; }));
    }
};

TEST_F(LoginStart, TheSceneStartsWithTheLoadingMusicAndTheLogo) {
    bootToLogin();
    const engine::AudioEngine& audio = engine::audio();
    EXPECT_EQ(audio.musicPath(), LoginScene::kMusic);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FLOAT_EQ(audio.musicVolume(), LoginScene::kMusicVolume);
    engine::Node* logo = game_.find(LoginScene::kLogoName);
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->isVisible());
    EXPECT_FLOAT_EQ(logo->getScale(), 0.85f);
    EXPECT_TRUE(requestNames().empty()) << "nothing stored: the choose panel, no connection";
    EXPECT_TRUE(waitForPanel("choose"));
}

TEST_F(LoginStart, AStoredAccountLogsInByItselfAndTheEnterButtonEntersTheGame) {
    const int64_t userid = server().addAccount(kName, kPassword, "developed");
    storeRegistered(kName, kPassword);
    bootToLogin();
    ASSERT_TRUE(waitForPanel("enter"));
    EXPECT_EQ(textOf("panel_enter/account_label/name"), kName);
    // The account step is done before any tap, while player_login is still absent: the game login
    // waits for the enter button.
    EXPECT_EQ(requestNames(), (Names{"handshake", "login_zembra_player"}));

    enterTheGame();
    EXPECT_EQ(requestNames(), (Names{"handshake", "login_zembra_player", "player_login"}));
    // addAccount returned a user id, while the session holds a player id, so the server's account
    // record links the two.
    EXPECT_EQ(loggedInPlayer(), server().accounts().byUserId(userid)->playerid);
    EXPECT_TRUE(network::getInstance().isConnectCheckScheduled());
}

TEST_F(LoginStart, AStoredGuestIsShownByItsIdAndEntersWithoutAnAccountStep) {
    const int64_t guest = server().addPlayer("fresh");
    storeGuest(guest);
    bootToLogin();
    ASSERT_TRUE(waitForPanel("enter"));
    EXPECT_EQ(textOf("panel_enter/account_label/name"), "游客#" + std::to_string(guest));
    EXPECT_EQ(requestNames(), (Names{"handshake"}));
    enterTheGame();
    // A guest needs two requests where a stored account needs three: guest_login takes the place
    // of login_zembra_player and player_login.
    EXPECT_EQ(requestNames(), (Names{"handshake", "guest_login"}));
    EXPECT_EQ(loggedInPlayer(), guest);
}

TEST_F(LoginStart, AfterALogoutTheLoginPanelIsFilledInAndNothingIsSent) {
    server().addAccount(kName, kPassword);
    storeRegistered(kName, kPassword);
    bootToLogin();
    enterTheGame();
    global_logout(LOGOUT_ELSEWHERE);
    game_.tap(LOGOUT_CONFIRM_PATH);
    ASSERT_TRUE(runUntil([&] { return loginScene() && loginScene()->isFromLogout(); }));
    // Drops what the first login sent. Without this the empty check below would see the old
    // handshake, and the last list would hold the first login's names too.
    server().clearRecords();
    ASSERT_TRUE(waitForPanel("login"));
    // A second of idle frames gives an unwanted automatic request time to show up before the
    // checks.
    game_.advance(1);
    EXPECT_EQ(box(kLoginName)->getText(), kName);
    EXPECT_EQ(box(kLoginPassword)->getText(), kPassword);
    EXPECT_FALSE(button("panel_login_into/return")->isVisible());
    EXPECT_TRUE(requestNames().empty());
    EXPECT_EQ(network::getInstance().status, NETSTATUS_DISCONNECTED);

    // The logout closed the connection, so this tap starts over with a handshake; the enter button
    // then adds player_login.
    game_.tap("panel_login_into/button_login");
    enterTheGame();
    EXPECT_EQ(requestNames(), (Names{"handshake", "login_zembra_player", "player_login"}));
}

// Without a server: the boxed notice, then the panel each road falls back to.
TEST_F(LoginStart, AnUnreachableServerShowsTheNoticeAndThePanelOfTheRoad) {
    struct Row {
        const char* what;
        bool registered;
        const char* panel;
    };
    for (const Row row : {Row{"stored guest", false, "choose"}, Row{"stored account", true, "login"}}) {
        SCOPED_TRACE(row.what);
        rktest::GameDriver game;
        auto* net = game.addExtension<rktest::SessionServer>();
        {
            // The values are set in a block of their own, which ends the store's life before the
            // client boots on the same folder.
            engine::KeyValueStore values(game.writablePath());
            if (row.registered) {
                values.setBool(account_store::REGISTER_STATUS_KEY, true);
                values.setString(account_store::PLAYERNAME_KEY, engine::base64Encode(kName));
                engine::FileCredentialStore(game.writablePath())
                    .set(account_store::PASSWORD_ENTRY, kPassword);
            } else {
                values.setInt(account_store::USERID_KEY, 123456);
            }
        }
        // Stopped before the boot, so even the first connection attempt finds no server.
        net->server().stop();
        game.boot();
        auto shown = [&] {
            auto* scene = dynamic_cast<LoginScene*>(game.scene());
            return scene && scene->layer()->curpanel() == row.panel;
        };
        // At most 300 frames, 5 s at 60 frames a second; the condition is tested before each step,
        // so the wait ends on the first frame that shows the panel.
        for (int i = 0; i < 300 && !shown(); ++i) game.stepFrames(1);
        ASSERT_TRUE(shown());
        game.advance(0.5);  // the notice's text comes after its box
        EXPECT_EQ(countTexts(game.scene(), "灵械终端连接失败，请检查网络>_<"), 1);
    }
}

}  // namespace
}  // namespace logintest
