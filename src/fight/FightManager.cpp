/*
 * Runs one battle frame by frame. It owns the fighters in numbered slots, the bullets and the
 * fight's timers, and other code names a fighter by slot and generation, so a stale id finds
 * nobody. A frame runs timers, movement and the wave state machine, then the fighters, the
 * bullets, the statuses, the halos and the camera. Objects that end during a frame are only
 * queued, and are destroyed at its end. Behaviour resumes asked for inside a hit or a shared phase
 * are queued too, until the outermost scope closes. A fighter has to be adopted before it can join
 * a pool.
 */
#include "fight/FightManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/skeleton/SkeletonCache.h"
#include "fight/FightDamageResolver.h"
#include "fight/FightPlayerModel.h"
#include "fight/FightStage.h"

using namespace data;

namespace {

// Walked distances are sums of per-frame steps; they meet a distance within this slack.
constexpr double kDistanceSlack = 1e-6;

// The start positions of a squad (players) and of an arena foe team (enemies), by band and slot.
struct StartLayout {
    std::array<double, 3> base;
    // Divided by 1.414 and added to both x and y, so the members of one band stand on a diagonal.
    std::array<double, 3> offset;
    std::array<int, 3> zorder;
};
// Two players in the first band take entries 0 and 2: x is -50 + 21.2 = -28.8 and -50 - 21.2 =
// -71.2, with z-orders 3 and 9.
constexpr StartLayout kPlayerStart{{-50, -250, -300}, {30, 0, -30}, {3, 6, 9}};
constexpr StartLayout kEnemyStart{{1540, 1740, 1790}, {30, 0, -30}, {2, 5, 8}};

template <class T>
void eraseValue(std::vector<T>& v, const T& value) {
    // The remaining values keep their order, which matters for the join order and the resume
    // queue.
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

// 64-bit FNV-1a: xor the byte in first, then multiply by the prime; overflow wraps, as unsigned
// arithmetic defines.
void hashBytes(uint64_t& h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

template <class T>
void hashValue(uint64_t& h, const T& value) {
    // Hashes the raw bytes of the value, so T must have no padding, and 0.0 and -0.0 give
    // different results.
    hashBytes(h, &value, sizeof value);
}

}  // namespace

FightManager::FightManager(engine::Random& random, engine::Random& cosmetic, FightHooks hooks)
    : random_(random),
      cosmetic_(cosmetic),
      hooks_(std::move(hooks)),
      halos_(*this),
      targets_(*this),
      camera_(*this) {
    slots_.emplace_back();  // slot 0 stands for "no fighter"
}

FightManager::~FightManager() {
    // The tick goes first, so that no frame can run on a manager that is being taken apart.
    tick_.cancel();
    stage_ = nullptr;  // the stage may already be gone
    // Every fighter leaves: its skeleton, listeners and views go while the manager still exists.
    for (Slot& slot : slots_)
        if (slot.fighter && slot.fighter->checkInstance()) slot.fighter->release();
    halos_.clear();
    targets_.clear();
}

// Fighters adopted earlier keep the status manager they were given; the damage resolver is looked
// up at each hit, so a new one takes effect at once.
void FightManager::setHooks(FightHooks hooks) {
    hooks_ = std::move(hooks);
}

std::shared_ptr<const engine::SkeletonData> FightManager::skeletonData(const std::string& file) {
    if (auto it = skeletons_.find(file); it != skeletons_.end()) return it->second;
    // A missing file is remembered too: the fight asks the search paths once.
    auto data = engine::SkeletonCache::getInstance()->getSkeletonData(file);
    skeletons_.emplace(file, data);
    return data;
}

// ============================================================ fighters

FighterId FightManager::adopt(std::unique_ptr<FightCharacter> fighter) {
    // The slot freed last is reused first. Its generation was raised when the old fighter was
    // destroyed, so ids of that fighter do not match the new one.
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    const FighterId id{slot, slots_[slot].generation};
    fighter->setId(id);
    fighter->setStatus(STATUS_WAITING);
    // The id must be set by now because the hook receives it. The fighter enters its slot only
    // afterwards, so find(id) still gives nullptr while the status manager is being built.
    if (hooks_.statusManager)
        fighter->statuspool().setStatusManager(hooks_.statusManager(*this, id, fighter->statuspool()));
    slots_[slot].fighter = std::move(fighter);
    return id;
}

FightCharacter* FightManager::find(FighterId id) const {
    if (id.slot == 0 || id.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.slot];
    // A released fighter stays in its slot until the end of the frame; checkInstance hides it from
    // then on, although the object still exists.
    if (slot.generation != id.generation || !slot.fighter || !slot.fighter->checkInstance()) return nullptr;
    return slot.fighter.get();
}

FightCharacter* FightManager::resolve(FighterId id) const {
    FightCharacter* f = find(id);
    // A corpse shows the difference to find: it is still found, but it has left its pool.
    return f && slots_[id.slot].inPool ? f : nullptr;
}

void FightManager::setInPool(FighterId id, bool in) {
    // Checks the generation instead of calling find, so that the flag of a fighter released
    // earlier in the same frame can still be cleared.
    if (id.slot == 0 || id.slot >= slots_.size() || slots_[id.slot].generation != id.generation) return;
    slots_[id.slot].inPool = in;
    // Halos are told of arrivals only; a fighter that goes is cleared out through die or
    // fighterReleased.
    if (in) halos_.membershipChanged();
}

const std::vector<FighterId>& FightManager::poolMembers(FightPool pool) const {
    return pool == FightPool::players ? playerIds_ : enemyIds_;
}

void FightManager::rebuildPool(FightPool pool) {
    const auto& map = pool == FightPool::players ? players_ : enemies_;
    auto& ids = pool == FightPool::players ? playerIds_ : enemyIds_;
    // Rewrites the list in place, so a loop whose body may change a pool has to walk a copy of the
    // list.
    ids.clear();
    for (const auto& [number, id] : map) ids.push_back(id);
}

void FightManager::removeFromPool(FighterId id) {
    for (auto* map : {&players_, &enemies_})
        for (auto it = map->begin(); it != map->end(); ++it)
            if (it->second == id) {
                // The iterator is dead after this erase, so the function has to return and not go
                // on with the loop.
                map->erase(it);
                setInPool(id, false);
                rebuildPool(map == &players_ ? FightPool::players : FightPool::enemies);
                return;
            }
}

void FightManager::scheduleUpdate(FighterId id) {
    if (!find(id)) return;
    // The order of joining is the order in which fighters are updated; joining twice neither moves
    // a fighter nor updates it twice.
    if (std::find(joinOrder_.begin(), joinOrder_.end(), id) == joinOrder_.end()) joinOrder_.push_back(id);
    ensureTicking();
}

void FightManager::unscheduleUpdate(FighterId id) {
    eraseValue(joinOrder_, id);
}

// Only cuts the ties and queues the id. The object lives on until destroyReleased, so a fighter
// may be released from inside its own update.
void FightManager::fighterReleased(FighterId id) {
    eraseValue(joinOrder_, id);
    targets_.forget(id);
    halos_.clearHalo(id);
    if (id.slot < slots_.size()) slots_[id.slot].resumePending = false;
    eraseValue(pendingResumes_, id);
    released_.push_back(id);
}

void FightManager::destroyReleased() {
    if (released_.empty()) return;
    // The list is moved out first, so an id queued while a fighter is being destroyed waits for
    // the next call and does not disturb this loop.
    auto released = std::move(released_);
    released_.clear();
    for (FighterId id : released) {
        if (id.slot >= slots_.size()) continue;
        Slot& slot = slots_[id.slot];
        // An id queued twice fails here the second time, because the generation has moved on;
        // otherwise its slot would enter the free list twice and be given to two fighters.
        if (slot.generation != id.generation || !slot.fighter) continue;
        slot.fighter.reset();
        slot.inPool = slot.resumePending = false;
        ++slot.generation;
        freeSlots_.push_back(id.slot);
    }
}

// ============================================================ registries

void FightManager::addPlayer(FighterId id, int slot) {
    FightCharacter* f = find(id);
    if (!f) return;
    // The former holder of the slot loses its pool flag, so resolve no longer returns it, but it
    // is not released here.
    if (auto held = players_.find(slot); held != players_.end()) setInPool(held->second, false);
    players_[slot] = id;
    setInPool(id, true);
    rebuildPool(FightPool::players);
    // The index comes before joinFight, since registerHalo turns away a source without a valid
    // index.
    f->setIndex(FighterIndex{FightPool::players, slot});
    f->joinFight();
    ++living_players_;
}

void FightManager::addEnemy(FighterId id) {
    FightCharacter* f = find(id);
    if (!f) return;
    const int number = nextEnemy_++;  // never reused: a stale index finds nobody
    enemies_[number] = id;
    setInPool(id, true);
    rebuildPool(FightPool::enemies);
    f->setIndex(FighterIndex{FightPool::enemies, number});
    f->joinFight();
    ++living_enemies_;
}

void FightManager::addBullets(std::unique_ptr<FightBullet> bullet, int key) {
    if (!bullet) return;
    // A bullet replaced under its key is parked until the frame's end, since it may be the one
    // whose step is running.
    if (auto old = bullets_.find(key); old != bullets_.end()) deadBullets_.push_back(std::move(old->second));
    bullets_[key] = std::move(bullet);
    ++bulletsAdded_;
    ensureTicking();
}

void FightManager::destroyBullet(int key) {
    auto it = bullets_.find(key);
    if (it == bullets_.end()) return;
    deadBullets_.push_back(std::move(it->second));  // it may be ending itself right now
    bullets_.erase(it);
}

FightBullet* FightManager::bullet(int key) const {
    auto it = bullets_.find(key);
    return it == bullets_.end() ? nullptr : it->second.get();
}

int FightManager::addGold(FightPickup* pickup) {
    const int key = nextGold_++;
    golds_[key] = pickup;
    return key;
}

void FightManager::removeGold(int key) {
    golds_.erase(key);
}

void FightManager::playerdie(FighterId) {
    // A dead player stays in the pool, unlike an enemy, so resetPlayers can still reach it.
    if (--living_players_ <= 0) players_dead_ = true;
}

void FightManager::enemydie(FighterId id) {
    if (--living_enemies_ <= 0) enemies_dead_ = true;
    FightCharacter* f = find(id);
    if (f && f->isBoss()) boss_dead_ = true;
    if (f && f->index().pool == FightPool::enemies) {
        auto it = enemies_.find(f->index().number);
        // The number must still lead to this very fighter; one already taken out of the pool goes
        // straight to the corpses.
        if (it != enemies_.end() && it->second == id) {
            enemies_.erase(it);
            setInPool(id, false);
            rebuildPool(FightPool::enemies);
        }
    }
    // Corpses go on scrolling with the ground in updatePosition until they are released.
    corpses_.push_back(id);
}

void FightManager::playerleave(FighterId id) {
    FightCharacter* f = find(id);
    if (!f || f->index().pool != FightPool::players) return;
    auto it = players_.find(f->index().number);
    // The slot may have a new holder by now, who must not be thrown out in place of the old one.
    if (it == players_.end() || it->second != id) return;
    players_.erase(it);
    setInPool(id, false);
    rebuildPool(FightPool::players);
    f->release();
}

void FightManager::placePool(FightPool pool) {
    const StartLayout& layout = pool == FightPool::players ? kPlayerStart : kEnemyStart;
    std::array<std::vector<FightCharacter*>, 3> bands;
    for (FighterId id : poolMembers(pool)) {
        FightCharacter* f = resolve(id);
        if (!f) continue;
        const double range = f->model().range;
        if (range < 0) continue;  // joins no band and is not moved
        // The limits belong to the nearer band: range 150 falls in band 0, 151 and 360 in band 1,
        // 361 in band 2.
        bands[range <= 150 ? 0 : range <= 360 ? 1 : 2].push_back(f);
    }
    for (size_t b = 0; b < bands.size(); ++b) {
        auto& members = bands[b];
        // Sorted by range so the shortest reach gets the first place; the stable sort keeps pool
        // order between equal ranges, so the same squad always lines up the same way.
        std::stable_sort(members.begin(), members.end(),
                         [](const FightCharacter* l, const FightCharacter* r) {
                             return l->model().range < r->model().range;
                         });
        for (size_t i = 0; i < members.size(); ++i) {
            // one member: slot 2; two: slots 1 and 3; three: 1, 2, 3
            size_t s = members.size() == 1 ? 1 : members.size() == 2 ? i * 2 : std::min<size_t>(i, 2);
            // A fourth member and those after it share the last place. The third of three players
            // in the last band has offset -30, so depth is -21.2, x is -321.2 and the z-order is
            // 9.
            const double depth = layout.offset[s] / 1.414;
            members[i]->setPosition(layout.base[b] + depth, kLaneBaseY + depth, layout.zorder[s]);
        }
    }
}

void FightManager::initPlayerPos() {
    placePool(FightPool::players);
}

void FightManager::initEnemyPos() {
    placePool(FightPool::enemies);
}

void FightManager::enemiesAppear() {
    if (stage_) stage_->initCurEnemy();
}

std::optional<FighterId> FightManager::getForestPlayer() const {
    std::optional<FighterId> best;
    double bestX = 0;
    for (FighterId id : playerIds_) {
        FightCharacter* f = resolve(id);
        if (!f || f->getStatus() == STATUS_DIED) continue;
        const double x = f->get2DPosition().first;
        // Without the test of best, nobody at a negative x, where the squad starts, could beat the
        // initial 0.
        if (!best || x > bestX) {
            best = id;
            bestX = x;
        }
    }
    return best;
}

// Mirror of getForestPlayer: the living player with the smallest x, the first in slot order on a
// tie. stepNext uses it to see whether the whole squad has come far enough.
std::optional<FighterId> FightManager::getLatestPlayer() const {
    std::optional<FighterId> best;
    double bestX = 0;
    for (FighterId id : playerIds_) {
        FightCharacter* f = resolve(id);
        if (!f || f->getStatus() == STATUS_DIED) continue;
        const double x = f->get2DPosition().first;
        if (!best || x < bestX) {
            best = id;
            bestX = x;
        }
    }
    return best;
}

void FightManager::playerResetOnFightboss() {
    // Walks a copy, because a fighter that changes the pool during its callback would have the
    // list rewritten under the loop.
    for (FighterId id : std::vector<FighterId>(playerIds_))
        if (FightCharacter* f = resolve(id); f && f->getStatus() != STATUS_DIED) f->onPlayerFightBoss();
}

void FightManager::resetPlayers() {
    // Counted anew from zero: each member still in the pool is reset and counted, the dead ones
    // too.
    living_players_ = 0;
    for (FighterId id : std::vector<FighterId>(playerIds_))
        if (FightCharacter* f = resolve(id)) {
            f->reset();
            ++living_players_;
        }
}

void FightManager::updatePlayers() {
    for (FighterId id : std::vector<FighterId>(playerIds_))
        if (FightCharacter* f = resolve(id)) f->onPlayerUpdateListener();
}

void FightManager::changePlayerComponent() {
    if (!player_) return;
    for (FighterId id : std::vector<FighterId>(playerIds_)) {
        FightCharacter* f = resolve(id);
        if (!f || !f->model().soulid) continue;
        f->updateComponentAttr(player_->getSoulComponentlist(*f->model().soulid));
    }
}

// Returns true when the squad has to be built anew: the formation fills a slot that has no
// fighter, or a slot holds another girl. Smaller changes (clothes, costume, assists, a girl taken
// out) are applied to the standing fighters.
bool FightManager::replaceCurPlayers() {
    if (!player_) return false;
    const auto& formation = player_->curSoul();
    bool rebuild = false;
    for (const auto& [slot, entry] : formation)
        if (!players_.count(slot)) rebuild = true;
    if (!rebuild) {
        // The map is copied because leaveFight may take the fighter out of players_ during the
        // loop.
        for (const auto& [slot, id] : std::map<int, FighterId>(players_)) {
            FightCharacter* f = resolve(id);
            if (!f) continue;
            auto e = formation.find(slot);
            if (e == formation.end()) {
                if (stage_) stage_->fightplayersflag();
                f->leaveFight();
                continue;
            }
            const int girl = e->second.fight_girl;
            if (!f->model().soulid || *f->model().soulid != girl) {
                rebuild = true;
                break;
            }
            const std::string wear = player_->soulWear(girl);
            // Costumes are compared only when the clothes are the same, because the costume is
            // looked up for the clothes now worn.
            if (f->model().major.value_or("") != wear) {
                f->resetOnClothesChange(wear);
            } else {
                const int costume = player_->soulConfig(girl, wear);
                if (f->model().dress.value_or(0) != costume) f->resetOnDressChange(costume);
            }
            // Passed on even when nothing changed; an assist that is not set stays empty, which is
            // how a removed one reaches the fighter.
            AssistPair assists;
            if (e->second.first_assist) assists.first_assist = player_->helpgirlId(*e->second.first_assist);
            if (e->second.second_assist)
                assists.second_assist = player_->helpgirlId(*e->second.second_assist);
            f->onPlayerAssistChangeListener(assists);
        }
    }
    if (rebuild)
        for (FighterId id : std::vector<FighterId>(playerIds_))
            if (FightCharacter* f = resolve(id)) f->resetOnSoulChange();
    // stepEndfight answers true with the REFRESH state, which releases the whole squad.
    return rebuild;
}

// During a fight the change is only noted, and stepEndfight settles it when the wave ends. Outside
// a fight it is applied at once, except after a defeat, when it is dropped. With no stage the
// fight counts as normal.
void FightManager::registerPlayerUpdate() {
    if (stage_ && !stage_->isNormalFight()) return;
    if (FightStatus_ == FIGHTSTATUS_FIGHTING) {
        update_pending_ = true;
    } else if (FightStatus_ != FIGHTSTATUS_FAIL) {
        updatePlayers();
    }
}

void FightManager::registerPlayerChangeComponent() {
    if (stage_ && !stage_->isNormalFight()) return;
    if (FightStatus_ == FIGHTSTATUS_FIGHTING) {
        component_pending_ = true;
    } else if (FightStatus_ != FIGHTSTATUS_FAIL) {
        changePlayerComponent();
    }
}

void FightManager::registerPlayerReplace() {
    // Unlike the other two requests this one waits in every state, since a replacement may force
    // the whole squad to be rebuilt.
    replace_pending_ = true;
}

void FightManager::releaseAllCharacter() {
    // Set first, so that the state machine does nothing should another frame come.
    FightStatus_ = FIGHTSTATUS_WAIT;
    turns_.restart();
    for (FighterId id : std::vector<FighterId>(enemyIds_))
        if (FightCharacter* f = find(id)) f->release();
    // Released ids keep their generation until destroyReleased runs, so setInPool still accepts
    // them.
    for (const auto& [number, id] : enemies_) setInPool(id, false);
    enemies_.clear();
    rebuildPool(FightPool::enemies);
    living_enemies_ = 0;
    enemies_dead_ = boss_dead_ = false;
    for (FighterId id : std::vector<FighterId>(playerIds_))
        if (FightCharacter* f = find(id)) f->release();
    for (const auto& [number, id] : players_) setInPool(id, false);
    players_.clear();
    rebuildPool(FightPool::players);
    living_players_ = 0;
    players_dead_ = false;
    for (FighterId id : std::vector<FighterId>(corpses_))
        if (FightCharacter* f = find(id)) f->release();
    corpses_.clear();
    // The bullets are moved into a local map first: a destroy that calls back into destroyBullet
    // then finds no entry and cannot break the loop.
    for (auto& [key, bullet] : std::map<int, std::unique_ptr<FightBullet>>(std::move(bullets_))) {
        bullet->destroy();
        deadBullets_.push_back(std::move(bullet));
    }
    bullets_.clear();
    lockedBullets_.clear();
    for (auto& [key, pickup] : golds_)
        if (FightPickup* p = pickup.get()) p->removeFromParent();
    golds_.clear();
    halos_.clear();
    targets_.clear();
    if (stage_) camera_.stop();
    unloop();
}

// ============================================================ the loop

void FightManager::ensureTicking() {
    if (tick_.isScheduled()) return;
    tick_ = engine::Director::getInstance()->getScheduler()->scheduleEveryFrame([this](double) { update(); });
}

void FightManager::mainloop() {
    if (looping_) return;
    looping_ = true;
    ensureTicking();
}

void FightManager::unloop() {
    // Stops movement, the state machine, halos and turns, but the tick goes on: timers, fighters,
    // bullets, statuses and the camera are still stepped.
    looping_ = false;
}

uint64_t FightManager::after(double seconds, std::function<void()> fn) {
    const uint64_t key = nextTimerKey_++;
    // At least one frame ahead, so a timer never runs in the frame that set it: a delay of 0 asked
    // for in frame 100 is due in frame 101.
    timers_.push_back(FightTimer{key, frame_ + uint64_t(std::max(1, framesToReach(seconds))), std::move(fn)});
    ensureTicking();
    return key;
}

void FightManager::cancelAfter(uint64_t key) {
    // A timer already gathered for the current frame has left this list, so cancelling it no
    // longer stops it.
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [&](const FightTimer& t) { return t.key == key; }),
        timers_.end());
}

