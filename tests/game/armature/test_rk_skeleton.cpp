// RkSkeleton: the playing rules (lock, idle flag, addAnimation's three ways,
// listeners, darkening) as one table of cases, then what acts on the runtime
// node only, pausing, rebuilding and use before the node exists.

#include <functional>

#include "ArmatureTest.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"

using engine::Color3B;
using engine::SkeletonNode;
using engine::Vec2;

namespace {

struct Case {
    const char* what;
    std::function<void(RkSkeleton*)> run;  // expectations inside
};

}  // namespace

TEST_F(ArmatureTest, EdgeCasesOfThePlayingRules) {
    const Case cases[] = {
        {"play while locked changes nothing, not even lastAniName; after unlock play works",
         [](RkSkeleton* s) {
             s->play("idle");
             s->lock();
             s->play("run");
             EXPECT_EQ(s->lastAniName, "idle");
             EXPECT_EQ(s->getAnimationName(), "idle");
             s->unlock();
             s->play("run");
             EXPECT_EQ(s->lastAniName, "run");
             EXPECT_EQ(s->getAnimationName(), "run");
         }},
        {"playIdle while locked shows no idle but sets the flag; only addAnimation after run clears it",
         [](RkSkeleton* s) {
             s->play("attack", false);
             s->lock();
             s->playIdle();
             EXPECT_EQ(s->getAnimationName(), "attack");
             EXPECT_TRUE(s->isIdle());
             s->unlock();
             s->playIdle();
             EXPECT_EQ(s->getAnimationName(), "attack");  // the flag holds it off
             s->play("run");
             s->addAnimation("hit", false);  // after "run": at once, and the flag is cleared
             EXPECT_FALSE(s->isIdle());
             s->playIdle();
             EXPECT_EQ(s->getAnimationName(), "idle");
         }},
        {"play of run after playIdle leaves the flag set: playIdle does nothing and run goes on",
         [](RkSkeleton* s) {
             s->playIdle();
             s->play("run");
             EXPECT_TRUE(s->isIdle());
             steps(5);
             s->playIdle();
             EXPECT_EQ(s->getAnimationName(), "run");
             EXPECT_GT(s->skeletonAnimation()->getTrackState(0)->time, 0);
         }},
        {"the first addAnimation plays at once without a pose reset; so after lastAniName is cleared",
         [](RkSkeleton* s) {
             s->addAnimation("attack", false);
             EXPECT_EQ(s->getAnimationName(), "attack");
             EXPECT_EQ(s->skeletonAnimation()->getQueuedCount(0), 0u);
             steps(30);  // half-way: body x keyed to +30
             EXPECT_NEAR(bodyX(s), 30, 1e-3);
             s->lastAniName.reset();
             s->addAnimation("win", false);  // win keys nothing: the body keeps its pose
             EXPECT_EQ(s->getAnimationName(), "win");
             EXPECT_NEAR(bodyX(s), 30, 1e-3);
             EXPECT_EQ(s->lastAniName, "win");
         }},
        {"addAnimation of attack while idle plays: at once, from the setup pose, idle flag cleared",
         [](RkSkeleton* s) {
             s->playIdle();
             steps(30);
             EXPECT_NEAR(bodyY(s), 115, 1e-3);
             s->addAnimation("attack", false);
             EXPECT_EQ(s->getAnimationName(), "attack");
             EXPECT_NEAR(bodyY(s), 100, 1e-3);
             EXPECT_FALSE(s->isIdle());
             EXPECT_EQ(s->skeletonAnimation()->getQueuedCount(0), 0u);
         }},
        {"addAnimation of win after an attack queues it with a 0.1 s mix, also while locked",
         [](RkSkeleton* s) {
             s->play("attack", false);
             steps(10);
             s->lock();
             s->addAnimation("win", false);
             EXPECT_EQ(s->lastAniName, "win");
             EXPECT_EQ(s->getAnimationName(), "attack");
             EXPECT_EQ(s->skeletonAnimation()->getQueuedCount(0), 1u);
             steps(50);  // attack completes on its 60th frame
             auto state = s->skeletonAnimation()->getTrackState(0);
             EXPECT_EQ(state->animation, "win");
             EXPECT_FALSE(state->loop);
             EXPECT_EQ(state->mixingFrom, "attack");
             EXPECT_DOUBLE_EQ(state->mixDuration, 0.1);
         }},
        {"a second COMPLETE handler replaces the first; after a refresh none runs until registered again",
         [](RkSkeleton* s) {
             std::vector<std::string> seen;
             s->registerListener(SKEL_ANIMATION_COMPLETE,
                                 [&](const RkSkeletonEvent&) { seen.push_back("1"); });
             s->registerListener(SKEL_ANIMATION_COMPLETE,
                                 [&](const RkSkeletonEvent& e) { seen.push_back("2:" + e.animation); });
             s->play("win", false);
             steps(30);
             EXPECT_EQ(seen, (std::vector<std::string>{"2:win"}));
             s->refreshSkeleton();
             s->play("win", false);
             steps(30);
             EXPECT_EQ(seen.size(), 1u);
             s->registerListener(SKEL_ANIMATION_COMPLETE,
                                 [&](const RkSkeletonEvent& e) { seen.push_back("3:" + e.animation); });
             s->play("hit", false);
             steps(20);
             EXPECT_EQ(seen.back(), "3:hit");
         }},
        {"a refresh while dark keeps the flag on a standard node: shaderDark waits for unshaderDark",
         [](RkSkeleton* s) {
             s->shaderDark();
             EXPECT_EQ(s->skeletonAnimation()->getProgram()->getKind(), engine::ProgramKind::Custom);
             s->refreshSkeleton();
             EXPECT_TRUE(s->isShaderDark());
             EXPECT_EQ(s->skeletonAnimation()->getProgram(), engine::ShaderProgram::standard().get());
             s->shaderDark();
             EXPECT_EQ(s->skeletonAnimation()->getProgram(), engine::ShaderProgram::standard().get());
             s->unshaderDark();
             EXPECT_FALSE(s->isShaderDark());
             s->shaderDark();
             EXPECT_EQ(s->skeletonAnimation()->getProgram()->getKind(), engine::ProgramKind::Custom);
         }},
        {"changeClothes records the atlas for the next refresh; without one it is cleared",
         [](RkSkeleton* s) {
             s->changeClothes("skeleton/girl_red.atlas");
             EXPECT_EQ(s->getClothesFilePath(), "skeleton/girl_red.atlas");
             EXPECT_EQ(s->skeletonAnimation()->getSlotDisplay("body").atlasFile, "skeleton/girl_red.atlas");
             s->refreshSkeleton();
             EXPECT_EQ(s->skeletonAnimation()->getClothesAtlasFile(), "skeleton/girl_red.atlas");
             s->changeClothes(std::nullopt);
             EXPECT_EQ(s->getClothesFilePath(), std::nullopt);
             EXPECT_EQ(s->skeletonAnimation()->getSlotDisplay("body").atlasFile, "skeleton/girl.atlas");
             s->refreshSkeleton();
             EXPECT_EQ(s->skeletonAnimation()->getClothesAtlasFile(), "");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RkSkeleton* s = girl();
        c.run(s);
        s->removeFromParent();  // its handlers hold the case's locals
    }
}

TEST_F(ArmatureTest, LookAndTimeActOnTheRuntimeNodeOnly) {
    RkSkeleton* s = girl();
    engine::Node* bar = s->addChild(engine::Node::create());
    SkeletonNode* node = s->skeletonAnimation();
    s->setScale(-0.35f, 0.35f);
    s->setOpacity(100);
    s->setColor(Color3B(100, 100, 100));
    s->setColor(std::nullopt);  // absent: ignored
    s->setBlendFunc(engine::BlendFunc::additive());
    s->setAniVisible(false);
    s->setSpeedScale(2);
    s->playHitEffect(true);
    s->shaderDark();

    EXPECT_EQ(node->getScaleX(), -0.35f);
    EXPECT_EQ(node->getOpacity(), 100);
    EXPECT_EQ(node->getColor(), Color3B(100, 100, 100));
    EXPECT_EQ(node->getBlendFunc(), engine::BlendFunc::additive());
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(s->getTimeScale(), 2);
    EXPECT_TRUE(node->isHitFlash());
    const engine::ShaderProgram* dark = node->getProgram();
    EXPECT_TRUE(dark->isLinked());
    EXPECT_NE(dark->getFragmentSource().find("c.r * 0.5, c.g * 0.5, c.b * 0.5, c.a"), std::string::npos);
    EXPECT_EQ(dark->getFragmentSource().find("v_color *"), std::string::npos);  // no vertex colour
    EXPECT_EQ(dark->getAttributes().size(), 3u);

    // The wrapper and a child it holds keep their own state.
    EXPECT_EQ(s->getScaleX(), 1);
    EXPECT_EQ(s->getOpacity(), 255);
    EXPECT_EQ(s->getColor(), Color3B());
    EXPECT_EQ(s->getProgram(), engine::ShaderProgram::standard().get());
    EXPECT_EQ(bar->getDisplayedOpacity(), 255);
    EXPECT_TRUE(bar->isVisibleInTree());

    s->unshaderDark();
    EXPECT_EQ(node->getProgram(), engine::ShaderProgram::standard().get());
}

TEST_F(ArmatureTest, PauseAniHoldsTheAnimationAndTheWrappersActions) {
    RkSkeleton* s = girl();
    s->play("attack", false);
    s->runAction(engine::MoveBy::create(1, {60, 0}));
    steps(10);
    s->pauseAni();
    const double time = s->skeletonAnimation()->getTrackState(0)->time;
    const float x = s->getPositionX();
    steps(30);
    EXPECT_EQ(s->skeletonAnimation()->getTrackState(0)->time, time);
    EXPECT_EQ(s->getPositionX(), x);
    s->resumeAni();
    steps(50);
    EXPECT_TRUE(s->skeletonAnimation()->getTrackState(0)->finished);
    EXPECT_NEAR(s->getPositionX(), 60, 1e-3);
}

TEST_F(ArmatureTest, ResetAndRefreshGiveANewNodeInPlace) {
    RkSkeleton* s = girl();
    s->setPosition(200, 130);
    engine::Node* bar = s->addChild(engine::Node::create(), 5, "hpbar");
    s->play("run");
    s->lock();
    s->setScale(0.35f, 0.35f);
    s->setTimeScale(3);
    engine::NodeRef<SkeletonNode> old(s->skeletonAnimation());

    s->refreshSkeleton();  // recorded fields kept, node fresh
    SkeletonNode* node = s->skeletonAnimation();
    EXPECT_FALSE(old.isAlive());
    EXPECT_EQ(node->getCurrentAnimationName(), "");
    EXPECT_EQ(node->getScaleX(), 1);
    EXPECT_EQ(node->getTimeScale(), 1);
    EXPECT_EQ(s->lastAniName, "run");
    EXPECT_TRUE(s->isLocked());
    EXPECT_EQ(s->getChildByName("hpbar"), bar);
    EXPECT_EQ(s->getChildrenCount(), 2u);

    s->resetRkSkeleton("skeleton/girl.json", "skeleton/girl.atlas", "skeleton/girl_red.atlas", 0.5f);
    EXPECT_EQ(s->lastAniName, std::nullopt);
    EXPECT_FALSE(s->isLocked());
    EXPECT_FALSE(s->isIdle());
    EXPECT_EQ(s->skeletonAnimation(), node);  // reset touches no node
    s->refreshSkeleton();
    EXPECT_EQ(s->getPosition(), Vec2(200, 130));
    EXPECT_EQ(s->skeletonAnimation()->getDataScale(), 0.5f);
    EXPECT_EQ(s->skeletonAnimation()->getClothesAtlasFile(), "skeleton/girl_red.atlas");
    EXPECT_EQ(s->getRootPosition(), Vec2(1.5f, 2));  // root (3, 4) at data scale 0.5, node scale aside
}

TEST_F(ArmatureTest, BeforeTheFirstRefreshOperationsLogAndDoNothing) {
    engine::LogCapture log;
    RkSkeleton* s = girl(false);
    EXPECT_EQ(s->skeletonAnimation(), nullptr);
    s->play("idle");
    s->setScale(1, 1);
    s->registerListener(SKEL_ANIMATION_START, [](const RkSkeletonEvent&) {});
    EXPECT_EQ(s->getRootPosition(), Vec2());
    EXPECT_EQ(s->getAnimationName(), "");
    EXPECT_EQ(s->getTimeScale(), 1);
    EXPECT_TRUE(log.contains("RkSkeleton::play: \"skeleton/girl.json\" has no node (refreshSkeleton first)"));
    EXPECT_EQ(s->lastAniName, "idle");  // the recorded fields follow the rules all the same
    steps(2);

    s->refreshSkeleton();
    log.clear();
    s->registerListener(4, [](const RkSkeletonEvent&) {});
    EXPECT_TRUE(log.contains("no event type 4"));
}

TEST_F(ArmatureTest, HandlersDispatchOnTheAnimationNameOfTheRecord) {
    // The way fighters use it: one START and one COMPLETE handler, looking up the name.
    RkSkeleton* s = girl();
    std::vector<std::string> seen;
    auto note = [&](const char* kind) {
        return [&seen, kind](const RkSkeletonEvent& e) {
            seen.push_back(std::string(kind) + " " + e.animation);
        };
    };
    s->registerListener(SKEL_ANIMATION_START, note("start"));
    s->registerListener(SKEL_ANIMATION_COMPLETE, note("complete"));
    s->registerListener(SKEL_ANIMATION_END, note("end"));
    s->play("attack", false);
    s->addAnimation("win", false);
    s->addAnimation("nosuch", false);  // unknown: completes when its turn comes
    steps(100);
    s->unregisterListner(SKEL_ANIMATION_END);
    s->play("hit", false);
    steps(30);
    EXPECT_EQ(seen, (std::vector<std::string>{"start attack", "complete attack", "end attack", "start win",
                                              "complete win", "end win", "start nosuch", "complete nosuch",
                                              "start hit", "complete hit"}));
    s->clearAnimation();
    EXPECT_EQ(s->getAnimationName(), "");
}
