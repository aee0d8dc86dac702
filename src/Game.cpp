/*
 * Builds one game object whose parts are all its members, joins those parts with callbacks, and
 * publishes the object through a single process-wide pointer. The pointer is set before the first
 * part is built and put back after the last one is gone, so parts can find their Game during both
 * phases. The forwarders in the second half read that pointer on each call and hand out a
 * reference or pointer into the Game, never a copy. Some throw when no Game exists, while others
 * answer null or a default, which callers must check for. A reference obtained this way is valid
 * only as long as the Game it came from.
 */
#include "Game.h"

#include <stdexcept>

#include "controller/account/account_backend.h"
#include "controller/global_func.h"
#include "data/ComponentEffectTable.h"
#include "data/ComponentStrengthenTable.h"
#include "data/ComponentTable.h"
#include "data/CoreTable.h"
#include "data/GradeExpTable.h"
#include "data/StageTables.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Random.h"
#include "fight/FightEffects.h"
#include "fight/FightHooks.h"
#include "fight/FightSkills.h"
#include "view/Layer/ChestLayer.h"
#include "view/Layer/LayerInfoTable.h"
#include "view/Layer/SmallFightLayer.h"
#include "view/Layer/arena/ArenaLayer.h"
#include "view/ViewFeedback.h"
#include "view/Sprite/RisenRewards.h"

namespace {

// Does not own the Game. Only CurrentSlot writes it, which keeps setting and restoring paired.
Game* currentGame = nullptr;

// The parts built on the fight's core: statuses and buff icons, skill uses and hits, kill reports.
FightHooks battleHooks(std::shared_ptr<kill_report> kills) {
    // The report arrives by value and is moved in, so the hooks and the Game's killReport_ share
    // ownership of one object.
    FightHooks hooks;
    installFightEffects(hooks);
    installFightSkills(hooks);
    hooks.killReport = std::move(kills);
    return hooks;
}

}  // namespace

// The old pointer is saved before the body overwrites it. If Game B is built while A lives, B
// becomes current and A returns when B goes, so overlapping Games must be destroyed in reverse
// order of building.
Game::CurrentSlot::CurrentSlot(Game* game) : previous(currentGame) {
    currentGame = game;
}

// Runs after every other member is destroyed, because slot_ is declared first. It also runs when a
// later member's constructor throws, in which case ~Game itself does not, so a half-built Game
// never stays current.
Game::CurrentSlot::~CurrentSlot() {
    currentGame = previous;
}