void FightManager::runFightTimers() {
    if (timers_.empty()) return;
    // Due timers are moved out before any of them runs, so a callback can add or cancel timers
    // without breaking the walk. They run in the order they were set.
    dueTimers_.clear();
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= frame_) {
            dueTimers_.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < dueTimers_.size(); ++i) dueTimers_[i].fn();
    dueTimers_.clear();
}

void FightManager::update(double dt) {
    // A nested frame would overwrite walk_ and bulletKeys_ while the outer frame is still reading
    // them.
    if (inUpdate_) {
        engine::logf("FightManager: update called from inside a frame of the fight; ignored");
        return;
    }
    // A wrong dt is only logged: the phases below are given kFightStep whatever was passed, so
    // play does not depend on the real frame time.
    if (std::abs(dt - kFightStep) > engine::kTimeEpsilon)
        engine::logf("FightManager: a frame is always %.6f s, not %.6f s", kFightStep, dt);
    // The flag falls on every way out, an exception included; left standing, it would make all
    // later frames be ignored.
    struct InUpdate {
        bool& flag;
        explicit InUpdate(bool& f) : flag(f) { flag = true; }
        ~InUpdate() { flag = false; }
    } inUpdate(inUpdate_);
    ++frame_;
    {
        // No fighter is acting here, so resumes are held back and run when this block ends, before
        // the first fighter updates.
        ResumeScope phase(*this, std::nullopt);
        runFightTimers();
        if (looping_) {
            collectgarbage();
            updatePosition(kFightStep);
            updateFightStatus();
        }
    }
    // A copy, so a fighter that joins during the walk gets its first update next frame. One
    // released meanwhile is skipped by find; one merely unscheduled still gets this update.
    walk_.assign(joinOrder_.begin(), joinOrder_.end());
    for (size_t i = 0; i < walk_.size(); ++i) {
        const FighterId id = walk_[i];
        FightCharacter* f = find(id);
        if (!f) continue;
        // The fighter may resume itself at once, while resumes of others wait until its update is
        // over.
        ResumeScope acting(*this, id);
        f->update(kFightStep);
    }
    {
        ResumeScope phase(*this, std::nullopt);
        // Steps may add or destroy bullets, so the keys are copied and looked up again one by one;
        // a bullet added under a new key waits for the next frame.
        bulletKeys_.clear();
        for (const auto& [key, b] : bullets_) bulletKeys_.push_back(key);
        for (size_t i = 0; i < bulletKeys_.size(); ++i)
            if (FightBullet* b = bullet(bulletKeys_[i])) b->step(kFightStep);
        // Copied afresh, so a fighter that joined during the fighters' phase already has its
        // statuses stepped in this frame.
        walk_.assign(joinOrder_.begin(), joinOrder_.end());
        for (size_t i = 0; i < walk_.size(); ++i)
            if (FightCharacter* f = find(walk_[i])) f->statuspool().step(kFightStep);
        if (looping_) halos_.updateHalo();
        camera_.step(kFightStep);
    }
    if (looping_) turns_.frame(players_dead_ || enemies_dead_);
    // Last of all, after the scopes have run their queued resumes, so pointers taken during the
    // frame stay valid throughout it.
    destroyReleased();
    deadBullets_.clear();
}

