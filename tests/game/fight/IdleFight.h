#pragma once
// A whole idle fight of the shipped content, no views (header only, for the
// fight's tests and its benchmark): girls of the squad built from their
// tables with two assist girls each, against waves of monsters of the monster
// table, on a test stage that rebuilds the squad after a lost wave; every
// part of the fight real (statuses and buff icons, skill uses, hits and
// projectiles, trees and configurations from res/). A stand-in server grants
// every kill report 0.1 s after it is sent.
//
// With a log, every frame notes what changed: hit points, deaths, skill uses
// and kill reports, one line each, so that two fights of one seed can be
// compared byte for byte.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/StageTables.h"
#include "data/UnitTables.h"
#include "engine/platform/Random.h"
#include "fight/FightEffects.h"
#include "fight/FightKillReport.h"
#include "fight/FightSkills.h"
#include "fight/MonsterCharacter.h"
#include "fight/PlayerCharacter.h"
#include "game/fight/FightTestSupport.h"

namespace idlefight {

struct Setup {
    std::vector<int> girls;                    // girl ids, slots 1, 2, 3
    std::string element = "wind";              // the look each girl wears
    std::vector<std::pair<int, int>> assists;  // assist girls per slot (ids of HelpGirl_data)
    std::vector<int> wave;                     // monster ids, one wave
    double sciencePoint = 800;                 // the account's power
    bool monstersReady = false;                // monsters spawn with their XP ready
    bool log = false;
};

// The line of one event of the fight log.
inline std::string line(uint64_t frame, const std::string& what) {
    return std::to_string(frame) + " " + what + "\n";
}

class IdleFight {
public:
    // Skill uses noted on the way to the real executer.
    class UseLog : public FightSkillExecuter {
    public:
        UseLog(IdleFight& owner, std::shared_ptr<FightSkillExecuter> inner)
            : owner_(owner), inner_(std::move(inner)) {}
        void useSkill(FightCharacter& f, const std::string& kind) override {
            owner_.noteUse(f, kind);
            inner_->useSkill(f, kind);
        }

    private:
        IdleFight& owner_;
        std::shared_ptr<FightSkillExecuter> inner_;
    };

    // Hits counted on the way to the real damage resolution.
    class HitLog : public FightDamageResolver {
    public:
        explicit HitLog(std::shared_ptr<FightDamageResolver> inner) : inner_(std::move(inner)) {}
        void attack(FightCharacter& attacker, const HitOrder& order) override {
            ++hits;
            inner_->attack(attacker, order);
        }
        void aoeAttack(FightCharacter& attacker, const HitOrder& order) override {
            ++hits;
            inner_->aoeAttack(attacker, order);
        }
        int hits = 0;

    private:
        std::shared_ptr<FightDamageResolver> inner_;
    };

    // Grants every kill 0.1 s of fight time after it is reported.
    class Server : public FightKillReport {
    public:
        explicit Server(IdleFight& owner) : owner_(owner) {}
        void passMonster(int mode, int level, int monster,
                         std::function<void(int, const std::vector<FightDrop>&)> done) override {
            ++reports;
            owner_.note("pass_level " + std::to_string(mode) + " " + std::to_string(level) + " " +
                        std::to_string(monster));
            owner_.fight.after(0.1, [done] { done(FightKillReport::kGranted, {}); });
        }
        int reports = 0;

    private:
        IdleFight& owner_;
    };

    // `withStage` sets the stage up before the squad is built (a map for views).
    IdleFight(uint64_t seed, Setup setup, const std::function<void(fighttest::TestStage&)>& withStage = {})
        : setup_(std::move(setup)),
          random_(seed),
          cosmetic_(seed + 1),
          fight(random_, cosmetic_, hooks()),
          stage(fight) {
        if (withStage) withStage(stage);
        player.account.science_point = setup_.sciencePoint;
        for (size_t i = 0; i < setup_.girls.size(); ++i) player.wear[setup_.girls[i]] = setup_.element;
        fight.setPlayerModel(&player);
        stage.buildSquad = [this](fighttest::TestStage&) { buildSquad(); };
        buildSquad();
        fight.initPlayerPos();
        fight.mainloop();
    }
    ~IdleFight() { fight.releaseAllCharacter(); }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            fight.update();
            if (setup_.log) noteChanges();
            peakFighters = std::max(peakFighters, fight.joinOrder().size());
            peakCorpses = std::max(peakCorpses, fight.corpses().size());
        }
    }

    std::string log;
    std::map<std::string, std::set<std::string>> kindsUsed;  // configuration -> kinds used
    std::set<int> girlsFought;
    size_t peakFighters = 0, peakCorpses = 0;
    int wavesWon() const { return stage.successes; }
    int wavesLost() const { return stage.fails; }
    int reports() const { return server_->reports; }
    int uses() const { return uses_; }  // skills started through the executer
    int hits() const { return hitLog_->hits; }

