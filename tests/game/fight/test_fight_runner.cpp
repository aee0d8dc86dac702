// Behaviour trees: the file format and its checks, the interpreter's walk,
// holds and resumes, and fighters driven by it.
#include "engine/base/Log.h"
#include "game/fight/FightTest.h"
#include "support/TempDir.h"

namespace {

using fighttest::EnemySpec;
using fighttest::unit;

// ============================================================ the file format

TEST(BehaviorTreeFile, EveryFaultFailsTheWholeFile) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text has one fault, and the error must match word for word. They cover leaf names and
    // params, composites, refs, the main tree and the JSON itself.
    const Case cases[] = {
        {R"({"behavior": {"main": {"children": [{"method": "fly"}]}}})", "do a nil behavior fly"},
        {R"({"behavior": {"main": {"children": [{"method": "lock_target_by_condition"}]}}})",
         "lock_target_by_condition: its param is not a text"},
        {R"({"behavior": {"main": {"children": [{"method": "wait", "param": "long"}]}}})",
         "wait: its param is not a number"},
        {R"({"behavior": {"main": {"children": [{"method": "lock_target_in_area", "param": {"area": 5}}]}}})",
         "lock_target_in_area: its param is not {area, condition}"},
        {R"({"behavior": {"main": {"children": [{"type": "circle", "children": []}]}}})",
         "a circle has no whole maxround"},
        {R"({"behavior": {"main": {"children": [{"type": "sequence"}]}}})",
         "a composite has no children list"},
        {R"({"behavior": {"main": {"children": [{"children": []}]}}})",
         "a composite has no type sequence, selector or circle"},
        {R"({"behavior": {"main": {"children": [{"ref": "xp"}]}}})",
         "a ref names the xp tree, which it has not"},
        {R"({"behavior": {"main": {"method": "move_forward"}}})", "the main tree must be a composite"},
        {R"({"behavior": {}})", "has no main tree"},
        {R"({"behavior": )", "is not valid JSON"},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BehaviorTree tree = BehaviorTree::parse(c.text, "case");
        EXPECT_FALSE(tree.ok());
        EXPECT_EQ(tree.error(), c.error);
        // A refused tree gives no root at all, so nothing of what was read before the fault can be
        // walked.
        EXPECT_EQ(tree.mainRoot(), -1);
    }
    // The log line carries the name given to parse as its second argument, which tells a reader
    // which file is at fault.
    EXPECT_TRUE(log.contains("behaviour tree case: do a nil behavior fly"));
}

TEST(BehaviorTreeFile, ReadsRootsRefsAndParams) {
    // The params come in several shapes: a text, a number, and objects whose fields end up in
    // separate members of the leaf. The area may be the word "range" in place of a number, and the
    // leaf then sets useRange.
    const BehaviorTree tree = BehaviorTree::parse(R"({"behavior": {
        "xp": {"type": "sequence", "children": [{"method": "useSkill", "param": "xp", "yield": true}]},
        "main": {"children": [{"ref": "xp"}, {"type": "sequence", "children": [
            {"method": "lock_target_in_area", "param": {"area": "range", "condition": "farest"}},
            {"method": "check_target_distance", "param": 50, "operator": ">="},
            {"method": "check_targetpool_in_area", "param": {"center": 1, "left": 2, "right": 3, "count": 4}}]}]}}})",
                                                  "ok");
    ASSERT_TRUE(tree.ok()) << tree.error();
    EXPECT_FALSE(tree.rootIsSequence(tree.mainRoot()));  // no type: a selector
    EXPECT_TRUE(tree.rootIsSequence(tree.xpRoot()));
    const BehaviorNode& main = tree.node(tree.mainRoot());
    ASSERT_EQ(main.children.size(), 2u);
    // A ref stores the index of the root it names and copies nothing, so the xp tree is reachable
    // both through main and on its own.
    EXPECT_EQ(main.children[0], tree.xpRoot());  // the very same node
    const BehaviorNode& seq = tree.node(main.children[1]);
    const BehaviorLeaf& area = tree.leaf(tree.node(seq.children[0]).leaf);
    EXPECT_TRUE(area.useRange);
    EXPECT_EQ(area.condition, LockCondition::farest);
    const BehaviorLeaf& check = tree.leaf(tree.node(seq.children[1]).leaf);
    EXPECT_EQ(check.number, 50);
    EXPECT_EQ(check.cmp, CompareOp::ge);
    const BehaviorLeaf& count = tree.leaf(tree.node(seq.children[2]).leaf);
    EXPECT_EQ(count.right, 3);
    EXPECT_EQ(count.count, 4);
    EXPECT_EQ(count.cmp, CompareOp::never);  // no operator: every comparison is false
}

