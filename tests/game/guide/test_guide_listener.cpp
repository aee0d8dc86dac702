// The tutorial's fight listeners on a real fight: the turns they fire at, their ids,
// the enemy's health test and the dead message.
#include <gtest/gtest.h>

#include "controller/guide/GuideListenerForFight.h"
#include "data/TableSource.h"
#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "fight/FightTurns.h"
#include "game/fight/IdleFight.h"

namespace {

// Runs a real idle fight frame by frame and records when the tutorial's listeners fire in it.
// SetReceiver arms a listener and registers it with the fight's turns; its callback then stores
// the receiver with the frame being run, so firing times can be compared with multiples of
// kTurnFrames. Other tests hand messages straight to a listener to try its condition or its ending
// without waiting for a turn. The fixture builds the tables before the fight and drops them after
// it.
struct Report {
    GuideReceiver receiver;
    uint64_t frame;
};

class GuideListener : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(RK_RES_DIR);
        data::setResourceRoot(RK_RES_DIR);
        tables_ = std::make_unique<fighttest::FightTables>();
        idlefight::Setup s;
        s.girls = {1, 2, 3};
        s.wave = {1114, 1113, 21113};
        s.sciencePoint = 50;  // a long fight
        fight_ = std::make_unique<idlefight::IdleFight>(3, s);
    }
    void TearDown() override {
        fight_.reset();
        tables_.reset();
        engine::FileUtils::getInstance()->reset();
        engine::Director::getInstance()->reset();
    }
    FightManager& fight() { return fight_->fight; }
    std::unique_ptr<GuideListenerForFight> listener() {
        return std::make_unique<GuideListenerForFight>(fight(), [this](int type, const GuideParam& p) {
            EXPECT_EQ(type, TRIGGER_fight);
            // frames grows only after the fight's step returns, so inside a callback it still
            // counts the finished frames. A report made during the very first frame is stored as
            // 1, not 0.
            reports.push_back({std::get<GuideReceiver>(p), frames + 1});  // the frame being run
            return true;
        });
    }
    // Steps the fight singly so that a report made in mid-run carries its own frame. Passing n on
    // whole would stamp reports of different turns with the same number.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            fight_->run(1);
            ++frames;
        }
    }

    std::unique_ptr<fighttest::FightTables> tables_;
    std::unique_ptr<idlefight::IdleFight> fight_;
    std::vector<Report> reports;
    uint64_t frames = 0;
};

TEST_F(GuideListener, TheFirstFightsListenersFireAtTheirTurnsOnce) {
    auto a = listener(), b = listener(), c = listener(), never = listener();
    a->SetReceiver({.turn = 2}, {1, 3});
    b->SetReceiver({.turn = 4}, {1, 4});
    c->SetReceiver({.turn = 5}, {1, 5});
    never->SetReceiver({.turn = 1}, {1, 9});
    std::set<int> ids{a->listenerId(), b->listenerId(), c->listenerId(), never->listenerId()};
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(fight().turns().listeners(), 4u);
    ASSERT_FALSE(fight().enemiesDead());

    run(5 * FightTurns::kTurnFrames);
    // Stops the test here when a report is lacking, since the checks below index the first three.
    ASSERT_EQ(reports.size(), 3u) << "the fight ended early: " << fight().enemiesDead()
                                  << fight().playersDead();
    EXPECT_EQ(reports[0].receiver, (GuideReceiver{1, 3}));
    // A condition on turn n is met after n - 1 turn lengths: turn 2 after one, turn 4 after three,
    // turn 5 after four.
    EXPECT_EQ(reports[0].frame, 1u * FightTurns::kTurnFrames);
    EXPECT_EQ(reports[1].frame, 3u * FightTurns::kTurnFrames);
    EXPECT_EQ(reports[2].receiver, (GuideReceiver{1, 5}));
    EXPECT_EQ(reports[2].frame, 4u * FightTurns::kTurnFrames);
    EXPECT_FALSE(a->active());
    EXPECT_EQ(a->listenerId(), -1);
    EXPECT_TRUE(never->active()) << "turn 1 matches no message";
    EXPECT_EQ(fight().turns().listeners(), 1u);

    // An id freed is not given again.
    auto d = listener();
    d->SetReceiver({.turn = 9}, {1, 6});
    EXPECT_FALSE(ids.count(d->listenerId()));
    const int first = d->listenerId();
    d->SetReceiver({.turn = 9}, {1, 6});
    EXPECT_NE(d->listenerId(), first) << "arming again unregisters the old registration";
    EXPECT_EQ(fight().turns().listeners(), 2u);
}

