#pragma once
// What the session calls in the parts of the game that later work builds: the
// account backend, the player model, the recharge state, the battle, the
// home screen, the main scene and the login scene. Each owner installs its
// hook when it exists (a screen when it enters, clearing it when it leaves);
// an empty hook means that part is not there, and the session skips it, as
// it skips a battle stage that does not exist.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/codec/Value.h"
#include "engine/scene/Scene.h"

// Answer of the account backend's game login: result 1 with the player id
// (an integer), any other result with the server's message (a text).
using AccountLoginDone = std::function<void(int result, const engine::Value& value)>;

struct relogin_hooks {
    // `login` of account_manager. Empty: the stand-in guest login of the session
    // (network::defaultAccountLogin), until the account work installs its backend.
    std::function<void(AccountLoginDone done)> account_login;
    // `init` of playermodel with the player id; `done` when the login load is complete.
    std::function<void(int64_t playerid, std::function<void()> done)> playermodel_init;
    // `init` of recharge_manager; `done` when it is complete.
    std::function<void(std::function<void()> done)> recharge_init;

    // FightManager: `unloop` (the battle loop stops) and `releaseAllCharacter`.
    std::function<void()> fight_unloop;
    std::function<void()> fight_releaseAllCharacter;
    // The battle stage SmallFightLayer while it exists: `stopCamera` and `reload`.
    std::function<void()> stage_stopCamera;
    std::function<void()> stage_reload;
    // The home screen FightLayer while it exists: `reInitCore`.
    std::function<void()> fightlayer_reInitCore;
    // The main scene global_basic_scene while it exists: `calOfflineAwards`.
    std::function<void()> main_calOfflineAwards;
    // Whether the recharge screen RechargeLayer is open. Empty: it never is.
    std::function<bool()> recharge_layer_open;

    // The login scene while it runs: its `logout` (code). Empty: the session's own
    // part of that logout (network::defaultLoginSceneLogout).
    std::function<void(int code)> login_scene_logout;
    // `createScene(fromLogout)` of LoginScene. Empty: a bare scene named "LoginScene".
    std::function<std::unique_ptr<engine::Scene>(bool fromLogout)> login_scene_create;
};

relogin_hooks& reloginHooks();
void resetReloginHooks();  // all empty (tests)