TEST(BehaviorTreeFile, ComparisonOperators) {
    EXPECT_TRUE(compareByOperator(compareOpFor("<="), 2, 2));
    EXPECT_FALSE(compareByOperator(compareOpFor("<"), 2, 2));
    EXPECT_TRUE(compareByOperator(compareOpFor("~="), 1, 2));
    // "and" and "or" ask whether the values are present, not whether they are non-zero: 0 and 0
    // passes, 0 and nothing fails, and nothing or 0 passes.
    EXPECT_TRUE(compareByOperator(compareOpFor("and"), 0, 0));
    EXPECT_FALSE(compareByOperator(compareOpFor("and"), 0, std::nullopt));
    EXPECT_TRUE(compareByOperator(compareOpFor("or"), std::nullopt, 0));
    // Equality is not spelled "==" in these files. The comparison is false even for equal values,
    // and no error is raised.
    EXPECT_FALSE(compareByOperator(compareOpFor("=="), 1, 1));
}

TEST(BehaviorTreeFile, LoadsModulesByPlainNameThroughTheSearchPaths) {
    rktest::TempDir dir;
    // The dotted module name maps to this path: fight.behavior.ai_x is read from
    // fight/behavior/ai_x.json under a search path.
    dir.write(
        "fight/behavior/ai_x.json",
        R"({"behavior": {"main": {"children": [{"type": "sequence", "children": [{"method": "move_forward"}]}]}}})");
    auto* files = engine::FileUtils::getInstance();
    files->reset();
    files->addSearchPath(dir.path(), true);
    BehaviorTrees trees;
    EXPECT_TRUE(trees.get("fight.behavior.ai_x").ok());
    // The short and the full name lead to the same stored tree, hence the comparison of addresses
    // and not of contents.
    EXPECT_EQ(&trees.get("ai_x"), &trees.get("fight.behavior.ai_x"));  // read once
    engine::LogCapture log;
    // Once the prefix fight.behavior. is taken off, "../secret" is left. It is refused for its
    // form, so a module name cannot climb out of the behaviour folder.
    EXPECT_EQ(trees.get("fight.behavior.../secret").error(),
              "behaviour module \"../secret\" is not a plain name");
    // A file that does not exist gives a tree that is not ok, just as a faulty one does; callers
    // check ok() and need not catch anything.
    EXPECT_FALSE(trees.get("ai_missing").ok());
    // FileUtils is one object shared by the whole program, so the search path into this test's
    // directory must not stay behind for later tests.
    files->reset();
}

// ============================================================ the walk

// A host whose leaves succeed or fail by name and record every call.
class FakeHost : public RkfightLogic::Host {
public:
    // Keyed by the name doBehavior builds, for example "lock_target_pool:b".
    std::map<std::string, bool> results;  // leaves not named succeed
    std::vector<std::string> calls;
    // While this is false the routine holds before its pass instead of running leaves.
    bool canFight = true;
    int afterPasses = 0;
    std::vector<double> waits;
    int frameHolds = 0;
    // Called after the leaf is recorded and before its result is looked up, so it can end the
    // fight or throw from the middle of a pass.
    std::function<void(const std::string&)> during;  // runs inside a leaf
    // Not owned. It must be set before the routine runs, since requestResume goes through it.
    RkfightLogic* logic = nullptr;

    bool canCharacterFight() const override { return canFight; }
    bool doBehavior(const BehaviorLeaf& leaf) override {
        // The method and its text param together name a leaf, so several leaves of one method can
        // be told apart in results and calls.
        const std::string name = leaf.method + (leaf.text.empty() ? "" : ":" + leaf.text);
        calls.push_back(name);
        if (during) during(name);
        auto it = results.find(name);
        return it == results.end() || it->second;
    }
    // The wait is noted and no clock runs: the routine stays held until the test itself calls
    // updateFight.
    void doWait(double seconds) override { waits.push_back(seconds); }
    void holdForFrame() override { ++frameHolds; }
    void afterPass() override { ++afterPasses; }
    // Resumes inside the call, so when a reset returns, the routine has already unwound and
    // reached its next hold.
    void requestResume() override { logic->resume(); }
    std::string describe() const override { return "fake"; }
};

