/*
 * Lets a test drive single hits and skill uses through the real resolver and executer, then read
 * what the fight asked of its surroundings. SetUp swaps the base fixture's stage for a recording
 * one and hooks in the resolver, executer and kill reports, so the helpers rely on it having run.
 * A test then registers a configuration, places fighters, sends a hit or builds a use, and checks
 * hit points, the recorded lists, the button logs or the pending reports. Kill reports wait until
 * the test answers them, and the random stream can be reseeded to force a chosen draw.
 */
#pragma once
// Fixture of the tests of damage resolution and the skill manager: the fight
// test fixture with the real damage resolver wired in, rows of skills and
// statuses made for the cases, and helpers that put fighters on the lane and
// send hits as the skill executer does.

#include <map>
#include <memory>
#include <string>

#include "data/SkillTables.h"
#include "fight/BulletSprite.h"
#include "fight/DamageResolver.h"
#include "fight/FightKillReport.h"
#include "fight/MonsterCharacter.h"
#include "fight/PlayerCharacter.h"
#include "fight/SkillExecuter.h"
#include "game/fight/FightTest.h"

// Skills of the cases: 90001xx normal attacks, 90002xx XP hits, 90004xx armed triggers.
inline const char* kCaseSkills = R"([
  {"id": 9000101, "skilltype": 1, "exe_target": 5},
  {"id": 9000102, "skilltype": 2, "exe_target": 1, "status_add1": 921901, "status_target1": 5, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 9000103, "skilltype": 1, "exe_target": 5, "status_add1": 921902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 9000104, "skilltype": 1, "exe_target": 5, "status_add1": 919901, "status_target1": 5, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 9000105, "skilltype": 1, "exe_target": 6, "buff_add1": 2010001, "buff_target1": 1, "buff_prob1": 1, "buff_judge_type1": "0"},
  {"id": 9000106, "skilltype": 1, "effective_left_offset": 0, "effective_right_offset": 100},
  {"id": 9000110, "skilltype": 1, "exe_target": 2, "effective_left_offset": 0, "effective_right_offset": 100},
  {"id": 9000111, "skilltype": 1, "exe_target": 3, "effective_left_offset": 0, "effective_right_offset": 100},
  {"id": 9000112, "skilltype": 1, "exe_target": 4, "effective_left_offset": 0, "effective_right_offset": 100},
  {"id": 9000113, "skilltype": 1, "exe_target": 6, "effective_left_offset": 0, "effective_right_offset": 100},
  {"id": 9000114, "skilltype": 1, "exe_target": 7, "effective_left_offset": 0, "effective_right_offset": 100},
  {"id": 9000115, "skilltype": 1, "exe_target": 8, "effective_left_offset": 0, "effective_right_offset": 100},
  {"id": 9000116, "skilltype": 1, "exe_target": 9, "effective_left_offset": 0, "effective_right_offset": 100},
  {"id": 9000117, "skilltype": 1, "exe_target": 10, "effective_left_offset": 0, "effective_right_offset": 100},
  {"id": 9000201, "skilltype": 2, "exe_target": 5, "status_add1": 921901, "status_target1": 5, "status_prob1": 1, "status_judge_type1": "0",
   "status_add2": 905901, "status_target2": 5, "status_prob2": 1, "status_judge_type2": "0",
   "status_add3": 902901, "status_target3": 5, "status_prob3": 1, "status_judge_type3": "0"},
  {"id": 9000202, "skilltype": 2, "exe_target": 5, "status_add1": 917901, "status_target1": 5, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 9000203, "skilltype": 2, "exe_target": 5, "status_add1": 904901, "status_target1": 2, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 9000204, "skilltype": 2, "exe_target": 5, "status_add1": 902901, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 9000205, "skilltype": 2, "exe_target": 5, "status_add1": 921901, "status_target1": 5, "status_prob1": 0, "status_judge_type1": "0",
   "status_add2": 921901, "status_target2": 5, "status_prob2": 1, "status_judge_type2": "2"},
  {"id": 9000401, "skilltype": 0, "exe_type": 4, "status_add1": 901001, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 9000402, "skilltype": 0, "exe_type": 1, "status_add1": 901001, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 9000403, "skilltype": 0, "exe_type": 2, "status_add1": 901001, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"}
])";

