#pragma once
// Stand-ins for the parts built on the fight's core, for the fight's tests and
// its benchmark (header only, no test framework):
//   - TestStage: the least battle stage (stable character and effect ids, the
//     screen lock, camera forwarding, scripted waves, the ends of fight states);
//   - TestFighter: a fighter whose state step is the girls' and the monsters';
//   - TestExecuter / TestResolver: a normal attack of fixed frames that hits its
//     target once with the attacker's damage (a critical doubles it);
//   - TestStatusManager / TestBuffIcon: record what the pool asks of them;
//   - TestPlayerModel: a formation and an account model;
//   - FightTables: the shipped tables with extra rows laid over them.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/TableSource.h"
#include "data/Tables.h"
#include "data/constants.h"
#include "engine/platform/Random.h"
#include "engine/scene/Node.h"
#include "fight/FightBuffIcon.h"
#include "fight/FightCharacter.h"
#include "fight/FightDamageResolver.h"
#include "fight/FightHpBar.h"
#include "fight/FightManager.h"
#include "fight/FightPlayerModel.h"
#include "fight/FightSkillExecuter.h"
#include "fight/FightStage.h"
#include "fight/FightStatusManager.h"
#include "fight/model_manager.h"

namespace fighttest {

// ============================================================ tables

// The shipped tables with rows added (or replaced) per table file, current while it lives.
class FightTables {
public:
    // The loader lambda captures this, so the object must stay at its address while the tables can
    // still read; FightTest keeps it behind a unique_ptr for its whole life.
    explicit FightTables(std::map<std::string, std::string> extraRows = {})
        : extra_(std::move(extraRows)),
          tables_([this](const std::string& path) { return read(path); }),
          scope_(tables_) {}

private:
    // Gives the text of one table. A path without extra rows passes through untouched, including
    // an empty result for a table that does not exist; otherwise the merged rows come back as a
    // JSON list.
    std::optional<std::string> read(const std::string& path) const {
        std::optional<std::string> shipped = data::readTableSource(path);
        auto it = extra_.find(path);
        if (it == extra_.end()) return shipped;
        // A table with no shipped source starts as an empty list, so it can consist of extra rows
        // alone.
        nlohmann::json rows = nlohmann::json::parse(shipped ? *shipped : std::string("[]"));
        // The merge below works on a list of row objects, so a table stored as an object is taken
        // to be in column form and converted first.
        if (rows.is_object()) rows = objectRows(rows);
        // Rows are applied in order to the growing list, so of two extra rows with the same id the
        // later one wins.
        for (const auto& row : nlohmann::json::parse(it->second)) {
            // Both sides are read as const JSON, where operator[] does not add a missing key, so
            // each row needs an "id". The comparison respects the JSON type: the number 5 does not
            // match the string "5".
            auto same =
                std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r["id"] == row["id"]; });
            // The whole row is replaced, not merged field by field: {"id": 5, "time": 3} laid over
            // a shipped row 5 drops that row's other fields.
            if (same != rows.end()) {
                *same = row;
            } else {
                rows.push_back(row);
            }
        }
        // Back to text, because the loader hands over a table's source and not parsed JSON.
        return rows.dump();
    }

    // The column form ({"columns": [...], "rows": [[...], ...]}) as a list of row objects.
    static nlohmann::json objectRows(const nlohmann::json& table) {
        // Example: columns ["id", "time"] with rows [[5, null], [6, 2]] become [{"id": 5}, {"id":
        // 6, "time": 2}].
        nlohmann::json out = nlohmann::json::array();
        const auto& names = table["columns"];
        for (const auto& values : table["rows"]) {
            nlohmann::json row = nlohmann::json::object();
            // Stops at the shorter of the two lists, so a short row simply lacks its last fields.
            // A null also leaves its field out, so the field is absent and not present with a
            // null.
            for (size_t i = 0; i < names.size() && i < values.size(); ++i)
                if (!values[i].is_null()) row[names[i].get<std::string>()] = values[i];
            out.push_back(std::move(row));
        }
        return out;
    }

    // The order of these three members matters. The rows must exist before tables_ can load
    // through read(), and scope_ needs tables_ already built; destruction runs the other way, so
    // the scope ends before the tables go.
    std::map<std::string, std::string> extra_;
    data::Tables tables_;
    data::TablesScope scope_;
};

