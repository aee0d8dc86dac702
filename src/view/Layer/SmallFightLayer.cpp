/*
 * Holds the visible side of a battle: the scrolling map, the skeletons and effects on it, and the
 * squads and waves that it creates in the FightManager. The fight owns the fighters and its
 * timers, while the stage keeps registries of nodes by index, through which the two refer to each
 * other. The constructor builds the view and map and hands the camera its sprites; initFight then
 * places the squad and starts the loop. The flags pve_ and pvp_, set by switchFight, decide which
 * squad and which enemies the next placing uses. Leaving the scene or being destroyed undoes the
 * ties to the fight through detach.
 */
#include "view/Layer/SmallFightLayer.h"

#include <variant>

#include "controller/adventure_manager.h"
#include "controller/arena_manager.h"
#include "controller/audio_manager.h"
#include "controller/global_func.h"
#include "controller/global_log.h"
#include "controller/texture_manager.h"
#include "data/StageTables.h"
#include "data/audio_constants.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "fight/FightManager.h"
#include "fight/FightPlayerModel.h"
#include "fight/MonsterCharacter.h"
#include "fight/PlayerCharacter.h"
#include "fight/monster_manager.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "view/Armature/RkSkeleton.h"
#include "view/Armature/rkutils.h"
#include "view/Layer/FightLayer.h"
#include "view/Sprite/BarSprite.h"
#include "view/Sprite/GoldSprite.h"
#include "view/Sprite/NumberLabelSprite.h"
#include "view/Sprite/SkillButtons.h"

namespace {

constexpr float kBgStartX = -100;  // the first copy of each layer
constexpr float kMaskX = -100;
constexpr float kMaskWidth = 960, kMaskHeight = 865;
constexpr uint8_t kMaskOpacity = 80;
constexpr int kMaskZ = 1;
constexpr float kShakeStep = 10;
constexpr double kShakeSeconds = 0.05;  // each half of the first move; the i-th takes 1 / i^2 of it
constexpr engine::Vec2 kWarningAt{320, 285};
constexpr const char* kWarningShadow = "fight/bosscomeshadow.png";
constexpr const char* kWarningFrame = "fight/bosscome.png";
constexpr double kGoldPulseDelay = 2;
const std::array<const char*, 3> kArenaBackgrounds = {"fightbg5_1", "fightbg5_2", "fightbg5_3"};

std::string backgroundPath(const std::string& name) {
    return std::string(data::FIGHT_BG_PATH) + name + ".png";
}

// The three background paths of a stage key (front to back); none for a key the table lacks.
std::optional<std::array<std::string, 3>> backgroundsOf(const std::string& key) {
    // The arena has no row in the level table, so its key is answered before the lookup.
    if (key == SmallFightLayer::kArenaKey)
        return std::array<std::string, 3>{backgroundPath(kArenaBackgrounds[0]),
                                          backgroundPath(kArenaBackgrounds[1]),
                                          backgroundPath(kArenaBackgrounds[2])};
    const data::LevelRow* row = data::level_data().find(key);
    if (!row) return std::nullopt;
    return std::array<std::string, 3>{backgroundPath(row->sceneConfigure1), backgroundPath(row->sceneConfigure2),
                                      backgroundPath(row->sceneConfigure3)};
}

// Null while no home screen exists, so callers test it.
FightLayer* home() {
    return FightLayer::getInstance();
}

}  // namespace

// Nine lanes, from -40 to 40 in steps of 10, built on the first call. Lane 0 gives 0, 130, 5 and
// 6; lane 40 gives about 28.3, 158.3, 1 and 2. The last two fall as the lane rises, so fighters
// higher up on the screen are drawn behind those lower down.
const std::map<int, MapLane>& MAP_POS() {
    static const std::map<int, MapLane> lanes = [] {
        std::map<int, MapLane> t;
        for (int d = -40; d <= 40; d += 10)
            t[d] = MapLane{d / 1.414, 130 + d / 1.414, 5 - d / 10.0, 6 - d / 10.0};
        return t;
    }();
    return lanes;
}

// ============================================================ life

