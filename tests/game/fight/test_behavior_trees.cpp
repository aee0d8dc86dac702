// The characters' behaviour trees as shipped: every module loads and every
// model's module exists; each tree's XP gates and targets; what fighters do
// by them (gates, targets, invincibility, trees without targets, templates).
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "data/UnitTables.h"
#include "game/fight/FightTest.h"
#include "support/TempDir.h"

namespace {

using fighttest::EnemySpec;
using fighttest::unit;

// Only .json files directly in the folder count, without their extension: "ai_201.json" gives
// "ai_201". A missing folder throws here instead of returning an empty list.
std::vector<std::string> shippedModules() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(RK_RES_DIR) + "/fight/behavior"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory iteration has no specified order; sorting keeps the order of checks the same from
    // run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// A branch in short: leaves joined by ", ", a selector's sequences as "(a | b)".
std::string shortForm(const BehaviorTree& t, int node) {
    const BehaviorNode& n = t.node(node);
    if (n.kind == BehaviorNode::Kind::leaf) {
        const BehaviorLeaf& l = t.leaf(n.leaf);
        // Dereferences the leaf's number, so it may be called only for leaves that carry one.
        // Default stream formatting drops trailing zeros, which is why the expected texts read
        // "0.3" and "250".
        auto number = [&] {
            std::ostringstream s;
            s << *l.number;
            return s.str();
        };
        switch (l.op) {
            case BehaviorLeafOp::lock_target_pool:
                // Any word but "oponent" reads as "pool T", so the short form does not tell other
                // spellings apart.
                return l.text == "oponent" ? "pool O" : "pool T";
            case BehaviorLeafOp::lock_target_by_condition:
                return l.text;
            case BehaviorLeafOp::lock_target_in_area:
                return "area " + number() + " " + l.text;
            case BehaviorLeafOp::check_targetpool_hp_percent:
                return "pool hp <= " + number();
            case BehaviorLeafOp::check_character_hp_percent:
                return "own hp <= " + number();
            case BehaviorLeafOp::check_target_distance:
                // With useRange the leaf's own number is not read, so "within range" and "within
                // 150" are different gates in the expected texts.
                return "within " + (l.useRange ? "range" : number());
            case BehaviorLeafOp::change_to_invincible:
                return "invincible";
            case BehaviorLeafOp::remove_invincible:
                return "open";
            case BehaviorLeafOp::can_xp_usable:
                return "ready";
            case BehaviorLeafOp::move_forward:
                return "step";
            case BehaviorLeafOp::useSkill:
                return l.text == "xp" ? "XP" : "attack";
            // A leaf with no short word shows its raw method name, so an unexpected step in a tree
            // turns up in the comparison instead of vanishing.
            default:
                return l.method;
        }
    }
    std::string out;
    const char* sep = n.kind == BehaviorNode::Kind::selector ? " | " : ", ";
    // The separator goes before each child but the first. A selector over the sequences [a, b] and
    // [c] gives "(a, b | c)". A sequence adds no brackets, so one nested in another reads flat,
    // while a selector with a single child keeps its pair; that is where doubled brackets come
    // from.
    for (size_t i = 0; i < n.children.size(); ++i) out += (i ? sep : "") + shortForm(t, n.children[i]);
    return n.kind == BehaviorNode::Kind::selector ? "(" + out + ")" : out;
}

// A file that cannot be opened does not throw: the parser just gets empty text. Callers therefore
// learn of a failure from the tree's ok() and error(), or from a short form that does not match.
BehaviorTree shipped(const std::string& name) {
    std::ifstream in(std::string(RK_RES_DIR) + "/fight/behavior/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return BehaviorTree::parse(text.str(), name);
}

// Every composite's first layer under a selector is a composite (a leaf there never runs), and
// every lock word is one the fighters know.
void expectSound(const BehaviorTree& t, int node) {
    const BehaviorNode& n = t.node(node);
    if (n.kind == BehaviorNode::Kind::leaf) {
        const BehaviorLeaf& l = t.leaf(n.leaf);
        if (l.op == BehaviorLeafOp::lock_target_by_condition || l.op == BehaviorLeafOp::lock_target_in_area) {
            EXPECT_NE(l.condition, LockCondition::other) << l.text;
        }
        // shortForm writes "<=" and "within" without looking at the comparison, so this check is
        // what backs those words in the expected texts.
        if (l.op == BehaviorLeafOp::check_target_distance ||
            l.op == BehaviorLeafOp::check_targetpool_hp_percent ||
            l.op == BehaviorLeafOp::check_character_hp_percent) {
            EXPECT_EQ(l.cmp, CompareOp::le);
        }
        // Checks both directions: attacking, firing the XP and stepping must yield, and no other
        // leaf may.
        EXPECT_EQ(l.yield, l.op == BehaviorLeafOp::useSkill || l.op == BehaviorLeafOp::move_forward)
            << l.method;
        return;
    }
    for (int child : n.children) {
        if (n.kind == BehaviorNode::Kind::selector) {
            EXPECT_NE(t.node(child).kind, BehaviorNode::Kind::leaf) << "a leaf under a selector";
        }
        expectSound(t, child);
    }
}

TEST(CharacterTrees, EveryModuleLoadsSoundAndEveryModelNamesOne) {
    const std::vector<std::string> modules = shippedModules();
    // The 33 rows of the table in the next test plus ai_monster, cfg, cfg_150 and cfg_300. Adding
    // a module means changing this count and giving the new tree its expected text.
    EXPECT_EQ(modules.size(), 37u);
    for (const std::string& name : modules) {
        SCOPED_TRACE(name);
        const BehaviorTree t = shipped(name);
        // Fatal on purpose: the roots of a tree that failed to parse must not be walked.
        ASSERT_TRUE(t.ok()) << t.error();
        expectSound(t, t.mainRoot());
        // ai_monster has no XP tree; its xpRoot() is -1, which is no node to descend into.
        if (name != "ai_monster") {
            ASSERT_GE(t.xpRoot(), 0);
            expectSound(t, t.xpRoot());
        }
    }
    data::Tables tables;
    data::TablesScope scope(tables);
    const std::set<std::string> have(modules.begin(), modules.end());
    int rows = 0;
    for (const data::ModelRow& row : data::model_data()) {
        ++rows;
        EXPECT_TRUE(have.count(row.behavior)) << row.id << " names " << row.behavior;
    }
    // Without a lower bound an empty table would pass, since the loop above would check nothing.
    EXPECT_GT(rows, 400);
}

// The automatic XP branch, the attack branch and the manual XP tree of every module.
TEST(CharacterTrees, GatesAndTargetsOfEveryTree) {
    // The attack branch shared by the trees in the table: lock the nearest opponent, then attack
    // if it is within the fighter's own range, otherwise take a step.
    const std::string attack = "pool O, nearest, (within range, attack | step)";
    struct Row {
        const char* tree;
        const char* manual;
        const char* automatic;  // after "ready"
    };
    // The steps are written without the closing XP, which withXP adds. An empty text means that
    // the branch locks nothing and fires straight away, as both branches of ai_406 do.
    const Row rows[] = {
        {"ai_201", "pool O, nearest", "pool O, area 250 nearest, nearest"},
        {"ai_202", "pool O, nearest, invincible", "pool O, area 200 nearest, nearest, invincible"},
        {"ai_203", "pool O, random", "pool O, area 300 random, random"},
        {"ai_204", "pool O, all", "pool O, area 300 nearest, nearest"},
        {"ai_205", "pool O, nearest", "pool O, area 300 nearest, nearest"},
        {"ai_206", "pool T, all", "pool T, all"},
        {"ai_207", "pool O", "pool O, area 150 nearest, nearest"},
        {"ai_208", "pool O, hp_percent_lowest",
         "pool O, (pool hp <= 0.3, area 600 hp_percent_lowest, hp_percent_lowest, XP | own hp <= 0.4, area "
         "600 "
         "hp_percent_lowest, hp_percent_lowest, XP)"},
        {"ai_209", "pool T, hp_lowest", "pool T, pool hp <= 0.2, hp_lowest"},
        {"ai_210", "pool O, farest", "pool O, area 200 farest, farest"},
        {"ai_211", "pool T, all", "pool T, pool hp <= 0.8, all"},
        {"ai_212", "pool O", "pool O, area 300 nearest, nearest"},
        {"ai_214", "pool O, all", "pool O, area 300 all, all"},
        {"ai_301", "pool O, farest", ""},
        {"ai_302", "pool O, farest", "pool O, area 250 nearest, nearest"},
        {"ai_304", "pool O, farest", "pool O, area 150 nearest, nearest"},
        {"ai_305", "pool O, nearest", "pool O, area 300 farest, farest"},
        {"ai_306", "pool O, all", "pool O, area 300 nearest, all"},
        {"ai_307", "pool O, hp_lowest", "pool O, pool hp <= 0.5, area 300 hp_lowest, hp_lowest"},
        {"ai_308", "pool O", "pool O, area 120 nearest, nearest"},
        {"ai_311", "pool T, all", "pool T, pool hp <= 0.8, hp_lowest"},
        {"ai_401", "pool O, nearest", "pool O, area 250 farest, nearest"},
        {"ai_402", "pool O, middle", "pool O, middle"},
        {"ai_403", "pool O, all", "pool O, area 300 farest, all"},
        {"ai_404", "pool O", "pool O, area 250 nearest, nearest"},
        {"ai_406", "", ""},
        {"ai_410", "pool O, nearest", "pool O, area 150 nearest"},
        {"ai_502", "pool O", "pool O, area 200 nearest, nearest"},
        {"ai_503", "pool O, area 310 hp_lowest, hp_lowest",
         "pool O, pool hp <= 0.5, area 310 hp_lowest, hp_lowest"},
        {"ai_504", "pool O, area 300 farest", "pool O, area 300 nearest, invincible"},
        {"ai_505", "pool O, all", "pool O, all"},
        {"ai_507", "pool O, area 250 nearest, nearest", "pool O, area 250 nearest, nearest"},
        {"ai_508", "pool O, area 310 nearest, nearest", "pool O, area 310 nearest, nearest"},
    };
    // "pool O, nearest" becomes "pool O, nearest, XP"; an empty text becomes plain "XP", without a
    // leading comma.
    auto withXP = [](std::string steps) { return steps.empty() ? std::string("XP") : steps + ", XP"; };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tree);
        const BehaviorTree t = shipped(r.tree);
        ASSERT_TRUE(t.ok()) << t.error();
        // These are the two trees whose automatic branch turns the fighter invincible, so their
        // attack branch has to begin by taking that off again.
        const bool open = std::string(r.tree) == "ai_202" || std::string(r.tree) == "ai_504";
        // ai_208 ends in a selector whose two alternatives each hold their own XP, so its text is
        // complete and another ", XP" at the end would be wrong.
        const std::string automatic =
            std::string(r.tree) == "ai_208" ? std::string(r.automatic) : withXP(r.automatic);
        // For ai_205 this expects "((ready, pool O, area 300 nearest, nearest, XP | pool O,
        // nearest, (within range, attack | step)))". The XP alternative stands first, so the
        // attack branch is the fallback when the cooldown or a gate fails.
        EXPECT_EQ(shortForm(t, t.mainRoot()),
                  "((ready, " + automatic + " | " + (open ? "open, " : "") + attack + "))");
        EXPECT_EQ(shortForm(t, t.xpRoot()), withXP(r.manual));
    }