// ============================================================ trees

// Every pass: lock the nearest opponent; attack within range, else one step forward.
inline const char* kAttackTree = R"({"behavior": {"main": {"type": "selector", "children": [
  {"type": "sequence", "children": [
    {"method": "lock_target_pool", "param": "oponent"},
    {"method": "lock_target_by_condition", "param": "nearest"},
    {"type": "selector", "children": [
      {"type": "sequence", "children": [
        {"method": "check_target_distance", "param": "range", "operator": "<="},
        {"method": "useSkill", "param": "attack", "yield": true}]},
      {"type": "sequence", "children": [{"method": "move_forward", "yield": true}]}]}]}]}}})";

// As kAttackTree with a random target: the fight's draws decide who is hit.
inline const char* kRandomTree = R"({"behavior": {"main": {"type": "selector", "children": [
  {"type": "sequence", "children": [
    {"method": "lock_target_pool", "param": "oponent"},
    {"method": "lock_target_by_condition", "param": "random"},
    {"type": "selector", "children": [
      {"type": "sequence", "children": [
        {"method": "check_target_distance", "param": "range", "operator": "<="},
        {"method": "useSkill", "param": "attack", "yield": true}]},
      {"type": "sequence", "children": [{"method": "move_forward", "yield": true}]}]}]}]}}})";

// ============================================================ units

// A plain unit: hit points, damage, range, speed and width in model units.
inline model_manager unit(double hp, double damage, double range = 100,
                          const std::string& cfg = "test_attack") {
    // Fields not set below keep the defaults of model_manager; critical, skelmodel and the like
    // are left to the test.
    model_manager m;
    // Current and total hit points start equal, so the unit begins at full health.
    m.hp = m.curhp = hp;
    m.damage = damage;
    m.range = range;
    m.movingspeed = 120;
    m.attackspeed = 1;
    m.model_weight = 100;  // 35 px wide at the standard scale
    m.model_height = 300;
    m.xpcd = 10;
    // The default gives "fight.behavior.test_attack"; FightTest adds its tree under the bare name
    // "test_attack". A unit with another cfg needs a tree added under that name.
    m.cfg = "fight.behavior." + cfg;
    return m;
}

// ============================================================ fighters

class TestFighter : public FightCharacter {
public:
    TestFighter(FightContext& fight, model_manager model, std::string type)
        : FightCharacter(fight, std::move(model), std::move(type)) {}

    int updates = 0;  // squad changes seen
    int components = 0;
    int bossResets = 0;
    std::vector<AssistPair> assistChanges;

