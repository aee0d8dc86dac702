// Grade and class: the top bar's experience bar and class mark, the level-up
// effect, and the two class requests.

#include <gtest/gtest.h>

#include "PlayerTest.h"
#include "controller/global_func.h"
#include "controller/grade_manager.h"
#include "data/GradeExpTable.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

using playertest::PlayerTest;

class Grade : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::Scene* scene = game_.scene();
        grade_ = scene->addChild(engine::Text::create("", "fonts/new.ttf", 20));
        exp_ = scene->addChild(engine::Text::create("", "fonts/new.ttf", 20));
        bar_ = scene->addChild(engine::LoadingBar::create());
        mark_ = scene->addChild(engine::ImageView::create());
        global_grade_label = grade_;
        global_exp_label = exp_;
        global_exp_bar = bar_;
        global_update_image = mark_;
    }
    grade_manager& grades() { return grade_manager::getInstance(); }
    // The grade must have a row in the table. The double keeps the divisions in the tests from
    // being cut to whole numbers.
    double need(int grade) { return data::grade_exp_data().find(grade)->exp; }

    engine::Text* grade_ = nullptr;
    engine::Text* exp_ = nullptr;
    engine::LoadingBar* bar_ = nullptr;
    engine::ImageView* mark_ = nullptr;
};

TEST_F(Grade, TheClassMarkShowsAtTheAdvanceGradeOnly) {
    model().class_ = data::CLASS_BEGINNER;
    // A beginner gets the mark at exactly 20: it is off at 19 and goes off again at 21.
    for (auto [grade, shown] : {std::pair{19, false}, {20, true}, {21, false}}) {
        SCOPED_TRACE(grade);
        grades().update_player_exp(engine::Value(int64_t{0}), grade);
        EXPECT_EQ(mark_->isVisible(), shown);
    }
    model().class_ = data::CLASS_EXPERT;
    grades().update_player_exp(engine::Value(int64_t{0}), 120);
    EXPECT_TRUE(mark_->isVisible());
}

TEST_F(Grade, TheBarStopsAtFull) {
    model().grade = 10;
    grades().update_player_exp(engine::Value("300"), 10);
    EXPECT_EQ(model().exp, 300) << "a numeric text";
    EXPECT_FLOAT_EQ(bar_->getPercent(), static_cast<float>(300 / need(10) * 100));
    EXPECT_EQ(exp_->getString(), "300/" + global_trans_number(need(10)));

    // Three times the need would be 300 percent; the bar is held at 100.
    grades().update_player_exp(engine::Value(need(10) * 3), 10);
    EXPECT_FLOAT_EQ(bar_->getPercent(), 100) << "more than the grade needs";
    grades().update_player_exp(engine::Value(int64_t{5}), 150);
    EXPECT_FLOAT_EQ(bar_->getPercent(), 100) << "the top grade";
    grades().update_player_exp(engine::Value(int64_t{5}), 400);
    EXPECT_FLOAT_EQ(bar_->getPercent(), 100) << "a grade without a row";
    // Without a row there is no need to print, so a dash takes its place.
    EXPECT_EQ(exp_->getString(), "5/-");
}

TEST_F(Grade, TheLevelUpEffectPlaysOncePerNewGrade) {
    // The effect is decided against the grade the model holds, so that is set first: 10 to 10
    // plays nothing, 10 to 13 plays once.
    model().grade = 10;
    grades().update_player_exp(engine::Value(int64_t{0}), 10);
    EXPECT_EQ(sceneChildrenNamed(LEVELUP_EFFECT_NAME), 0) << "the same grade";
    grades().update_player_exp(engine::Value(int64_t{0}), 13);
    EXPECT_EQ(sceneChildrenNamed(LEVELUP_EFFECT_NAME), 1) << "three grades, one effect";
    EXPECT_EQ(model().grade, 13);
    EXPECT_EQ(grade_->getString(), "13");
    // The armature plays its 2 s at the centre; the layer goes at 2.5 s, on frame 150.
    auto* armature = game_.scene()
                         ->getChildByName(LEVELUP_EFFECT_NAME)
                         ->getChildByName<engine::ArmatureNode>(LEVELUP_ARMATURE_NAME);
    ASSERT_TRUE(armature && armature->hasArmature());
    EXPECT_EQ(armature->getPosition(), engine::Vec2(320, 568));
    EXPECT_EQ(armature->getCurrentAnimation(), LEVELUP_ARMATURE_ANIMATION);
    // At 60 frames a second the 2 s end on frame 120: still playing after 119, stopped one frame
    // later. Another 29 make 149 with the layer still there, and frame 150 takes it away together
    // with the armature, so the pointer is not used after that.
    game_.stepFrames(119);
    EXPECT_TRUE(armature->isPlaying());
    game_.stepFrames(1);
    EXPECT_FALSE(armature->isPlaying());
    game_.stepFrames(29);
    EXPECT_EQ(sceneChildrenNamed(LEVELUP_EFFECT_NAME), 1);
    game_.stepFrames(1);
    EXPECT_EQ(sceneChildrenNamed(LEVELUP_EFFECT_NAME), 0) << "it removes itself";
}

TEST_F(Grade, ClassRequestsCallBackOnTheirResults) {
    loginAndLoad("fresh");
    std::vector<int> results;
    // Scripts one answer, sends one request and runs 1.5 s, so that the answer has arrived before
    // the next call installs another.
    auto advance = [&](proto::player_update_class::Answer answer) {
        // The answer is captured by value because the server keeps the handler after this call
        // returns.
        script<proto::player_update_class>([answer](const auto&) { return answer; });
        grades().player_update_class([&](const proto::player_update_class::Answer& a) {
            results.push_back(static_cast<int>(a.result));
        });
        game_.advance(1.5);
    };
    advance({2, 0, {}, 0, 0, ""});
    advance({3, 0, {}, 0, 0, "阶级提升失败"});
    advance({7, 0, {}, 0, 0, ""});
    EXPECT_EQ(results, (std::vector<int>{2, 3, 7})) << "every answer calls back, so no button stays dim";
    // Exactly one, as the other two answers carry an empty message.
    EXPECT_EQ(textsShowing("阶级提升失败"), 1) << "result 3 shows the server's message";

    // Empty until the callback runs, which keeps a missing answer apart from an answer with result
    // 0.
    std::optional<std::tuple<int, size_t, int>> info;
    grades().show_update_classes([&](int result, const std::vector<proto::class_condition>& c, int drop) {
        info.emplace(result, c.size(), drop);
    });
    ASSERT_TRUE(runUntil([&] { return info.has_value(); }));
    EXPECT_EQ(*info, std::make_tuple(1, size_t{3}, 1)) << "the fresh player's three conditions and reward";
}

}  // namespace