    const BehaviorTree monster = shipped("ai_monster");
    // The monster's main tree starts with a selector around its single attack branch, which gives
    // the outer brackets in the next check.
    EXPECT_FALSE(monster.rootIsSequence(monster.mainRoot()));
    EXPECT_EQ(shortForm(monster, monster.mainRoot()), "(" + attack + ")");
    EXPECT_EQ(monster.xpRoot(), -1);

    // These trees use a fixed reach for both XP and attack instead of the fighter's range. The XP
    // goes for the fewest hit points, the attack for the nearest, and the manual tree equals the
    // automatic branch after "ready".
    for (const auto& [name, reach] : {std::pair{"cfg", "100"}, std::pair{"cfg_150", "150"}}) {
        SCOPED_TRACE(name);
        const BehaviorTree t = shipped(name);
        const std::string xp = "pool O, hp_lowest, (within " + std::string(reach) + ", XP | step)";
        EXPECT_EQ(shortForm(t, t.xpRoot()), xp);
        EXPECT_EQ(shortForm(t, t.mainRoot()),
                  "((ready, " + xp + " | pool O, nearest, (within " + reach + ", attack | step)))");
    }
    const BehaviorTree t300 = shipped("cfg_300");
    EXPECT_EQ(shortForm(t300, t300.xpRoot()), "XP");
    EXPECT_EQ(shortForm(t300, t300.mainRoot()),
              "((ready, XP | pool O, nearest, (within 300, attack | step)))");
}