    // One step of the state machine. The elapsed time is ignored, so what happens depends on the
    // status alone, and a status without a case, such as STATUS_WAITING, leaves the fighter as it
    // is.
    void updateFightStatus(double) override {
        // The direction of advance: 1 for players, -1 for enemies. Both ways out of a fight turn
        // the fighter back to it.
        const int home = isPlayerType() ? 1 : -1;
        switch (getStatus()) {
            case data::STATUS_SEARCHING:
                keepMoving();
                break;
            case data::STATUS_PREFIGHTING:
                // Set before runFight(), so that a status which runFight() sets is not overwritten
                // afterwards.
                setStatus(data::STATUS_FIGHTING);
                runFight();
                break;
            case data::STATUS_FIGHTING:
                // Repeated on each step of the fight, so the fighter keeps turning as it or its
                // target moves.
                faceTarget();
                break;
            case data::STATUS_DIED:
                // A dead player is not released here; it stays in this state and is stopped again
                // on each step until something else changes its status.
                stopMoving();
                if (!isPlayerType()) release();  // a corpse goes at once
                break;
            case data::STATUS_ENDFIGHT: {
                // Shared by both ways below: run at once when no skill use is under way, or kept
                // as the listener that the end of the use calls.
                auto walkOn = [this, home] {
                    // Cleared first, so that the end of the next skill use resumes the behaviour
                    // instead of walking on again.
                    finishfightListener = nullptr;
                    finishFight();
                    switchDirection(home);
                    setStatus(data::STATUS_SEARCHING);
                };
                if (!isPlaying()) {
                    walkOn();
                } else {
                    // The running use is allowed to end. Until then the fighter sits in
                    // STATUS_WAITING, which has no case here, and TestExecuter's closing callback
                    // runs walkOn.
                    finishfightListener = walkOn;
                    setStatus(data::STATUS_WAITING);
                }
                break;
            }
            case data::STATUS_FIGHTWIN:
                // Unlike STATUS_ENDFIGHT, this does not wait for a running skill use.
                finishFight();
                switchDirection(home);
                setStatus(data::STATUS_SEARCHING);
                break;
            default:
                break;
        }
    }
    // This and the callbacks below only count or store their calls, so a test can tell how often
    // the fight made them.
    void onPlayerUpdateListener() override { ++updates; }
    void updateComponentAttr(const SoulComponents&) override { ++components; }
    void onPlayerFightBoss() override { ++bossResets; }
    void onPlayerAssistChangeListener(const AssistPair& a) override { assistChanges.push_back(a); }

private:
    void faceTarget() {
        // While turning is limited the fighter keeps its direction, even if the target has passed
        // behind it.
        if (isTurnbackLimited()) return;
        // Without a single target, or when its id no longer resolves, the direction stays as it
        // was.
        const FighterId* id = singleTarget(target());
        if (!id) return;
        FightCharacter* t = fight().resolve(*id);
        if (!t) return;
        const double mine = getStandardPosition(), theirs = t->getStandardPosition();
        // The comparison differs by side so that fighters on the same spot still face their own
        // way: with both at 300, a player turns to 1 (300 <= 300) and an enemy to -1 (300 < 300 is
        // false).
        switchDirection((isPlayerType() ? mine <= theirs : mine < theirs) ? 1 : -1);
    }
};

// ============================================================ the skill use and its hits

class TestResolver : public FightDamageResolver {
public:
    std::function<void(FightCharacter& target)> afterHit;  // tests look in right after beHitted
    int hits = 0;

    // An order whose target is not a single fighter, does not resolve or is already dead is
    // dropped: hits stays as it is and no random number is drawn.
    void attack(FightCharacter& attacker, const HitOrder& order) override {
        // The cast is unchecked; it holds as long as the fighters belong to a FightManager, which
        // TestStage requires.
        FightManager& fight = static_cast<FightManager&>(attacker.fight());
        const FighterId* id = singleTarget(order.assigned_target);
        FightCharacter* target = id ? fight.resolve(*id) : nullptr;
        if (!target || target->getStatus() == data::STATUS_DIED) return;
        hitOne(fight, attacker, *target, order);
    }
    // Ignores the assigned target and strikes each fighter that getAllOponent() returns, with a
    // separate critical draw for each.
    void aoeAttack(FightCharacter& attacker, const HitOrder& order) override {
        FightManager& fight = static_cast<FightManager&>(attacker.fight());
        for (FightCharacter* target : attacker.getAllOponent()) hitOne(fight, attacker, *target, order);
    }

private:
    void hitOne(FightManager& fight, FightCharacter& attacker, FightCharacter& target,
                const HitOrder& order) {
        // Counted per target, so an area attack on three opponents adds 3.
        ++hits;
        DamageOrder d;
        // One draw per hit, whatever the attacker's critical value, so the number of draws follows
        // the number of hits. A critical of 250 gives a threshold of 0.25: a draw of 0.2 is
        // critical, one of 0.3 is not.
        d.info.isCri = fight.random().nextDouble() < attacker.model().critical * 0.001;
        d.damage = attacker.model().damage * (d.info.isCri ? 2 : 1);
        d.behitted = order.behitted;
        // Names the attacker as the source by id, not by pointer.
        d.source = attacker.getId();
        // The result is kept because afterHit runs in between: a test sees the struck target
        // before the attacker's onKill trigger has fired.
        const bool killed = target.beHitted(d);
        if (afterHit) afterHit(target);
        if (killed) attacker.triggerStatus(TriggerEvent::onKill, target.getId());
    }
};