std::optional<double> FightManager::enemyHpShare() const {
    for (const auto& [number, id] : enemies_) {
        FightCharacter* f = find(id);
        auto lost = f ? f->getAttribute("lost_hp_share") : std::nullopt;
        // Gives the share left of the first enemy, in number order, that is not yet at zero: 0.25
        // lost gives 0.75. With no such enemy the result is empty.
        if (lost && *lost < 1) return 1 - *lost;
    }
    return std::nullopt;
}

void FightManager::collectgarbage() {
    // Forgets corpses that have been released since; the ids of the others keep their order.
    corpses_.erase(
        std::remove_if(corpses_.begin(), corpses_.end(), [this](FighterId id) { return !find(id); }),
        corpses_.end());
}

void FightManager::updatePosition(double dt) {
    camera_.checkCameraStatus();
    // The distance the camera covers this frame, not a speed per second; it is taken from each x,
    // because the world scrolls while the camera's view stands still.
    const double c = camera_.speedX();
    // Moving changes no pool: the lists are walked as they stand.
    for (FighterId id : playerIds_) {
        FightCharacter* f = resolve(id);
        if (!f) continue;
        if (f->getStatus() == STATUS_DIED) {
            f->move(-c, 0);
            continue;
        }
        const double d = f->getSpeed() * dt;
        f->move(d - c, 0);
        // Counts the ground walked, not the shift on the screen: with d = 5 and c = 5 the fighter
        // stays where it is on the screen, yet its distance grows by 5. stepSearching relies on
        // this.
        f->addDistance(std::abs(d));
    }
    for (FighterId id : enemyIds_) {
        FightCharacter* f = resolve(id);
        if (!f) continue;
        const double d = f->getSpeed() * dt;
        f->move(d - c, 0);
        f->addDistance(std::abs(d));
    }
    for (FighterId id : corpses_)
        if (FightCharacter* f = find(id)) f->move(-c, 0);
    for (auto& [key, b] : bullets_) {
        // A bullet's speed is already per frame, so unlike a fighter's it is not multiplied by dt.
        const engine::Vec2 s = b->getSpeed();
        b->move(s.x - c, s.y);
        b->addDistance(std::abs(s.x));
    }
    for (auto it = golds_.begin(); it != golds_.end();) {
        FightPickup* p = it->second.get();
        if (!p) {
            it = golds_.erase(it);
            continue;
        }
        p->move(-c, 0);
        // Advance before the update: if the pickup erases its own entry, the iterator to the next
        // one is still good.
        ++it;
        p->pickupUpdate(dt);  // may remove itself from the list
    }
}

