#pragma once
// The one owner of the game's state. The entry builds it once per launch
// (runEntry returns it); a test builds one, drops it and builds the next, and
// the two share nothing. The names the game's parts use keep their spelling
// and reach the current Game: network::getInstance(), net_requesting::
// getInstance(), net_dispatcher::getInstance(), net_waitinglayer::getInstance(),
// audio_manager::getInstance(), drop_manager::getInstance(), account_manager::getInstance(),
// FightManager::getInstance(), TextureManager->, DeviceManager->, storage::keyValues(), config(), the
// data tables (item_data(), ...). Those forwarders are defined in Game.cpp, so that no part includes this
// header and no include circle runs through it.
//
// Built in this order, destroyed in reverse (members below in the same order):
//   1. the configuration of the launch and its settings (unlock gates chosen from it);
//   2. the data tables (current for the Game's life; loaded on first use);
//   3. the session: retry pool, push dispatcher, waiting overlay, then network
//      (transport, recovery, facade), which takes the three;
//   4. the player model (session, key-value store; linked to the managers below once they exist);
//   5. the managers: what they need shown (the view's ManagerFeedback), device bridge,
//      key-value store, audio (store, platform), texture counts, the draws outside the fight
//      (each on its own stream), drop previews (tables, their stream), the account backend
//      (session, settings; chosen by
//      packagechannel), login-scene routes, lifecycle hooks, feedback of the session
//      (net_feedback), alert flags, cores, parts, assist girls, items, labs, grade, progression
//      requests, favour, the hub girl's run-wide state, the screen switcher's state (handed the
//      screens' registry table), the payment state, the borrowed battle stage, the dungeons, the
//      shop service, the bag's item actions, the gacha's draws, the tasks and the player services
//      (with the view's floating rewards), the arena (player model, session, parts, the game
//      stream; linked to the stage and its fight below); later managers join here, each taking
//      what it uses in its constructor;
//   6. the fight: FightManager (the game's random streams, the kill reports through the
//      progression requests; the stage registers itself), the player model as the fight reads
//      it, and the player state's calls into the fight (battle_fight_hooks).
//
// What stays process-wide, and why:
//   - the engine's singletons (Director with its scheduler and event dispatcher, FileUtils,
//     Application, TextureCache, audio engine, device and channel SDK, the random streams,
//     the error handler): they stand for the one device and the one frame loop; a test resets
//     them between Games (tests/support/GameDriver);
//   - the default table set (data/Tables.h) and the table source, for code that runs without a
//     Game (the local server's program, table tests);
//   - the unlock gates of data/constants (data::initConstants), chosen by each Game's
//     configuration when it is built or reloaded;
//   - the current Game pointer itself.

#include <functional>
#include <memory>
#include <optional>

#include "config.h"
#include "controller/Helpgirl_manager.h"
#include "controller/ManagerFeedback.h"
#include "controller/SwitchManageState.h"
#include "controller/account/account_manager.h"
#include "controller/adventure_manager.h"
#include "controller/alert_manager.h"
#include "controller/app_lifecycle.h"
#include "controller/arena_manager.h"
#include "controller/audio_manager.h"
#include "controller/bag_manager.h"
#include "controller/component_manager.h"
#include "controller/core_manager.h"
#include "controller/device_manager.h"
#include "controller/drop_manager.h"
#include "controller/global_logout.h"
#include "controller/goodwell_manager.h"
#include "controller/guide/GuideTable.h"
#include "controller/grade_manager.h"
#include "controller/hubgirl_manager.h"
#include "controller/item_manager.h"
#include "controller/kill_report.h"
#include "controller/lab/lab_manager.h"
#include "controller/net_feedback.h"
#include "controller/parse_server.h"
#include "controller/recharge/recharge_manager.h"
#include "controller/borrowed_fight.h"
#include "controller/services_manager.h"
#include "controller/shop/shop_manager.h"
#include "controller/storage.h"
#include "controller/task_manager.h"
#include "controller/texture_manager.h"
#include "controller/twistegg_manager.h"
#include "data/Tables.h"
#include "engine/platform/Random.h"
#include "fight/FightManager.h"
#include "model/battle_fight_hooks.h"
#include "model/playermodel.h"
#include "model/playermodel_fight.h"
#include "view/Layer/guide/GuideHost.h"
#include "network/net_dispatcher.h"
#include "network/net_requesting.h"
#include "network/net_waitinglayer.h"
#include "network/network.h"
#include "settings.h"
#include "view/Layer/EquipLayerParam.h"

struct GameOptions {
    Settings settings;                  // hosts, ports and secrets of this launch
    ConfigTable config;                 // the configuration table (readConfig)
    data::TableFileLoader tableLoader;  // how table files are read; empty: the table source
};

