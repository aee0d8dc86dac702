// The characters' skill-animation configurations as shipped: every one loads
// and is named by the models; each one's hit frames and sounds, its XP
// states, and the projectiles that bounce, cross and push.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "data/UnitTables.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fight/skel/SkillConfig.h"
#include "game/fight/FightTestSupport.h"
#include "support/TempDir.h"

namespace {

// Default stream formatting drops trailing zeros, so 0.4 gives "0.4" and 1000 gives "1000", where
// std::to_string would give "0.400000". The expected texts below depend on this form.
std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The figure whose skill ids a configuration uses (cfg_31100 uses 311).
int figureOf(const std::string& name) {
    // Skips the four characters of "cfg_"; what follows must start with digits, or std::stoi
    // throws.
    const int n = std::stoi(name.substr(4));
    // A longer number carries two extra digits, which integer division removes: 31100 / 100 = 311.
    // Three-digit names such as 201 pass through unchanged.
    return n > 999 ? n / 100 : n;
}

// Writes the fields of one hit in a fixed order and leaves out those that are not set. Because the
// tests compare whole strings, a field that appears in the data but not in the expected row fails
// just as a missing one does.
std::string entryText(const HitEntry& e, int figure) {
    std::vector<std::string> parts;
    // Ids are shown relative to their figure: 2010101 under figure 201 gives 2010101 - 2010000 =
    // "+101". An id borrowed from another figure stands out, since 2020101 under 201 would read
    // "+10101".
    if (e.id) parts.push_back("+" + std::to_string(*e.id - figure * 10000));
    // The text holds the projectile's key, not its file. The key is looked up in the same
    // configuration's extra table, whose contents the Projectiles test spells out.
    if (e.bullet) parts.push_back("projectile " + *e.bullet);
    // The three offsets are printed even when they are 0, so a row must spell out "(0, 0, 0)". The
    // "on self" suffix appears only when the flag is set.
    for (const SkillEffect& f : e.effect)
        parts.push_back("effect " + f.name + " " + f.ani + " (" + num(f.offsetX) + ", " + num(f.offsetY) +
                        ", " + num(f.offsetZ) + ")" + (f.onSelf ? " on self" : ""));
    if (e.sound) parts.push_back(e.sound->name + " " + num(e.sound->volume));
    if (e.shake) parts.push_back("shake (" + num(e.shake->x) + ", " + num(e.shake->y) + ")");
    // Zero values are still written, which is why cfg_503 reads "push 0 in 0 interrupting": the
    // push moves nothing, but the interrupting flag is still part of the data.
    for (const SkillForce& f : e.force)
        parts.push_back("push " + num(f.distance) + " in " + num(f.time) +
                        (f.shutdown ? " interrupting" : "") + (f.onSelf ? " on self" : ""));
    if (e.behitted) parts.push_back("hit animation " + *e.behitted);
    std::string out;
    // The separator goes before every part but the first, so an entry with no fields set gives an
    // empty string and one with a single field has no stray comma.
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
    return out;
}

// Only the parameters that matter to the given method are written, so a change to another field of
// the action does not show in the text.
std::string actionText(const SkillAction& a) {
    switch (a.method) {
        case SkillPrimitive::useSkill:
            return "use " + a.state;
        // The second value is either a fixed posx or the word "range" when posxIsRange is set;
        // cfg_506 gives "rush to target (28, range)", while cfg_201 gives "(2, 80)".
        case SkillPrimitive::rush_to_target:
            return "rush to target (" + num(*a.frame) + ", " + (a.posxIsRange ? "range" : num(a.posx)) + ")";
        case SkillPrimitive::rush_forward:
            return "rush forward (" + num(a.distance) + ", " + num(*a.time) + " s)";
        // The order is area, condition, maxcatapult: "bounce (300, random, 2)" means area 300,
        // condition random and a maximum of 2.
        case SkillPrimitive::catapult_next_target:
            return "bounce (" + num(a.area) + ", " + a.condition + ", " + std::to_string(a.maxcatapult) + ")";
        // No expected row contains "other", so a tested state that gains an action of a further
        // kind fails its comparison until a case is added here.
        default:
            return "other";
    }
}

// An absent list and an empty one both give "". The difference still shows in stateText, which
// writes its "start" or "then" label whenever the list is present.
std::string actionsText(const std::optional<std::vector<SkillAction>>& list) {
    std::string out;
    if (list)
        for (size_t i = 0; i < list->size(); ++i) out += (i ? " then " : "") + actionText((*list)[i]);
    return out;
}

// A state in short: "animation frames[, next][, turn][, lock a-b][, start ...] | f: hit; f: hit[ | then
// ...]".
std::string stateText(const SkillState& s, int figure) {
    // The animation's name need not equal the state's key: cfg_201's state xp_attack plays xp_end,
    // so its text begins "xp_end 40".
    std::string out = s.animation + " " + std::to_string(s.totalframe);
    if (s.nextani) out += ", next";
    if (s.turnbacklimit) out += ", turn";
    // Only the crossing contact is named; any other exe_type leaves no trace in the text.
    if (s.exe_type == SkillContact::cross) out += ", cross";
    // Both ends of the lock are printed as stored, so startframe 0 and lastframe 25 read "lock
    // 0-25".
    if (s.lock_screen)
        out += ", lock " + std::to_string(s.lock_screen->startframe) + "-" +
               std::to_string(s.lock_screen->lastframe);
    if (s.action_on_start) out += ", start " + actionsText(s.action_on_start);
    out += " |";
    // Hits are listed in table order without sorting or merging, so two at the same frame stay
    // separate, as in cfg_503's "23: +201, ...; 23: +202". An empty table leaves nothing after the
    // bar, which gives the "| | then" seen in some rows.
    for (size_t i = 0; i < s.exe_tbl.size(); ++i) {
        const HitEntry& e = s.exe_tbl[i];
        // A hit without a frame is written as "contact" instead of a number; cfg_210's crossing
        // rush has one, "contact: +201".
        out += std::string(i ? "; " : " ") + (e.frame ? std::to_string(*e.frame) : "contact") + ": " +
               entryText(e, figure);
    }
    // The actions run together in list order, joined by "then", so "then bounce (300, random, 2)
    // then use xp_attack" is one list of two actions.
    if (s.action_on_complete) out += " | then " + actionsText(s.action_on_complete);
    return out;
}

// Gives each test the shipped resources as its only search path and a fresh SkillConfigs, so that
// nothing one test loads or adds can change the result of another.
class CharacterConfigs : public ::testing::Test {
protected:
    void SetUp() override {
        // FileUtils is a process-wide singleton, so paths left by earlier tests have to go before
        // the resource folder is added.
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(RK_RES_DIR);
    }
    // Removes the paths again, including the temporary folder that the last test adds, which no
    // longer exists once that test has ended.
    void TearDown() override { engine::FileUtils::getInstance()->reset(); }
    // Uses EXPECT rather than ASSERT because a gtest ASSERT cannot be used in a function that
    // returns a value. A configuration that fails to load is therefore reported with its error,
    // and the caller goes on with the returned object.
    std::shared_ptr<const SkillConfig> config(const std::string& name) {
        auto c = configs_.get(name);
        EXPECT_TRUE(c->ok()) << name << ": " << c->error();
        return c;
    }
    fighttest::FightTables tables_;
    SkillConfigs configs_;
};

// Checks the rules that all configurations share; the later tests compare their individual values
// with tables.
TEST_F(CharacterConfigs, EveryConfigurationLoadsAndEveryModelNamesOne) {
    std::set<std::string> names;
    // The set sorts the names, so failures come in the same order whatever order the directory is
    // read in.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(RK_RES_DIR) + "/fight/skel"))
        if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
    // The NormalAttacks table also has 45 rows, and the two XP tables split the same 45 into 35
    // and 10. When a configuration is added or removed, this count and those tables have to change
    // together.
    EXPECT_EQ(names.size(), 45u);
    for (const std::string& name : names) {
        auto c = config(name);
        // These two checks are assertions because the lines after them index xp()[0][0]. Together
        // they require a single list holding a single action.
        ASSERT_EQ(c->xp().size(), 1u) << name;
        ASSERT_EQ(c->xp()[0].size(), 1u) << name;
        EXPECT_EQ(c->xp()[0][0].method, SkillPrimitive::useSkill);
        // The XP may begin only at one of these two state keys. cfg_410 and cfg_506 start at usexp
        // although they are listed in the table for several states or actions.
        const std::string& first = c->xp()[0][0].state;
        EXPECT_TRUE(first == "usexp" || first == "xp_begin") << name;
        for (const auto& [key, state] : c->states()) {
            // The rule runs one way: a lock must start at frame 0 and belong to a name whose first
            // digit is 2. A 2xx configuration that lost its lock would pass here and fail in the
            // XP tables instead.
            if (state.lock_screen) {
                EXPECT_EQ(state.lock_screen->startframe, 0) << name;
                EXPECT_EQ(name.substr(4, 1), "2") << name << ": only the girls lock the screen";
            }
        }
        // Here extra holds the projectiles by key; whichever key one has, the animation of its
        // impact state is "attack".
        for (const auto& [key, b] : c->extra()) EXPECT_EQ(b.attack.animation, "attack") << name << " " << key;
    }
    // Checks that each model's configuration exists as a file. The reverse is not required, so a
    // file that no model uses still passes.
    for (const data::ModelRow& row : data::model_data()) EXPECT_TRUE(names.count(row.skelcfg)) << row.id;
}

TEST_F(CharacterConfigs, NormalAttacks) {
    // Read "attack 30 | 16: +101, horn_fire 0.4" for cfg_201 as a 30-frame attack animation that
    // at frame 16 applies skill 2010101 and plays horn_fire at volume 0.4. "projectile attack"
    // instead launches the projectile stored under the key attack, which then carries the skill
    // itself.
    const std::pair<const char*, const char*> rows[] = {
        {"cfg_201", "attack 30 | 16: +101, horn_fire 0.4"},
        {"cfg_202", "attack 25 | 16: +101, huiwu 0.4"},
        {"cfg_203", "attack 25 | 11: projectile attack, leidianduan 0.4"},
        {"cfg_204", "attack 24 | 15: projectile attack, jiguang 0.3"},
        {"cfg_205", "attack 25 | 10: projectile attack, fire 0.4"},
        {"cfg_206", "attack 36 | 23: +101, huiwu 0.4"},
        {"cfg_207", "attack 35 | 16: +101, chui 0.4"},
        {"cfg_208", "attack 37 | 20: +101, huiwu 0.4"},
        {"cfg_209", "attack 20 | 10: projectile attack, huigunzi 0.4"},
        {"cfg_210", "attack 30 | 14: +101, effect 21000_effect attack (0, 0.5, 1), dianju 0.4"},
        {"cfg_211", "attack 25 | 13: projectile attack, nengliang 0.4"},
        {"cfg_212", "attack 20 | 8: projectile attack"},
        {"cfg_214", "attack 25 | 11: projectile attack, leidianduan 0.4"},
        {"cfg_301", "attack 30 | 20: +101, huiwu 0.3"},
        {"cfg_302", "attack 37 | 23: +101, horn_fire 0.3"},
        {"cfg_303", "attack 35 | 20: +101, qiang 0.3"},
        {"cfg_304", "attack 45 | 30: +101, huiwu 0.3"},
        {"cfg_305", "attack 37 | 25: +101, chui 0.3"},
        {"cfg_306", "attack 35 | 13: +101, fire1 0.3"},
        {"cfg_307", "attack 25 | 13: +101, huiwu 0.3"},
        {"cfg_308", "attack 30 | 18: +101, effect 21000_effect attack (0, 0.5, 1), dianju 0.3"},
        {"cfg_309", "attack 20 | 10: projectile attack, gun 0.3"},
        {"cfg_310", "attack 27 | 16: projectile attack, daodan 0.3"},
        {"cfg_311", "attack 25 | 15: projectile attack, huigunzi 0.3"},
        {"cfg_31100", "attack 25 | 15: projectile attack, huigunzi 0.3"},
        {"cfg_401", "attack 20 | 12: +101, huiwu 0.3"},
        {"cfg_402", "attack 20 | 15: projectile attack, nengliang 0.3"},
        {"cfg_403", "attack 20 | 12: projectile attack, jiguang 0.2"},
        {"cfg_404", "attack 30 | 17: +101, huiwu 0.3"},
        {"cfg_405", "attack 20 | 13: projectile attack, jiguang 0.2"},
        {"cfg_406", "attack 30 | 11: +101, chui 0.3"},
        {"cfg_407", "attack 25 | 14: projectile attack, gun 0.3"},
        {"cfg_408", "attack 20 | 13: projectile attack, guitar1 0.3"},
        {"cfg_409", "attack 20 | 11: projectile attack, huiwu 0.3"},
        {"cfg_410", "attack 20 | 10: +101, fire1 0.3"},
        {"cfg_501", "attack 33 | 19: +101, huiwu 0.3"},
        {"cfg_502", "attack 35 | 20: +101, huiwu 0.3"},
        {"cfg_503", "attack 20 | 10: +101, huiwu 0.3"},
        {"cfg_504", "attack 20 | 11: +101, huiwu 0.3"},
        {"cfg_505", "attack 20 | 13: +101, qiang 0.3"},
        {"cfg_506", "attack 20 | 12: +101, leidianduan 0.3"},
        {"cfg_507", "attack 20 | 13: +101, qiang 0.3"},
        {"cfg_508", "attack 20 | 10: projectile attack, leidianduan 0.3"},
        {"cfg_509", "attack 20 | 11: projectile attack, arrow 0.3"},
        {"cfg_510", "attack 37 | 22: +101, shield_hit 0.3"},
    };
    for (const auto& [name, text] : rows) {
        auto c = config(name);
        // The whole state is compared, so an unexpected turn, lock or follow-up action fails the
        // row too.
        EXPECT_EQ(stateText(c->attack(), figureOf(name)), text) << name;
    }
}

// "f: what" for every step frames from `from` to `to`.
std::string every(int from, int to, int step, const std::string& what) {
    // Uses the same "; " and ": " separators as stateText, so the result can be pasted into an
    // expected state. every(30, 57, 3, ...) gives the ten frames 30, 33, up to 57; `to` is
    // included only when a step lands on it.
    std::string out;
    for (int f = from; f <= to; f += step) out += (f == from ? "" : "; ") + std::to_string(f) + ": " + what;
    return out;
}

TEST_F(CharacterConfigs, XPsOfOneState) {
    // The texts are std::string, not const char* as in the other tables, because several are built
    // at run time with every() and the row has to own the result.
    const std::pair<const char*, std::string> rows[] = {
        {"cfg_203", "xp 45, lock 0-25 | 1: xp 0.5; 28: projectile xp, leidian 0.5"},
        {"cfg_204", "xp 60, lock 0-30 | 1: xp 0.5; 26: +201, jiguang 0.4"},
        {"cfg_205", "xp 45, lock 0-20 | 1: xp 0.5; 31: projectile xp, fire2 0.5"},
        {"cfg_206", "xp 40, lock 0-10 | 1: xp 0.5; 20: +201, dun 0.5"},
        {"cfg_207", "xp 50, lock 0-24 | 1: xp 0.5; 31: +201, chui 0.5, shake (0, 4)"},
        {"cfg_209", "xp 35, lock 0-25 | 1: xp 0.5; 27: +201, effect 50700_effect6 xp (0, 0, 1), dida 0.4"},
        {"cfg_211",
         "xp 55, lock 0-30 | 1: xp 0.5; 40: +201, effect 21100_effect2 attack (0, 0, 0), zhiliao 0.5"},
        {"cfg_212", "xp 79, lock 0-20 | 1: xp 0.5; " + every(30, 57, 3, "projectile xp, gunhit 0.5")},
        {"cfg_214",
         "xp 50, lock 0-30 | 1: xp 0.5; 27: +201, effect 21400_effect1 attack (0.5, 0.5, 1), leidian 0.5"},
        {"cfg_301", "xp 25 | 1: xp 0.4; 20: +201, dun 0.4"},
        {"cfg_304", "xp 70 | 1: xp 0.5; 42: +201, huiwu 0.4, shake (0, 4), hit animation hit"},
        {"cfg_305", "xp 30 | 1: xp 0.4; 22: projectile xp, rengchui 0.4"},
        {"cfg_306", "xp 62 | 1: xp 0.4; 31: +201, fire1 0.4, shake (4, 0)"},
        {"cfg_307",
         "xp 60 | 1: xp 0.4; 35: +201, effect 50300_effect1 xp_gethit (0, 0, 1), huiwu 0.4, shake (0, 4), "
         "push 0 in 0 interrupting; 35: +202"},
        {"cfg_308", "xp 108 | 1: xp 0.4; " +
                        every(40, 90, 10, "+201, effect 21000_effect attack (0, 0.5, 1), dianju 0.4")},
        {"cfg_309", "xp 30 | 1: xp 0.4; 20: +201, gun 0.4"},
        {"cfg_310", "xp 40 | 1: xp 0.4; 20: projectile xp, daodan 0.4"},
        {"cfg_311", "xp 32 | 1: xp 0.4; 20: projectile xp, huigunzi 0.4"},
        {"cfg_31100", "xp 32 | 1: xp 0.4; 20: projectile xp, huigunzi 0.4"},
        {"cfg_402", "xp 114 | 1: xp 0.4; " + every(30, 90, 20, "+201, shake (0, 2)")},
        {"cfg_403", "xp 37 | 1: xp 0.4; 25: +201, jiguang 0.3"},
        {"cfg_404",
         "xp1 65 | 1: xp 0.4; 34: +201, huiwu 0.4; 38: +202, huiwu 0.4; 42: +203, huiwu 0.4; "
         "45: +204, huiwu 0.4; 49: +204, huiwu 0.4; 53: +203, huiwu 0.4; 57: +202, huiwu 0.4; "
         "60: +201, huiwu 0.4"},
        {"cfg_405", "xp 32 | 1: xp 0.4; 22: +201, jiguang 0.3, shake (4, 0)"},
        {"cfg_406", "xp 30 | 1: xp 0.5; 20: +201, chui 0.4"},
        {"cfg_407", "xp 50 | 1: xp 0.4; 35: projectile xp, gun 0.4"},
        {"cfg_408", "xp 40 | 10: +201, effect 40800_effect2 xp (0, 0, 1), guitar1 0.4"},
        {"cfg_409", "xp 30 | 1: xp 0.4; 12: projectile xp"},
        {"cfg_501", "xp 40 | 1: xp 0.4; 30: +201"},
        {"cfg_502", "xp 50 | 1: xp 0.4; 32: +201, huiwu 0.4, shake (0, 4)"},
        {"cfg_503",
         "xp 28 | 1: xp 0.4; 23: +201, effect 50300_effect1 xp_gethit (0, 0, 1), huiwu 0.4, "
         "push 0 in 0 interrupting; 23: +202"},
        {"cfg_505",
         "xp 35 | 1: xp 0.4; " +
             every(20, 30, 5,
                   "+201, water 0.4, shake (4, 0), push 100 in 0.2 interrupting, hit animation hit")},
        {"cfg_507",
         "xp 25 | 1: xp 0.4; 13: +201, qiang 0.4, shake (4, 0), push 160 in 0.3 interrupting, hit animation "
         "hit"},
        {"cfg_508", "xp 30 | 1: xp 0.4; 15: projectile xp, leidian 0.4"},
        {"cfg_509", "xp 35 | 1: xp 0.4; 27: +201, effect 50700_effect6 xp (0, 0, 1), zhiliao 0.4"},
        {"cfg_510", "xp 50 | 1: xp 0.4; 25: +201, shield_hit 0.4"},
    };
    for (const auto& [name, text] : rows) {
        auto c = config(name);
        // With exactly one state, comparing usexp covers the whole XP; a configuration that gains
        // a second state belongs in the next table.
        ASSERT_EQ(c->states().size(), 1u) << name;
        // The lookup gives a pointer, which has to be checked before it is dereferenced for the
        // comparison.
        const SkillState* s = c->state("usexp");
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(stateText(*s, figureOf(name)), text) << name;
    }
}

TEST_F(CharacterConfigs, XPsOfSeveralStatesOrWithActions) {
    // One row lists all the states of a configuration. They are looked up by key, so their order
    // here is only for the reader and follows the XP from start to end.
    struct Row {
        const char* name;
        std::vector<std::pair<const char*, const char*>> states;
    };
    // The "use" actions link the states. In cfg_202, xp_begin leads to xp_attack, which rushes to
    // the target, hits at frame 6 and leads to xp_end; that one bounces and uses xp_attack again,
    // so the chain loops. cfg_504 loops the same way between xp_rush and xp_after.
    const Row rows[] = {
        {"cfg_201",
         {{"xp_begin", "xp_begin 15, next, turn, lock 0-15 | 1: xp 0.5 | then use xp_attack"},
          {"xp_attack",
           "xp_end 40, turn, start rush to target (2, 80) | 5: +201, horn_fire 0.5, shake (2, 0); "
           "13: +201, horn_fire 0.5, shake (2, 0); 18: +201, horn_fire 0.5, shake (2, 0); "
           "24: +201, horn_fire 0.5, shake (4, 0), push 100 in 0.2 interrupting, hit animation hit"}}},
        {"cfg_202",
         {{"xp_begin", "xp_begin 23, next, turn, lock 0-14 | | then use xp_attack"},
          {"xp_attack",
           "xp_attack2 10, next, turn, start rush to target (2, -30) | 6: +201, huiwu 0.5 | then use xp_end"},
          {"xp_end", "xp_end 7, turn | | then bounce (300, random, 2) then use xp_attack"}}},
        {"cfg_208",
         {{"xp_begin", "xp_begin 20, next, turn, lock 0-20 | 1: xp 0.5 | then use xp_rush"},
          {"xp_rush", "xp_rush 2, next, turn, start rush to target (2, 30) | | then use xp_attack"},
          {"xp_attack", "xp_end 24, turn | 10: +201; 12: +202, huiwu 0.5, shake (0, 4), hit animation hit"}}},
        {"cfg_210",
         {{"xp_begin", "xp_begin 23, next, turn, lock 0-23 | 1: xp 0.5 | then use xp_rush"},
          {"xp_rush",
           "xp_rush 5, next, turn, cross, start rush to target (5, 70) | contact: +201 | then use xp_attack"},
          {"xp_attack",
           "xp_attack 67 | 10: +201, effect 21000_effect attack (0, 0.5, 1), dianju 0.5; "
           "20: +201, effect 21000_effect attack (0, 0.5, 1), dianju 0.5; "
           "30: +201, effect 21000_effect attack (0, 0.5, 1), dianju 0.5; "
           "40: +201, effect 21000_effect attack (0, 0.5, 1), dianju 0.5; "
           "50: +201, effect 21000_effect attack (0, 0.5, 1), dianju 0.5; "
           "60: +201, effect 21000_effect attack (0, 0.5, 1), dianju 0.5"}}},
        {"cfg_302",
         {{"xp_begin", "xp 20, next, turn | 1: xp 0.5 | then use xp_attack"},
          {"xp_attack",
           "xp2 25, turn, start rush to target (2, 80) | 5: +201, horn_fire 0.5, shake (4, 0), "
           "push 100 in 0.2 interrupting"}}},
        {"cfg_303",
         {{"xp_begin", "xp 25, next, turn | 1: xp 0.4 | then use xp_attack"},
          {"xp_attack",
           "xp2 25, turn, start rush to target (5, 80) | 9: +201, qiang 0.3, shake (4, 0), "
           "push 100 in 0.2 interrupting"}}},
        {"cfg_401",
         {{"xp_begin", "xp1 10, next, turn, start rush to target (10, 80) | 1: xp 0.4 | then use xp_attack"},
          {"xp_attack", "xp2 21, turn | 15: +201, huiwu 0.3"}}},
        {"cfg_410",
         {{"usexp", "xp 10, next | 1: xp 0.4 | then use xp_attack"},
          {"xp_attack", "xp2 27, turn | 19: +201, boom 0.3, shake (2, 2)"}}},
        {"cfg_504",
         {{"xp_begin", "xp_begin 27, next, turn | 1: xp 0.4 | then use xp_rush"},
          {"xp_rush",
           "xp_rush 3, turn, start rush forward (300, 0.3 s) | 2: +101, huigunzi 0.4, "
           "push 100 in 0.2 interrupting, hit animation hit | then use xp_after"},
          {"xp_after", "xp_end 16, turn | | then bounce (300, random, 2) then use xp_rush"}}},
        {"cfg_506",
         {{"usexp",
           "xp 45, turn, start rush to target (28, range) | 1: xp 0.4; 35: +201, chui 0.4, "
           "shake (4, 0)"}}},
    };
    for (const Row& r : rows) {
        auto c = config(r.name);
        // This catches states the row does not list. It does not stop the test, so the listed
        // states are still compared and show what changed.
        EXPECT_EQ(c->states().size(), r.states.size()) << r.name;
        for (const auto& [key, text] : r.states) {
            const SkillState* s = c->state(key);
            ASSERT_NE(s, nullptr) << r.name << " " << key;
            EXPECT_EQ(stateText(*s, figureOf(r.name)), text) << r.name << " " << key;
        }
    }
}

// Names the fighter a point is measured from, then its two offsets: "self 2, 0.45" is a point on
// the attacker's side and "target 0, 0" one on the target's.
std::string pointText(const BulletPoint& p) {
    return std::string(p.onTarget ? "target" : "self") + " " + num(p.offsetX) + ", " + num(p.offsetY);
}

TEST_F(CharacterConfigs, Projectiles) {
    struct Row {
        const char* name;
        // The same word that follows "projectile" in the hit texts of the attack and XP tables.
        const char* key;
        const char* text;  // file speed reach z start -> aim | impact
    };
    // Read cfg_203's xp as file 20300_effect2, speed 3000, reach 1000, z offset 1, starting at the
    // target and aiming at it. Its impact animation lasts 6 frames and applies skill 2030201 at
    // frame 2, then bounces with area 600, condition random and maximum 2.
    const Row rows[] = {
        {"cfg_203", "attack",
         "21400_effect1 1000 640 1 self 2, 0.45 -> target 0.5, 0.5 | attack 15 | 2: +101, leidianduan 0.4"},
        {"cfg_203", "xp",
         "20300_effect2 3000 1000 1 target 0, 0 -> target 0, 0 | attack 6 | 2: +201, leidianduan 0.5 | then "
         "bounce (600, random, 2)"},
        {"cfg_204", "attack",
         "20400_effect 500 640 1 self 3.5, 0.45 -> target 0, 0.45 | attack 13 | 1: +101, boom 0.4"},
        {"cfg_205", "attack",
         "Fire_bolt 600 640 1 self 2.8, 0.35 -> target 0.5, 0.5 | attack 21 | 6: +101, fire 0.4"},
        {"cfg_205", "xp",
         "Fire_bolt 500 1000 1 self 2.8, 0.35 -> target 0.5, 0.5 | attack 21 | 6: +201, fire 0.5 | then "
         "bounce (600, normal, 4)"},
        {"cfg_209", "attack",
         "40500_effect 600 640 1 self 0.5, 0.5 -> target 0.5, 0.5 | attack 4 | 1: +101, boom 0.5"},
        {"cfg_211", "attack",
         "21100_effect 1200 640 1 self 2.5, 0.5 -> target 0.5, 0.5 | attack 3 | 1: +101"},
        {"cfg_212", "attack",
         "21200_effect 1000 640 1 self 1.5, 0.35 -> target 0.5, 0.5 | attack 7 | 1: +101, gunhit 0.4"},
        {"cfg_214", "attack",
         "21400_effect1 500 640 1 self 0.5, 0.45 -> target 0.5, 0.5 | attack 15 | 2: +101, leidianduan 0.4"},
        {"cfg_305", "xp",
         "30500_effect 600 1000 -1 self 1, 1 -> target 0.5, 1 | attack 2 | 1: +201, chui 0.4, shake (0, 4)"},
        {"cfg_309", "attack",
         "30900_effect 1200 640 1 self 2.5, 0.3 -> target 0.5, 0.5 | attack 4 | 1: +101, gunhit2 0.3"},
        {"cfg_310", "attack",
         "31000_effect3 1200 640 1 self 0.5, 0.3 -> target 0.5, 0.5 | attack 8 | 1: +101, boom 0.3"},
        {"cfg_310", "xp",
         "31000_effect3 1000 1000 1 target 0, 0.5 -> target 0, 0.5 | attack 10 | 3: +201, effect "
         "31000_effect3 attack (0, 0.5, 1), boom 0.4, shake (2, 2)"},
        {"cfg_311", "attack",
         "40500_effect 1200 640 1 self 3.5, 0.6 -> target 0.5, 0.5 | attack 4 | 1: +101, nengliang 0.3"},
        {"cfg_311", "xp",
         "50700_effect6 600 1000 1 target 0.5, 0.5 -> target 0, 0.5 | attack 20 | 1: +201, zhiliao 0.4"},
        {"cfg_31100", "attack",
         "40500_effect 1200 640 1 self 5.5, 0.5 -> target 0.5, 0.5 | attack 4 | 1: +101, nengliang 0.3"},
        {"cfg_31100", "xp",
         "50700_effect2 600 1000 1 target 0.5, 0.5 -> target 0, 0.5 | attack 20 | 1: +201, zhiliao 0.4"},
        {"cfg_402", "attack",
         "40200_effect 600 640 1 self 3.5, 0.6 -> target 0, 0.5 | attack 4 | 1: +101, ice 0.3"},
        {"cfg_403", "attack",
         "40500_effect 1500 640 1 self 3, 0.3 -> target 0.5, 0.5 | attack 8 | 1: +101, boom 0.3"},
        {"cfg_405", "attack",
         "40500_effect 1500 640 1 self 3, 0.3 -> target 0.5, 0.5 | attack 8 | 1: +101, boom 0.3"},
        {"cfg_407", "attack",
         "21400_effect1 600 640 1 self 3.5, 0.45 -> target 0.5, 0.5 | attack 15 | 2: +101, gun 0.3"},
        {"cfg_407", "xp",
         "20400_effect 1000 1000 1 target 0, 0 -> target 0, 0 | attack 6 | 3: +201, gun 0.4"},
        {"cfg_408", "attack",
         "40800_effect 600 640 1 self 0.6, 0.4 -> target 0, 0.5 | attack 2 | 1: +101, yinxiang 0.3"},
        {"cfg_409", "attack",
         "40900_effect 600 640 1 self 3, 0.8 -> target 0.5, 0.5 | attack 4 | 1: +101, horn_fire 0.3"},
        {"cfg_409", "xp",
         "50700_effect6 1000 1000 1 target 0, 0 -> target 0, 0 | attack 6 | 3: +201, zhiliao 0.4"},
        {"cfg_508", "attack",
         "20400_effect 400 640 1 self 3, 1.2 -> target 0.5, 0.5 | attack 1 | 1: +101, leidianduan 0.3"},
        {"cfg_508", "xp",
         "21400_effect1 1000 1000 1 self 2.5, 1 -> target 0, 0.5 | attack 5 | 1: +201, leidianduan 0.4, "
         "shake (4, 0) | then bounce (600, next, 2)"},
        {"cfg_509", "attack",
         "50900_effect 1200 640 1 self 4, 0.4 -> target 0.5, 0.5 | attack 4 | 1: +101, arrowhit 0.3"},
    };
    // Counts the rows that passed the lookup, for the completeness check at the end of the test.
    int homing = 0;
    for (const Row& r : rows) {
        auto c = config(r.name);
        const BulletConfig* b = c->bullet(r.key);
        ASSERT_NE(b, nullptr) << r.name << " " << r.key;
        // Every row of the table must follow its target; cfg_212's xp moves differently and is
        // checked separately below.
        EXPECT_EQ(b->movingtype, BulletMotion::locktarget);
        // A projectile without a moving animation compares as "" and fails. All use "run" except
        // cfg_205's xp. The names are wrapped in std::string because comparing two const char*
        // would compare addresses, not text.
        EXPECT_EQ(b->movingani.value_or(""),
                  std::string(r.name) == "cfg_205" && std::string(r.key) == "xp" ? "xp" : "run");
        // The impact goes through stateText as well, so its hits and bounces are written exactly
        // as in the attack and XP tables.
        const std::string text = b->filename + " " + num(b->speed) + " " + num(b->maxdistance) + " " +
                                 std::to_string(b->offsetZ) + " " + pointText(b->initpos) + " -> " +
                                 pointText(b->aim) + " | " + stateText(b->attack, figureOf(r.name));
        EXPECT_EQ(text, r.text) << r.name << " " << r.key;
        ++homing;
    }

    // The line projectile of cfg_212's XP: the normal attack's skill on everyone it meets first.
    auto c212 = config("cfg_212");
    // It flies in a fixed direction instead of following a target, so start and aim points say
    // little about it; its direction, crash rule and box are checked instead. cfg_212's XP
    // launches it ten times, from frame 30 to 57.
    const BulletConfig* line = c212->bullet("xp");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->movingtype, BulletMotion::lockdirection);
    EXPECT_EQ(line->direction, 1);
    EXPECT_EQ(line->crashtype, "once");
    // The spelling is that of the data and is compared exactly, so it must not be changed here
    // alone.
    EXPECT_EQ(line->targettype, "oponent");
    EXPECT_EQ(line->width, 80);
    EXPECT_EQ(line->height, 100);
    // The box of the same character's homing projectile, a quarter of the width of the line one.
    // The table loop has already asserted that this key exists.
    EXPECT_EQ(c212->bullet("attack")->width, 20);
    EXPECT_EQ(c212->bullet("attack")->height, 40);
    // The impact uses +101, not the +201 of most XPs, so each of the ten launches carries skill
    // 2120101.
    EXPECT_EQ(stateText(line->attack, 212), "attack 10 | 1: +101");

