// The battle stage under a running idle fight: the squad in its formation
// slots, the enemies in their lanes with a boss tagged last, the skill lock,
// switchFight and the boss request refused while another fight runs, the
// speed-up chest's token and the new-character reveal.
#include <gtest/gtest.h>

#include <set>

#include "StageTest.h"
#include "controller/adventure_manager.h"
#include "fight/FightBullet.h"
#include "fight/FightCharacter.h"
#include "Game.h"
#include "controller/drop_manager.h"
#include "engine/platform/Random.h"
#include "view/Layer/ChestLayer.h"
#include "view/Scene/MainScene.h"
#include "view/Layer/GetRoleAnimationLayer.h"
#include "view/Sprite/GlobalFightSpeedup.h"

namespace {

using stagetest::StageTest;

template <class T>
int countOf(const engine::Node* node) {
    if (!node) return 0;
    int n = dynamic_cast<const T*>(node) ? 1 : 0;
    for (const engine::Node* child : node->getChildren()) n += countOf<T>(child);
    return n;
}

class BattleStage : public StageTest {
protected:
    // The stage's skeleton of a fighter; null when it has none.
    const RkSkeleton* skeletonOf(FighterId id) const {
        for (const auto& [index, entry] : stage()->characters())
            if (entry.character == id) return entry.sp.get();
        return nullptr;
    }
    void expectInLanes() const {
        std::set<float> laneHeights;
        for (const auto& [d, lane] : MAP_POS()) laneHeights.insert(static_cast<float>(lane._y));
        for (const auto& [number, id] : fight().enemies()) {
            const RkSkeleton* skeleton = skeletonOf(id);
            ASSERT_NE(skeleton, nullptr) << number;
            EXPECT_EQ(laneHeights.count(skeleton->getPositionY()), 1u)
                << number << " at " << skeleton->getPositionY();
        }
    }
};

TEST_F(BattleStage, TheSquadStandsInItsSlotsAndTheEnemiesInTheirLanes) {
    enterStage();
    ASSERT_TRUE(fightUntil([&] { return !fight().enemies().empty(); }, 10));
    std::map<int, int> girls;  // slot -> soul
    for (const auto& [slot, id] : fight().players()) {
        const FightCharacter* f = fight().find(id);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->model().soulid.has_value());
        girls[slot] = *f->model().soulid;
        EXPECT_NE(skeletonOf(id), nullptr) << slot;
    }
    std::map<int, int> formation;
    for (const auto& [pos, entry] : model().curSoul) formation[pos] = entry.fight_girl;
    EXPECT_EQ(girls, formation);
    expectInLanes();
    for (const auto& [number, id] : fight().enemies()) EXPECT_FALSE(fight().find(id)->isBoss());
}

TEST_F(BattleStage, AChaptersBossStandsLastAndTagged) {
    enterStageWith([](devserver::Player& p) {
        p.levelmode[data::Difficulty::Easy].level = 10;
        p.levelmode[data::Difficulty::Easy].curlevel = 10;
        p.cur_stayin_level = 10;
    });
    ASSERT_TRUE(fightUntil([&] { return fight().isFightingBoss() && !fight().enemies().empty(); }, 200));
    const auto& enemies = fight().enemies();
    ASSERT_GE(enemies.size(), 2u);
    for (auto it = enemies.begin(); it != enemies.end(); ++it) {
        const bool last = std::next(it) == enemies.end();
        EXPECT_EQ(fight().find(it->second)->isBoss(), last) << it->first;
    }
    expectInLanes();
}

// A later lock replaces an earlier one: the earlier unlock never runs, the later one does.
TEST_F(BattleStage, ALaterSkillLockReplacesAnEarlierOne) {
    enterStage();
    ASSERT_TRUE(fightUntil([&] { return stage()->characters().size() >= 2; }, 10));
    auto entry = stage()->characters().begin();
    const int first = entry->first;
    const int second = std::next(entry)->first;
    stage()->registerLockScreen(first, 1.0);
    game_.advance(0.5);
    stage()->registerLockScreen(second, 1.0);
    EXPECT_TRUE(stage()->isLocked());
    game_.advance(0.75);  // past the first lock's end: still the second's
    EXPECT_TRUE(stage()->isLocked());
    const FightCharacter* firstFighter = fight().find(stage()->characters().at(first).character);
    ASSERT_NE(firstFighter, nullptr);
    EXPECT_TRUE(firstFighter->isPaused());
    game_.advance(0.5);
    EXPECT_FALSE(stage()->isLocked());
    EXPECT_FALSE(firstFighter->isPaused());
}