std::unique_ptr<SmallFightLayer> SmallFightLayer::create() {
    // One stage at a time: a second would take over the fight's stage pointer and camera from the
    // first.
    if (current_) {
        engine::logf("SmallFightLayer: a battle stage lives already; no second one is made");
        return nullptr;
    }
    auto stage = std::make_unique<SmallFightLayer>();
    stage->setPosition(kX, kY);
    // Comes after construction because placing the squad needs the map and the camera that the
    // constructor sets up.
    stage->initFight();
    return stage;
}

// The stage makes itself known to the fight, and to a borrowed fight if there is one, before it
// builds anything. detach takes both ties back.
SmallFightLayer::SmallFightLayer() : fight_(FightManager::getInstance()), levels_(level_manager::waveRandom()) {
    setName(kName);
    current_ = this;
    fight_.setStage(this);
    if (borrowed_fight* slot = borrowed_fight::current()) slot->setStage(this);

    auto view = engine::Layout::create();
    view->setName(kViewName);
    view->setContentSize({kViewWidth, kViewHeight});
    view->setAnchorPoint({0, 0});
    view->setPosition(0, kViewY);
    // The map is wider than the view and starts 100 to its left, so the parts outside must be cut
    // off.
    view->setClippingEnabled(true);
    view_ = addChild(std::move(view));
    initFightMap();
    listenToSession();
}

// Repeats the work of onExit for a stage that never entered a scene. After an exit it finds
// nothing left to do, since detach empties what it has released.
SmallFightLayer::~SmallFightLayer() {
    if (current_.get() == this) current_.reset();
    detach();
}

// Giving up current_ here lets create make the next stage even before this one is destroyed.
void SmallFightLayer::onExit() {
    if (current_.get() == this) current_.reset();
    detach();
}

void SmallFightLayer::detach() {
    // Cleared only while it still names this stage, so that a stage set later is not cut off.
    if (borrowed_fight* slot = borrowed_fight::current(); slot && slot->stage() == this) slot->setStage(nullptr);
    if (liveFight() != &fight_) return;  // the Game went first, its fight with it
    if (fight_.stage() == this) fight_.setStage(nullptr);
    // The callbacks kept by the fight refer to this stage, so they have to be cancelled before it
    // goes.
    for (std::optional<uint64_t>* timer : {&lockTimer_, &coverTimer_, &settleTimer_}) {
        if (*timer) fight_.cancelAfter(**timer);
        timer->reset();
    }
    for (const std::string& path : bgPaths_)
        if (!path.empty() && TextureManager) TextureManager->unregisterGlobalTexture(path);
    bgPaths_ = {};
}

void SmallFightLayer::listenToSession() {
    // A full login in place stops the fight's camera and loop; the main scene reloads the stage after.
    network::getInstance().events().listen(owner_, [this](const net_event& event) {
        // The other kinds of session event, and the other phases of a login, are passed over.
        const auto* phase = std::get_if<net_relogin_phase>(&event);
        if (!phase || phase->phase != RELOGIN_PHASE_STARTED) return;
        stopCamera();
        fight_.unloop();
    });
}

// ============================================================ the map

void SmallFightLayer::initFightMap() {
    auto map = std::make_unique<engine::Node>();
    map->setName(kMapName);
    map->setContentSize({kViewWidth, kViewHeight});
    // Anchored at the middle of its lower edge, the map keeps that point in place when it is
    // scaled.
    map->setAnchorPoint({0.5f, 0});
    map->setPosition(kViewWidth / 2, 0);
    map_ = view_->addChild(std::move(map));

    // Without a row the paths stay empty, yet all six sprites are made, so the camera gets its
    // full set and updateFightMap can give them pictures later.
    const std::optional<std::array<std::string, 3>> paths = backgroundsOf(currentStoryKey());
    fight_camera::Tiles tiles{};
    for (int layer = 1; layer <= 3; ++layer) {
        const std::string path = paths ? (*paths)[size_t(layer - 1)] : std::string();
        bgPaths_[size_t(layer - 1)] = path;
        if (!path.empty() && TextureManager) TextureManager->registerGlobalTexture(path);
        // The second copy starts where the first ends: with a picture 1000 wide they stand at -100
        // and 900.
        float x = kBgStartX;
        for (int copy = 0; copy < 2; ++copy) {
            auto sprite = engine::Sprite::create(path);
            sprite->setAnchorPoint({0, 0});
            sprite->setPosition(x, 0);
            x += sprite->getContentSize().width;
            // Layers 1 to 3 get z -1 to -3, which puts the front layer nearest and all of them
            // behind the fighters.
            engine::Sprite* shown = map_->addChild(std::move(sprite), -layer);
            bg_[size_t(copy)][size_t(layer - 1)] = shown;
            tiles[size_t(copy)][size_t(layer - 1)] = shown;
        }
    }
    fight_.camera().init(map_.get(), tiles);
}

