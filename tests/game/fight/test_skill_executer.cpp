// The skill executer: hit frames under the attack speed, XP states at time
// scale 1 with their lock, sounds and chains, the one extra attack, contact
// hits, and every use ending exactly once.
#include "game/fight/FighterFixture.h"

namespace {

using fighttest::unit;

// A normal attack hitting at frame 16 of 30; an XP of one state with a lock of 0 to 15,
// its opening sound at frame 1 and a hit at frame 10 of 40.
const char* kCfg = R"({
  "attack": {"animation": "attack", "totalframe": 30, "exe_tbl": [{"frame": 16, "id": 9000101, "sound": ["huiwu", 0.4]}]},
  "xp": [[{"method": "useSkill", "param": "usexp"}]],
  "usexp": {"animation": "xp", "totalframe": 40, "lock_screen": {"startframe": 0, "lastframe": 15},
            "exe_tbl": [{"frame": 1, "sound": "xp"}, {"frame": 10, "id": 9000201, "shake": {"x": 0, "y": 4}}]}})";

class Executer : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        config("hit", kCfg);
    }

    // Starts a use and counts its ends (the finish listener stands for the behaviour).
    std::shared_ptr<SkillUse> start(FightCharacter& f, const std::string& kind) {
        f.finishfightListener = [this] {
            ++ends_;
            endFrame_ = fight().frame();
        };
        startFrame_ = fight().frame();
        auto u = use(f, kind);
        u->start();
        return u;
    }
    // Frames from the start until `done` holds (checked after each frame), at most `limit`.
    template <class Done>
    int framesUntil(Done done, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (done()) return int(fight().frame() - startFrame_);
        }
        return -1;
    }
    int framesToEnd() const { return ends_ ? int(endFrame_ - startFrame_) : -1; }

    int ends_ = 0;
    uint64_t startFrame_ = 0, endFrame_ = 0;
};

TEST_F(Executer, TheAttackSpeedFactorIsCappedAt3) {
    struct Row {
        double attackspeed, extra, speedup, factor;
    };
    const Row rows[] = {
        {1, 0, 0, 1},     {3, 0, 0, 3}, {3.5, 0, 0, 3}, {10, 0, 0, 3},
        {1, 0.5, 0, 1.5}, {2, 0, 1, 4}, {0, 0, 0, 0.1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attackspeed);
        model_manager m = unit(100, 1);
        m.attackspeed = row.attackspeed;
        m.extra_attackspeed = row.extra;
        FightCharacter& f = girl(m, 1, 0);
        EXPECT_DOUBLE_EQ(SkillUse::attackSpeed(f, row.speedup), row.factor);
        fight().releaseAllCharacter();
    }
}

TEST_F(Executer, AttackHitsLandOnTheirFramesUnderTheAttackSpeed) {
    struct Row {
        double attackspeed;
        int hitFrame, endFrame;
    };
    const Row rows[] = {{1, 32, 60}, {2, 16, 30}, {3.5, 11, 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.attackspeed);
        ends_ = 0;
        model_manager m = withConfig(unit(1000, 100), "hit");
        m.attackspeed = row.attackspeed;
        FightCharacter& A = girl(m, 1, 0);
        FightCharacter& T = monster(unit(100000, 0), 50);
        still(A);
        still(T);
        A.lockTarget(T.getId());
        start(A, "attack");
        EXPECT_TRUE(A.isPlaying());
        EXPECT_EQ(framesUntil([&] { return lost(T) > 0; }), row.hitFrame);
        EXPECT_EQ(recording_->sounds.back().name, "huiwu");
        EXPECT_DOUBLE_EQ(recording_->sounds.back().volume, 0.4);
        framesUntil([&] { return ends_ > 0; });
        EXPECT_EQ(framesToEnd(), row.endFrame);
        EXPECT_FALSE(A.isPlaying());
        frames(90);
        EXPECT_EQ(ends_, 1);
        EXPECT_EQ(lost(T), 100);  // one hit
        fight().releaseAllCharacter();
    }
}

TEST_F(Executer, TheAnimationPlaysAtTheAttackSpeedAndBackAt1) {
    withSkeletons();
    model_manager m = withConfig(unit(1000, 100), "hit");
    m.attackspeed = 2;
    FightCharacter& A = girl(m, 1, 0);
    FightCharacter& T = monster(unit(100000, 0), 50);
    still(A);
    still(T);
    A.lockTarget(T.getId());
    start(A, "attack");
    EXPECT_DOUBLE_EQ(A.skeleton()->getTimeScale(), 2);
    frames(30);
    EXPECT_EQ(ends_, 1);
    EXPECT_DOUBLE_EQ(A.skeleton()->getTimeScale(), 1);
}