// A projectile of the fight, standing on one of the stage's effect slots; it notes the lock's calls.
class HeldShot : public FightBullet {
public:
    HeldShot(FightManager& fight, int key) : fight_(fight), key_(key) {}
    engine::Vec2 getSpeed() const override { return held ? engine::Vec2() : engine::Vec2(10, 0); }
    void move(double dx, double) override { x += dx; }
    void addDistance(double) override {}
    void step(double) override {}
    void destroy() override { fight_.destroyBullet(key_); }
    void pauseAni() override { held = true; }
    void resumeAni() override {
        held = false;
        ++resumes;
    }
    double getStandardPosition() const override { return x; }
    double getModelWidth() const override { return 10; }
    bool held = false;
    int resumes = 0;
    double x = 0;

private:
    FightManager& fight_;
    int key_;
};

// Another girl's XP locks the screen: the projectiles then on the map hold their place until the
// lock ends; one that comes during the lock flies on and is left alone at its end.
TEST_F(BattleStage, ASkillLockHoldsTheProjectilesOnTheMap) {
    enterStage();
    ASSERT_TRUE(fightUntil([&] { return !stage()->characters().empty(); }, 10));
    auto shoot = [&] {
        const std::optional<int> key = stage()->addEffect(engine::Node::create(), SmallFightLayer::kEffectZ);
        auto shot = std::make_unique<HeldShot>(fight(), *key);
        HeldShot* raw = shot.get();
        fight().addBullets(std::move(shot), *key);
        return raw;
    };
    HeldShot* early = shoot();
    game_.stepFrames(2);
    stage()->registerLockScreen(stage()->characters().begin()->first, 0.5);
    const double held = early->x;
    HeldShot* late = shoot();
    game_.stepFrames(29);
    EXPECT_TRUE(early->held);
    EXPECT_EQ(early->x, held);
    EXPECT_FALSE(late->held);
    EXPECT_GT(late->x, 0);
    game_.stepFrames(1);
    EXPECT_FALSE(early->held);
    EXPECT_EQ(early->resumes, 1);
    EXPECT_EQ(late->resumes, 0);
}

// The drop previews, the boss report's fighter, the waves and the chest's interval draw from streams
// of their own: none of them moves the fight's stream.
TEST_F(BattleStage, DrawsOutsideTheFightLeaveTheFightsStreamAlone) {
    enterStage();
    const engine::Random before = engine::Random::game();
    for (int i = 0; i < 20; ++i) drop_manager::getInstance().getEquipDropsByMonsterId(1001);
    game_.game()->progress().passLevel(data::MODE_EASY, 1, nullptr);
    level_manager waves(level_manager::waveRandom());
    ASSERT_TRUE(waves.resetCurLevelEnemy("1-1"));
    for (int i = 0; i < 20; ++i) waves.getMonsterTeam();
    auto* main = dynamic_cast<MainScene*>(game_.scene());
    ASSERT_NE(main, nullptr);
    main->initChestlayer();
    engine::Random after = engine::Random::game();
    engine::Random expected = before;
    EXPECT_EQ(after.nextU64(), expected.nextU64());
}

// Untapped, the chest stays its 14 s to the frame: it is gone after the 840th.
TEST_F(BattleStage, TheChestGoesOnItsFrame) {
    enterStage();
    engine::Scene* scene = game_.scene();
    scene->addChild(ChestLayer::create(), 9999);
    game_.stepFrames(839);
    EXPECT_EQ(countOf<ChestLayer>(scene), 1);
    game_.stepFrames(1);
    EXPECT_EQ(countOf<ChestLayer>(scene), 0);
}

