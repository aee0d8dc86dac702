// The stage's parts that stand alone: stage labels and gates, the weighted
// wave draw and its missing stage, the hit-point bar, hit-number texts, the
// summaries' durations, the speed-up token's countdown and the tip pictures.
#include <gtest/gtest.h>

#include "../uikit/UikitTest.h"
#include "controller/level_manager.h"
#include "data/StageTables.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "view/Layer/BarrageLayer.h"
#include "view/Layer/FightResultLayer.h"
#include "view/Layer/PopGuideLayer.h"
#include "view/Sprite/BarSprite.h"
#include "view/Sprite/GlobalFightSpeedup.h"
#include "view/Sprite/NumberLabelSprite.h"

namespace {

using uikittest::UikitTest;

TEST(StageLabels, TenStagesAChapterForLabelsAndGatesAlike) {
    const struct {
        int level;
        const char* label;
    } cases[] = {{1, "1-1"},   {9, "1-9"},  {10, "1-10"},   {11, "2-1"},
                 {20, "2-10"}, {21, "3-1"}, {991, "100-1"}, {1000, "100-10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(stageLabel(c.level), c.label);
        // A gate at stage L names the stage the label of L shows.
        EXPECT_EQ(gateLabel(c.level), c.label);
    }
}

TEST(WaveChoice, ADrawPicksTheFirstTeamWhoseRunningWeightReachesIt) {
    const data::WaveChoice choice({{101, 5}, {102, 0}, {103, 15}, {104, 1}});
    ASSERT_EQ(choice.total(), 21);
    const struct {
        int r;
        int team;
    } cases[] = {{1, 101}, {5, 101}, {6, 103}, {20, 103}, {21, 104}, {0, 0}, {22, 0}, {-3, 0}};
    for (const auto& c : cases) EXPECT_EQ(choice.pick(c.r), c.team) << "r " << c.r;
    EXPECT_EQ(data::WaveChoice(std::vector<data::WaveTeam>{}).pick(1), 0);
}

using StageWaves = UikitTest;

// Seeded draws: a manager draws each wave as a whole number in 1..total of its stream, so the
// same seed gives the same waves, and every wave is a team of the stage's table.
TEST_F(StageWaves, TheSeededDrawGivesTheStagesTeamsAndReproduces) {
    for (const uint64_t seed : {1u, 7u, 20240601u}) {
        SCOPED_TRACE(seed);
        engine::Random a(seed), b(seed), reference(seed);
        level_manager first(a), second(b);
        ASSERT_TRUE(first.resetCurLevelEnemy("1-5"));
        ASSERT_TRUE(second.resetCurLevelEnemy("1-5"));
        const data::WaveChoice& table = first.enemylist();
        ASSERT_GT(table.total(), 0);
        std::map<int, int> drawn;
        for (int i = 0; i < 200; ++i) {
            const int team = first.getMonsterTeam();
            EXPECT_EQ(second.getMonsterTeam(), team);
            EXPECT_EQ(team, table.pick(static_cast<int>(reference.nextInt(1, table.total()))));
            ++drawn[team];
        }
        for (const auto& [team, n] : drawn) {
            EXPECT_NE(team, 0);
            bool known = false;
            for (const auto& [t, sum] : table.entries()) known = known || t == team;
            EXPECT_TRUE(known) << team;
        }
        EXPECT_EQ(first.getBossTeam(), data::level_data().find("1-5")->boss_team);
    }
}

TEST_F(StageWaves, AMissingStageKeepsTheLastTableAndAnEmptyOneDrawsNothing) {
    engine::Random random(3);
    level_manager levels(random);
    EXPECT_EQ(levels.getMonsterTeam(), 0);  // nothing loaded yet: no draw from an empty range
    ASSERT_TRUE(levels.resetCurLevelEnemy("1-2"));
    const int boss = levels.getBossTeam();
    const int total = levels.totalweight();
    engine::LogCapture log;
    EXPECT_FALSE(levels.resetCurLevelEnemy("9-99999"));
    EXPECT_TRUE(log.contains("there is no data of level 9-99999 in leveldata")) << log.text();
    EXPECT_EQ(levels.curlevel(), "1-2");
    EXPECT_EQ(levels.getBossTeam(), boss);
    EXPECT_EQ(levels.totalweight(), total);
    EXPECT_NE(levels.getMonsterTeam(), 0);
}

using HitPointBar = UikitTest;

TEST_F(HitPointBar, ABarShowsItsShareAndATotalOfZeroShowsEmpty) {
    const struct {
        double cur, total;
        double percent;
    } cases[] = {{50, 200, 25}, {200, 200, 100}, {0, 200, 0}, {0, 0, 0}, {30, 0, 0}, {5, -10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + " of " + std::to_string(c.total));
        auto bar = BarSprite::createHpBar(c.cur, c.total, nullptr, "fight/hp_red.png", "fight/hp_bg.png", -1);
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(bar->percent(), c.percent);
        EXPECT_FLOAT_EQ(bar->frontPercent(), static_cast<float>(c.percent));
    }
    // A total that drops to 0 later empties the bar too.
    auto bar = BarSprite::createHpBar(80, 100, nullptr, "fight/hp_red.png", "fight/hp_bg.png", 1);
    bar->setTotalHp(0);
    steps(60);
    EXPECT_DOUBLE_EQ(bar->percent(), 0);
    EXPECT_FLOAT_EQ(bar->frontPercent(), 0);
}

TEST(HitNumbers, TheGlyphTextOfAChange) {
    const struct {
        double number;
        const char* text;
    } cases[] = {{-7, "/7"},         {12.9, "/12"},           {-999, "/999"},       {-1000, "/1.00:"},
                 {-12345, "/12.3:"}, {-999999, "/999:"},      {-1000000, "/1.00;"}, {-25500000, "/25.5;"},
                 {-2e9, "/2<"},      {-123456789012, "/123<"}};
    for (const auto& c : cases) EXPECT_EQ(NumberLabelSprite::textOf(c.number), c.text) << c.number;
    // Healing, then critical, miss and extra damage each show their own sheet.
    EXPECT_EQ(NumberLabelSprite::styleOf(10, true, true, true).sheet, "fonts/hitNumber1.png");
    EXPECT_EQ(NumberLabelSprite::styleOf(-10, true, true, true).picture, "fight/crit.png");
    EXPECT_EQ(NumberLabelSprite::styleOf(-10, false, true, true).picture, "fight/miss.png");
    EXPECT_EQ(NumberLabelSprite::styleOf(-10, false, false, true).picture, "fight/addhurt.png");
    EXPECT_EQ(NumberLabelSprite::styleOf(-10, false, false, false).picture, "");
}

TEST(SummaryTexts, DurationsAndTheTokensCountdown) {
    const struct {
        int64_t seconds;
        const char* text;
    } durations[] = {{90061, "01天01小时"},  {86400, "01天00小时"}, {86399, "23小时59分钟"},
                     {3661, "01小时01分钟"}, {61, "01分钟01秒"},    {0, "00分钟00秒"}};
    for (const auto& d : durations) EXPECT_EQ(FightResultLayer::durationText(d.seconds), d.text) << d.seconds;
    const struct {
        int seconds;
        const char* text;
    } countdowns[] = {{60, "01:00"}, {59, "00:59"}, {1, "00:01"}, {0, "00:00"}};
    for (const auto& c : countdowns)
        EXPECT_EQ(GlobalFightSpeedup::countdownText(c.seconds), c.text) << c.seconds;
}

TEST(TipPictures, ALostBossShowsATipOnlyUpToStageFortyAWonOneWhereItsStageHasOne) {
    using P = PopGuideParams;
    const struct {
        P params;
        bool shows;
    } cases[] = {
        {{P::fightfall, 1, 1}, true},    {{P::fightfall, 20, 1}, true},    {{P::fightfall, 21, 1}, true},
        {{P::fightfall, 40, 3}, true},   {{P::fightfall, 41, 1}, false},   {{P::fightfall, 0, 1}, true},
        {{P::fightsuccess, 3, 1}, true}, {{P::fightsuccess, 4, 1}, false}, {{P::fightsuccess, 3, 9}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.params.guidetype) + " " + std::to_string(c.params.fightlevel));
        EXPECT_EQ(PopGuideLayer::pictureFor(c.params).has_value(), c.shows);
    }
    // Stages 1..20 share one picture, 21..40 another.
    EXPECT_EQ(PopGuideLayer::pictureFor({P::fightfall, 1, 1}),
              PopGuideLayer::pictureFor({P::fightfall, 20, 1}));
    EXPECT_NE(PopGuideLayer::pictureFor({P::fightfall, 20, 1}),
              PopGuideLayer::pictureFor({P::fightfall, 21, 1}));
}

using Barrage = UikitTest;

// The label pool is made once from the timings; more texts than labels wait their turn and
// reuse the labels, and the callback runs once after the last launch.
TEST_F(Barrage, TheLabelPoolIsReusedAndTheEndIsToldOnce) {
    auto layer = BarrageLayer::create(true);
    BarrageLayer* barrage = scene_->addChild(std::move(layer), 9999);
    barrage->setScrollConfig(0.1, 0.5);
    const size_t pool = barrage->poolSize();
    ASSERT_EQ(pool, 5u);
    int ends = 0;
    barrage->registerNoTextCallback([&] { ++ends; });
    for (int i = 0; i < 4; ++i)
        barrage->addText("金币+" + std::to_string(i), engine::Color3B::white(), false, 22, 5);
    EXPECT_EQ(barrage->waiting(), 20u);
    barrage->run();
    barrage->run();
    steps(60 * 5);
    EXPECT_EQ(barrage->launched(), 20);
    EXPECT_EQ(barrage->waiting(), 0u);
    EXPECT_EQ(barrage->poolSize(), pool);  // no label was made past the pool
    EXPECT_EQ(findAll(BarrageLayer::kLineName, barrage).size(), pool);
    EXPECT_EQ(ends, 1);
    steps(60 * 2);
    EXPECT_EQ(ends, 1);
}

}  // namespace