// Puts new pictures on the existing sprites, so the camera keeps its tiles and their places. The
// stage counts as unchanged when the front picture is the same; the other two are not compared.
void SmallFightLayer::updateFightMap(const std::string& key) {
    const std::optional<std::array<std::string, 3>> paths = backgroundsOf(key);
    if (!paths || (*paths)[0] == bgPaths_[0]) return;
    // The new paths are registered and shown before the old ones are given up, so the old pictures
    // stay registered for as long as sprites use them.
    for (const std::string& path : *paths)
        if (TextureManager) TextureManager->registerGlobalTexture(path);
    for (int layer = 0; layer < 3; ++layer)
        for (int copy = 0; copy < 2; ++copy)
            if (engine::Sprite* s = bg_[size_t(copy)][size_t(layer)].get()) s->setTexture((*paths)[size_t(layer)]);
    for (const std::string& path : bgPaths_)
        if (!path.empty() && TextureManager) TextureManager->unregisterGlobalTexture(path);
    bgPaths_ = *paths;
}

// Copies count from 0 and layers from 1, so copy 1 of layer 3 is read from [1][2]. Numbers outside
// give null.
engine::Sprite* SmallFightLayer::backgroundSprite(int copy, int layer) const {
    if (copy < 0 || copy > 1 || layer < 1 || layer > 3) return nullptr;
    return bg_[size_t(copy)][size_t(layer - 1)].get();
}

// The map runs in ascending order, so the first mismatch is the lowest gap: 1, 2 and 4 in use give
// 3, and an empty registry gives 1. Freed numbers are handed out again, so an index must not be
// kept after its entry is unregistered.
template <class Entry>
int SmallFightLayer::nextIndex(const std::map<int, Entry>& registry) {
    // One past a border of the registry (a used index whose successor is free): never an index in use.
    int index = 1;
    for (const auto& [used, entry] : registry) {
        if (used != index) break;
        ++index;
    }
    return index;
}

// Builds the skeleton from the model's names, adds it to the map and records it under a free
// index. The fighter must come from the fight already, since the entry stores its id, and it is
// given the index so that both sides can find each other.
RkSkeleton* SmallFightLayer::addCharacter(FightCharacter& fighter, double x, double y, int z) {
    const model_manager& m = fighter.model();
    // Stays empty for a model without clothes, and the skeleton then gets no second atlas.
    std::optional<std::string> clothes;
    if (m.clothesmodel) clothes = std::string(data::CLOTHES_SKEL_PATH) + *m.clothesmodel + ".atlas";
    auto node = RkSkeleton::create(std::string(data::ROLE_SKEL_PATH) + m.skelmodel + ".json",
                                   std::string(data::ROLE_SKEL_PATH) + m.skelmodel + ".atlas", clothes);
    node->refreshSkeleton();
    node->setPosition(static_cast<float>(x), static_cast<float>(y));
    RkSkeleton* shown = map_->addChild(std::move(node), z);
    const int index = nextIndex(characters_);
    characters_[index] = CharacterEntry{shown, fighter.getId(), z};
    fighter.skeletonindex = index;
    return shown;
}

// Only forgets the entry; the node itself is not removed here.
void SmallFightLayer::unregisterCharacter(int index) {
    characters_.erase(index);
}

// Takes over the node and returns the index by which it is known from then on, or nothing when
// there is no node or the map is gone.
std::optional<int> SmallFightLayer::addEffect(std::unique_ptr<engine::Node> node, int z) {
    if (!node || !map_) return std::nullopt;
    engine::Node* shown = map_->addChild(std::move(node), z);
    const int index = nextIndex(effects_);
    effects_[index] = EffectEntry{false, shown};
    return index;
}

