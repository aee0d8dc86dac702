// Projectiles: first contact, the maximum distance, a target gone, the three
// line kinds, a bounce allowance shared by two projectiles of one use, an
// impact's hit frames, a distance shot hitting an area and the screen lock.
#include "game/fight/FighterFixture.h"

namespace {

using fighttest::unit;

// Girls are 35 wide and 105 high; every projectile flies 10 pixels a frame.
const char* kShots = R"({
  "attack": {"animation": "attack", "totalframe": 10},
  "xp": [[{"method": "useSkill", "param": "s"}]], "s": {"animation": "xp", "totalframe": 5},
  "extra": {
    "homing": {"filename": "e", "movingtype": "locktarget", "speed": 600, "maxdistance": 640, "offsetZ": 1,
               "initpos": {"object": "self", "offsetY": 0.5}, "finalpos": {"object": "target", "offsetX": 0.5, "offsetY": 0.5},
               "attack": {"animation": "attack", "totalframe": 4, "exe_tbl": [{"frame": 2, "id": 9000101, "sound": "boom"}]}},
    "lane": {"filename": "e", "movingtype": "locktarget", "speed": 600, "maxdistance": 640, "offsetZ": 1,
             "initpos": {"object": "self"}, "finalpos": {"object": "target", "offsetX": 2, "offsetY": 0},
             "attack": {"animation": "attack", "totalframe": 4, "exe_tbl": [{"frame": 2, "id": 9000101}]}},
    "onbody": {"filename": "e", "movingtype": "locktarget", "speed": 600, "maxdistance": 640, "offsetZ": 1,
               "initpos": {"object": "target", "offsetY": 0.5}, "finalpos": {"object": "target", "offsetY": 0.5},
               "attack": {"animation": "attack", "totalframe": 4, "exe_tbl": [{"frame": 2, "id": 9000101}]}},
    "short": {"filename": "e", "movingtype": "locktarget", "speed": 600, "maxdistance": 200, "offsetZ": 1,
              "initpos": {"object": "self", "offsetY": 0.5}, "finalpos": {"object": "target", "offsetY": 0.5},
              "attack": {"animation": "attack", "totalframe": 4, "exe_tbl": [{"frame": 2, "id": 9000101}]}},
    "far": {"filename": "e", "movingtype": "lockposition", "speed": 600, "maxdistance": 300,
            "initpos": {"object": "self"}, "finalpos": {"pos": 1000},
            "attack": {"animation": "attack", "totalframe": 4, "exe_tbl": [{"frame": 1, "id": 9000113}]}},
    "drop": {"filename": "e", "movingtype": "lockposition", "speed": 600, "maxdistance": 1000,
             "initpos": {"object": "self"}, "finalpos": {"pos": 300},
             "attack": {"animation": "attack", "totalframe": 4, "exe_tbl": [{"frame": 1, "id": 9000117}]}},
    "once": {"filename": "e", "movingtype": "lockdirection", "speed": 600, "maxdistance": 1000,
             "initpos": {"object": "self"}, "finalpos": {"direction": 1, "crashtype": "once", "targettype": "oponent"},
             "attack": {"animation": "attack", "totalframe": 4, "exe_tbl": [{"frame": 1, "id": 9000201}]}},
    "cross": {"filename": "e", "movingtype": "lockdirection", "speed": 600, "maxdistance": 1000,
              "initpos": {"object": "self"}, "finalpos": {"direction": 1, "crashtype": "cross", "targettype": "oponent"},
              "attack": {"animation": "attack", "totalframe": 4, "exe_tbl": [{"frame": 1, "id": 9000201}]}},
    "carry": {"filename": "e", "movingtype": "lockdirection", "speed": 600, "maxdistance": 1000,
              "initpos": {"object": "self"}, "finalpos": {"direction": 1, "crashtype": "carry", "targettype": "oponent"},
              "attack": {"animation": "attack", "totalframe": 4, "exe_tbl": [{"frame": 1, "id": 9000201}]}},
    "bounce": {"filename": "e", "movingtype": "locktarget", "speed": 600, "maxdistance": 2000, "offsetZ": 1,
               "initpos": {"object": "self", "offsetY": 0.5}, "finalpos": {"object": "target", "offsetY": 0.5},
               "attack": {"animation": "attack", "totalframe": 4, "exe_tbl": [{"frame": 2, "id": 9000101}],
                          "action_on_complete": [{"method": "catapult_next_target",
                                                  "param": {"area": 600, "condition": "next", "maxcatapult": 2}}]}}
  }})";