// A fingerprint of the fight: two runs that went the same way give the same value, so the first
// frame with different values shows where they parted.
uint64_t FightManager::stateHash() const {
    uint64_t h = 14695981039346656037ull;
    hashValue(h, frame_);
    hashValue(h, FightStatus_);
    hashValue(h, living_players_);
    hashValue(h, living_enemies_);
    // The join order is part of the result, as it decides who acts first; fighters that are not
    // scheduled are left out.
    for (FighterId id : joinOrder_) {
        const FightCharacter* f = find(id);
        if (!f) continue;
        hashValue(h, id.slot);
        hashValue(h, id.generation);
        hashValue(h, f->getStatus());
        hashValue(h, f->model().curhp);
        hashValue(h, f->positionX());
        hashValue(h, f->positionY());
        hashValue(h, f->getSpeed());
        hashValue(h, f->getDirection());
    }
    return h;
}

// ============================================================ the screen lock

void FightManager::lockFighters(FighterId caster) {
    // Goes through the slots and not the pools, so corpses and fighters outside any pool are held
    // as well.
    for (Slot& slot : slots_)
        if (FightCharacter* f = slot.fighter.get(); f && f->checkInstance() && f->getId() != caster)
            f->pauseUpdate();
    for (auto& [key, b] : bullets_) {
        b->pauseAni();
        // The keys are kept sorted and single, as binary_search needs: with 2 and 7 held, 5 goes
        // between them, and a second lock adds nothing.
        if (!std::binary_search(lockedBullets_.begin(), lockedBullets_.end(), key))
            lockedBullets_.insert(std::upper_bound(lockedBullets_.begin(), lockedBullets_.end(), key), key);
    }
}