TEST_F(BattleStage, AnotherFightRefusesTheSwitchAndTheBossUntilItEnds) {
    enterStage();
    ASSERT_TRUE(fightUntil([&] { return !fight().enemies().empty(); }, 10));
    engine::LogCapture log;
    EXPECT_FALSE(stage()->switchFight(data::FIGHTTYPE_NORMAL));
    EXPECT_FALSE(stage()->switchFight(data::FIGHTTYPE_LAB));
    EXPECT_TRUE(log.contains("neither a dungeon nor an arena fight")) << log.text();
    EXPECT_TRUE(stage()->isNormalFight());

    adventure_manager& adventure = adventure_manager::getInstance();
    adventure.curMode = 11;
    adventure.curLevel = 1;
    ASSERT_TRUE(stage()->switchFight(data::FIGHTTYPE_ADVENTURE));
    EXPECT_FALSE(stage()->isNormalFight());
    for (const int kind : {data::FIGHTTYPE_ADVENTURE, data::FIGHTTYPE_ARENA}) {
        EXPECT_FALSE(stage()->switchFight(kind)) << kind;
    }
    EXPECT_GE(labelsShowing("正在进行冒险战斗~~~"), 1);
    EXPECT_FALSE(stage()->fightBoss());
    EXPECT_EQ(stage()->fighttype(), data::FIGHTTYPE_ADVENTURE);

    // The dungeon fight won: its report, and the stage handed back to the story.
    ASSERT_TRUE(
        fightUntil([&] { return !fight().enemies().empty() && status() == data::FIGHTSTATUS_FIGHTING; }, 30));
    EXPECT_EQ(home()->fightButtonStatus(), FIGHTBUTTON_ADVENTURE);
    for (const auto& [number, id] : fight().enemies())
        if (FightCharacter* f = fight().find(id)) f->addCurHp(-1e15, true);
    ASSERT_TRUE(fightUntil([&] { return !server().requestsOf<proto::pass_adventure>().empty(); }, 30));
    ASSERT_TRUE(fightUntil(
        [&] {
            return stage()->isNormalFight() && status() == data::FIGHTSTATUS_SEARCHING &&
                   stage()->cover() == nullptr;
        },
        30));
    EXPECT_EQ(home()->stageKind(), data::FIGHTTYPE_NORMAL);
    EXPECT_TRUE(stage()->switchFight(data::FIGHTTYPE_ARENA));
}

// The chest's tap puts a one-minute token on the stage; while it counts down 01:00 to 00:00
// the fight runs twice as fast, and then it goes.
TEST_F(BattleStage, TheChestsTokenSpeedsTheFightUpForAMinute) {
    enterStage();
    engine::Scene* scene = game_.scene();
    ChestLayer* chest = scene->addChild(ChestLayer::create(), 9999);
    game_.stepFrames(1);
    ASSERT_NE(chest->chest(), nullptr);
    EXPECT_EQ(global_fight_speedup(), 0);
    game_.tapAt(game_.worldCentre(*chest->chest()));
    game_.stepFrames(2);
    auto* token = stage()->getChildByName<GlobalFightSpeedup>(GlobalFightSpeedup::kName);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(countOf<ChestLayer>(scene), 0);
    EXPECT_EQ(token->labelText(), "01:00");
    EXPECT_EQ(global_fight_speedup(), 1);
    game_.advance(30.05);
    EXPECT_EQ(token->labelText(), "00:30");
    EXPECT_EQ(global_fight_speedup(), 1);
    game_.advance(31);
    EXPECT_EQ(stage()->getChildByName(GlobalFightSpeedup::kName), nullptr);
    EXPECT_EQ(global_fight_speedup(), 0);
}

// A second girl while a reveal shows rebuilds that reveal; only one is in the scene, and the
// exit callback of the latest build runs when it leaves.
TEST_F(BattleStage, TheRevealRebuildsItsOneInstance) {
    // Past the first login: the main scene reveals no squad of its own.
    enterStageWith([](devserver::Player& p) { p.guide_step = "0_0_1"; });
    ASSERT_EQ(GetRoleAnimationLayer::getInstance(), nullptr);
    engine::Scene* scene = game_.scene();
    int firstExits = 0, secondExits = 0;
    GetRoleAnimationLayer* a = GetRoleAnimationLayer::show(scene, 999, 1, [&] { ++firstExits; });
    ASSERT_NE(a, nullptr);
    game_.stepFrames(1);
    GetRoleAnimationLayer* b = GetRoleAnimationLayer::show(scene, 999, 2, [&] { ++secondExits; });
    EXPECT_EQ(a, b);
    EXPECT_EQ(GetRoleAnimationLayer::getInstance(), a);
    EXPECT_EQ(a->shown(), (std::vector<int>{1, 2}));
    EXPECT_EQ(countOf<GetRoleAnimationLayer>(scene), 1);
    EXPECT_FALSE(a->isClosable());
    game_.advance(GetRoleAnimationLayer::kTapAfterSeconds + 0.1);
    ASSERT_TRUE(a->isClosable());
    game_.tapAt({320, 568});
    game_.stepFrames(2);
    EXPECT_EQ(GetRoleAnimationLayer::getInstance(), nullptr);
    EXPECT_EQ(countOf<GetRoleAnimationLayer>(scene), 0);
    EXPECT_EQ(firstExits, 0);
    EXPECT_EQ(secondExits, 1);
}

}  // namespace