class TestSkillUse : public FightSkillUse {
public:
    explicit TestSkillUse(std::string kind) : msg_(FightMessage::newSkillmsg(std::move(kind))) {}
    FightSkillMessage& msg() override { return *msg_; }
    // Only sets the flag on the message; no second hit is scheduled here.
    void doubleAttack() override { msg_->doubleattack = true; }
    // The state name is noted and nothing else happens.
    void doskill(const std::string& state) override { states.push_back(state); }
    std::vector<std::string> states;

private:
    std::shared_ptr<FightSkillMessage> msg_;
};

// A use lasts `frames` frames and hits its target on `hitFrame` (XP: 3 x damage); the end resumes
// the behaviour or calls the finish listener.
class TestExecuter : public FightSkillExecuter {
public:
    // Length of a use, counted from its start. Keep hitFrame below it: with 16 and 30, the hit
    // lands 14 frames before the fighter is free again, while a larger hitFrame would land it
    // after the use had ended.
    int frames = 30;
    int hitFrame = 16;
    int uses = 0;

    // Returns at once after scheduling two callbacks, the hit and the end. Between them the
    // fighter is marked as playing, which is what STATUS_ENDFIGHT checks in order to wait.
    void useSkill(FightCharacter& f, const std::string& kind) override {
        ++uses;
        // Only the kind "xp" calls joinCD(); the frames and the order sent are the same for the
        // other kinds.
        if (kind == "xp") f.joinCD();
        f.setPlaying(true);
        FightManager& fight = static_cast<FightManager&>(f.fight());
        // Held by the hit callback through a shared pointer, so the use still exists when the hit
        // comes.
        auto use = std::make_shared<TestSkillUse>(kind);
        // The callbacks keep the id and look the fighter up again, because it may have left the
        // fight before they run; a lookup that finds nothing ends them quietly.
        const FighterId id = f.getId();
        f.afterFrames(hitFrame, [&fight, id, use] {
            FightCharacter* self = fight.find(id);
            if (!self) return;
            HitOrder order;
            order.id = 1;
            order.run_node.fighter = id;
            // Read when the hit lands and not when the use starts, so a fighter that changed its
            // target in the meantime strikes the new one.
            order.assigned_target = self->target();
            order.executer = use;
            fight.attack(id, order);
        });
        f.afterFrames(frames, [&fight, id] {
            FightCharacter* self = fight.find(id);
            if (!self) return;
            // Cleared before the listener or the behaviour runs. Either may start the next use,
            // which marks the fighter as playing again, and clearing it later would undo that.
            self->setPlaying(false);
            if (self->finishfightListener) {
                // Called through a copy, because walkOn sets finishfightListener to null and would
                // otherwise destroy the function object while it is running.
                auto listener = self->finishfightListener;
                listener();
            } else {
                self->logic().updateFight("useSkill attack");
            }
        });
    }
};

// ============================================================ statuses and buffs

class TestStatusManager : public FightStatusManager {
public:
    // The defaulted equality lets a test compare recorded calls directly with the ones it expects.
    struct Call {
        int statusId;
        FighterId source;
        std::optional<int> buffId;
        bool operator==(const Call&) const = default;
    };
    explicit TestStatusManager(FightContext& fight) : fight_(fight) {}

    // Both lists only grow: a release is added to the second and does not erase its registration
    // from the first. What is still in force comes from held().
    std::vector<Call> registered, unregistered;
    std::vector<std::pair<int, uint64_t>> fired;  // (status id, frame)
    std::vector<std::string> firedOrder;          // "<status>" per run, in order

    // Recorded only, so a registered status has no effect on the fighter's attributes.
    void registerStatus(int statusId, FighterId source, std::optional<int> buffId) override {
        registered.push_back({statusId, source, buffId});
    }
    void unregisterStatus(int statusId, FighterId source, std::optional<int> buffId) override {
        unregistered.push_back({statusId, source, buffId});
    }
    // Runs with every handler that fires (tests change the payload through it).
    std::function<void(int statusId, TriggerPayload payload, std::optional<FighterId> other)> onFire;