void FightManager::unlockFighters(FighterId caster) {
    for (Slot& slot : slots_)
        if (FightCharacter* f = slot.fighter.get(); f && f->checkInstance() && f->getId() != caster)
            f->resumeUpdate();
    // Only bullets noted by the lock are resumed; one destroyed in the meantime is no longer found
    // and is skipped.
    for (int key : lockedBullets_)
        if (FightBullet* b = bullet(key)) b->resumeAni();
    lockedBullets_.clear();
}

// ============================================================ resumes

FightManager::ResumeScope::ResumeScope(FightManager& fight, std::optional<FighterId> acting)
    : fight_(fight), previous_(fight.acting_), defers_(!acting) {
    // Two kinds of scope: without a fighter it holds back all resumes, with one it names who may
    // resume at once.
    if (defers_) {
        ++fight_.deferDepth_;
    } else {
        fight_.acting_ = acting;
    }
}

FightManager::ResumeScope::~ResumeScope() {
    if (defers_) {
        --fight_.deferDepth_;
    } else {
        // The earlier fighter is put back, so that scopes can be nested.
        fight_.acting_ = previous_;
    }
    fight_.flushResumes();
}

FightManager::HitScope::HitScope(FightManager& fight) : fight_(fight) {
    ++fight_.hitDepth_;
}