// Effects and the fight's bullets go by the same index, so the bullet of that number ends with the
// entry.
void SmallFightLayer::unregisterEffect(int index) {
    effects_.erase(index);
    fight_.destroyBullet(index);
}

// ============================================================ the lock of a skill animation

void SmallFightLayer::registerLockScreen(int index, double seconds) {
    if (lockTimer_) fight_.cancelAfter(*lockTimer_);  // the earlier unlock never runs
    // The lock starts at once, and its end is a timer of the fight, which is why detach has to
    // cancel it.
    lock_screen(index);
    lockTimer_ = fight_.after(seconds, [this, index] {
        // The handle is dropped first because this timer has already run; detach must not cancel
        // it later.
        lockTimer_.reset();
        unlock_screen(index);
    });
}

// An unknown index gives an empty id instead of failing.
FighterId SmallFightLayer::characterAt(int index) const {
    auto it = characters_.find(index);
    return it == characters_.end() ? FighterId{} : it->second.character;
}

void SmallFightLayer::lock_screen(int index) {
    // The fight holds its fighters and projectiles (with their pending hits); the stage darkens them.
    fight_.lockFighters(characterAt(index));
    for (const auto& [key, entry] : characters_) {
        // The fighter whose skill plays stays bright and moving, and the camera turns to it if it
        // is still in the fight.
        if (key == index) {
            if (fight_.find(entry.character)) fight_.camera().focus(entry.character);
            continue;
        }
        if (RkSkeleton* s = entry.sp.get()) {
            s->shaderDark();
            s->pauseAni();
        }
    }
    for (auto& [key, entry] : effects_) {
        engine::Node* sp = entry.sp.get();
        if (!sp) continue;
        // Skeletons pause their own animation, while plain nodes are paused as nodes and darkened
        // by a helper. unlock_screen makes the same distinction.
        if (auto* s = dynamic_cast<RkSkeleton*>(sp)) {
            s->shaderDark();
            s->pauseAni();
        } else {
            rkutils::shaderDarkNode(sp);
            sp->pause();
        }
        // Marks the effects that unlock_screen has to set going again.
        entry.pause = true;
    }
    // A lock during a lock keeps the one mask. At z 1 it covers the backgrounds; fighters and
    // effects above it are the reason for darkening each node separately.
    if (!mask_ && map_) {
        auto mask = engine::LayerColor::create({0, 0, 0, kMaskOpacity}, kMaskWidth, kMaskHeight);
        mask->setName(kMaskName);
        mask->setPosition(kMaskX, 0);
        mask_ = map_->addChild(std::move(mask), kMaskZ);
    }
}

// Mirrors lock_screen and needs the same index. Characters carry no pause flag, so the resume also
// reaches one that was added during the lock.
void SmallFightLayer::unlock_screen(int index) {
    fight_.unlockFighters(characterAt(index));
    for (const auto& [key, entry] : characters_) {
        if (key == index) {
            if (fight_.find(entry.character)) fight_.camera().unfocus(entry.character);
            continue;
        }
        if (RkSkeleton* s = entry.sp.get()) {
            s->resumeAni();
            s->unshaderDark();
        }
    }
    for (auto& [key, entry] : effects_) {
        if (!entry.pause) continue;  // added during the lock: never paused
        // Cleared before the node is looked at, so the mark goes even if the node is gone.
        entry.pause = false;
        engine::Node* sp = entry.sp.get();
        if (!sp) continue;
        if (auto* s = dynamic_cast<RkSkeleton*>(sp)) {
            s->resumeAni();
            s->unshaderDark();
        } else {
            sp->resume();
            rkutils::recoverShader(sp);
        }
    }
    if (engine::LayerColor* mask = mask_.get()) mask->removeFromParent();
    mask_.reset();
}

// ============================================================ shake, warning, camera