class Bullets : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        config("shots", kShots);
        fight().setFightStatus(data::FIGHTSTATUS_WAIT);  // the loop only moves things
        fight().mainloop();
        caster_ = &girl(withConfig(unit(1000, 100), "shots"), 1, 0);
        still(*caster_);
        use_ = use(*caster_, "xp");
    }
    FightCharacter& foe(double x) {
        FightCharacter& f = monster(unit(100000, 0), x);
        still(f);
        return f;
    }
    BulletSprite* fire(const std::string& name, std::optional<FighterId> target = std::nullopt) {
        return BulletSprite::fire(use_, *use_->config().bullet(name), *caster_, target);
    }

    FightCharacter* caster_ = nullptr;
    std::shared_ptr<SkillUse> use_;
};

TEST_F(Bullets, AHomingShotSpawnedOnItsTargetStartsItsImpactAtOnceAndHitsOnTheImpactsFrame) {
    FightCharacter& T = foe(300);
    BulletSprite* b = fire("onbody", T.getId());
    ASSERT_NE(b, nullptr);
    const auto start = b->position();
    frames(1);  // the first step: contact, no movement
    EXPECT_TRUE(b->isHeld());
    EXPECT_EQ(b->position(), start);
    EXPECT_EQ(b->distance(), 0);
    frames(3);
    EXPECT_EQ(lost(T), 0);
    frames(1);  // frame 2 of 30 a second after the impact began
    EXPECT_EQ(lost(T), 100);
    frames(4);  // the impact's 4 frames are over: no bounce, it ends
    EXPECT_EQ(fight().bulletCount(), 0u);
}

TEST_F(Bullets, HomingShotsReachTheirTargetStraightOrAlongTheLane) {
    for (const char* name : {"homing", "lane"}) {
        SCOPED_TRACE(name);
        use_ = use(*caster_, "xp");
        FightCharacter& T = foe(500);
        fire(name, T.getId());
        frames(40);
        EXPECT_EQ(lost(T), 0);  // still in flight: 400 of 500 pixels
        frames(40);
        EXPECT_EQ(lost(T), 100);
        EXPECT_EQ(fight().bulletCount(), 0u);
        fight().releaseAllCharacter();
        fight().setFightStatus(data::FIGHTSTATUS_WAIT);
        fight().mainloop();
        caster_ = &girl(withConfig(unit(1000, 100), "shots"), 1, 0);
        still(*caster_);
    }
}

TEST_F(Bullets, AShotEndsWithoutImpactAtItsMaximumDistanceOrWhenItsTargetIsGone) {
    FightCharacter& T = foe(500);
    BulletSprite* shortShot = fire("short", T.getId());
    fire("far");
    frames(19);
    EXPECT_NEAR(shortShot->distance(), 180, 1e-3);  // it moves from the second frame on
    frames(100);
    EXPECT_EQ(fight().bulletCount(), 0u);
    EXPECT_EQ(lost(T), 0);

    FightCharacter& U = foe(400);
    fire("homing", U.getId());
    frames(5);
    U.dieAction(std::nullopt);  // the test fighter's corpse goes at once
    frames(1);
    EXPECT_EQ(fight().bulletCount(), 0u);
    frames(60);
    EXPECT_TRUE(recording_->sounds.empty());  // no impact: its hit's sound never played
}

TEST_F(Bullets, ADistanceShotStrikesTheAreaWhereItStops) {
    FightCharacter& near = foe(350);
    FightCharacter& far = foe(600);
    fire("drop");
    frames(60);
    EXPECT_EQ(lost(near), 100);  // opponents around the shot ([275, 425] facing right)
    EXPECT_EQ(lost(far), 0);
    EXPECT_EQ(fight().bulletCount(), 0u);
}