FightManager::HitScope::~HitScope() {
    --fight_.hitDepth_;
    // When A hits B during A's own update, this call does nothing, as A is still acting; B resumes
    // when A's scope closes. A hit outside any scope flushes right here.
    fight_.flushResumes();
}

void FightManager::requestResume(FighterId id) {
    FightCharacter* f = find(id);
    if (!f) return;
    // Inside a hit even the acting fighter has to wait, so its behaviour cannot run on while the
    // order is half resolved.
    const bool now = deferDepth_ == 0 && hitDepth_ == 0 && (!acting_ || *acting_ == id);
    if (now) {
        f->logic().resume();
        return;
    }
    // Several requests before the flush lead to one resume, in the place of the first.
    if (!slots_[id.slot].resumePending) {
        slots_[id.slot].resumePending = true;
        pendingResumes_.push_back(id);
    }
}

void FightManager::flushResumes() {
    // flushing_ stops a second loop from starting when a resume opens and closes a scope of its
    // own; the loop already running picks up whatever that added.
    if (flushing_ || deferDepth_ > 0 || hitDepth_ > 0 || acting_ || pendingResumes_.empty()) return;
    flushing_ = true;
    while (!pendingResumes_.empty()) {
        const FighterId id = pendingResumes_.front();
        pendingResumes_.erase(pendingResumes_.begin());
        FightCharacter* f = find(id);
        if (!f) continue;
        // Cleared before the resume, so that the fighter can be queued again by what its behaviour
        // does.
        slots_[id.slot].resumePending = false;
        acting_ = id;
        f->logic().resume();
        acting_.reset();
    }
    flushing_ = false;
}