class BehaviorRunnerTest : public ::testing::Test {
protected:
    void start(const std::string& text) {
        tree_ = BehaviorTree::parse(text, "test");
        ASSERT_TRUE(tree_.ok()) << tree_.error();
        // The logic keeps a reference to the host and a pointer to the tree. Both are members
        // declared before it, so they outlive it when the fixture is destroyed.
        logic_ = std::make_unique<RkfightLogic>(host_, &tree_);
        // The host needs its way back before runFight, which runs at once until the first hold.
        host_.logic = logic_.get();
        logic_->runFight();
    }
    // A test may install a handler that captures its own local variables; it has to go before
    // anything else reports an error.
    void TearDown() override { engine::setErrorHandler(nullptr); }

    FakeHost host_;
    BehaviorTree tree_;
    std::unique_ptr<RkfightLogic> logic_;
};

// leaf(name) as a method call with a text param; y: yield.
std::string leaf(const std::string& text, bool yield = false) {
    // The method is one whose param may be a free text. FakeHost gives that text no meaning, so it
    // can serve as a label.
    return R"({"method": "lock_target_pool", "param": ")" + text + R"(")" +
           (yield ? R"(, "yield": true})" : "}");
}

// Leaf a stands directly under the selector and is passed over; the sequence beside it runs b,
// which fails. So the sequence, the selector and the whole pass fail, and the routine asks for a
// wait of 0.1 seconds.
TEST_F(BehaviorRunnerTest, ALeafUnderASelectorNeverRunsAndAFailedPassIdlesATenthOfASecond) {
    host_.results["lock_target_pool:b"] = false;
    start(R"({"behavior": {"main": {"children": [)" + leaf("a") + R"(, {"type": "sequence", "children": [)" +
          leaf("b") + "]}]}}}");
    EXPECT_EQ(host_.calls, std::vector<std::string>{"lock_target_pool:b"});
    EXPECT_EQ(host_.waits, std::vector<double>{0.1});
    EXPECT_EQ(logic_->holdPoint(), RkfightLogic::Hold::wait);
    // The idle still belongs to the failed pass, so the pass is not counted until the wait ends.
    EXPECT_EQ(host_.afterPasses, 0);
    logic_->updateFight("dowait");  // the wait is over: the pass counts, the next one starts
    EXPECT_EQ(host_.afterPasses, 1);
    EXPECT_EQ(host_.calls.size(), 2u);
}

// Leaf a fails in each round, so b is not reached, but the round still counts toward maxround.
// After three rounds the circle ends as a success, whatever its children returned.
TEST_F(BehaviorRunnerTest, ACircleCountsEveryTimeThroughAndAPassThatNeverHoldsWaitsAFrame) {
    host_.results["lock_target_pool:a"] = false;
    start(
        R"({"behavior": {"main": {"type": "sequence", "children": [{"type": "circle", "maxround": 3, "children": [)" +
        leaf("a") + ", " + leaf("b") + "]}]}}}");
    EXPECT_EQ(host_.calls, std::vector<std::string>(3, "lock_target_pool:a"));
    EXPECT_TRUE(host_.waits.empty());  // the circle succeeded
    EXPECT_EQ(host_.frameHolds, 1);    // and nothing held: no spinning
    EXPECT_EQ(logic_->holdPoint(), RkfightLogic::Hold::frame);
    EXPECT_EQ(host_.afterPasses, 1);
    // The next pass starts the circle from zero again: three more calls, six in all.
    logic_->updateFight("frame");
    EXPECT_EQ(host_.calls.size(), 6u);
}