// The two digits after an id's leading 9 repeat the row's status_type: 905901 is of type 5, 921902
// of type 21. In 917901 value1 is a string naming 902901 and 921901 by id, so renumbering either
// means editing that string as well as the skill rows that add it.
inline const char* kCaseStatuses = R"([
  {"id": 921901, "status_type": 21, "value1": 300},
  {"id": 921902, "status_type": 21, "value1": 50},
  {"id": 919901, "status_type": 19},
  {"id": 905901, "status_type": 5, "value1": 0.5},
  {"id": 902901, "status_type": 2, "value1": 0.5},
  {"id": 904901, "status_type": 4, "value1": 100},
  {"id": 917901, "status_type": 17, "value1": "status=902901&921901/buff=2010001"},
  {"id": 921911, "status_type": 21, "param1": 0, "value1": 2},
  {"id": 921912, "status_type": 21, "param1": 4, "target1": 2, "value1": 100},
  {"id": 921913, "status_type": 21, "param1": 18, "target1": 2, "value1": 1},
  {"id": 921914, "status_type": 21, "target1": 2, "value1": 7}
])";

// An XP button driver that records what the girl asks of it.
class RecordingXPButton : public FightXPButton {
public:
    // Shared by the button and the stage's map, so a test can still read it after the button is
    // destroyed.
    struct Log {
        std::vector<double> fills;
        std::vector<bool> lights;
        int greyed = 0;
        int released = 0;
    };
    explicit RecordingXPButton(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    void updataExskill(double cooldown) override { log_->fills.push_back(cooldown); }
    void checkSkillReady(bool ready) override { log_->lights.push_back(ready); }
    // Nothing is stopped or freed here; these two are call counts, so a test can tell one call
    // from two.
    void unshcedule() override { ++log_->greyed; }
    void release() override { ++log_->released; }

private:
    std::shared_ptr<Log> log_;
};

// Kill reports kept for the test to answer.
class ScriptedKillReport : public FightKillReport {
public:
    // Holds the callback with the values it was reported for; the kill stays unanswered until the
    // test calls it.
    struct Sent {
        int mode, level, monster;
        std::function<void(int, const std::vector<FightDrop>&)> done;
    };
    std::vector<Sent> sent;
    void passMonster(int mode, int level, int monster,
                     std::function<void(int, const std::vector<FightDrop>&)> done) override {
        sent.push_back({mode, level, monster, std::move(done)});
    }
    // Reports count from 0 in the order sent, and at() throws if there is no such report. An
    // answered entry stays in the list, so after answer(0, ...) the second report is still number
    // 1.
    void answer(size_t i, int result, std::vector<FightDrop> drops = {}) { sent.at(i).done(result, drops); }
};

// The test stage, also recording sounds, shakes, pickups and the gold label's pulses.
class RecordingStage : public fighttest::TestStage {
public:
    using TestStage::TestStage;
    struct Sound {
        std::string name;
        double volume;
        uint64_t frame;
    };
    struct Gold {
        double x, y;
        int z;
        double delay;
        std::optional<int> item;
    };
    std::vector<Sound> sounds;
    std::vector<std::pair<double, double>> shakes;
    std::vector<Gold> golds;
    int pulses = 0;
    std::vector<std::pair<int, double>> locks;  // (caster key, seconds)
    // Source of the frame stamp on sounds. While it is null, sounds are stamped 0.
    FightManager* fightManager = nullptr;

    void playFightEffect(const std::string& sound, double volume) override {
        sounds.push_back({sound, volume, fightManager ? fightManager->frame() : 0});
    }
    void shake_screen(double x, double y) override { shakes.emplace_back(x, y); }
    void createGold(double x, double y, int z, double delay, std::optional<int> item) override {
        golds.push_back({x, y, z, delay, item});
    }
    void goldLabelPulse() override { ++pulses; }
    std::map<int, std::shared_ptr<RecordingXPButton::Log>> buttons;  // by slot
    // Each button gets a fresh log under its slot number. If a slot gets a second button, the map
    // holds only the new log, while the old button keeps writing to its own.
    std::unique_ptr<FightXPButton> createXPButton(const FighterIndex& index, double) override {
        auto log = std::make_shared<RecordingXPButton::Log>();
        buttons[index.number] = log;
        return std::make_unique<RecordingXPButton>(log);
    }
    // The sound, shake, gold and pulse overrides only record; this one also passes the call on, so
    // TestStage still handles the lock.
    void registerLockScreen(int key, double seconds) override {
        locks.emplace_back(key, seconds);
        TestStage::registerLockScreen(key, seconds);
    }
};

class FighterFixture : public FightTest {
protected:
    // Skill rows name status rows by id, for example 9000201 adds 921901, 905901 and 902901, so
    // the two tables have to change together.
    std::map<std::string, std::string> extraRows() const override {
        return {{"data/skill_data.json", kCaseSkills}, {"data/status_data.json", kCaseStatuses}};
    }