// Members are initialised in the order Game.h declares them, whatever this list says. The table
// calls need tablesScope_ in place first. Some arguments refer to members not built yet: cores_
// receives items_, and lambdas reach keyValues_ and fight_. A constructor may keep these but must
// not use them. The four nextU64 seeds come from the game stream in a fixed order, so adding,
// removing or swapping one changes the later streams and the fight's draws for the same seed.
Game::Game(GameOptions options)
    : slot_(this),
      settings_(std::move(options.settings)),
      config_(std::move(options.config)),
      tables_(std::move(options.tableLoader)),
      tablesScope_(tables_),
      session_(std::make_unique<network>(config_, settings_, requesting_, dispatcher_, waitinglayer_)),
      player_(*session_, [this]() -> engine::KeyValueStore& { return keyValues(); }),
      managerFeedback_(std::make_unique<ViewFeedback>()),
      audio_([this]() -> engine::KeyValueStore& { return keyValues(); }, device_.platform),
      dropDraws_(engine::Random::game().nextU64()),
      bossDraws_(engine::Random::game().nextU64()),
      waveDraws_(engine::Random::game().nextU64()),
      chestDraws_(engine::Random::game().nextU64()),
      dropRandom_(dropDraws_),
      drops_(data::drop_data(), data::monster_data(), dropRandom_),
      accounts_(makeAccountBackend(config_.packagechannel, {*session_, settings_})),
      cores_(data::core_data(), data::core_strengthen(), player_, *session_, items_,
             [this] { fight_.registerPlayerUpdate(); }),
      helpgirls_(player_, *session_, data::HelpGirl_data(), data::HelpGirl_level_data(),
                 data::adventure_task_data()),
      items_(player_, data::item_data(), data::HelpGirl_data(), helpgirls_),
      components_(player_, *session_, items_, data::component_data(), data::component_effect_data(),
                  data::component_strengthen_data(), data::major_factor_data(),
                  [this] { fight_.registerPlayerChangeComponent(); }),
      labs_(player_, items_),
      grades_(player_, *session_, items_, data::grade_exp_data()),
      progress_(player_, *session_, items_, grades_, bossDraws_),
      goodwell_(player_, *session_, items_),
      guide_(player_),
      hubgirl_(player_, *session_, [this]() -> engine::KeyValueStore& { return keyValues(); }),
      switchState_(layerInfoTable()),
      recharge_(*session_, device_.platform, config_.clientmode, *managerFeedback_),
      adventure_(*session_, player_, items_, borrowedFight_, *managerFeedback_),
      shop_(*session_, player_, items_),
      bag_(*session_, player_, items_),
      twistegg_(*session_, player_, items_),
      arena_(player_, *session_, components_, engine::Random::game()),
      tasks_(*session_),
      services_(*session_, player_, items_, audio_),
      servicesFeedback_(makeServicesFeedback()),
      killReport_(std::make_shared<kill_report>(progress_)),
      fight_(engine::Random::game(), engine::Random::cosmetic(), battleHooks(killReport_)),
      fightPlayer_(player_),
      fightHooks_(fight_) {
    // The body does the wiring that initialisers could not: fightPlayer_ is built after fight_, so
    // its address is handed over here.
    fight_.setPlayerModel(&fightPlayer_);
    services_.setFeedback(servicesFeedback_.get());
    guide_.setActions(&guideHost_);
    data::initConstants(config_.limit_open_system);
    // Left empty during member initialisation and filled here, once the managers all exist.
    feedback_.emplace(*session_, dispatcher_);
    // The player model was built before the managers it calls, so it gets them as callbacks now.
    // Capturing this is sound because a Game can be neither copied nor moved.
    playermodel::Links links;
    links.initCores = [this] { cores_.init(); };
    links.coreValue = [this](int coreid, int level) { return cores_.getStrengthenValue(coreid, level); };
    links.initComponents = [this] { components_.init(); };
    links.fight = &fightHooks_;
    links.dispatchAlert = [this](int code) { alerts_.dispatch_alert(code); };
    player_.setLinks(std::move(links));
    // The same circle appears here: items_ takes helpgirls_ in its constructor, so helpgirls_ can
    // reach items_ only through links set afterwards.
    Helpgirl_manager::Links assistLinks;
    assistLinks.count = [this](int itemid) { return items_.getItemNumber(itemid); };
    assistLinks.remove = [this](int itemid, int count) { items_.deleteItem(itemid, count); };
    assistLinks.store = [this](const proto::server_item& record) {
        return items_.setItemByServerItem(record);
    };
    assistLinks.refreshTopBar = [](double gold, double diamond) {
        global_update_gold_stone_diamond(gold, 0, diamond);
    };
    helpgirls_.setLinks(std::move(assistLinks));
    arena_manager::Links arenaLinks;
    arenaLinks.takeArenaFight = [this] { return borrowedFight_.switchFight(data::FIGHTTYPE_ARENA); };
    arenaLinks.refreshArenaScreen = [] {
        // The screen is looked up at each call, since it may be closed; then nothing is refreshed.
        if (ArenaLayer* screen = ArenaLayer::getInstance()) screen->updateUI();
    };
    arenaLinks.fight = &fight_;
    arena_.setLinks(std::move(arenaLinks));
}

Game::~Game() {
    feedback_.reset();
    accounts_.reset();  // its relogin step and requests belong to the session below
    // Application outlives this Game, so its callbacks are cleared while the session still exists.
    // appEnterBackground and appEnterForeground test only for a current Game, and this one stays
    // current until slot_ goes, even after session_ is emptied.
    auto* app = engine::Application::getInstance();
    app->setOnEnterBackground(nullptr);
    app->setOnEnterForeground(nullptr);
    // The managers are destroyed after this body, so their destructors must not call the session.
    session_.reset();  // its timers and socket before the pool and overlay it uses
    // The gates are process-wide and would otherwise keep this Game's choice after it is gone.
    data::initConstants(false);
}

Game* Game::current() {
    return currentGame;
}

Game& Game::get() {
    if (!currentGame) {
        engine::logf("Game: no game exists; a part of it was used outside one");
        throw std::logic_error("no Game");
    }
    return *currentGame;
}

// Assigns into the existing table, so references from config() stay valid and show the new values.
// Parts chosen at construction, such as the account backend picked by packagechannel, are not
// rebuilt.
void Game::setConfig(ConfigTable config) {
    config_ = std::move(config);
    // Reads config_, because the parameter has just been moved from.
    data::initConstants(config_.limit_open_system);
}

// ============================================================ the given names

network& network::getInstance() {
    return Game::get().session();
}

engine::Random& level_manager::waveRandom() {
    return Game::get().waveDraws();
}

engine::Random& ChestLayer::intervalRandom() {
    return Game::get().chestDraws();
}

net_requesting& net_requesting::getInstance() {
    return Game::get().requesting();
}

net_dispatcher& net_dispatcher::getInstance() {
    return Game::get().dispatcher();
}

net_waitinglayer& net_waitinglayer::getInstance() {
    return Game::get().waitinglayer();
}