    // Makes a handler that records its runs for this status id; source, numbers and area are
    // ignored. The handler captures this, so it must not run after the manager is gone.
    TriggerHandler triggerFunc(int statusId, FighterId, int, int, HaloArea) override {
        return [this, statusId](TriggerPayload payload, std::optional<FighterId> other) {
            // Recorded before onFire is called, so firedCount() inside onFire already includes the
            // current run.
            fired.emplace_back(statusId, fight_.frame());
            firedOrder.push_back(std::to_string(statusId));
            if (onFire) onFire(statusId, payload, other);
        };
    }
    int firedCount(int statusId) const {
        return int(
            std::count_if(fired.begin(), fired.end(), [&](const auto& f) { return f.first == statusId; }));
    }
    // Does nothing and leaves no trace: fired holds only runs that came through a handler from
    // triggerFunc().
    void exeTriggerStatus(int, FighterId, TriggerPayload, std::optional<FighterId>, int, int,
                          HaloArea) override {}
    bool judgeConditions(const JudgeSet& judge, FightCharacter* first, FightCharacter* second) override {
        // Each question is noted, also one that gets a refusal.
        judged.emplace_back(first, second);
        // Codes {0} or an empty list hold, {0, 2} does not.
        return std::find(judge.codes.begin(), judge.codes.end(), 2) ==
               judge.codes.end();  // code 2 never holds here
    }
    std::vector<std::pair<FightCharacter*, FightCharacter*>> judged;
    // Held count of a status from a source (registrations minus releases).
    int held(int statusId, FighterId source) const {
        // Example: two registrations and one release of the same status and source give 1. The
        // buff id plays no part, and more releases than registrations give a negative number.
        int n = 0;
        for (const Call& c : registered) n += c.statusId == statusId && c.source == source;
        for (const Call& c : unregistered) n -= c.statusId == statusId && c.source == source;
        return n;
    }

private:
    FightContext& fight_;
};

class TestBuffIcon : public FightBuffIcon {
public:
    // The first layers go through pushBuff() like later ones, so a new icon registers its buff
    // with the holder while it is still being constructed.
    TestBuffIcon(FightContext& fight, FighterId holder, int buffId, int serial, int layers, FighterId source)
        : fight_(fight), holder_(holder), buffId_(buffId), serial_(serial) {
        pushBuff(layers, source);
    }
    // Keeps one entry in sources_ and makes one registerBuff() call per layer. Layers from
    // different fighters can therefore mix: 2 from one and 1 from another give a count of 3, and
    // each is later released to its own source.
    void pushBuff(int layers, FighterId source) override {
        for (int i = 0; i < layers; ++i) {
            sources_.push_back(source);
            if (FightCharacter* f = fight_.find(holder_)) f->registerBuff(buffId_, source);
        }
    }
    int getBuffCount() const override { return int(sources_.size()); }
    // Only counts. Time does not end this icon, so it stays until leave() is called.
    void step(double) override { ++steps; }
    // Undoes pushBuff() layer by layer, then takes the icon out of the pool. If the holder is no
    // longer found, only the icon's own list is emptied.
    void leave() override {
        ++leaves;
        FightCharacter* f = fight_.find(holder_);
        for (FighterId s : sources_)
            if (f) f->unregisterBuff(buffId_, 1, s);
        sources_.clear();
        // Comes last, so no member is touched after the pool has been told to drop this serial.
        if (f) f->popBuff(serial_);
    }
    // Gives a new empty node on each call, enough for code that wants something to place.
    std::unique_ptr<engine::Node> takeView() override { return engine::Node::create(); }
    int steps = 0;
    int leaves = 0;

private:
    FightContext& fight_;
    FighterId holder_;
    int buffId_;
    int serial_;
    std::vector<FighterId> sources_;
};

// ============================================================ the player

class TestPlayerModel : public FightPlayerModel {
public:
    std::map<int, FormationEntry> formation;
    std::map<int, std::string> wear;
    // Both are keyed by girl and element, so one girl can have a different entry for each element.
    std::map<std::pair<int, std::string>, int> costumes, clothes;
    std::map<int, int> assists;  // assist slot -> assist girl
    model_manager account;
    bool automatic = true;