TEST_F(Executer, AnXPPlaysAtTimeScale1AndLocksTheScreenFor30Frames) {
    model_manager m = withConfig(unit(1000, 100), "hit");
    m.attackspeed = 2;  // not for XP states
    m.xpcd = 10;
    FightCharacter& A = girl(m, 1, 0);
    FightCharacter& T = monster(unit(100000, 0), 50);
    still(A);
    still(T);
    A.setCD(0);
    A.lockTarget(T.getId());
    start(A, "xp");
    EXPECT_DOUBLE_EQ(A.getCD(), 10);  // the cool-down restarts at once
    ASSERT_EQ(recording_->locks.size(), 1u);
    EXPECT_DOUBLE_EQ(recording_->locks[0].second, 0.5);  // 15 frames of 30 a second
    EXPECT_TRUE(stage().locked);
    EXPECT_TRUE(T.isPaused());
    EXPECT_EQ(framesUntil([&] { return lost(T) > 0; }), 20);  // frame 10 of 30 a second
    EXPECT_TRUE(stage().locked);
    EXPECT_EQ(framesUntil([&] { return !stage().locked; }), 30);
    EXPECT_FALSE(T.isPaused());
    framesUntil([&] { return ends_ > 0; });
    EXPECT_EQ(framesToEnd(), 80);
    ASSERT_EQ(recording_->sounds.size(), 1u);
    EXPECT_EQ(recording_->sounds[0].name, "xp");
    EXPECT_DOUBLE_EQ(recording_->sounds[0].volume, 0.5);
    EXPECT_EQ(recording_->sounds[0].frame, startFrame_ + 2);
    ASSERT_EQ(recording_->shakes.size(), 1u);
    EXPECT_DOUBLE_EQ(recording_->shakes[0].second, 4);
}

// Each configuration would leave its use waiting for ever if the executer trusted it.
TEST_F(Executer, EveryUseEndsOnce) {
    struct Row {
        const char* why;
        const char* json;  // its XP is used
        bool view;
        int endFrame;
    };
    const char* kAttack = R"("attack": {"animation": "attack", "totalframe": 10})";
    const std::string noAlternative = std::string("{") + kAttack + R"(,
        "xp": [[{"method": "catapult_next_target", "param": {"area": 100, "condition": "next", "maxcatapult": 0}}],
               [{"method": "rush_to_target_cycled", "param": 100}]]})";
    const std::string missingAnimation = std::string("{") + kAttack + R"(,
        "xp": [[{"method": "useSkill", "param": "s"}]], "s": {"animation": "no_such_animation", "totalframe": 10}})";
    const std::string listStartsNothing = std::string("{") + kAttack + R"(,
        "xp": [[{"method": "useSkill", "param": "s"}]],
        "s": {"animation": "xp", "totalframe": 10, "action_on_complete": [{"method": "change_to_invincible"}]}})";
    const std::string nextaniWithoutAction = std::string("{") + kAttack + R"(,
        "xp": [[{"method": "useSkill", "param": "s"}]], "s": {"animation": "xp", "totalframe": 10, "nextani": true}})";
    const Row rows[] = {
        {"every alternative fails", noAlternative.c_str(), false, 1},
        {"the skeleton lacks the animation", missingAnimation.c_str(), true, 20},
        {"the completion list starts no state", listStartsNothing.c_str(), false, 20},
        {"a refused file (nextani without action_on_complete)", nextaniWithoutAction.c_str(), false, 1},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        ends_ = 0;
        const std::string name = "case" + std::to_string(n++);
        executer_->configs().add(name, row.json);
        if (row.view) withSkeletons();
        FightCharacter& A = girl(withConfig(unit(1000, 100), name), 1, 0);
        still(A);
        start(A, "xp");
        frames(100);
        EXPECT_EQ(ends_, 1);
        EXPECT_EQ(framesToEnd(), row.endFrame);
        fight().releaseAllCharacter();
    }
}

// The first hit asks for the extra attack: the swing starts again, its second hit is dropped,
// and the restarted swing's own request is not granted.
TEST_F(Executer, TheExtraAttackRestartsTheSwingOnce) {
    config("twice", R"({"attack": {"animation": "attack", "totalframe": 30,
                          "exe_tbl": [{"frame": 16, "id": 9000104}, {"frame": 20, "id": 9000101}]},
                        "xp": [[{"method": "useSkill", "param": "s"}]], "s": {"animation": "xp", "totalframe": 3}})");
    FightCharacter& A = girl(withConfig(unit(1000, 100), "twice"), 1, 0);
    FightCharacter& T = monster(unit(100000, 0), 50);
    still(A);
    still(T);
    A.lockTarget(T.getId());
    auto u = start(A, "attack");
    frames(31);
    EXPECT_EQ(lost(T), 0);
    frames(1);  // frame 32: the first hit, and the restart
    EXPECT_EQ(lost(T), 100);
    EXPECT_TRUE(u->msg().doubleattack);
    frames(8);  // frame 40: the first swing's second hit would have been here
    EXPECT_EQ(lost(T), 100);
    frames(32);  // frames 64 and 72: the restarted swing's hits
    EXPECT_EQ(lost(T), 300);
    frames(19);
    EXPECT_EQ(ends_, 0);
    frames(1);  // 60 frames after the restart
    EXPECT_EQ(ends_, 1);
    frames(100);
    EXPECT_EQ(lost(T), 300);
    EXPECT_EQ(ends_, 1);
}