TEST_F(BehaviorRunnerTest, AHoldResumesExactlyWhereItWasInsideTheNesting) {
    start(R"({"behavior": {"main": {"type": "sequence", "children": [)" + leaf("a") +
          R"(, {"type": "selector", "children": [{"type": "sequence", "children": [)" + leaf("b", true) +
          ", " + leaf("c") + "]}]}, " + leaf("d", true) + "]}}}");
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"lock_target_pool:a", "lock_target_pool:b"}));
    EXPECT_EQ(logic_->holdPoint(), RkfightLogic::Hold::leaf);
    // Goes on after b: c runs, the inner sequence and the selector succeed, and the outer sequence
    // moves on to d, which holds. Leaf a is not run a second time.
    logic_->updateFight("any");
    EXPECT_EQ(host_.calls.back(), "lock_target_pool:d");
    // With d done the pass ends and counts, and the next one starts at once: a runs, then b holds.
    logic_->updateFight("any");
    EXPECT_EQ(host_.afterPasses, 1);
    EXPECT_EQ(host_.calls.back(), "lock_target_pool:b");  // a new pass, held again
}

TEST_F(BehaviorRunnerTest, AResetAbandonsThePassAndAnXPRequestRunsTheXPTreeOnce) {
    start(R"({"behavior": {"xp": {"type": "sequence", "children": [)" + leaf("x", true) +
          R"(]}, "main": {"type": "sequence", "children": [)" + leaf("m", true) + ", " + leaf("after") +
          "]}}}");
    // The routine is held in m. The reset drops what is left of the pass, counts it as ended, and
    // a new pass comes to hold in m again.
    logic_->reset();
    EXPECT_EQ(host_.afterPasses, 1);
    EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "lock_target_pool:after"), 0);  // unwound
    EXPECT_TRUE(host_.waits.empty());  // an abandoned pass does not idle
    // Abandons the pass held in m in the same way, but the next pass walks the xp tree.
    logic_->resetToXP();
    EXPECT_EQ(host_.calls.back(), "lock_target_pool:x");
    logic_->reset();
    EXPECT_EQ(host_.calls.back(), "lock_target_pool:m");  // the request is used up
}

TEST_F(BehaviorRunnerTest, AStunnedFighterHoldsAtTheStartAndAResetThereRunsOneLeafFirst) {
    host_.canFight = false;
    start(R"({"behavior": {"main": {"type": "sequence", "children": [)" + leaf("a") + ", " + leaf("b", true) +
          "]}}}");
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_EQ(logic_->holdPoint(), RkfightLogic::Hold::canFight);
    // The abandoned pass is noticed after a leaf has run, not before: a is called, b is not. The
    // routine then returns to the canFight check, which still says no.
    logic_->reset();  // goes on into a pass without checking again
    EXPECT_EQ(host_.calls, std::vector<std::string>{"lock_target_pool:a"});
    EXPECT_EQ(logic_->holdPoint(), RkfightLogic::Hold::canFight);  // the pass failed at once; still stunned
    EXPECT_TRUE(host_.waits.empty());
    host_.canFight = true;
    // The check is made again on this resume. It passes now, so a runs and b holds as in an
    // ordinary pass.
    logic_->updateFight("removeVertigo");
    EXPECT_EQ(host_.calls.back(), "lock_target_pool:b");
    EXPECT_EQ(logic_->holdPoint(), RkfightLogic::Hold::leaf);
}

TEST_F(BehaviorRunnerTest, FinishingAHeldRoutineRunsNoLeafAndARunningOneUnwinds) {
    start(R"({"behavior": {"main": {"type": "sequence", "children": [)" + leaf("a", true) + ", " + leaf("b") +
          "]}}}");
    // The held leaf a is left without b being run, the pass is still counted, and the routine is
    // gone when the call returns.
    logic_->finishFight();
    EXPECT_EQ(host_.calls.size(), 1u);
    EXPECT_EQ(host_.afterPasses, 1);
    EXPECT_FALSE(logic_->hasRoutine());
    logic_->updateFight("late");  // nothing to resume
    EXPECT_EQ(host_.calls.size(), 1u);
    logic_->runFight();  // a fresh routine
    EXPECT_EQ(host_.calls.size(), 2u);

    // From inside a leaf: the pass unwinds at its next check and the routine ends.
    host_.during = [this](const std::string& name) {
        if (name == "lock_target_pool:b") logic_->finishFight();
    };
    // Resumes after a and enters b, which calls finishFight while the routine is on the stack. It
    // cannot be removed there, so it is left to unwind; b stays the last call and no new pass
    // begins.
    logic_->updateFight("any");
    EXPECT_FALSE(logic_->hasRoutine());
    EXPECT_FALSE(logic_->isRunning());
    EXPECT_EQ(host_.calls.back(), "lock_target_pool:b");
}