// ============================================================ hits, halos, deaths

void FightManager::attack(FighterId attacker, const HitOrder& order) {
    FightCharacter* f = find(attacker);
    if (!f || !hooks_.damage) return;
    // Has to outlive the resolver's call: its destructor is what lets the waiting resumes go.
    HitScope hit(*this);
    hooks_.damage->attack(*f, order);
}

void FightManager::aoeAttack(FighterId attacker, const HitOrder& order) {
    FightCharacter* f = find(attacker);
    if (!f || !hooks_.damage) return;
    HitScope hit(*this);
    hooks_.damage->aoeAttack(*f, order);
}

void FightManager::registerHalo(const std::string& key, int statusId, FighterId source, int statusTarget,
                                HaloArea area) {
    FightCharacter* f = find(source);
    // The side of a halo comes from the fighter's index, so a source that has not been added to a
    // pool cannot register one.
    if (!f || !f->index().valid()) return;
    halos_.registerHalo(key, statusId, source, f->index().pool, statusTarget, area);
}

void FightManager::unregisterHalo(const std::string& key, FighterId source, std::optional<int> statusId) {
    halos_.unregisterHalo(key, source, statusId);
}

void FightManager::die(FighterId fighter) {
    // Touches links and halos only; the living counts and the pools are the business of playerdie
    // and enemydie.
    targets_.clearTarget(fighter);
    targets_.dropSource(fighter);
    halos_.clearHalo(fighter);
}

// ============================================================ the state machine

void FightManager::updateFightStatus() {
    // One step a frame. If the last enemy dies in the fighters' phase of frame 200, frame 201 sets
    // ENDFIGHT, 202 picks SUCCESS and 203 runs stepSuccess.
    switch (FightStatus_) {
        case FIGHTSTATUS_SEARCHING:
            stepSearching();
            break;
        case FIGHTSTATUS_PREFIGHTING:
            stepPrefighting();
            break;
        case FIGHTSTATUS_FIGHTING:
            stepFighting();
            break;
        case FIGHTSTATUS_ENDFIGHT:
            stepEndfight();
            break;
        case FIGHTSTATUS_SUCCESS:
            stepSuccess();
            break;
        case FIGHTSTATUS_FAIL:
            stepFail();
            break;
        case FIGHTSTATUS_PASS_LEVEL:
            stepPassLevel();
            break;
        case FIGHTSTATUS_NEXT:
            stepNext();
            break;
        case FIGHTSTATUS_REFRESH:
            stepRefresh();
            break;
        default:
            break;  // WAIT
    }
}

void FightManager::stepSearching() {
    int count = 0;
    for (FighterId id : playerIds_) {
        FightCharacter* f = resolve(id);
        if (!f || f->getStatus() == STATUS_DIED) continue;
        ++count;
        // One searching player who has walked far enough is enough. The slack matters because a
        // sum of steps may end at 299.9999999 where 300 is asked for.
        if (f->getStatus() == STATUS_SEARCHING && f->getDistance() + kDistanceSlack >= search_distance_)
            FightStatus_ = FIGHTSTATUS_PREFIGHTING;
    }
    if (count == 0) FightStatus_ = FIGHTSTATUS_FAIL;
}

void FightManager::stepPrefighting() {
    for (FighterId id : playerIds_) {
        FightCharacter* f = resolve(id);
        // The wave appears only when each living player is back to searching, so nobody enters the
        // fight in the middle of something else.
        if (f && f->getStatus() != STATUS_DIED && f->getStatus() != STATUS_SEARCHING) return;  // still busy
    }
    enemiesAppear();
    for (FighterId id : std::vector<FighterId>(playerIds_))
        if (FightCharacter* f = resolve(id); f && f->getStatus() != STATUS_DIED)
            f->setStatus(STATUS_PREFIGHTING);
    FightStatus_ = FIGHTSTATUS_FIGHTING;
    if (living_enemies_ <= 0) enemies_dead_ = true;  // an empty wave is over at once
}

void FightManager::stepFighting() {
    // A dead boss ends the fight even while other enemies live; endWaveEnemies deals with those.
    if (players_dead_ || enemies_dead_ || boss_dead_) FightStatus_ = FIGHTSTATUS_ENDFIGHT;
}

void FightManager::settlePending(bool& rebuild) {
    if (update_pending_) {
        update_pending_ = false;
        updatePlayers();
    }
    if (component_pending_) {
        component_pending_ = false;
        changePlayerComponent();
    }
    if (replace_pending_) {
        // Comes last, so the fighters have their new attributes before the formation is compared;
        // rebuild keeps its value when no replacement was asked for.
        replace_pending_ = false;
        rebuild = replaceCurPlayers();
    }
}