    void SetUp() override {
        FightTest::SetUp();
        // Assigning over the base stage would destroy it only after the new one was built, leaving
        // two stages on one fight for a while.
        stage_.reset();
        auto recording = std::make_unique<RecordingStage>(*fight_);
        recording->fightManager = fight_.get();
        // Taken before the move, because stage_ owns the object afterwards. The pointer is good
        // only while stage_ keeps this stage.
        recording_ = recording.get();
        stage_ = std::move(recording);
        // Starts from the base fixture's hooks and replaces three, so the rest stay as they were.
        FightHooks h = hooks_.hooks();
        h.damage = resolver_;
        h.executer = executer_;
        h.killReport = reports_;
        fight().setHooks(h);
    }

    // A configuration under a name; units name it with skelcfg "fight.skel.<name>".
    void config(const std::string& name, const std::string& json) {
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(executer_->configs().add(name, json)->ok()) << name;
    }
    static model_manager withConfig(model_manager m, const std::string& name) {
        m.skelcfg = "fight.skel." + name;
        return m;
    }
    // A skill use of the fighter's configuration, not yet started.
    std::shared_ptr<SkillUse> use(FightCharacter& f, const std::string& kind) {
        // The configuration is looked up at this call by the model's skelcfg, so register it with
        // config() beforehand.
        return std::make_shared<SkillUse>(fight(), *executer_, f.getId(), kind,
                                          executer_->configs().get(f.model().skelcfg));
    }
    // Keeps a fighter out of the state steps (it neither walks nor runs its behaviour).
    static void still(FightCharacter& f) { f.setStatus(data::STATUS_WAITING); }

    // A girl of the squad (facing right) / a monster (facing left) standing at lane position x.
    FightCharacter& girl(model_manager m, int slot, double x) {
        FightCharacter& f = *fight().find(stage().addPlayer(std::move(m), slot));
        // Set after addPlayer, so x holds whatever position the slot gave.
        f.setPosition(x, kLaneBaseY);
        return f;
    }
    FightCharacter& monster(model_manager m, double x) {
        fighttest::EnemySpec e;
        e.model = std::move(m);
        e.pos = x;
        return *fight().find(stage().addEnemy(e));
    }

    // A hit of `skill` from `attacker`, dispatched by the row's target kind as the skill executer does.
    void hit(FightCharacter& attacker, int skill, TargetSpec target = {},
             std::shared_ptr<FightSkillUse> use = nullptr) {
        HitOrder order;
        order.id = skill;
        order.run_node.fighter = attacker.getId();
        order.assigned_target = std::move(target);
        order.executer = std::move(use);
        const data::SkillRow* row = data::skill_data().find(skill);
        // Only a known row that is not an area hit goes to attack(). An id without a row takes the
        // area path, with the assigned target still in the order.
        if (row && !row->isAreaHit()) {
            fight().attack(attacker.getId(), order);
        } else {
            fight().aoeAttack(attacker.getId(), order);
        }
    }

    // Seeds the game stream so that its draw number `n` (from 1) satisfies `want`.
    template <class Want>
    void seedSoThatDraw(int n, Want want) {
        // Tries seeds 1 to 99999 on a separate stream, so the search uses up no game draws. With n
        // = 3, the first two draws are discarded and the third is tested.
        for (uint64_t s = 1; s < 100000; ++s) {
            engine::Random probe(s);
            double d = 0;
            for (int i = 0; i < n; ++i) d = probe.nextDouble();
            if (want(d)) {
                // Counting starts from the next game draw, so call this just before the action:
                // one extra draw in between would make the wanted value land a draw early.
                random_.seed(s);
                return;
            }
        }
        // random_ keeps its old state here, and the test continues after the recorded failure.
        FAIL() << "no seed found";
    }

    // Net loss from full hit points: hp 1000 and curhp 700 give 300, and healing brings it down
    // again.
    static double lost(const FightCharacter& f) { return f.model().hp - f.model().curhp; }

    // Built with the fixture, before SetUp copies these pointers into the hooks, so the objects a
    // test inspects are the ones the fight uses.
    std::shared_ptr<DamageResolver> resolver_ = std::make_shared<DamageResolver>();
    std::shared_ptr<SkillExecuter> executer_ = std::make_shared<SkillExecuter>();
    RecordingStage* recording_ = nullptr;
    std::shared_ptr<ScriptedKillReport> reports_ = std::make_shared<ScriptedKillReport>();
};