void SmallFightLayer::shake_screen(double x, double y) {
    if (!map_) return;
    engine::ActionList steps;
    // For x = 1 the map moves 10, 5 and about 3.3 to the side and back, each half taking 0.05,
    // 0.0125 and about 0.0056 seconds, some 0.14 in all. Every move is followed by its opposite,
    // so the shaking adds up to no shift.
    for (int i = 1; i <= 3; ++i) {
        const engine::Vec2 by(static_cast<float>(kShakeStep * x / i), static_cast<float>(kShakeStep * y / i));
        const double half = kShakeSeconds / (i * i);
        steps.push_back(engine::MoveBy::create(half, by));
        steps.push_back(engine::MoveBy::create(half, {-by.x, -by.y}));
    }
    map_->runAction(engine::Sequence::createWithList(std::move(steps)));
}

// The warning is added to the stage and not to the map, so it stays in place while the map
// scrolls.
void SmallFightLayer::playBosswarning() {
    auto warning = engine::Sprite::createWithSpriteFrameName(kWarningShadow);
    warning->setName(kWarningName);
    warning->setAnchorPoint({0.5f, 0.5f});
    // Lets the word fade together with the shadow that carries it.
    warning->setCascadeOpacityEnabled(true);
    auto word = engine::Sprite::createWithSpriteFrameName(kWarningFrame);
    word->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = warning->getContentSize();
    word->setPosition(size.width / 2, size.height / 2);
    warning->addChild(std::move(word), 1);
    warning->setPosition(kWarningAt);
    warning->setVisible(false);
    engine::ActionList steps;
    // Hidden for one second, then shown for 0.2, faded out, in and out again in 0.2 each, and
    // removed after 1.8 seconds.
    steps.push_back(engine::DelayTime::create(1));
    steps.push_back(engine::Show::create());
    steps.push_back(engine::DelayTime::create(0.2));
    steps.push_back(engine::FadeOut::create(0.2));
    steps.push_back(engine::FadeIn::create(0.2));
    steps.push_back(engine::FadeOut::create(0.2));
    steps.push_back(engine::RemoveSelf::create());
    addChild(std::move(warning))->runAction(engine::Sequence::createWithList(std::move(steps)));
}

double SmallFightLayer::getCameraspeed() const {
    return fight_.camera().speedX();
}

void SmallFightLayer::checkCameraStatus() {
    fight_.camera().checkCameraStatus();
}

void SmallFightLayer::stopCamera() {
    fight_.camera().stop();
}

// ============================================================ the squad

void SmallFightLayer::initNormalPlayer(std::optional<double> sciencePoint) {
    const FightPlayerModel* player = fight_.playerModel();
    // Without a player model nobody is placed.
    if (!player) return;
    for (const auto& [slot, entry] : player->curSoul()) {
        const int girl = entry.fight_girl;
        const std::string element = player->soulWear(girl);
        model_manager m;
        m.initPlayerAttribute(girl, element, player->soulConfig(girl, element), sciencePoint, *player);
        // The model is moved into the fight, which owns the fighter from here on; m must not be
        // read afterwards.
        FightCharacter& f = fight_.create<PlayerCharacter>(std::move(m), std::string("player"));
        // The place at 0, 0 is provisional: initPlayerPos sets the squad out once all its members
        // are known.
        f.bindSkeleton(addCharacter(f, 0, 0, 0));
        AssistPair assists;
        // The stored assist numbers are translated through the player's model, whereas an arena
        // record is used as it stands.
        if (entry.first_assist) assists.first_assist = player->helpgirlId(*entry.first_assist);
        if (entry.second_assist) assists.second_assist = player->helpgirlId(*entry.second_assist);
        static_cast<PlayerCharacter&>(f).initBattleAssist(assists);
        f.updateComponentAttr(player->getSoulComponentlist(girl));
        fight_.addPlayer(f.getId(), slot);
    }
    fight_.initPlayerPos();
}

// Makes an arena fighter for either side. The result is never null and belongs to the fight; the
// caller still has to add it to the squad or to the enemies.
FightCharacter* SmallFightLayer::addPvpFighter(const arena_fighter& record, const char* side) {
    model_manager m;
    m.initPvpAttribute(record.majorlist, record.curclothes, record.clothesattr);
    auto& f = fight_.create<PlayerCharacter>(std::move(m), std::string(side));
    f.bindSkeleton(addCharacter(f, 0, 0, 0));
    f.initBattleAssist(AssistPair{record.first_assist, record.second_assist});
    f.updateComponentAttr(record.component);
    return &f;
}