TEST_F(BehaviorRunnerTest, AFaultInALeafEndsTheBehaviourAndIsReported) {
    std::vector<std::string> errors;
    // Collects the reports so that the test can compare the exact text.
    engine::setErrorHandler([&](const std::string& text, const std::string&) {
        errors.push_back(text);
        return text;
    });
    host_.during = [](const std::string& name) {
        if (name == "lock_target_pool:bad") throw std::runtime_error("broken data");
    };
    start(R"({"behavior": {"main": {"type": "sequence", "children": [)" + leaf("bad") + "]}}}");
    // The exception does not reach runFight's caller. Its text is reported once, with the host's
    // describe() in brackets to tell which fighter it was.
    EXPECT_EQ(errors, std::vector<std::string>{"broken data (fake)"});
    // The pass counts as ended even though a fault cut it short.
    EXPECT_EQ(host_.afterPasses, 1);
    logic_->runFight();  // still there, ended: nothing runs until finishFight
    logic_->updateFight("any");
    EXPECT_EQ(host_.calls.size(), 1u);
}

// ============================================================ fighters driven by it

class FighterBehaviorTest : public FightTest {
protected:
    // The side is "player" or else an enemy, and a slot number is used up for players alone. The
    // fighter stays with the fight: the reference comes from looking up the id just handed out.
    FightCharacter& fighterAt(const std::string& side, double x, model_manager m) {
        const FighterId id = side == "player" ? stage().addPlayer(std::move(m), slot_++)
                                              : stage().addEnemy(EnemySpec{std::move(m), x});
        FightCharacter& f = *fight().find(id);
        // Set for both sides, so a player stands at x too and not where the slot would put it.
        f.setPosition(x, 130);
        f.setStatus(data::STATUS_PREFIGHTING);  // fights from its next update
        return f;
    }
    int slot_ = 1;
};

// The failed pass idles 0.1 seconds, which is 6 frames at 60 a second. A pass counts when its idle
// ends, so the count rises on frame 7 and again on frame 13.
TEST_F(FighterBehaviorTest, WithNobodyToFightAFighterTriesAgainEverySixFrames) {
    fight().mainloop();
    FightCharacter& f = fighterAt("player", 0, unit(1000, 10));
    frames(6);
    EXPECT_EQ(f.logic().passes(), 0u);
    frames(1);  // started on the first frame: the idle ends on the seventh
    EXPECT_EQ(f.logic().passes(), 1u);
    frames(6);
    EXPECT_EQ(f.logic().passes(), 2u);
}

TEST_F(FighterBehaviorTest, AWalkingFighterChoosesAnewEveryFrame) {
    fight().mainloop();
    FightCharacter& f = fighterAt("player", 0, unit(1000, 10));
    // WAITING replaces the status set by fighterAt, so this enemy is a target that does not fight
    // back. At 2000 away it stays out of reach for the whole test.
    fighterAt("enemy", 2000, unit(1000, 10)).setStatus(data::STATUS_WAITING);
    frames(1);
    const uint64_t passes = f.logic().passes();
    frames(10);
    // A step forward holds for one frame and then ends the pass, so ten frames give ten passes and
    // a fresh choice of target in each.
    EXPECT_EQ(f.logic().passes(), passes + 10);
    EXPECT_GT(f.positionX(), 0);
}