private:
    FightHooks hooks() {
        FightHooks h;
        installFightEffects(h);
        installFightSkills(h);
        h.executer = std::make_shared<UseLog>(*this, h.executer);
        hitLog_ = std::make_shared<HitLog>(h.damage);
        h.damage = hitLog_;
        server_ = std::make_shared<Server>(*this);
        h.killReport = server_;
        return h;
    }

public:
    // Order of construction: the streams, then the fight, then the stage.
    Setup setup_;
    engine::Random random_, cosmetic_;
    std::shared_ptr<Server> server_;
    std::shared_ptr<HitLog> hitLog_;
    FightManager fight;

    // Monsters of the wave come from the monster table.
    class Stage : public fighttest::TestStage {
    public:
        explicit Stage(FightManager& f) : TestStage(f), fight_(f) {}
        std::vector<int> wave;
        bool ready = false;
        void initCurEnemy() override {
            ++wavesSpawned;
            const int n = int(wave.size());
            for (int i = 0; i < n; ++i) {
                const data::MonsterRow* row = data::monster_data().find(wave[size_t(i)]);
                if (!row) continue;
                model_manager m;
                m.initCharacterAttribute(*row, wave[size_t(i)]);
                const int offset = (i % 9 - 4) * 10;
                const double depth = offset / 1.414;
                const FighterId id = addCharacter(MonsterCharacter::create(fight_, m), 700 + 40.0 * i + depth,
                                                  kLaneBaseY + depth, 5 - offset / 10);
                fight_.addEnemy(id);
                if (ready) fight_.find(id)->setCD(0);
            }
            fight_.setSearchDistance(data::NORMAL_SEARCH_DISTANCE);
        }

    private:
        FightManager& fight_;
    };
    Stage stage;
    fighttest::TestPlayerModel player;

private:
    void buildSquad() {
        stage.wave = setup_.wave;
        stage.ready = setup_.monstersReady;
        for (size_t i = 0; i < setup_.girls.size(); ++i) {
            const int girl = setup_.girls[i];
            const int slot = int(i) + 1;
            model_manager m;
            m.initPlayerAttribute(girl, setup_.element, 0, std::nullopt, player);
            auto g = PlayerCharacter::create(fight, std::move(m), "player");
            if (i < setup_.assists.size())
                g->initBattleAssist(AssistPair{setup_.assists[i].first, setup_.assists[i].second});
            fight.addPlayer(stage.addCharacter(std::move(g), 0, kLaneBaseY, 5), slot);
            girlsFought.insert(girl);
        }
    }
    void note(const std::string& what) {
        if (setup_.log) log += line(fight.frame(), what);
    }
    void noteUse(FightCharacter& f, const std::string& kind) {
        ++uses_;
        kindsUsed[f.model().skelcfg].insert(kind);
        note(f.indexText() + " " + kind);
    }
    void noteChanges() {
        for (FighterId id : fight.joinOrder()) {
            FightCharacter* f = fight.find(id);
            if (!f) continue;
            Seen& seen = seen_[id];
            const int hp = int(f->model().curhp);
            const bool dead = f->getStatus() == data::STATUS_DIED;
            if (hp != seen.hp) note(f->indexText() + " hp " + std::to_string(hp));
            if (dead && !seen.dead) note(f->indexText() + " died");
            seen.hp = hp;
            seen.dead = dead;
        }
    }
    struct Seen {
        int hp = -1;
        bool dead = false;
    };
    std::map<FighterId, Seen> seen_;
    int uses_ = 0;
};

// The four squads (all twelve girls) and the monsters each meets: together every configuration
// of the content.
inline Setup squad(int n) {
    static const std::vector<std::pair<int, int>> assists = {
        {3040112, 3040212}, {3040512, 3050212}, {3050812, 3040113}};
    static const char* const elements[] = {"wind", "fire", "water", "light"};
    // One monster of each configuration (a weak one that lives to fire its XP and attack), dealt by power.
    static const std::vector<std::vector<int>> waves = {
        {1114, 1113, 21113, 10003, 50003, 90003, 130003, 160003, 210003},
        {11110, 41114, 31113, 20003, 60003, 100003, 6110011, 170003},
        {21114, 11113, 51113, 30003, 70003, 110003, 6120011, 190003},
        {31114, 1002, 5003, 40003, 80003, 120003, 140003, 6260011, 31102},  // and a plain one of 308
    };
    Setup s;
    s.girls = {3 * n + 1, 3 * n + 2, 3 * n + 3};
    s.element = elements[n];
    s.assists = assists;
    s.wave = waves[size_t(n)];
    s.monstersReady = true;  // so that every configuration's XP plays too
    return s;
}

// FNV-1a, 64 bits.
inline uint64_t hashOf(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace idlefight