void SmallFightLayer::initArenaPlayer() {
    int slot = 0;
    // Slots are numbered from 1 in the order of the team.
    if (const auto team = arena_manager::getInstance().getArenaPlayer())
        for (const arena_fighter& record : *team) fight_.addPlayer(addPvpFighter(record, "player")->getId(), ++slot);
    fight_.initPlayerPos();
}

// The arena brings its own team. A dungeon uses the normal squad too, but through its manager,
// which supplies the power passed on as the science point.
void SmallFightLayer::initPlayer() {
    if (pvp_) {
        initArenaPlayer();
    } else if (pve_) {
        adventure_manager::getInstance().initCurrentPlayer(
            [this](std::optional<double> power) { initNormalPlayer(power); });
    } else {
        initNormalPlayer();
    }
}

// ============================================================ the enemies

void SmallFightLayer::addMonster(int id, const MonsterSpawnEntry& entry, bool boss) {
    // Checked first, because the attributes below are read from this row.
    if (!entry.majorlist) {
        engine::logf("SmallFightLayer: monster %d has no row; not placed", id);
        return;
    }
    auto lane = MAP_POS().find(entry.offset);
    if (lane == MAP_POS().end()) {
        engine::logf("SmallFightLayer: monster %d stands in lane %d, which the map lacks; lane 0 taken", id,
                     entry.offset);
        // Lane 0 is always in the table, so the iterator is valid from here on.
        lane = MAP_POS().find(0);
    }
    model_manager m;
    m.initCharacterAttribute(*entry.majorlist, id);
    FightCharacter& f = fight_.create<MonsterCharacter>(std::move(m), std::string("enemy"));
    // A monster at 500 in lane 40 stands at about x 528.3 and y 158.3.
    const double x = entry.pos + lane->second._offset;
    const int z = static_cast<int>(lane->second.e_z);
    f.bindSkeleton(addCharacter(f, x, lane->second._y, z));
    // The fighter is given the same place as its skeleton, so the fight and the picture agree from
    // the start.
    f.setPosition(x, lane->second._y, z);
    if (boss) f.setBossTag();
    fight_.addEnemy(f.getId());
}

// The boss is optional and is added after the others, with its tag set before it joins the
// enemies.
void SmallFightLayer::placeMonsters(const MonsterList& list) {
    for (const MonsterSpawnEntry& entry : list.entries) addMonster(entry.id, entry, false);
    if (list.boss) addMonster(list.boss->id, *list.boss, true);
}

void SmallFightLayer::initEnemy() {
    placeMonsters(monster_manager::initMonsterList(levels_.getMonsterTeam()));
    fight_.setSearchDistance(data::NORMAL_SEARCH_DISTANCE);
}

void SmallFightLayer::initBoss() {
    placeMonsters(monster_manager::initBossList(levels_.getBossTeam()));
}

void SmallFightLayer::initAdventureEnemy() {
    // Dungeon teams are read by the same function as boss teams.
    placeMonsters(monster_manager::initBossList(adventure_manager::getInstance().getAdventureMonsterTeam()));
}

void SmallFightLayer::initArenaEnemy() {
    if (const auto team = arena_manager::getInstance().getArenaEnemy())
        for (const arena_fighter& record : *team) fight_.addEnemy(addPvpFighter(record, "enemy")->getId());
    fight_.initEnemyPos();
}

void SmallFightLayer::initCurEnemy() {
    try {
        // The dungeon and arena flags must be tested before the boss: switchFight registers both
        // kinds as boss fights, so the boss test would match them too and place the level's boss.
        if (pve_) {
            initAdventureEnemy();
        } else if (pvp_) {
            initArenaEnemy();
        } else if (fight_.isFightingBoss()) {
            initBoss();
        } else {
            initEnemy();
        }
    } catch (const data::MissingRowError& missing) {
        engine::logf("SmallFightLayer: %s", missing.what());  // a data fault: the wave stays empty
    }
}

// ============================================================ the fight kind

void SmallFightLayer::initFight() {
    fighttype_ = data::FIGHTTYPE_NORMAL;
    pve_ = pvp_ = false;
    initNormalFight();
}

