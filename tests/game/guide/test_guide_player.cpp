// The guide-list player over a running scene: its waits, the touches it takes and the one
// it passes on at the highlight's centre, the order of a finished step's callback, and the
// unlock announcement's 2.875 s.
#include <gtest/gtest.h>

#include "../model/PlayerTest.h"
#include "data/constants.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "view/Layer/guide/CommonGuide.h"
#include "view/Layer/guide/UnlockSystemLayer.h"

namespace {

// Takes the place of the real talks: it notes what was asked for and leaves the end of the talk to
// the test, which calls finish() when it wants the guide to go on.
struct RecordingTalks : GuideTalkPlayer {
    bool isModelTalk(int classification) const override { return classification == modelTalk; }
    engine::Node* play(engine::Node* parent, int classification, bool tapsOff,
                       std::function<void()> done) override {
        played.push_back(classification);
        lastTapsOff = tapsOff;
        // Each play replaces the callback before it, so finish() ends the latest talk only.
        finish = std::move(done);
        // The empty node named "talk" lets a test see when the guide removes a finished talk.
        return parent->addChild(engine::Node::create(), 0, "talk");
    }
    // 0 equals none of the classifications the tests below expect, so those talks are reported as
    // not being model talks.
    int modelTalk = 0;
    std::vector<int> played;
    bool lastTapsOff = false;
    // Empty until the first play, and calling it then would throw, so the tests check `played`
    // before they end a talk.
    std::function<void()> finish;
};

class GuidePlayer : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // CommonGuide is handed the address of a fixture member, which is why TearDown must take
        // it back before the fixture is destroyed.
        CommonGuide::setTalkPlayer(&talks);
    }
    void TearDown() override {
        CommonGuide::setTalkPlayer(nullptr);
        // Hooks set by a test can hold references to its local variables, so none may stay set for
        // the next test.
        CommonGuide::setFightHooks({});
    }
    // Null when no list is on screen, which the tests use to see that a list has ended.
    CommonGuide* guide() { return dynamic_cast<CommonGuide*>(game_.find("CommonGuide")); }
    // The control list 2303 highlights (the home screen's second skill button), 93 x 95 around
    // (280, 85), and a button small around its centre that counts the touches that begin on it.
    engine::Button* buttonBelow(int& clicks) {
        // The two names matter: they put a control where list 2303 looks for the one it
        // highlights.
        auto home = engine::Node::create();
        home->setName("FightLayer");
        auto skill = engine::Button::create();
        skill->setName("button_bigskill2");
        skill->ignoreContentAdaptWithSize(false);
        skill->setContentSize({93, 95});
        skill->setPosition({280, 85});
        // The highlighted control takes no touches itself, so a click can only be counted by the
        // small button above it.
        skill->setTouchEnabled(false);
        home->addChild(std::move(skill));
        game_.scene()->addChild(std::move(home), 0);
        auto button = engine::Button::create();
        button->ignoreContentAdaptWithSize(false);
        // The button covers only 275 to 285 by 80 to 90, while the highlight spans about 233 to
        // 327 by 37 to 133. A touch near the highlight's corner is therefore counted only if the
        // guide moves it to the centre.
        button->setContentSize({10, 10});
        button->setPosition({280, 85});
        button->addTouchEventListener([&clicks](engine::Widget*, engine::TouchEventType t) {
            // Counting only the beginning of a touch makes one tap one click.
            if (t == engine::TouchEventType::Began) ++clicks;
        });
        return game_.scene()->addChild(std::move(button), 1);
    }
    void tap(engine::Vec2 p) {
        game_.touchDown(p);
        game_.touchUp(p);
        game_.stepFrames(1);
    }
    RecordingTalks talks;
};