audio_manager& audio_manager::getInstance() {
    return Game::get().audio();
}

drop_manager& drop_manager::getInstance() {
    return Game::get().drops();
}

// ~Game empties accounts_ in its body, so members destroyed after that must not come through here.
account_manager& account_manager::getInstance() {
    return Game::get().accounts();
}

playermodel& playermodel::getInstance() {
    return Game::get().player();
}

core_manager& core_manager::getInstance() {
    return Game::get().cores();
}

component_manager& component_manager::getInstance() {
    return Game::get().components();
}

Helpgirl_manager& Helpgirl_manager::getInstance() {
    return Game::get().helpgirls();
}

item_manager& item_manager::getInstance() {
    return Game::get().items();
}

lab_manager& lab_manager::getInstance() {
    return Game::get().labs();
}

grade_manager& grade_manager::getInstance() {
    return Game::get().grades();
}

goodwell_manager& goodwell_manager::getInstance() {
    return Game::get().goodwell();
}

GuideTable& GuideTable::getInstance() {
    return Game::get().guide();
}

// Gives null without a Game, where getInstance() would log and throw.
GuideTable* GuideTable::current() {
    Game* game = Game::current();
    return game ? &game->guide() : nullptr;
}

hubgirl_manager& hubgirl_manager::getInstance() {
    return Game::get().hubgirl();
}

// The Game holds this one as progress(); the kill reports use the same object.
parse_server& parse_server::getInstance() {
    return Game::get().progress();
}

FightManager& FightManager::getInstance() {
    return Game::get().fight();
}

FightManager* SmallFightLayer::liveFight() {
    Game* game = Game::current();
    return game ? &game->fight() : nullptr;
}

login_scene_routes& login_scene_routes::getInstance() {
    return Game::get().loginScene();
}

alert_manager& alert_manager::getInstance() {
    return Game::get().alerts();
}

adventure_manager& adventure_manager::getInstance() {
    return Game::get().adventure();
}

borrowed_fight& borrowed_fight::getInstance() {
    return Game::get().borrowedFight();
}

borrowed_fight* borrowed_fight::current() {
    Game* game = Game::current();
    return game ? &game->borrowedFight() : nullptr;
}

arena_manager& arena_manager::getInstance() {
    return Game::get().arena();
}

recharge_manager& recharge_manager::getInstance() {
    return Game::get().recharge();
}

EquipLayerMemory& EquipLayerMemory::getInstance() {
    return Game::get().rosterMemory();
}

task_manager& task_manager::getInstance() {
    return Game::get().tasks();
}

services_manager& services_manager::getInstance() {
    return Game::get().services();
}

shop_manager& shop_manager::getInstance() {
    return Game::get().shop();
}

bag_manager& bag_manager::getInstance() {
    return Game::get().bag();
}

twistegg_manager& twistegg_manager::getInstance() {
    return Game::get().twistegg();
}

SwitchManageState& SwitchManageState::getInstance() {
    return Game::get().switchState();
}

SwitchManageState* SwitchManageState::current() {
    Game* game = Game::current();
    return game ? &game->switchState() : nullptr;
}

ManagerFeedback& managerFeedback() {
    return Game::get().managerFeedback();
}

AppLifecycleHooks& appLifecycleHooks() {
    return Game::get().lifecycle();
}

// Looked up on every call, so a ref kept across Games follows the current one and gives null
// between them.
texture_manager* texture_manager_ref::get() const {
    Game* game = Game::current();
    return game ? &game->textures() : nullptr;
}

device_manager* device_manager_ref::get() const {
    Game* game = Game::current();
    return game ? &game->device() : nullptr;
}

engine::KeyValueStore& storage::keyValues() {
    return Game::get().keyValues();
}

// Works without a Game by returning a default-built table, which is static so that the reference
// stays valid.
const ConfigTable& config() {
    static const ConfigTable defaults;
    Game* game = Game::current();
    return game ? game->config() : defaults;
}

const Settings& configSettings() {
    static const Settings none;
    Game* game = Game::current();
    return game ? game->settings() : none;
}

// readConfig finishes before setConfig starts, so a ConfigError leaves both the table and the
// gates untouched. The launch's settings are reused, not read again. Game::get() stands outside
// the try, so calling this without a Game throws instead of returning false.
bool reloadConfig() {
    Game& game = Game::get();
    try {
        game.setConfig(readConfig(game.settings()));
    } catch (const ConfigError& e) {
        engine::logf("%s; the configuration in force is kept", e.what());
        return false;
    }
    return true;
}

// Does nothing when no Game exists, so it can be called before one is built or after it is gone.
void appEnterBackground() {
    if (Game* game = Game::current()) game->session().enterBackground();
}

void appEnterForeground() {
    if (Game* game = Game::current()) game->session().enterForeground();
}