    TestPlayerModel() { account.science_point = 100; }
    const std::map<int, FormationEntry>& curSoul() const override { return formation; }
    // A girl without an entry wears "wind"; costumes and clothes meant for her are then found only
    // under {girl, "wind"}.
    std::string soulWear(int girl) const override {
        auto it = wear.find(girl);
        return it == wear.end() ? "wind" : it->second;
    }
    // Here and in soulClothes(), 0 stands for a pair without an entry.
    int soulConfig(int girl, const std::string& element) const override {
        auto it = costumes.find({girl, element});
        return it == costumes.end() ? 0 : it->second;
    }
    int soulClothes(int girl, const std::string& element) const override {
        auto it = clothes.find({girl, element});
        return it == clothes.end() ? 0 : it->second;
    }
    // An empty slot gives no value at all, which keeps it apart from a stored id of 0.
    std::optional<int> helpgirlId(int slot) const override {
        auto it = assists.find(slot);
        if (it == assists.end()) return std::nullopt;
        return it->second;
    }
    // Returns a reference to account, so changes a test makes to it later are visible through it.
    const model_manager& basicmodel() const override { return account; }
    int curMode() const override { return 1; }
    int curLevel() const override { return 1; }
    bool autoXP() const override { return automatic; }
    SoulComponents getSoulComponentlist(int) const override { return {}; }
};

// ============================================================ the stage

class TestHpBar : public FightHpBar {
public:
    void setCurHp(double v) override { cur = v; }
    void setTotalHp(double v) override { total = v; }
    // Stores the change as it was asked for and clamps only the result: with cur 30 and total 100,
    // a change of -50 leaves cur at 0 while runs holds -50. total must not be negative, as
    // std::clamp needs ordered bounds.
    void runBar(double delta) override {
        runs.push_back(delta);
        cur = std::clamp(cur + delta, 0.0, total);
    }
    void resetBar() override { cur = total; }
    double cur = 0, total = 0;
    std::vector<double> runs;
};

// One enemy of a scripted wave.
struct EnemySpec {
    model_manager model;
    double pos = 700;
    int offset = 0;
    bool boss = false;
};

// Holds the fight by reference and its fighters by id, while the manager owns them. Delayed steps
// capture this, so the stage must still exist whenever the manager can run them.
class TestStage : public FightStage {
public:
    struct HitNumberShown {
        double x, y, number;
    };

    // The manager learns of its stage here and forgets it in the destructor, which is why
    // FightTest destroys the stage before the fight.
    explicit TestStage(FightManager& fight) : fight_(fight) { fight_.setStage(this); }
    ~TestStage() override { fight_.setStage(nullptr); }

    // ---- Script.
    std::vector<std::vector<EnemySpec>> waves;   // taken in turn (again from the first after the last)
    std::function<void(TestStage&)> buildSquad;  // after a lost wave or a refresh
    bool normal = true;
    double cover = 0.5;           // seconds behind the cover of a rebuild
    // When set, fighters get skeletons on it: their unit's own files, or `skeletonFile` for a unit
    // without any.
    engine::Node* map = nullptr;
    std::string skeletonFile = "skeleton/girl";

    // ---- What happened.
    int successes = 0, fails = 0, refreshes = 0, nextLevels = 0, wavesSpawned = 0;
    // Numbers of 0 are left out, so an empty list does not prove that hitNumber() was never
    // called.
    std::vector<HitNumberShown> hitNumbers;
    std::vector<int> unregisteredCharacters;