TEST_F(GuidePlayer, AHighlightTakesEveryTouchButOneInsideItAndPassesThatOnAtItsCentre) {
    int clicks = 0;
    buttonBelow(clicks);
    tap({280, 85});
    ASSERT_EQ(clicks, 1) << "the button works without a guide";

    ASSERT_TRUE(CommonGuide::addGuide(2303));
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->getLocalZOrder(), CommonGuide::kZOrder);
    game_.advance(0.1);
    EXPECT_TRUE(talks.played.empty()) << "the talk waits 0.2 s";
    // 0.1 s and 0.15 s add up to 0.25 s, past the talk's wait of 0.2 s.
    game_.advance(0.15);
    ASSERT_EQ(talks.played, std::vector<int>{2303});
    EXPECT_FALSE(talks.lastTapsOff);
    tap({280, 85});
    EXPECT_EQ(clicks, 1) << "a talk step takes every touch";

    talks.finish();
    EXPECT_EQ(guide()->guidIndex(), 2);
    game_.advance(0.4);
    tap({280, 85});
    EXPECT_EQ(clicks, 1) << "before the highlight's 0.5 s every touch is taken";
    // With the 0.4 s before it this makes at least 0.55 s, so the highlight is now up and has a
    // centre.
    game_.advance(0.15);
    ASSERT_TRUE(guide()->center().has_value());
    tap({100, 400});
    EXPECT_EQ(clicks, 1) << "a touch outside the highlight goes nowhere";
    EXPECT_NE(guide(), nullptr);
    // The offsets 45 and 46 stay inside the half sizes 46.5 and 47.5, but lie far outside the
    // button's half size of 5.
    tap({280 + 45, 85 + 46});  // inside, near the corner
    EXPECT_EQ(clicks, 2) << "the control below hears the touch at the highlight's centre";
    game_.stepFrames(1);
    EXPECT_EQ(guide(), nullptr) << "the list's last step is done";
}

TEST_F(GuidePlayer, TheNextStepShowsBeforeTheFinishedStepsCallbackRuns) {
    int indexSeen = 0;
    // The hook reads the step index at the moment it runs: 2 means the next step is already
    // showing, 1 would mean the callback came first, and -1 that the player had gone.
    CommonGuide::setFightHooks({.beginFight = [&] { indexSeen = guide() ? guide()->guidIndex() : -1; },
                                .finishFight = {},
                                .seeUi = {}});
    ASSERT_TRUE(CommonGuide::addGuide(99010));
    game_.stepFrames(2);
    ASSERT_EQ(talks.played, std::vector<int>{99010});
    talks.finish();
    // No frame is stepped after finish(), so the step change and the hook must both happen inside
    // that call.
    EXPECT_EQ(indexSeen, 2);
    game_.stepFrames(10);
    EXPECT_EQ(game_.find("talk"), nullptr) << "the previous talk is removed 0.1 s after the next step starts";
    // Ten frames and 2.0 s come to about 2.17 s, just under the 2.2 s wait; the next 0.15 s
    // crosses it.
    game_.advance(2.0);
    EXPECT_EQ(talks.played.size(), 1u) << "the second talk waits 2.2 s";
    game_.advance(0.15);
    EXPECT_EQ(talks.played, (std::vector<int>{99010, 2302}));
}

// A list opened while another plays (an unlock's list over a stage's talk) waits for it; the
// list that a finished list's callback opens plays at once, over the player that goes.
TEST_F(GuidePlayer, OneListPlaysAtATimeAndTheNextWaitsForItsEnd) {
    auto guides = [this] {
        std::vector<int> ids;
        for (engine::Node* n : game_.scene()->getChildren())
            if (auto* g = dynamic_cast<CommonGuide*>(n)) ids.push_back(g->listId());
        return ids;
    };
    std::vector<int> ended;
    // The first list plays and the other two queue in the order they were added. The callbacks
    // record which lists have ended, so a waiting list that ended early would show up in `ended`.
    ASSERT_TRUE(CommonGuide::addGuide(100059, [&] { ended.push_back(100059); }));
    ASSERT_TRUE(CommonGuide::addGuide(2303, [&] { ended.push_back(2303); }));
    ASSERT_TRUE(CommonGuide::addGuide(2100));
    game_.stepFrames(1);
    EXPECT_EQ(guides(), std::vector<int>{100059});
    EXPECT_EQ(CommonGuide::waitingLists(), (std::vector<int>{2303, 2100}));
    ASSERT_EQ(talks.played, std::vector<int>{100059});

    talks.finish();  // the stage's talk ends: the first waiting list shows
    game_.stepFrames(1);
    EXPECT_EQ(ended, std::vector<int>{100059});
    EXPECT_EQ(guides(), std::vector<int>{2303});
    EXPECT_EQ(CommonGuide::waitingLists(), std::vector<int>{2100});
    game_.advance(0.25);
    EXPECT_EQ(talks.played, (std::vector<int>{100059, 2303}));
    EXPECT_FALSE(CommonGuide::addGuide(3264)) << "a missing list neither plays nor waits";
    EXPECT_EQ(CommonGuide::waitingLists(), std::vector<int>{2100});

    // The queue is emptied before the players are removed, so that list 2100 cannot come up in the
    // second half of the test.
    CommonGuide::dropWaiting();
    // Looks the player up again after each removal, since the old pointer must not be used once
    // its node has left the scene.
    for (CommonGuide* g = dynamic_cast<CommonGuide*>(game_.find("CommonGuide")); g;
         g = dynamic_cast<CommonGuide*>(game_.find("CommonGuide")))
        g->removeFromParent();
    // Here the new list is added from inside the callback of the one that is ending. It must not
    // be queued, even though no frame has passed since the old list's end.
    CommonGuide::setFightHooks({.finishFight = [] { CommonGuide::addGuide(2304); }});
    ASSERT_TRUE(CommonGuide::addGuide(100059));
    game_.stepFrames(1);
    talks.finish();
    EXPECT_TRUE(CommonGuide::waitingLists().empty());
    game_.stepFrames(1);
    EXPECT_EQ(guides(), std::vector<int>{2304}) << "opened by the callback as 100059 went";
}