TEST(CharacterTrees, AFileInTheWritableFolderIsCheckedLikeAShippedOne) {
    rktest::TempDir dir;
    dir.write(
        "fight/behavior/ai_201.json",
        R"({"behavior": {"main": {"children": [{"type": "sequence", "children": [{"method": "fly"}]}]}}})");
    auto* files = engine::FileUtils::getInstance();
    // The search paths belong to a shared instance, so paths left by earlier tests are cleared
    // first.
    files->reset();
    files->addSearchPath(RK_RES_DIR);
    // The temporary folder is added last but has to win over the package, which is what the extra
    // argument is for; the two checks below depend on that order.
    files->addSearchPath(dir.path(), true);
    BehaviorTrees trees;
    EXPECT_EQ(trees.get("fight.behavior.ai_201").error(), "do a nil behavior fly");
    EXPECT_TRUE(trees.get("fight.behavior.ai_202").ok());  // the rest still come from the package
    // Later tests must not go on searching this test's temporary folder.
    files->reset();
}

// ============================================================ fighters by their trees

// Records what every skill use started with, then plays it as the test executer does.
class RecordingExecuter : public fighttest::TestExecuter {
public:
    // A snapshot by value of the fighter's state at the moment of use; the fighter may change its
    // target or flags afterwards without altering the log.
    struct Use {
        FighterId who;
        std::string kind;
        TargetSpec target;
        std::optional<FightPool> pool;
        bool invincible = false;
    };
    std::vector<Use> log;
    void useSkill(FightCharacter& f, const std::string& kind) override {
        // Logged before the base class plays the skill, so target, pool and invincibility are what
        // the tree's leaves left behind, not effects of the skill itself.
        log.push_back(
            {f.getId(), kind, f.target(), f.lockedPool(), f.statuspool().flag(StatusFlag::invincible)});
        TestExecuter::useSkill(f, kind);
    }
    // Counts over all fighters and since the start of the test; the log is never cleared, so
    // expected numbers add up from phase to phase.
    int xpUses() const {
        return int(std::count_if(log.begin(), log.end(), [](const Use& u) { return u.kind == "xp"; }));
    }
};

class TreeFightTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(RK_RES_DIR);
        // Takes the fixture's hooks and swaps only the executer, so the other hooks stay as the
        // base class set them.
        FightHooks h = hooks_.hooks();
        h.executer = executer_;
        fight().setHooks(h);
        fight().mainloop();
    }
    // A fighter of that tree standing at x; `fights` makes it act from its next update.
    FightCharacter& at(const std::string& side, double x, const std::string& tree, double hp = 1000,
                       bool fights = false) {
        model_manager m = unit(hp, 10, 100, tree);
        // Any side but "player" makes an enemy. Players take a fresh slot number each time, so
        // several can stand on the stage in one test.
        const FighterId id =
            side == "player" ? stage().addPlayer(m, slot_++) : stage().addEnemy(EnemySpec{m, x});
        FightCharacter& f = *fight().find(id);
        // addPlayer is given no x, so the position is set here for both sides.
        f.setPosition(x, 130);
        f.setStatus(fights ? data::STATUS_PREFIGHTING : data::STATUS_WAITING);
        return f;
    }
    // With the cooldown at 0 the "ready" gate is open on her first update, so whether the XP fires
    // then depends only on the rest of the tree.
    FightCharacter& caster(const std::string& tree, double x = 0) {
        FightCharacter& f = at("player", x, tree, 1000, true);
        f.setCD(0);
        return f;
    }
    std::shared_ptr<RecordingExecuter> executer_ = std::make_shared<RecordingExecuter>();
    int slot_ = 1;
};

