/*
 * Opens the login screen and decides which panel it shows, from the stored account and from what
 * the server answers. After the entering transition autoLogin picks a login, the choice panel or a
 * filled login panel. guestLogin and playerLogin both go through connectThen, which ends each
 * connection attempt as either connected or failed, and then report by switching the panel of
 * layer_. Waiting callbacks hold a NodeRef, since the scene may be replaced before they run.
 */
#include "view/Scene/LoginScene.h"

#include "controller/alert_manager.h"
#include "controller/audio_manager.h"
#include "controller/global_func.h"
#include "controller/global_logout.h"
#include "controller/item_manager.h"
#include "controller/net_feedback.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/NodeRef.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "network/net_dispatcher.h"
#include "network/network.h"
#include "view/Layer/LoginLayer.h"

namespace {

constexpr float kLogoStartScale = 2.0f;
constexpr float kLogoScale = 0.85f;
constexpr double kLogoSeconds = 0.3;
constexpr float kLogoY = 900;

// The relay of "alert_main". Its handle expires with the Game's dispatcher, so
// each Game gets exactly one relay, registered by its first login scene.
CallbackHandle& alertRelay() {
    static CallbackHandle handle;
    return handle;
}

}  // namespace

std::unique_ptr<engine::Scene> LoginScene::createScene(bool fromLogout) {
    return engine::createNode<LoginScene>(fromLogout);
}

LoginScene::LoginScene() = default;
LoginScene::~LoginScene() = default;

bool LoginScene::init(bool fromLogout) {
    setName(kName);
    fromLogout_ = fromLogout;
    startMusic();
    // The logo frame stands for the whole set: if it is cached, the sheets are taken as loaded and
    // skipped. Sheets whose file does not exist are passed over.
    if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kLogoFrame)) {
        for (const char* sheet : kSheets) {
            if (engine::FileUtils::getInstance()->isFileExist(sheet))
                engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
    }
    account_manager::getInstance().init();
    layer_ = addChild(std::make_unique<LoginLayer>(*this));
    addLogo();
    relayAlerts();

    login_scene_routes& routes = login_scene_routes::getInstance();
    routes.setLogout(this, [this](int code) { logout(code); });
    // The route lives as long as the Game, so a logout after this scene is gone opens a new one.
    routes.setCreate(Owner(), [](bool again) { return createScene(again); });
    return true;
}

void LoginScene::onEnter() {
    engine::logf("LoginScene: entered%s", fromLogout_ ? " after a logout" : "");
}

// The scene starts once the transition into it ended, so what the automatic step shows stands on it.
void LoginScene::onEnterTransitionDidFinish() {
    // Lets the automatic step be scheduled once per scene, even if a transition into it ends a
    // second time.
    if (started_) return;
    started_ = true;
    scheduleOnce([this](double) { autoLogin(); }, kAutoLoginDelay);
}

void LoginScene::startMusic() {
    audio_manager& audio = audio_manager::getInstance();
    audio.init();
    audio.playbackgroundMusic(kMusic, true, kMusicVolume);
}

void LoginScene::addLogo() {
    auto logo = engine::Sprite::createWithSpriteFrameName(kLogoFrame);
    logo->setName(kLogoName);
    logo->setPosition(static_cast<float>(data::SCREEN_WIDTH) / 2, kLogoY);
    logo->setScale(kLogoStartScale);
    // Hidden until the action's first step shows it; it then shrinks from scale 2.0 to 0.85 within
    // 0.3 s.
    logo->setVisible(false);
    engine::Sprite* shown = addChild(std::move(logo), 1);
    shown->runAction(
        engine::Sequence::create(engine::Show::create(), engine::ScaleTo::create(kLogoSeconds, kLogoScale)));
}

void LoginScene::relayAlerts() {
    CallbackHandle& relay = alertRelay();
    if (relay.isRegistered()) return;
    // The listener captures nothing and is not tied to this scene, so alerts are still passed on
    // after the scene has been replaced.
    relay = net_dispatcher::getInstance().registerListener<proto::push::alert_main>(
        Owner(), [](const proto::push::alert_main::Request& push) {
            auto* events = engine::Director::getInstance()->getEventDispatcher();
            events->dispatchCustomEvent(ALERT_SYSTEM_EVENT, alert_system_event{push.system, true});
            events->dispatchCustomEvent(UPDATE_RED_DOT_EVENT);
            return std::nullopt;
        });
}