TEST_F(GuidePlayer, AnAnnouncementShowsAtOnceAndEndsAfter2875Seconds) {
    int clicks = 0;
    buttonBelow(clicks);
    ASSERT_TRUE(CommonGuide::addGuide(1111));
    game_.stepFrames(1);
    engine::Node* shown = game_.find("UnlockSystemLayer");
    ASSERT_NE(shown, nullptr) << "at once, whatever the step's wait";
    auto* armature = dynamic_cast<engine::ArmatureNode*>(game_.find("UnlockSystemLayer/unlocksystem"));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getCurrentAnimation(), "Animation1");
    engine::Sprite* picture = armature->getBoneDisplay("systemname");
    ASSERT_NE(picture, nullptr) << "the system's picture is the bone's display";
    EXPECT_NE(picture->getTexturePath().find("StageRes/Topcost/"), std::string::npos);
    tap({280, 85});
    EXPECT_EQ(clicks, 0);
    // This stops 0.05 s short of the end. The two frames stepped since the list was added also
    // count, about 0.03 s, so the layer is still up; the next 0.1 s passes the end and moves the
    // guide to step 2.
    game_.advance(UnlockSystemLayer::kSeconds - 0.05);
    EXPECT_NE(game_.find("UnlockSystemLayer"), nullptr);
    EXPECT_EQ(guide()->guidIndex(), 1);
    game_.advance(0.1);
    EXPECT_EQ(game_.find("UnlockSystemLayer"), nullptr);
    EXPECT_EQ(guide()->guidIndex(), 2);
    game_.advance(0.55);
    EXPECT_EQ(talks.played, std::vector<int>{1111});

    // A second announcement without a callback of its own runs none.
    int runs = 0;
    // The exit callback is set once, ahead of two announcements that end within the same wait. One
    // run shows that it is used up by a single layer and not shared with the other.
    UnlockSystemLayer::SetCallbackOnExit([&] { ++runs; });
    game_.scene()->addChild(UnlockSystemLayer::create(), 5)->PlayAnimation("LabLayer");
    game_.scene()->addChild(UnlockSystemLayer::create(), 5)->PlayAnimation("ArenaLayer");
    game_.advance(UnlockSystemLayer::kSeconds + 0.1);
    EXPECT_EQ(runs, 1);
}

// The checklist holds 15 rows, but being in it is not enough: a lookup by the level of another row
// must come back empty.
TEST(UnlockChecker, OnlyTheQuickFightIsAnnouncedAndOnlyAtItsStage) {
    const UnlockSystemChecker checker;
    ASSERT_EQ(checker.checklist().size(), 15u);
    const int quick = data::unlockGates().UNLOCK_QUICK_FIGHT;
    const std::optional<UnlockSystemChecker::Row> found = checker.GetUnlockedSystem(quick);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->name, "quickfight");
    for (const UnlockSystemChecker::Row& row : checker.checklist()) {
        // Rows at the quick fight's own level are skipped, because the lookup goes by level and
        // would find the quick fight there.
        if (row.level != quick) {
            EXPECT_FALSE(checker.GetUnlockedSystem(row.level).has_value()) << row.name;
        }
    }
}

// A list number without a list is refused at once: addGuide returns false, no player is added to
// the scene, and the log names the number.
TEST_F(GuidePlayer, AMissingListIsLoggedAndEnds) {
    EXPECT_FALSE(CommonGuide::addGuide(3264));
    EXPECT_EQ(guide(), nullptr);
    EXPECT_TRUE(game_.log().contains("there is no guide list 3264"));
}

}  // namespace