    // Puts a fighter on the map: its skeleton (with a map) and a stable character id.
    FighterId addCharacter(std::unique_ptr<FightCharacter> fighter, double x, double y, int z) {
        // Taken before the pointer is moved into adopt(); the object itself stays where it is, so
        // the reference remains good.
        FightCharacter& f = *fighter;
        const FighterId id = fight_.adopt(std::move(fighter));
        // Keys count up from 1 and are not reused after a fighter leaves, so an old key cannot
        // come to mean a newer fighter.
        const int key = nextCharacter_++;
        characters_[key] = id;
        // Lets the fighter carry its own stage key, the kind of key that characters_ is indexed
        // by.
        f.skeletonindex = key;
        if (map) {
            const std::string& model = f.model().skelmodel;
            // A model without a skelmodel falls back to skeletonFile, so the default loads
            // "skeleton/girl.json" and "skeleton/girl.atlas". Otherwise the name is put behind
            // ROLE_SKEL_PATH.
            const std::string file = model.empty() ? skeletonFile : std::string(data::ROLE_SKEL_PATH) + model;
            RkSkeleton* s = map->addChild(RkSkeleton::create(file + ".json", file + ".atlas"), z);
            s->refreshSkeleton();
            f.bindSkeleton(s);
        }
        // Comes after the binding, so a skeleton is already attached when the fighter gets its
        // position.
        f.setPosition(x, y, z);
        return id;
    }
    FighterId addPlayer(model_manager model, int slot) {
        // Players start at x 0; initPlayerPos() or the test puts them where they belong.
        const FighterId id =
            addCharacter(std::make_unique<TestFighter>(fight_, std::move(model), "player"), 0, kLaneBaseY, 5);
        fight_.addPlayer(id, slot);
        return id;
    }
    FighterId addEnemy(const EnemySpec& e) {
        // Shifts an enemy diagonally off the lane. For offset 20 at pos 700, depth is about 14.1,
        // so x is about 714.1, y lies 14.1 from the lane base and z is 5 - 2 = 3. The z step uses
        // integer division, so offset 15 lowers z by 1.
        const double depth = e.offset / 1.414;
        const FighterId id = addCharacter(std::make_unique<TestFighter>(fight_, e.model, "enemy"),
                                          e.pos + depth, kLaneBaseY + depth, 5 - e.offset / 10);
        // Tagged before addEnemy(), so the fight already sees a boss when the enemy joins.
        if (e.boss) fight_.find(id)->setBossTag();
        fight_.addEnemy(id);
        return id;
    }
    // The cast relies on fighters having been added through this stage, which makes only
    // TestFighter objects; an unknown id stays null.
    TestFighter* fighter(FighterId id) const { return static_cast<TestFighter*>(fight_.find(id)); }
    size_t characterCount() const { return characters_.size(); }

    // ---- FightStage.
    void initCurEnemy() override {
        // Without a script nothing is spawned, and both the wave count and the search distance
        // stay as they are.
        if (waves.empty()) return;
        // With two waves, successive calls take indices 0, 1, 0. wavesSpawned goes on counting and
        // is not wrapped.
        const auto& wave = waves[size_t(wavesSpawned++) % waves.size()];
        for (const EnemySpec& e : wave) addEnemy(e);
        fight_.setSearchDistance(data::NORMAL_SEARCH_DISTANCE);
    }
    bool isNormalFight() const override { return normal; }
    // A won wave goes straight back to searching, with no cover and no rebuilt squad.
    void fightSuccess() override {
        ++successes;
        fight_.setFightStatus(data::FIGHTSTATUS_SEARCHING);
    }
    void fightFail() override {
        ++fails;
        rebuildBehindCover();
    }
    void fightRefresh() override {
        ++refreshes;
        rebuildBehindCover();
    }
    // Unlike rebuildBehindCover(), this keeps the squad and resets it, and it leaves the search
    // distance alone.
    void gotoNextLevel() override {
        ++nextLevels;
        fight_.setFightStatus(data::FIGHTSTATUS_WAIT);
        // The delay runs on the fight's own clock, so the callback needs the fight to be stepped
        // for `cover` seconds.
        fight_.after(cover, [this] {
            fight_.camera().reset();
            fight_.resetPlayers();
            fight_.initPlayerPos();
            fight_.setFightStatus(data::FIGHTSTATUS_SEARCHING);
        });
    }
    void unregisterCharacter(int key) override {
        // Noted even if the key is unknown, in which case the erase below does nothing.
        unregisteredCharacters.push_back(key);
        characters_.erase(key);
    }
    void registerLockScreen(int casterKey, double seconds) override {
        if (lockTimer_) fight_.cancelAfter(*lockTimer_);  // the earlier unlock never runs
        auto caster = characters_.find(casterKey);
        // An unknown caster key gives an empty id. The fighters are locked all the same, but the
        // camera is neither focused nor released later.
        const FighterId casterId = caster != characters_.end() ? caster->second : FighterId{};
        fight_.lockFighters(casterId);
        if (casterId) fight_.camera().focus(casterId);
        locked = true;
        lockTimer_ = fight_.after(seconds, [this, casterId] {
            // Forgets the timer that has just fired, so the next lock does not try to cancel it.
            lockTimer_.reset();
            fight_.unlockFighters(casterId);
            if (casterId) fight_.camera().unfocus(casterId);
            locked = false;
        });
    }
    std::optional<int> addEffect(std::unique_ptr<engine::Node> node, int z) override {
        const int key = nextEffect_++;
        // Without a map the node is destroyed on return, yet a key is still handed out, so effect
        // ids run the same with or without a view.
        if (map) effects_[key] = map->addChild(std::move(node), z);
        return key;
    }
    void unregisterEffect(int key) override {
        effects_.erase(key);
        // Passed on for each key, whether or not a node was kept for it.
        fight_.destroyBullet(key);
    }
    std::unique_ptr<FightHpBar> createHpBar(double current, double total, const std::string&,
                                            const std::string&, int) override {
        // The bar starts with the given values set directly, so runs is empty until the first
        // runBar().
        auto bar = std::make_unique<TestHpBar>();
        bar->cur = current;
        bar->total = total;
        return bar;
    }
    void hitNumber(engine::Node*, double x, double y, double number, bool, bool, bool) override {
        if (number != 0) hitNumbers.push_back({x, y, number});
    }