// ai_210 asks for the farthest foe within 200, then locks the farthest of the whole pool. The foe
// at 150 opens the gate, and the second lock replaces it with the one at 500.
TEST_F(TreeFightTest, AnAreaGateWithALaterWholePoolLockFiresBeyondTheGate) {
    FightCharacter& girl = caster("ai_210");
    FightCharacter& near = at("enemy", 150, "ai_monster");
    FightCharacter& far = at("enemy", 500, "ai_monster");
    frames(1);
    ASSERT_EQ(executer_->log.size(), 1u);
    EXPECT_EQ(executer_->log[0].kind, "xp");
    EXPECT_EQ(executer_->log[0].target, TargetSpec(far.getId()));  // within 200 is only the gate
    (void)near;

    FightCharacter& other = caster("ai_210", -100);  // the nearest foe is 250 away: she walks
    frames(2);
    // Her gate fails, so there is no second XP, and she steps instead of attacking, so nothing
    // else is logged either.
    EXPECT_EQ(executer_->log.size(), 1u);
    EXPECT_GT(other.positionX(), -100);
    (void)girl;
}

TEST_F(TreeFightTest, TheMendersGateOnTheirSideAndPickByAbsoluteHitPoints) {
    at("enemy", 100, "ai_monster");
    FightCharacter& healer = caster("ai_209");
    FightCharacter& low = at("player", 0, "ai_monster", 1000);
    FightCharacter& lowShare = at("player", 0, "ai_monster", 3000);
    low.model().curhp = 300;       // 30 %
    lowShare.model().curhp = 900;  // 30 %
    frames(1);
    EXPECT_EQ(executer_->xpUses(), 0);  // nobody at or below 20 %
    frames(30);
    low.model().curhp = 150;       // 15 %, the fewest hit points
    lowShare.model().curhp = 300;  // 10 %
    // Clears the cooldown so that only the 20 % gate decides whether she fires.
    healer.setCD(0);
    frames(30);
    ASSERT_EQ(executer_->xpUses(), 1);
    // By share the other one (10 % against 15 %) would be picked; 150 against 300 hit points
    // decides, so "hp_lowest" compares absolute values.
    EXPECT_EQ(executer_->log.back().target, TargetSpec(low.getId()));
    EXPECT_EQ(executer_->log.back().pool, FightPool::players);
}

TEST_F(TreeFightTest, TheDuellistFiresAtTheWeakestShareWhenAFoeOrSheIsLow) {
    FightCharacter& girl = caster("ai_208");
    FightCharacter& a = at("enemy", 200, "ai_monster", 1000);
    FightCharacter& b = at("enemy", 250, "ai_monster", 4000);
    // Both gates stay shut: no foe is at or below 30 %, and she is at full health, above her own
    // 40 %.
    a.model().curhp = 500;   // 50 %
    b.model().curhp = 1600;  // 40 %
    frames(1);
    EXPECT_EQ(executer_->xpUses(), 0);
    frames(30);
    // 400 of 1000 is exactly 40 %, which still passes because the comparison is "<=". The target
    // is the foe at 40 %, although its 1600 hit points are more than the other's 500.
    girl.model().curhp = 400;  // she is low: fires, at the lowest share
    girl.setCD(0);
    frames(30);
    ASSERT_EQ(executer_->xpUses(), 1);
    EXPECT_EQ(executer_->log.back().target, TargetSpec(b.getId()));
    frames(30);
    // Back to full health, so her own gate is shut and only the foe at 25 % can open the branch.
    girl.model().curhp = 1000;
    a.model().curhp = 250;  // a foe at 25 %
    girl.setCD(0);
    frames(30);
    ASSERT_EQ(executer_->xpUses(), 2);
    EXPECT_EQ(executer_->log.back().target, TargetSpec(a.getId()));
}

