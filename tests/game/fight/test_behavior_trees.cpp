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

std::vector<std::string> shippedModules() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(RK_RES_DIR) + "/fight/behavior"))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A branch in short: leaves joined by ", ", a selector's sequences as "(a | b)".
std::string shortForm(const BehaviorTree& t, int node) {
    const BehaviorNode& n = t.node(node);
    if (n.kind == BehaviorNode::Kind::leaf) {
        const BehaviorLeaf& l = t.leaf(n.leaf);
        auto number = [&] {
            std::ostringstream s;
            s << *l.number;
            return s.str();
        };
        switch (l.op) {
            case BehaviorLeafOp::lock_target_pool:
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
            default:
                return l.method;
        }
    }
    std::string out;
    const char* sep = n.kind == BehaviorNode::Kind::selector ? " | " : ", ";
    for (size_t i = 0; i < n.children.size(); ++i) out += (i ? sep : "") + shortForm(t, n.children[i]);
    return n.kind == BehaviorNode::Kind::selector ? "(" + out + ")" : out;
}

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
        if (l.op == BehaviorLeafOp::check_target_distance ||
            l.op == BehaviorLeafOp::check_targetpool_hp_percent ||
            l.op == BehaviorLeafOp::check_character_hp_percent) {
            EXPECT_EQ(l.cmp, CompareOp::le);
        }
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
    EXPECT_EQ(modules.size(), 37u);
    for (const std::string& name : modules) {
        SCOPED_TRACE(name);
        const BehaviorTree t = shipped(name);
        ASSERT_TRUE(t.ok()) << t.error();
        expectSound(t, t.mainRoot());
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
    EXPECT_GT(rows, 400);
}

// The automatic XP branch, the attack branch and the manual XP tree of every module.
TEST(CharacterTrees, GatesAndTargetsOfEveryTree) {
    const std::string attack = "pool O, nearest, (within range, attack | step)";
    struct Row {
        const char* tree;
        const char* manual;
        const char* automatic;  // after "ready"
    };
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
    auto withXP = [](std::string steps) { return steps.empty() ? std::string("XP") : steps + ", XP"; };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tree);
        const BehaviorTree t = shipped(r.tree);
        ASSERT_TRUE(t.ok()) << t.error();
        const bool open = std::string(r.tree) == "ai_202" || std::string(r.tree) == "ai_504";
        const std::string automatic =
            std::string(r.tree) == "ai_208" ? std::string(r.automatic) : withXP(r.automatic);
        EXPECT_EQ(shortForm(t, t.mainRoot()),
                  "((ready, " + automatic + " | " + (open ? "open, " : "") + attack + "))");
        EXPECT_EQ(shortForm(t, t.xpRoot()), withXP(r.manual));
    }

    const BehaviorTree monster = shipped("ai_monster");
    EXPECT_FALSE(monster.rootIsSequence(monster.mainRoot()));
    EXPECT_EQ(shortForm(monster, monster.mainRoot()), "(" + attack + ")");
    EXPECT_EQ(monster.xpRoot(), -1);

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
    files->reset();
    files->addSearchPath(RK_RES_DIR);
    files->addSearchPath(dir.path(), true);
    BehaviorTrees trees;
    EXPECT_EQ(trees.get("fight.behavior.ai_201").error(), "do a nil behavior fly");
    EXPECT_TRUE(trees.get("fight.behavior.ai_202").ok());  // the rest still come from the package
    files->reset();
}

}  // namespace