void FightManager::stepEndfight() {
    // Tested before the enemies, so a fight in which both sides fall is a defeat.
    if (players_dead_) {
        FightStatus_ = FIGHTSTATUS_FAIL;
        return;
    }
    if (!enemies_dead_ && !boss_dead_) return;
    if (stage_ && !stage_->isNormalFight()) {
        // Changes asked for earlier are dropped here, not kept for a later fight.
        update_pending_ = component_pending_ = replace_pending_ = false;
        FightStatus_ = FIGHTSTATUS_PASS_LEVEL;
        return;
    }
    bool rebuild = false;
    if (stage_ && stage_->nextNotNormalFight()) {
        update_pending_ = component_pending_ = replace_pending_ = false;
    } else {
        settlePending(rebuild);
    }
    if (rebuild) {
        FightStatus_ = FIGHTSTATUS_REFRESH;
        boss_fight_ = false;
    } else if (players_dead_) {
        // Asked again because settling the changes runs fighter callbacks that may have altered
        // the squad.
        FightStatus_ = FIGHTSTATUS_FAIL;
    } else if (boss_fight_) {
        FightStatus_ = FIGHTSTATUS_PASS_LEVEL;
    } else {
        FightStatus_ = FIGHTSTATUS_SUCCESS;
    }
}

void FightManager::endWaveEnemies() {
    // A copy, since an enemy that dies on the way is taken out of the pool by enemydie.
    for (FighterId id : std::vector<FighterId>(enemyIds_)) {
        FightCharacter* f = resolve(id);
        if (!f) continue;
        if (f->getStatus() != STATUS_DIED) {
            f->dieAction(std::nullopt);  // a monster reports its kill and drops its pickups
        } else {
            removeFromPool(id);
        }
    }
    // Only after the loop, because an enemydie call during it lowers the count and can set
    // enemies_dead_ again, which would end the next wave at once.
    living_enemies_ = 0;
    enemies_dead_ = boss_dead_ = false;
}

void FightManager::dropWinnersLinks(int newStatus) {
    for (FighterId id : playerIds_) {  // neither a link nor a state changes a pool
        FightCharacter* f = resolve(id);
        if (!f || f->getStatus() == STATUS_DIED) continue;
        targets_.forget(id);
        f->setStatus(newStatus);
    }
}

int FightManager::countLivingPlayers() const {
    int count = 0;
    for (FighterId id : playerIds_)
        if (FightCharacter* f = resolve(id); f && f->getStatus() != STATUS_DIED) ++count;
    return count;
}

void FightManager::stepSuccess() {
    endWaveEnemies();
    dropWinnersLinks(STATUS_ENDFIGHT);
    if (countLivingPlayers() > 0) {
        // The state is not changed here on a win; moving on is left to the stage.
        players_dead_ = false;
        if (stage_) stage_->fightSuccess();
    } else {
        FightStatus_ = FIGHTSTATUS_FAIL;
    }
}

void FightManager::releaseAndRemove(FighterId id, bool unregisterIfAlive) {
    FightCharacter* f = find(id);
    // Must come before the removal and the release, while the fighter can still be found by those
    // that are told of its end.
    if (f && unregisterIfAlive && f->getStatus() != STATUS_DIED) die(id);
    removeFromPool(id);
    // The pointer is still good after the removal, as the object is destroyed only at the end of
    // the frame.
    if (f) f->release();
}

void FightManager::stepFail() {
    for (FighterId id : std::vector<FighterId>(enemyIds_)) releaseAndRemove(id, true);
    living_enemies_ = 0;
    enemies_dead_ = boss_dead_ = false;
    for (FighterId id : std::vector<FighterId>(playerIds_)) releaseAndRemove(id, false);
    living_players_ = 0;
    players_dead_ = false;
    if (stage_) stage_->fightFail();
}

void FightManager::stepPassLevel() {
    endWaveEnemies();
    dropWinnersLinks(STATUS_FIGHTWIN);
    // Set before the stage is called, so that a state the stage chooses inside fightSuccess is not
    // overwritten.
    FightStatus_ = FIGHTSTATUS_WAIT;
    if (stage_) stage_->fightSuccess();
}

void FightManager::stepNext() {
    search_distance_ = INIT_SEARCH_DISTANCE;
    // The rearmost player decides: with the front at 900 and the rear at 640 the squad keeps
    // walking until the rear reaches 650. With nobody alive the squad is rebuilt instead.
    const auto rear = getLatestPlayer();
    if (!rear) {
        FightStatus_ = FIGHTSTATUS_REFRESH;
        return;
    }
    FightCharacter* f = resolve(*rear);
    if (f && f->get2DPosition().first >= 650 && stage_) stage_->gotoNextLevel();
}

// Clears both pools and the bullets before the stage sets up the wave again. Unlike
// releaseAllCharacter it keeps corpses, pickups and the running loop.
void FightManager::stepRefresh() {
    for (FighterId id : std::vector<FighterId>(enemyIds_)) releaseAndRemove(id, true);
    living_enemies_ = 0;
    enemies_dead_ = boss_dead_ = false;
    for (FighterId id : std::vector<FighterId>(playerIds_)) releaseAndRemove(id, true);
    living_players_ = 0;
    players_dead_ = false;
    for (auto& [key, b] : std::map<int, std::unique_ptr<FightBullet>>(std::move(bullets_))) {
        b->destroy();
        deadBullets_.push_back(std::move(b));
    }
    bullets_.clear();
    if (stage_) stage_->fightRefresh();
}