TEST_F(TreeFightTest, InvincibleFromJustBeforeTheXPUntilTheNextAttackBranch) {
    FightCharacter& girl = caster("ai_202");
    FightCharacter& foe = at("enemy", 80, "ai_monster");
    frames(1);
    ASSERT_EQ(executer_->xpUses(), 1);
    // The log entry is written before the skill plays, so the flag must come from the tree's
    // "invincible" step ahead of the XP.
    EXPECT_TRUE(executer_->log[0].invincible);
    EXPECT_FALSE(girl.canBeLocked());
    frames(30);  // the XP ends; the next pass opens with her attack branch
    EXPECT_TRUE(girl.canBeLocked());
    EXPECT_EQ(executer_->log.back().kind, "attack");
    EXPECT_FALSE(executer_->log.back().invincible);

    FightCharacter& other = caster("ai_504");  // a manual order leaves her open
    // Keeps the automatic branch shut; that one would make her invincible, and the use below has
    // to come from the manual tree.
    other.setCD(5);
    other.logic().resetToXP();
    frames(1);
    ASSERT_EQ(executer_->log.back().kind, "xp");
    EXPECT_FALSE(executer_->log.back().invincible);
    (void)foe;
}

TEST_F(TreeFightTest, TreesWithoutLocksFireWithNoTargetAndMonstersNeverFire) {
    at("enemy", 150, "ai_monster");
    for (const char* tree : {"ai_301", "ai_406", "cfg_300"}) {
        SCOPED_TRACE(tree);
        const FighterId id = caster(tree).getId();
        frames(1);
        // Casters from earlier rounds stay on the stage and may log uses too, so the entry is
        // looked up by fighter.
        auto use = std::find_if(executer_->log.begin(), executer_->log.end(),
                                [&](const RecordingExecuter::Use& u) { return u.who == id; });
        ASSERT_NE(use, executer_->log.end());
        EXPECT_EQ(use->kind, "xp");
        EXPECT_TRUE(isNoTarget(use->target));
        // No lock leaf ran in this branch, so no pool was chosen either.
        EXPECT_FALSE(use->pool);
    }
    FightCharacter& monster = at("enemy", 60, "ai_monster", 1000, true);
    // The cooldown is open, so the missing XP is due to the tree having no such branch.
    monster.setCD(0);
    frames(120);
    int attacks = 0;
    for (const auto& use : executer_->log)
        if (use.who == monster.getId()) {
            EXPECT_EQ(use.kind, "attack");
            ++attacks;
        }
    EXPECT_GT(attacks, 1);  // its wrapped attack branch runs
}

TEST_F(TreeFightTest, AManualOrderOutOfReachTakesOneStepAndIsSpent) {
    at("enemy", 600, "ai_monster");
    FightCharacter& unit150 = at("player", 0, "cfg_150", 1000, true);
    frames(1);
    unit150.setCD(5);  // the automatic branch stays shut
    const double x = unit150.positionX();
    // The manual tree of cfg_150 locks a foe and then needs it within 150; from about 600 away
    // that fails, and the selector falls through to the step.
    unit150.logic().resetToXP();
    frames(2);
    EXPECT_GT(unit150.positionX(), x);
    EXPECT_EQ(executer_->xpUses(), 0);
    // Two frames take only a few hundredths of a second off the 5; a value this high shows that
    // only time has passed.
    EXPECT_GT(unit150.getCD(), 4.9);  // never started, so not restarted either
    frames(120);
    EXPECT_EQ(executer_->xpUses(), 0);
}

}  // namespace