    // Every configuration's projectile keys are the ones above.
    int total = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(RK_RES_DIR) + "/fight/skel"))
        total += int(config(entry.path().stem().string())->extra().size());
    // The 28 table rows plus the line projectile make 29. A projectile added to any configuration
    // without a row here raises the total and fails.
    EXPECT_EQ(total, homing + 1);
}

// Puts two replacement files in front of the shipped ones, one bad and one good, and leaves a
// third name alone.
TEST_F(CharacterConfigs, AFileInTheWritableFolderIsCheckedLikeAShippedOne) {
    rktest::TempDir dir;
    // Keeps the shipped file's name but has an attack of 0 frames and an XP list with no action.
    dir.write("fight/skel/cfg_202.json",
              R"({"attack": {"animation": "attack", "totalframe": 0}, "xp": [[]]})");
    // A small but complete configuration: the hit at frame 5 lies within the 10 frames, the skill
    // id belongs to figure 203, and the XP names a state that the file defines.
    dir.write("fight/skel/cfg_203.json", R"({"attack": {"animation": "attack", "totalframe": 10,
        "exe_tbl": [{"frame": 5, "id": 2030101}]}, "xp": [[{"method": "useSkill", "param": "usexp"}]],
        "usexp": {"animation": "xp", "totalframe": 10}})");
    // Has to come before the first get, and the temporary folder has to win over the resource
    // folder for both lookups below to reach the files written above.
    engine::FileUtils::getInstance()->addSearchPath(dir.path(), true);
    engine::LogCapture log;
    // Calls get directly, since config() would record the expected refusal as a failure. It also
    // shows that a bad file in front is not skipped in favour of the shipped cfg_202.
    EXPECT_FALSE(configs_.get("fight.skel.cfg_202")->ok());  // refused, as a shipped file would be
    auto shadow = configs_.get("fight.skel.cfg_203");        // a sound one replaces the shipped one
    ASSERT_TRUE(shadow->ok()) << shadow->error();
    // The shipped cfg_203 attack has 25 frames, so 10 proves which file was read.
    EXPECT_EQ(shadow->attack().totalframe, 10);
    // The temporary folder has no cfg_204, so this one comes from the shipped resources, and the
    // refusal of cfg_202 does not affect it.
    EXPECT_TRUE(configs_.get("fight.skel.cfg_204")->ok());
}

}  // namespace