TEST_F(FighterBehaviorTest, AStunMidAttackCutsItOffAndTheFighterChoosesAgainAfterwards) {
    fight().mainloop();
    FightCharacter& f = fighterAt("player", 0, unit(1000, 10, 200));
    FightCharacter& first = fighterAt("enemy", 150, unit(1000, 10));
    first.setStatus(data::STATUS_WAITING);
    frames(1);
    ASSERT_EQ(hooks_.executer->uses, 1);
    // The attack began on the first frame and its leaf yields, so the routine is held there while
    // the swing runs.
    ASSERT_EQ(f.logic().holdPoint(), RkfightLogic::Hold::leaf);
    frames(5);
    // The flag goes up before setVertigo, so the fighter already counts as stunned when the attack
    // is dropped and the routine checks whether it can fight.
    f.statuspool().raiseFlag(StatusFlag::vertigo);
    f.setVertigo();
    EXPECT_EQ(f.logic().holdPoint(), RkfightLogic::Hold::canFight);
    EXPECT_TRUE(isNoTarget(f.target()));
    // Joins during the stun and stands closer, 60 against 150. If the old target had been kept,
    // the attack after the stun would go to the first enemy.
    FightCharacter& nearer = fighterAt("enemy", 60, unit(1000, 10));
    nearer.setStatus(data::STATUS_WAITING);
    frames(60);
    EXPECT_EQ(hooks_.resolver->hits, 0);  // the swing never landed
    EXPECT_EQ(hooks_.executer->uses, 1);
    f.statuspool().releaseFlag(StatusFlag::vertigo);
    // Resumes the routine inside the call: the second use and the new target are there before
    // another frame is stepped. The flag must be down by then, or the check would hold again.
    f.removeVertigo();
    EXPECT_EQ(hooks_.executer->uses, 2);
    EXPECT_EQ(f.target(), TargetSpec(nearer.getId()));
    frames(16);
    EXPECT_EQ(hooks_.resolver->hits, 1);
    EXPECT_LT(nearer.model().curhp, 1000);
}

TEST_F(FighterBehaviorTest, AManualXPAbandonsTheAttackAndRunsOnce) {
    // Added under a name, so the unit can use the tree without a file. Both branches lock the
    // nearest opponent; they differ in the skill they use.
    fight().behaviorTrees().add("test_xp", R"({"behavior": {
        "xp": {"type": "sequence", "children": [
            {"method": "lock_target_pool", "param": "oponent"},
            {"method": "lock_target_by_condition", "param": "nearest"},
            {"method": "useSkill", "param": "xp", "yield": true}]},
        "main": {"children": [{"type": "sequence", "children": [
            {"method": "lock_target_pool", "param": "oponent"},
            {"method": "lock_target_by_condition", "param": "nearest"},
            {"method": "useSkill", "param": "attack", "yield": true}]}]}}})");
    fight().mainloop();
    FightCharacter& f = fighterAt("player", 0, unit(1000, 10, 200, "test_xp"));
    // With 100000 hp against a damage of 10 the enemy outlasts the test, so there is a target for
    // each lock.
    fighterAt("enemy", 100, unit(100000, 10)).setStatus(data::STATUS_WAITING);
    frames(5);
    ASSERT_EQ(f.getAttackcount(), 1);
    f.stopAllActions();  // the button drops the running swing
    // Abandons the held attack and runs the xp tree before returning: one attack and one XP make
    // two uses.
    f.logic().resetToXP();
    EXPECT_EQ(hooks_.executer->uses, 2);
    EXPECT_EQ(f.getAttackcount(), 1);  // an XP is no attack
    EXPECT_FALSE(f.isCDReady());       // it started its cool-down
    // Time for the XP to finish. The request is used up by then, so the next pass walks main and
    // attacks again.
    frames(30);
    EXPECT_EQ(f.getAttackcount(), 2);  // main again
}

TEST_F(FighterBehaviorTest, ATreeNamingAnUnknownLeafStopsThatFighterOnly) {
    // The first leaf is valid and the second is unknown, which shows whether a tree is run up to
    // its fault or refused as a whole.
    fight().behaviorTrees().add("test_broken",
                                R"({"behavior": {"main": {"children": [{"type": "sequence", "children": [
        {"method": "lock_target_pool", "param": "oponent"}, {"method": "jump"}]}]}}})");
    fight().mainloop();
    FightCharacter& broken = fighterAt("player", 0, unit(1000, 10, 100, "test_broken"));
    FightCharacter& fine = fighterAt("player", 0, unit(1000, 10));
    frames(2);
    ASSERT_EQ(errors_.size(), 1u);
    // The brackets hold the fighter's own description, its side and number.
    EXPECT_EQ(errors_[0], "do a nil behavior jump (players@1)");
    errors_.clear();
    // No pool is locked although that leaf comes before the faulty one: the tree was refused
    // before any leaf ran.
    EXPECT_FALSE(broken.lockedPool());
    EXPECT_EQ(broken.logic().passes(), 0u);
    // The fighter beside it, with a sound tree, goes on fighting: the fault stays with the one
    // that has it.
    EXPECT_TRUE(fine.logic().isFighting());
}

}  // namespace