// The status is set before the loop starts, and the squad stands by then, so the loop begins with
// a search by a complete squad.
void SmallFightLayer::initNormalFight() {
    changeLevel();
    initPlayer();
    fight_.setFightStatus(data::FIGHTSTATUS_SEARCHING);
    fight_.mainloop();
}

bool SmallFightLayer::switchFight(int kind) {
    // A special fight under way blocks another, and the player is told which kind is running.
    if (pve_) {
        global_riseWord("正在进行冒险战斗~~~");
        return false;
    }
    if (pvp_) {
        global_riseWord("正在进行PVP战斗~~~");
        return false;
    }
    if (kind != data::FIGHTTYPE_ADVENTURE && kind != data::FIGHTTYPE_ARENA) {
        engine::logf("SmallFightLayer::switchFight: kind %d is neither a dungeon nor an arena fight", kind);
        return false;
    }
    // Nothing is placed here. The flags are set, exactly one of them true, and the status asks for
    // a refresh; initPlayer and initCurEnemy read the flags when they next run.
    fighttype_ = kind;
    pve_ = kind == data::FIGHTTYPE_ADVENTURE;
    pvp_ = kind == data::FIGHTTYPE_ARENA;
    pendingBoss_ = false;
    fight_.setFightStatus(data::FIGHTSTATUS_REFRESH);
    fight_.registerFightBoss();  // a dungeon or arena fight ends through PASS_LEVEL like a boss
    if (pvp_) {
        showButton(FIGHTBUTTON_ARENA);
        // The home screen is optional here; the switch takes effect without it.
        if (FightLayer* h = home()) h->updateFighttypeAuto(true);
        global_ShowBlockWords("即将进行竞技场战斗！！！");
    } else {
        global_ShowBlockWords("即将进行冒险战斗！！！");
    }
    if (FightLayer* h = home()) h->closeModelSelectPanel();
    return true;
}

// Starts the loop again, for instance after a new login has stopped it, with a refresh and not
// with a search as in a first start.
void SmallFightLayer::reload() {
    fight_.setFightStatus(data::FIGHTSTATUS_REFRESH);
    fight_.mainloop();
}

// ============================================================ widgets and sounds

std::unique_ptr<FightHpBar> SmallFightLayer::createHpBar(double current, double total, const std::string& front,
                                                         const std::string& back, int side) {
    return BarSprite::createHpBar(current, total, nullptr, front, back, side);
}

void SmallFightLayer::hitNumber(engine::Node* parent, double x, double y, double number, bool cri, bool miss,
                                bool strike) {
    NumberLabelSprite::hitNumber(parent, x, y, number, cri, miss, strike);
}

void SmallFightLayer::createGold(double x, double y, int z, double delay, std::optional<int> itemId) {
    // The map is the parent, so the gold scrolls with the ground it falls on.
    GoldSprite::createGold(map_.get(), fight_, x, y, z, delay, itemId);
}

void SmallFightLayer::goldLabelPulse() {
    scheduleOnce(
        [](double) {
            // Looked up when the two seconds are over, as the label may have gone by then; the
            // sound plays either way.
            if (engine::Text* label = global_gold_label.get()) {
                label->runAction(engine::Sequence::create(
                    engine::ScaleTo::create(LABEL_PULSE_SECONDS, static_cast<float>(LABEL_PULSE_SCALE)),
                    engine::ScaleTo::create(LABEL_PULSE_SECONDS, 1.0f)));
            }
            audio_manager::getInstance().playFightEffect(data::GET_GOLD_EFFECT);
        },
        kGoldPulseDelay);
}

void SmallFightLayer::playFightEffect(const std::string& sound, double volume) {
    audio_manager::getInstance().playFightEffect(sound, static_cast<float>(volume));
}

void SmallFightLayer::fightplayersflag() {
    if (FightLayer* h = home()) h->fightplayersflag();
}

std::unique_ptr<FightXPButton> SmallFightLayer::createXPButton(const FighterIndex& index, double cooldown) {
    // Made whether or not the home screen exists yet: the driver finds its button at each tick.
    return std::make_unique<FtLayerupdate>(index, cooldown);
}