TEST_F(Executer, AnExtraAttackNeverRestartsADeadCasterOrAnEndedUse) {
    FightCharacter& A = girl(withConfig(unit(1000, 100), "hit"), 1, 0);
    FightCharacter& T = monster(unit(100000, 0), 50);
    still(A);
    still(T);
    A.lockTarget(T.getId());
    auto ended = start(A, "attack");
    frames(60);
    ASSERT_EQ(ends_, 1);
    ended->doubleAttack();  // a projectile's late request: the caster has moved on
    EXPECT_FALSE(ended->msg().doubleattack);
    EXPECT_EQ(A.timerCount(), 0u);

    auto dying = start(A, "attack");
    A.dieAction(std::nullopt);
    dying->doubleAttack();
    EXPECT_FALSE(dying->msg().doubleattack);
    frames(100);
    EXPECT_EQ(lost(T), 100);  // only the first use's hit
}

// A slash that bounces: xp_attack hits, xp_end bounces to another target and starts xp_attack again,
// until two bounces are made in the use; the failing bounce ends it.
TEST_F(Executer, AnXPChainLoopsItsStatesUntilTheBouncesAreUsedUp) {
    config("slash", R"({"attack": {"animation": "attack", "totalframe": 10},
      "xp": [[{"method": "useSkill", "param": "xp_begin"}]],
      "xp_begin": {"animation": "xp_begin", "totalframe": 6, "nextani": true, "turnbacklimit": true,
                   "action_on_complete": [{"method": "useSkill", "param": "xp_attack"}]},
      "xp_attack": {"animation": "xp_attack2", "totalframe": 10, "nextani": true, "turnbacklimit": true,
                    "exe_tbl": [{"frame": 6, "id": 9000201}],
                    "action_on_complete": [{"method": "useSkill", "param": "xp_end"}]},
      "xp_end": {"animation": "xp_end", "totalframe": 7, "turnbacklimit": true,
                 "action_on_complete": [{"method": "catapult_next_target", "param": {"area": 300, "condition": "next", "maxcatapult": 2}},
                                        {"method": "useSkill", "param": "xp_attack"}]}})");
    FightCharacter& A = girl(withConfig(unit(1000, 100), "slash"), 1, 0);
    FightCharacter& M1 = monster(unit(100000, 0), 50);
    FightCharacter& M2 = monster(unit(100000, 0), 100);
    FightCharacter& M3 = monster(unit(100000, 0), 150);
    for (FightCharacter* f : {&A, &M1, &M2, &M3}) still(*f);
    A.lock_target_pool("oponent");
    A.lockTarget(M1.getId());
    auto u = start(A, "xp");
    frames(200);
    EXPECT_EQ(ends_, 1);
    EXPECT_EQ(u->msg().catapult, 2);
    EXPECT_EQ(lost(M1), 450);  // one XP hit each (300, with its extra attack of 0.5)
    EXPECT_EQ(lost(M2), 450);
    EXPECT_EQ(lost(M3), 450);
    EXPECT_TRUE(A.isTurnbackLimited());  // the end of an XP leaves the limit on
    EXPECT_FALSE(A.isPlaying());
}

TEST_F(Executer, ADashThatCrossesHitsEachOpponentOnce) {
    config("cross", R"({"attack": {"animation": "attack", "totalframe": 10},
      "xp": [[{"method": "useSkill", "param": "xp_rush"}]],
      "xp_rush": {"animation": "xp_rush", "totalframe": 20, "exe_type": "cross",
                  "action_on_start": [{"method": "rush_forward", "param": {"distance": 300, "frame": 5}}],
                  "exe_tbl": [{"id": 9000201}]}})");
    FightCharacter& A = girl(withConfig(unit(1000, 100), "cross"), 1, 0);
    FightCharacter& M1 = monster(unit(100000, 0), 100);
    FightCharacter& M2 = monster(unit(100000, 0), 150);
    FightCharacter& M3 = monster(unit(100000, 0), 400);
    for (FightCharacter* f : {&A, &M1, &M2, &M3}) still(*f);
    fight().setFightStatus(data::FIGHTSTATUS_WAIT);
    fight().mainloop();  // the loop moves the dash
    A.lock_target_pool("oponent");
    start(A, "xp");
    frames(60);
    EXPECT_EQ(ends_, 1);
    EXPECT_NEAR(A.getStandardPosition(), 300, 1e-6);
    EXPECT_EQ(lost(M1), 450);
    EXPECT_EQ(lost(M2), 450);
    EXPECT_EQ(lost(M3), 0);
    EXPECT_FALSE(A.crossing);  // gone with its state
}

}  // namespace