TEST_F(Bullets, LineShotsHitOnceCrossOrCarry) {
    struct Row {
        const char* kind;
        double secondAt;
        double secondLoss;
        bool flyingOn;  // after the first contact
    };
    const Row rows[] = {
        {"once", 302, 450, false},  // both met in the same frame: one impact for the two
        {"cross", 600, 450, true},
        {"carry", 600, 450, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        use_ = use(*caster_, "xp");
        FightCharacter& M1 = foe(300);
        FightCharacter& M2 = foe(row.secondAt);
        FightCharacter& M3 = foe(1200);  // beyond the shot's reach
        BulletSprite* b = fire(row.kind);
        frames(40);
        EXPECT_EQ(lost(M1), 450);
        EXPECT_EQ(lost(M2), row.kind == std::string("once") ? row.secondLoss : 0);
        EXPECT_EQ(fight().bulletCount(), row.flyingOn ? 1u : 0u);
        if (row.flyingOn) {
            EXPECT_FALSE(b->isHeld());
        }
        frames(100);
        if (row.kind == std::string("carry")) {
            EXPECT_GT(M1.getStandardPosition(), 900);  // carried along
        }
        EXPECT_EQ(lost(M1), 450);  // never twice
        EXPECT_EQ(lost(M2), row.secondLoss);
        EXPECT_EQ(lost(M3), 0);
        EXPECT_EQ(fight().bulletCount(), 0u);
        if (row.flyingOn) {
            EXPECT_EQ(use_->msg().hitted.size(), 2u);
        }
        fight().releaseAllCharacter();
        fight().setFightStatus(data::FIGHTSTATUS_WAIT);
        fight().mainloop();
        caster_ = &girl(withConfig(unit(1000, 100), "shots"), 1, 0);
        still(*caster_);
    }
}

TEST_F(Bullets, TwoShotsOfOneUseShareOneBounceAllowance) {
    FightCharacter& M1 = foe(200);
    FightCharacter& M2 = foe(300);
    FightCharacter& M3 = foe(400);
    fire("bounce", M1.getId());
    fire("bounce", M2.getId());
    frames(300);
    EXPECT_EQ(use_->msg().catapult, 2);
    EXPECT_EQ(fight().bulletCount(), 0u);
    EXPECT_EQ(lost(M1) + lost(M2) + lost(M3), 400);  // two impacts, then one bounce each
    EXPECT_GT(lost(M3), 0);                          // "next" reached the one not hit yet
}

// Another girl's XP locks the screen for 30 frames: shots in flight keep their place, an impact's
// pending hit waits; a shot fired during the lock flies on.
TEST_F(Bullets, AScreenLockHoldsTheShotsInFlightAndTheirPendingHits) {
    FightCharacter& far = foe(500);
    FightCharacter& near = foe(300);
    FightCharacter& other = girl(unit(1000, 0), 2, -200);
    still(other);
    BulletSprite* flying = fire("homing", far.getId());
    BulletSprite* landed = fire("onbody", near.getId());
    frames(1);  // `landed` starts its impact: its hit is 4 frames away
    ASSERT_TRUE(landed->isHeld());
    frames(2);
    stage().registerLockScreen(*other.skeletonindex, 0.5);
    const auto held = flying->position();
    BulletSprite* late = fire("homing", far.getId());
    const auto lateStart = late->position();
    frames(29);
    EXPECT_TRUE(flying->isLocked());
    EXPECT_EQ(flying->position(), held);
    EXPECT_EQ(lost(near), 0);  // the impact's hit waits with it
    EXPECT_FALSE(late->isLocked());
    EXPECT_NE(late->position(), lateStart);
    frames(1);  // the lock's last frame: everything goes on
    EXPECT_FALSE(flying->isLocked());
    frames(2);
    EXPECT_EQ(lost(near), 100);
    frames(80);
    EXPECT_EQ(lost(far), 200);  // both homing shots landed
}

}  // namespace