    // ---- Camera forwarding (the stage's names for the fight camera).
    void checkCameraStatus() { fight_.camera().checkCameraStatus(); }
    double getCameraspeed() const { return fight_.camera().speedX(); }
    void stopCamera() { fight_.camera().stop(); }

    // True from registerLockScreen() until the unlock of the latest lock has run.
    bool locked = false;

private:
    // Shared by a lost wave and a refresh: the fight waits first and everything else happens after
    // `cover` seconds.
    void rebuildBehindCover() {
        fight_.setFightStatus(data::FIGHTSTATUS_WAIT);
        fight_.after(cover, [this] {
            fight_.camera().reset();
            // Has to come before initPlayerPos(), which would otherwise place the old squad and
            // not the new one.
            if (buildSquad) buildSquad(*this);
            fight_.initPlayerPos();
            fight_.setSearchDistance(data::INIT_SEARCH_DISTANCE);
            // Last, so the search begins only with the squad, the positions and the distance in
            // place.
            fight_.setFightStatus(data::FIGHTSTATUS_SEARCHING);
        });
    }

    FightManager& fight_;
    std::map<int, FighterId> characters_;  // stable keys, never a place in a list
    // Holds node references, not ownership; the map owns the nodes added to it.
    std::map<int, engine::NodeRef<engine::Node>> effects_;
    int nextCharacter_ = 1;
    int nextEffect_ = 1;
    // Has a value only while an unlock is pending, so a second lock knows whether there is one to
    // cancel.
    std::optional<uint64_t> lockTimer_;
};

// The fight's parts wired as tests use them.
struct TestHooks {
    // Shared with the fight, so a test can still change frames or hitFrame, or read uses, after
    // the hooks have been handed over.
    std::shared_ptr<TestExecuter> executer = std::make_shared<TestExecuter>();
    std::shared_ptr<TestResolver> resolver = std::make_shared<TestResolver>();
    // Plain pointers to managers that the fight owns. A new manager for the same holder replaces
    // the entry.
    std::map<FighterId, TestStatusManager*> managers;  // by holder
    std::vector<TestBuffIcon*> icons;

    // Each call gives a new set of hooks around the same shared parts. The factories capture this,
    // so the object must outlive the fight that uses them.
    FightHooks hooks() {
        FightHooks h;
        h.executer = executer;
        h.damage = resolver;
        h.statusManager = [this](FightContext& fight, FighterId holder, StatusPool&) {
            auto m = std::make_unique<TestStatusManager>(fight);
            // Noted before the ownership moves to the caller; this is how a test reaches a manager
            // it does not own.
            managers[holder] = m.get();
            return m;
        };
        h.buffIcon = [this](FightContext& fight, FighterId holder, int buffId, int serial, int layers,
                            FighterId source) {
            auto icon = std::make_unique<TestBuffIcon>(fight, holder, buffId, serial, layers, source);
            // Kept in order of creation and not removed when an icon goes, so use an entry only
            // while its buff is still up.
            icons.push_back(icon.get());
            return icon;
        };
        return h;
    }
};

}  // namespace fighttest