class Game {
public:
    explicit Game(GameOptions options = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The Game built last and still alive; nullptr when none is.
    static Game* current();
    // The current Game; without one the misuse is logged and std::logic_error thrown.
    static Game& get();

    const Settings& settings() const { return settings_; }
    const ConfigTable& config() const { return config_; }
    void setConfig(ConfigTable config);  // a reloaded configuration; the unlock gates follow it
    const data::Tables& tables() const { return tables_; }

    net_requesting& requesting() { return requesting_; }
    net_dispatcher& dispatcher() { return dispatcher_; }
    net_waitinglayer& waitinglayer() { return waitinglayer_; }
    network& session() { return *session_; }

    ManagerFeedback& managerFeedback() { return *managerFeedback_; }
    device_manager& device() { return device_; }
    engine::KeyValueStore& keyValues() { return keyValues_.get(); }
    audio_manager& audio() { return audio_; }
    texture_manager& textures() { return textures_; }
    drop_manager& drops() { return drops_; }
    account_manager& accounts() { return *accounts_; }
    login_scene_routes& loginScene() { return loginScene_; }
    AppLifecycleHooks& lifecycle() { return lifecycle_; }
    alert_manager& alerts() { return alerts_; }
    SwitchManageState& switchState() { return switchState_; }
    recharge_manager& recharge() { return recharge_; }
    borrowed_fight& borrowedFight() { return borrowedFight_; }
    adventure_manager& adventure() { return adventure_; }
    arena_manager& arena() { return arena_; }
    shop_manager& shop() { return shop_; }
    bag_manager& bag() { return bag_; }
    twistegg_manager& twistegg() { return twistegg_; }
    task_manager& tasks() { return tasks_; }
    services_manager& services() { return services_; }

    playermodel& player() { return player_; }
    core_manager& cores() { return cores_; }
    component_manager& components() { return components_; }
    Helpgirl_manager& helpgirls() { return helpgirls_; }
    item_manager& items() { return items_; }
    lab_manager& labs() { return labs_; }
    grade_manager& grades() { return grades_; }
    parse_server& progress() { return progress_; }
    engine::Random& waveDraws() { return waveDraws_; }    // the story stage's wave teams
    engine::Random& chestDraws() { return chestDraws_; }  // the speed-up chest's interval
    goodwell_manager& goodwell() { return goodwell_; }
    GuideTable& guide() { return guide_; }
    hubgirl_manager& hubgirl() { return hubgirl_; }
    // The battle's hooks the player state calls.
    battle_fight_hooks& fightHooks() { return fightHooks_; }
    kill_report& killReports() { return *killReport_; }
    FightManager& fight() { return fight_; }
    // The girl the roster screen remembers for the whole run.
    EquipLayerMemory& rosterMemory() { return rosterMemory_; }

private:
    struct CurrentSlot {
        explicit CurrentSlot(Game* game);
        ~CurrentSlot();
        Game* previous;
    };

    CurrentSlot slot_;
    // 1. configuration
    Settings settings_;
    ConfigTable config_;
    // 2. tables
    data::Tables tables_;
    data::TablesScope tablesScope_;
    // 3. session
    net_requesting requesting_;
    net_dispatcher dispatcher_;
    net_waitinglayer waitinglayer_;
    std::unique_ptr<network> session_;
    // 4. player model
    playermodel player_;
    // 5. managers
    std::unique_ptr<ManagerFeedback> managerFeedback_;
    device_manager device_;
    storage::LazyKeyValues keyValues_;
    audio_manager audio_;
    texture_manager textures_;
    // What decides play outside the fight draws from streams of its own, each seeded from the game
    // stream once when the Game is built: drop previews, the boss report's fighter, the story
    // stage's waves and the chest's interval. The fight alone draws from the game stream, so a
    // fight depends only on its seed, its teams and its inputs.
    engine::Random dropDraws_, bossDraws_, waveDraws_, chestDraws_;
    EngineDropRandom dropRandom_;
    drop_manager drops_;
    std::unique_ptr<account_manager> accounts_;
    login_scene_routes loginScene_;
    AppLifecycleHooks lifecycle_;
    std::optional<net_feedback> feedback_;
    alert_manager alerts_;
    core_manager cores_;
    Helpgirl_manager helpgirls_;
    item_manager items_;
    component_manager components_;  // after the items it changes
    lab_manager labs_;
    grade_manager grades_;
    parse_server progress_;
    goodwell_manager goodwell_;
    GuideTable guide_;
    hubgirl_manager hubgirl_;
    SwitchManageState switchState_;
    recharge_manager recharge_;
    borrowed_fight borrowedFight_;  // the battle stage, while it lives, for the dungeons and the arena
    adventure_manager adventure_;
    shop_manager shop_;
    bag_manager bag_;
    twistegg_manager twistegg_;
    arena_manager arena_;
    task_manager tasks_;
    services_manager services_;
    std::unique_ptr<services_feedback> servicesFeedback_;  // the view's
    // 6. fight
    std::shared_ptr<kill_report> killReport_;
    FightManager fight_;
    GuideHost guideHost_{fight_};  // the tutorial's actions, on the fight above
    playermodel_fight fightPlayer_;
    battle_fight_hooks fightHooks_;
    EquipLayerMemory rosterMemory_;
};