TEST_F(GuideListener, ConditionsOnTurnsAndTheEnemysHealth) {
    // The health share has no value at first, so the fight runs until there is one, for at most
    // 600 frames.
    for (int i = 0; i < 600 && !fight().enemyHpShare(); ++i) run(1);
    ASSERT_TRUE(fight().enemyHpShare().has_value());
    const double share = *fight().enemyHpShare();
    auto turnMessage = [](int turn, int extra = 0) {
        return FightTurnMessage{FightTurnMessage::kTurn, turn, extra};
    };
    // The rows that hold on a turn fit message turn = 2 * turn - 3: 2 gives 1, 3 gives 3, 5 gives
    // 7 and 8 gives 13. Turn 1 would need -1. Rows that set both a turn and a health share without
    // a relation need both to hold.
    struct Case {
        const char* what;
        FightCondition condition;
        FightTurnMessage message;
        bool holds;
    } cases[] = {
        {"turn 2 is message turn 1", {.turn = 2}, turnMessage(1), true},
        {"not in an extra round", {.turn = 2}, turnMessage(1, 1), false},
        {"turn 3 is 3", {.turn = 3}, turnMessage(3), true},
        {"turn 8 is 13", {.turn = 8}, turnMessage(13), true},
        {"turn 1 is none the fight sends", {.turn = 1}, turnMessage(1), false},
        {"health at or below", {.enemyHp = share}, turnMessage(0), true},
        {"health above", {.enemyHp = share - 0.01}, turnMessage(0), false},
        {"or: health alone", {.turn = 8, .enemyHp = share, .relation = "or"}, turnMessage(1), true},
        {"and: health alone", {.turn = 5, .enemyHp = share}, turnMessage(1), false},
        {"and: both", {.turn = 5, .enemyHp = share}, turnMessage(7), true},
        {"and: the turn alone", {.turn = 5, .enemyHp = share - 0.01}, turnMessage(7), false},
        {"neither", {}, turnMessage(1), false},
    };
    // One listener takes every condition, each SetReceiver replacing the one before. No frame runs
    // inside the loop, so the share read above stays the exact boundary of the health rows.
    auto l = listener();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        l->SetReceiver(c.condition, {2, 1});
        EXPECT_EQ(l->CheckCondition(c.message), c.holds);
    }
}

TEST_F(GuideListener, TheDeadMessageEndsAListenerWithoutFiring) {
    auto l = listener();
    int ended = 0;
    l->onEnded([&] { ++ended; });
    // A threshold of 1.0 admits even full health, so the condition cannot be what keeps this
    // listener from firing.
    l->SetReceiver({.enemyHp = 1.0}, {1, 3});
    l->CheckForEvent({FightTurnMessage::kDead, 1, 0});
    EXPECT_FALSE(l->active());
    EXPECT_TRUE(reports.empty()) << "not even when the message meets the condition";
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fight().turns().listeners(), 0u);

    auto repeating = listener();
    repeating->SetReceiver({.enemyHp = 1.0}, {1, 4}, false);
    run(3);
    EXPECT_EQ(reports.size(), 0u) << "messages come at turns only";
    // With the three frames already run, this passes the turn ends at one and two turn lengths and
    // stops three frames after the second, hence two reports.
    run(2 * FightTurns::kTurnFrames);
    EXPECT_EQ(reports.size(), 2u) << "a listener not once fires on every turn that holds";
    EXPECT_TRUE(repeating->active());
}

}  // namespace
