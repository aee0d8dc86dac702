#pragma once
// Fixture of the combat effects' tests: the fight's test fixture with the real
// status managers and buff icons wired in, and rows of statuses, buffs and
// trigger rows laid over the shipped tables (ids 9TT9nn for statuses of type
// TT, 9909nn for buffs and trigger rows).

#include <map>
#include <string>

#include "fight/FightBuff.h"
#include "fight/FightEffects.h"
#include "fight/status_manager.h"
#include "game/fight/FightTest.h"

namespace effectstest {

// Maps a table's path to a JSON list of rows, the form FightTables merges by "id": an id that the
// table already has replaces that whole row, a new id is appended. The lists are parsed when the
// table is read, so a syntax error here shows up as a parse exception during the load and not as a
// compile error.
inline std::map<std::string, std::string> effectRows() {
    // Ids are the only link between the four lists, so renumbering a row means changing each
    // mention of it. For example, 990900 in total_skill_data names skill 990907, which adds status
    // 903901, whose param1 and target1 are both 2 and whose value1 is 0.0001. Status 916903 lists
    // itself in value1, which gives the code that follows such lists a cycle to meet. Skills
    // 990921 to 990931 add the same status 941902 and step exe_type from 1 to 11, one row for each
    // value.
    return {
        {"data/status_data.json", R"([
  {"id": 902901, "status_type": 2, "param1": 7, "target1": 2, "value1": 0.1},
  {"id": 902902, "status_type": 2, "value1": 0.2},
  {"id": 903901, "status_type": 3, "param1": 2, "target1": 2, "value1": 0.0001},
  {"id": 932901, "status_type": 32, "value1": 1000},
  {"id": 901901, "status_type": 1},
  {"id": 907901, "status_type": 7},
  {"id": 908901, "status_type": 8},
  {"id": 909901, "status_type": 9},
  {"id": 910901, "status_type": 10},
  {"id": 914901, "status_type": 14},
  {"id": 920901, "status_type": 20},
  {"id": 915901, "status_type": 15},
  {"id": 913901, "status_type": 13, "value1": 100},
  {"id": 913902, "status_type": 13, "value1": 50},
  {"id": 913903, "status_type": 13, "param1": 2, "target1": 1, "value1": 0.2},
  {"id": 916901, "status_type": 16, "value1": "901901&902902"},
  {"id": 916902, "status_type": 16, "value1": "902902&921901"},
  {"id": 916903, "status_type": 16, "value1": "916903"},
  {"id": 917901, "status_type": 17, "value1": "status=902902/buff=990902"},
  {"id": 906901, "status_type": 6, "value1": "990902&990903"},
  {"id": 922901, "status_type": 22, "value1": -500},
  {"id": 904901, "status_type": 4, "value1": 50},
  {"id": 904902, "status_type": 4, "param1": 2, "target1": 2, "value1": 0.1},
  {"id": 921901, "status_type": 21, "value1": 30},
  {"id": 921902, "status_type": 21, "param1": 1, "target1": 1, "value1": 1},
  {"id": 941901, "status_type": 41, "value1": 0.5},
  {"id": 944901, "status_type": 44},
  {"id": 945901, "status_type": 45},
  {"id": 919901, "status_type": 19},
  {"id": 946901, "status_type": 46},
  {"id": 931901, "status_type": 31},
  {"id": 941902, "status_type": 41, "value1": 0},
  {"id": 902950, "status_type": 2, "value1": 2},
  {"id": 903950, "status_type": 3, "value1": 3},
  {"id": 905950, "status_type": 5, "value1": 5},
  {"id": 911950, "status_type": 11, "value1": 11},
  {"id": 912950, "status_type": 12, "value1": 12},
  {"id": 918950, "status_type": 18, "value1": 18},
  {"id": 923950, "status_type": 23, "value1": 23},
  {"id": 924950, "status_type": 24, "value1": 24},
  {"id": 925950, "status_type": 25, "value1": 25},
  {"id": 926950, "status_type": 26, "value1": 26},
  {"id": 927950, "status_type": 27, "value1": 27},
  {"id": 928950, "status_type": 28, "value1": 28},
  {"id": 929950, "status_type": 29, "value1": 29},
  {"id": 942950, "status_type": 42, "value1": 42},
  {"id": 943950, "status_type": 43, "value1": 43}
])"},
        {"data/buff_data.json", R"([
  {"id": 990901, "time": 3, "appendable": 2, "buff_or_debuff": 0, "exe_type": 0, "buff_image": "v",
   "status_add1": 901901, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990902, "time": 3, "appendable": 3, "buff_or_debuff": 1, "exe_type": 0, "buff_image": "a",
   "effect": "buff", "ani": "shield", "offsetY": 0.5, "offsetZ": 1,
   "status_add1": 902902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990903, "time": 3, "appendable": 1, "buff_or_debuff": 0, "exe_type": 0, "buff_image": "d"},
  {"id": 990911, "time": 3, "appendable": 1, "buff_or_debuff": 1, "exe_type": 0, "buff_image": "s1",
   "status_add1": 913901, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990912, "time": 3, "appendable": 1, "buff_or_debuff": 1, "exe_type": 0, "buff_image": "s2",
   "status_add1": 913902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990913, "time": 3, "appendable": 3, "buff_or_debuff": 1, "exe_type": 0, "buff_image": "s3",
   "status_add1": 913903, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990914, "time": 3, "appendable": 1, "buff_or_debuff": 1, "exe_type": 0, "buff_image": "i",
   "status_add1": 914901, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990915, "time": 0.5, "appendable": 99, "buff_or_debuff": 0, "exe_type": 0, "buff_image": "e"}
])"},
        {"data/skill_data.json", R"([
  {"id": 990901, "skilltype": 0, "exe_type": 9, "status_add1": 922901, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990902, "skilltype": 0, "exe_type": 1, "status_add1": 904901, "status_target1": 6, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990903, "skilltype": 0, "exe_type": 8, "status_add1": 904901, "status_target1": 6, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990904, "skilltype": 0, "exe_type": 1, "status_add1": 916902, "status_target1": 5, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990905, "skilltype": 0, "exe_type": 2, "status_add1": 945901, "status_target1": 5, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990906, "skilltype": 0, "exe_type": 8, "status_add1": 904902, "status_target1": 2, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990907, "skilltype": 0, "exe_type": 0, "status_add1": 903901, "status_target1": 2, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990908, "skilltype": 0, "exe_type": 8, "status_add1": 921901, "status_target1": 6, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990909, "skilltype": 0, "exe_type": 1, "status_add1": 942950, "status_target1": 5, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990910, "skilltype": 0, "exe_type": 5, "status_add1": 943950, "status_target1": 5, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990940, "skilltype": 1, "exe_target": 5},
  {"id": 990941, "skilltype": 2, "exe_target": 5, "status_add1": 921902, "status_target1": 5, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990921, "skilltype": 0, "exe_type": 1, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990922, "skilltype": 0, "exe_type": 2, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990923, "skilltype": 0, "exe_type": 3, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990924, "skilltype": 0, "exe_type": 4, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990925, "skilltype": 0, "exe_type": 5, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990926, "skilltype": 0, "exe_type": 6, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990927, "skilltype": 0, "exe_type": 7, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990928, "skilltype": 0, "exe_type": 8, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990929, "skilltype": 0, "exe_type": 9, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990930, "skilltype": 0, "exe_type": 10, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"},
  {"id": 990931, "skilltype": 0, "exe_type": 11, "status_add1": 941902, "status_target1": 1, "status_prob1": 1, "status_judge_type1": "0"}
])"},
        {"data/total_skill_data.json", R"([
  {"id": 990900, "name": "halo", "skill1": 990907}
])"},
    };
}

}  // namespace effectstest