// Code 1 brings an account: it is logged in directly, but after a logout it only fills the login
// panel, so the player is not signed in again at once. Code 2 starts a guest login, except after a
// logout, when the choice panel opens as for the remaining codes.
void LoginScene::autoLogin() {
    engine::NodeRef<LoginScene> self(this);
    account_manager::getInstance().getAccountInfo([self](int code, const AccountInfo& account) {
        LoginScene* scene = self.get();
        if (!scene) return;
        if (code == 1) {
            if (scene->fromLogout_) {
                scene->layer_->switchPanel("login", {account, {}});
            } else {
                scene->playerLogin(account);
            }
        } else if (code == 2 && !scene->fromLogout_) {
            scene->guestLogin();
        } else {
            scene->layer_->switchPanel("choose");
        }
    });
}

// ============================================================ connecting

void LoginScene::connectThen(std::function<void()> connected, std::function<void()> failed) {
    // Shared by the connect callback and the timeout, which both outlive this call. Whichever
    // comes first sets `settled`, and the other then does nothing, so at most one of `connected`
    // and `failed` runs.
    struct Attempt {
        bool settled = false;
        engine::TimerHandle timeout;
    };
    auto attempt = std::make_shared<Attempt>();
    engine::NodeRef<LoginScene> self(this);
    const bool up = network::getInstance().connect([self, attempt, connected] {
        if (attempt->settled || !self) return;
        attempt->settled = true;
        attempt->timeout.cancel();
        if (connected) connected();
    });
    // The attempt could not even start, so it fails right here without waiting. Marking it settled
    // also silences a callback that might still come.
    if (!up) {
        attempt->settled = true;
        global_ShowBlockWords(NET_TERMINAL_LOST_TEXT);
        if (failed) failed();
        return;
    }
    if (attempt->settled) return;  // connected already: it ran at once
    // Covers a connection that was started but never answered. It resets the network the same way
    // logout does before `failed` runs, so the panel change comes after the reset.
    attempt->timeout = scheduleOnce(
        [attempt, failed](double) {
            if (attempt->settled) return;
            attempt->settled = true;
            engine::logf("LoginScene: the handshake got no answer within %.0f s", LOGIN_ANSWER_SECONDS);
            network::getInstance().defaultLoginSceneLogout(0);
            global_ShowBlockWords(NET_TERMINAL_LOST_TEXT);
            if (failed) failed();
        },
        LOGIN_ANSWER_SECONDS);
}

// Once connected, only code 1 changes the panel; another code leaves it as it is. While the scene
// lives, `done` runs after success, refusal and a failed connection alike.
void LoginScene::guestLogin(std::function<void()> done) {
    engine::NodeRef<LoginScene> self(this);
    connectThen(
        [self, done] {
            account_manager::getInstance().guestLogin([self, done](int code, const AccountInfo& account) {
                LoginScene* scene = self.get();
                if (!scene) return;
                if (code == 1) scene->layer_->switchPanel("enter", {account, {}});
                if (done) done();
            });
        },
        [self, done] {
            if (LoginScene* scene = self.get()) scene->layer_->switchPanel("choose");
            if (done) done();
        });
}

// Without `info` it only connects and then opens an empty login panel. With it, the name and
// password are sent. `back` is handed on to the login panel on each path that ends there.
void LoginScene::playerLogin(std::optional<AccountInfo> info, std::function<void()> done,
                             std::function<void()> back) {
    engine::NodeRef<LoginScene> self(this);
    connectThen(
        [self, info, done, back] {
            LoginScene* scene = self.get();
            if (!scene) return;
            if (!info) {
                scene->layer_->switchPanel("login", {std::nullopt, back});
                if (done) done();
                return;
            }
            account_manager::getInstance().playerLogin(
                {info->playername, info->password},
                [self, info, done, back](int code, const AccountInfo& account) {
                    LoginScene* scene = self.get();
                    if (!scene) return;
                    if (code == 1) {
                        scene->layer_->switchPanel("enter", {account, {}});
                    } else {
                        // A refused login returns the data that was sent, not the account in the
                        // answer, so the panel can show what was tried.
                        scene->layer_->switchPanel("login", {info, back});
                    }
                    if (done) done();
                });
        },
        [self, info, done, back] {
            // A failed connection leads to the same panel with the same data as a refusal.
            if (LoginScene* scene = self.get()) scene->layer_->switchPanel("login", {info, back});
            if (done) done();
        });
}

// Resets the network first, then chooses the panel. Unlike autoLogin it starts no login of its
// own: a stored account fills the login panel, and any other result opens the choice panel.
void LoginScene::logout(int code) {
    engine::logf("LoginScene: logout (code %d)", code);
    network::getInstance().defaultLoginSceneLogout(code);
    engine::NodeRef<LoginScene> self(this);
    account_manager::getInstance().getAccountInfo([self](int result, const AccountInfo& account) {
        LoginScene* scene = self.get();
        if (!scene) return;
        if (result == 1) {
            scene->layer_->switchPanel("login", {account, {}});
        } else {
            scene->layer_->switchPanel("choose");
        }
    });
}