// Adds no TearDown() of its own: the base one destroys the fight, and lastIcon_ holds plain
// pointers that own nothing.
class EffectsTest : public FightTest {
protected:
    // Called from the base SetUp() and not from a constructor, so the virtual call reaches this
    // override.
    std::map<std::string, std::string> extraRows() const override { return effectstest::effectRows(); }

    // The steps depend on their order: build the fight, fetch hooks, install the effects, wrap the
    // icon factory, then set the hooks.
    void SetUp() override {
        // Creates the FightManager that fight() dereferences below, so it has to come first.
        FightTest::SetUp();
        // A fresh set of closures over the same hooks_ object. Its executer and resolver are
        // shared pointers to the very objects the base fixture handed to the fight.
        FightHooks h = hooks_.hooks();
        // Must precede the copy of h.buffIcon, or the wrapper would wrap the factory that was
        // there before.
        installFightEffects(h);
        // A copy of the factory, taken before the member is overwritten. If the wrapper called
        // h.buffIcon itself, it could end up calling itself without end.
        auto make = h.buffIcon;
        h.buffIcon = [this, make](FightContext& fight, FighterId holder, int buffId, int serial, int layers,
                                  FighterId source) {
            // The installed factory does the work; the wrapper only notes the pointer and passes
            // the ownership on to the caller.
            auto made = make(fight, holder, buffId, serial, layers, source);
            // The cast is unchecked and relies on the installed factory making FightBuff objects.
            // The key is holder and buff id, so a second icon for the same pair overwrites the
            // first entry.
            lastIcon_[{holder, buffId}] = static_cast<FightBuff*>(made.get());
            return made;
        };
        // Replaces the hooks that the fight received in its constructor. Changes made to h after
        // this call would have to be set again.
        fight().setHooks(h);
    }

    // A fighter standing still at lane position x (it neither walks nor fights by itself).
    FightCharacter& idle(const std::string& side, double x, model_manager m = fighttest::unit(1000, 100)) {
        // Any side other than "player" makes an enemy, with the offset 0 and no boss tag that
        // EnemySpec has by default.
        const FighterId id = side == "player" ? stage().addPlayer(m, nextSlot_++)
                                              : stage().addEnemy(fighttest::EnemySpec{m, x});
        // Dereferenced without a check because the stage has just added this fighter under the
        // returned id.
        FightCharacter& f = *fight().find(id);
        // TestStage puts a player at x 0, so the wanted lane position is applied here; an enemy
        // already stands at x and gets the same y as a player.
        f.setPosition(x, 130);
        // TestFighter::updateFightStatus() has no case for this state, so its step falls through
        // to the default branch and does nothing.
        f.setStatus(data::STATUS_WAITING);
        return f;
    }
    // The newest icon of that buff made on the fighter (valid until it has left).
    FightBuff* icon(FightCharacter& f, int buffId) { return lastIcon_[{f.getId(), buffId}]; }
    // Calls beHitted() directly and skips TestResolver: there is no critical draw, no hit is
    // counted, afterHit does not run and no onKill trigger follows. The result of beHitted() is
    // dropped, so a test that cares about a kill has to look at the fighter afterwards.
    static void hit(FightCharacter& f, double damage, std::optional<FighterId> source = std::nullopt) {
        DamageOrder order;
        order.damage = damage;
        order.source = source;
        f.beHitted(order);
    }

    // Squad slot for the next idle player, counting up from 1; enemies do not use it up.
    int nextSlot_ = 1;
    // Looked up with operator[] in icon(), so a pair for which no icon was made yields a null
    // pointer. Entries are not removed when an icon goes.
    std::map<std::pair<FighterId, int>, FightBuff*> lastIcon_;
};
