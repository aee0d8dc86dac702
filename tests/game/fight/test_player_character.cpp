// The girl fighter: the XP button's answers and light, a manual XP, assists
// changing between waves, the hit-point share across changes, the end of a
// won wave and the win pose, death on either side, and a look change.
#include "engine/scene/Label.h"
#include "game/fight/FighterFixture.h"

namespace {

using fighttest::unit;

// An attack hitting at frame 16 of 30; an XP of one state hitting at frame 10 of 40.
const char* kGirlCfg = R"({
  "attack": {"animation": "attack", "totalframe": 30, "exe_tbl": [{"frame": 16, "id": 9000101}]},
  "xp": [[{"method": "useSkill", "param": "usexp"}]],
  "usexp": {"animation": "xp", "totalframe": 40, "lock_screen": {"startframe": 0, "lastframe": 15},
            "exe_tbl": [{"frame": 10, "id": 9000201}]}})";

// XP when usable, else attack within range or step forward; the xp tree for a manual XP.
const char* kGirlTree = R"({"behavior": {
  "main": {"type": "selector", "children": [
    {"type": "sequence", "children": [
      {"method": "can_xp_usable"},
      {"method": "lock_target_pool", "param": "oponent"},
      {"method": "lock_target_by_condition", "param": "nearest"},
      {"method": "useSkill", "param": "xp", "yield": true}]},
    {"type": "sequence", "children": [
      {"method": "lock_target_pool", "param": "oponent"},
      {"method": "lock_target_by_condition", "param": "nearest"},
      {"type": "selector", "children": [
        {"type": "sequence", "children": [
          {"method": "check_target_distance", "param": "range", "operator": "<="},
          {"method": "useSkill", "param": "attack", "yield": true}]},
        {"type": "sequence", "children": [{"method": "move_forward", "yield": true}]}]}]}]},
  "xp": {"type": "sequence", "children": [
    {"method": "lock_target_pool", "param": "oponent"},
    {"method": "lock_target_by_condition", "param": "nearest"},
    {"method": "useSkill", "param": "xp", "yield": true}]}}})";

class Girls : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        config("girl", kGirlCfg);
        fight().behaviorTrees().add("girl", kGirlTree);
        player_.automatic = false;
        fight().setPlayerModel(&player_);
    }
    // On the test skeleton "girl" (its "win" lasts 15 frames at 30 a second; it has no "die").
    static model_manager girlUnit(double hp = 1000) {
        model_manager m = withConfig(unit(hp, 100), "girl");
        m.cfg = "fight.behavior.girl";
        m.xpcd = 10;
        m.skelmodel = "girl";
        return m;
    }
    PlayerCharacter& squadGirl(model_manager m, int slot, double x, AssistPair assists = {}) {
        auto g = PlayerCharacter::create(fight(), std::move(m), "player");
        g->initBattleAssist(assists);
        PlayerCharacter& ref = *g;
        fight().addPlayer(stage().addCharacter(std::move(g), x, kLaneBaseY, 5), slot);
        return ref;
    }
    PlayerCharacter& arenaGirl(model_manager m, double x) {
        auto g = PlayerCharacter::create(fight(), std::move(m), "enemy");
        PlayerCharacter& ref = *g;
        fight().addEnemy(stage().addCharacter(std::move(g), x, kLaneBaseY, 5));
        return ref;
    }
    // A girl of the squad fighting from her next frame.
    PlayerCharacter& fightingGirl(double x = 0) {
        PlayerCharacter& g = squadGirl(girlUnit(), 1, x);
        g.setStatus(data::STATUS_PREFIGHTING);
        return g;
    }

    fighttest::TestPlayerModel player_;
};

TEST_F(Girls, TheXPButtonAnswersInItsOrder) {
    struct Row {
        const char* why;
        std::function<void(PlayerCharacter& g, FightCharacter& foe)> set;
        bool ready;
        const char* refusal;
    };
    const Row rows[] = {
        {"ready", [](auto&, auto&) {}, true, nullptr},
        {"automatic mode", [this](auto&, auto&) { player_.automatic = true; }, false, "械娘自动战斗中"},
        {"not fighting", [](auto& g, auto&) { g.setStatus(data::STATUS_SEARCHING); }, false, nullptr},
        {"no opponent within reach", [](auto&, auto& foe) { foe.setPosition(1000, kLaneBaseY); }, false,
         nullptr},
        {"silenced (before the cool-down)",
         [](auto& g, auto&) {
             g.statuspool().raiseFlag(StatusFlag::silence);
             g.setCD(5);
         },
         false, "沉默中……"},
        {"cooling down", [](auto& g, auto&) { g.setCD(5); }, false, "技能还未冷却"},
        {"a stunned girl may still try",
         [](auto& g, auto&) { g.statuspool().raiseFlag(StatusFlag::vertigo); }, true, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        player_.automatic = false;
        PlayerCharacter& g = squadGirl(girlUnit(), 1, 0);
        FightCharacter& foe = monster(unit(1000, 0), 100);
        g.setStatus(data::STATUS_FIGHTING);
        g.setCD(0);
        row.set(g, foe);
        const PlayerCharacter::XPCheck check = g.checkXPStatus();
        EXPECT_EQ(check.ready, row.ready);
        EXPECT_STREQ(check.refusal, row.refusal);
        fight().releaseAllCharacter();
    }
    PlayerCharacter& foe = arenaGirl(girlUnit(), 100);
    foe.setStatus(data::STATUS_FIGHTING);
    foe.setCD(0);
    EXPECT_FALSE(foe.checkXPStatus().ready);  // an arena opponent's button never casts
    EXPECT_EQ(foe.checkXPStatus().refusal, nullptr);
}

TEST_F(Girls, TheReadyLightFollowsTheSkillAlsoInAutomaticMode) {
    player_.automatic = true;
    PlayerCharacter& g = squadGirl(girlUnit(), 2, 0);
    still(g);
    monster(unit(100000, 0), 100);
    auto& button = *recording_->buttons.at(2);
    EXPECT_EQ(button.fills, std::vector<double>{10});  // the fill starts with the full cool-down
    g.setStatus(data::STATUS_FIGHTING);
    g.setCD(0);
    EXPECT_TRUE(g.updateSkillButton());
    EXPECT_TRUE(button.lights.back());
    g.setCD(3);
    EXPECT_FALSE(g.updateSkillButton());
    EXPECT_FALSE(button.lights.back());
    g.dieAction(std::nullopt);
    EXPECT_EQ(button.greyed, 1);
}

// A tap while she attacks and another girl's lock holds her: she wakes, drops the swing and casts at once.
TEST_F(Girls, AManualXPCastsAtOnceAlsoWhenFrozen) {
    PlayerCharacter& g = fightingGirl();
    FightCharacter& T = monster(unit(100000, 0), 100);
    still(T);
    frames(2);  // fighting: main tree, an attack (no XP while automatic mode is off)
    ASSERT_TRUE(g.isPlaying());
    g.setCD(0);
    g.pauseUpdate();
    const auto check = g.checkXPStatus();
    ASSERT_TRUE(check.ready);
    g.useXP();
    EXPECT_FALSE(g.isPaused());
    EXPECT_DOUBLE_EQ(g.getCD(), 10);  // the XP has begun: its cool-down restarted
    EXPECT_EQ(recording_->locks.size(), 1u);
    frames(25);
    EXPECT_EQ(lost(T), 450);  // the XP's hit; the dropped swing's never comes
}

TEST_F(Girls, AManualXPWithoutATargetSpendsNothing) {
    PlayerCharacter& g = fightingGirl();
    frames(2);
    g.setCD(0);
    g.useXP();  // her xp tree locks nobody
    frames(30);
    EXPECT_DOUBLE_EQ(g.getCD(), 0);
    EXPECT_TRUE(recording_->locks.empty());
}

TEST_F(Girls, AssistsAreArmedAtJoiningAndFollowTheLineUp) {
    // Three assist girls whose skills each hold one status on her (903005, 903006, 903007).
    PlayerCharacter& g = squadGirl(girlUnit(), 1, 0, AssistPair{3040112, 3040113});
    auto& s = statuses(g.getId());
    auto held = [&](int status) { return s.held(status, g.getId()); };
    EXPECT_EQ(held(903005), 1);
    EXPECT_EQ(held(903006), 1);
    const size_t calls = s.registered.size() + s.unregistered.size();
    g.onPlayerAssistChangeListener(AssistPair{3040112, 3040113});  // the same
    g.onPlayerAssistChangeListener(AssistPair{3040113, 3040112});  // swapped
    EXPECT_EQ(s.registered.size() + s.unregistered.size(), calls);
    g.onPlayerAssistChangeListener(AssistPair{3040113, 3040114});  // 3040112 out, 3040114 in
    EXPECT_EQ(held(903005), 0);
    EXPECT_EQ(held(903006), 1);
    EXPECT_EQ(held(903007), 1);
    g.onPlayerAssistChangeListener(AssistPair{std::nullopt, 3040113});
    EXPECT_EQ(held(903006), 1);
    EXPECT_EQ(held(903007), 0);
    EXPECT_EQ(g.assists().first_assist, std::nullopt);
}

TEST_F(Girls, ChangesOfPartsAndPowerKeepHerShareOfHitPoints) {
    struct Row {
        const char* why;
        double curhp;
        std::function<void(PlayerCharacter& g)> change;
        double hp, after;
    };
    const Row rows[] = {
        {"parts: +20 % hit points", 500,
         [](auto& g) {
             SoulComponents parts;
             parts.parts.push_back(PartAttrs{{{"hp_percent", 0.2}}, {}});
             g.updateComponentAttr(parts);
         },
         1200, 600},
        {"the account's power +30 at 10 hit points a point", 500,
         [this](auto& g) {
             player_.account.science_point = 130;
             g.onPlayerUpdateListener();
         },
         1300, 650},
        {"a third of 1000 stays a floored third", 1000.0 / 3,
         [](auto& g) {
             SoulComponents parts;
             parts.parts.push_back(PartAttrs{{{"hp_percent", 0.5}}, {}});
             g.updateComponentAttr(parts);
         },
         1500, 500},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        player_.account.science_point = 100;
        model_manager m = girlUnit();
        m.origin_hp = 1000;
        m.hpFactor = 10;
        m.science_point = 100;
        m.basicmodel = model_manager::Snapshot{100, 0, 0, 0, 0, 0};
        withSkeletons();
        PlayerCharacter& g = squadGirl(m, 1, 0);
        g.model().curhp = row.curhp;
        row.change(g);
        EXPECT_DOUBLE_EQ(g.model().hp, row.hp);
        EXPECT_DOUBLE_EQ(g.model().curhp, row.after);
        auto* bar = static_cast<fighttest::TestHpBar*>(g.hpBar());
        ASSERT_NE(bar, nullptr);
        EXPECT_DOUBLE_EQ(bar->total, row.hp);
        EXPECT_DOUBLE_EQ(bar->cur, row.after);
        fight().releaseAllCharacter();
    }
}

TEST_F(Girls, AWonWaveLetsTheSwingFinishBeforeSheWalksOn) {
    PlayerCharacter& g = fightingGirl();
    FightCharacter& T = monster(unit(100000, 0), 100);
    still(T);
    frames(2);  // mid-swing
    ASSERT_TRUE(g.isPlaying());
    g.setStatus(data::STATUS_ENDFIGHT);
    frames(1);
    EXPECT_EQ(g.getStatus(), data::STATUS_WAITING);
    frames(30);  // the swing's hit (frame 32 of the use) lands
    EXPECT_EQ(lost(T), 100);
    frames(30);
    EXPECT_EQ(g.getStatus(), data::STATUS_SEARCHING);
    EXPECT_EQ(g.getDirection(), 1);
}

// Drawn or not, the pose lasts as the skeleton data says.
TEST_F(Girls, TheWinPoseHoldsItsAnimationThenSheWalks) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "without a view");
        stage().map = drawn ? withSkeletons() : nullptr;
        PlayerCharacter& g = squadGirl(girlUnit(), 1, 0);
        g.switchDirection(-1);
        g.setStatus(data::STATUS_FIGHTWIN);
        frames(1);
        EXPECT_EQ(g.getStatus(), data::STATUS_WAITING);
        if (drawn) {
            EXPECT_TRUE(g.skeleton()->isLocked());
        }
        frames(1);  // "win" starts: the fight ends for her and she faces home
        EXPECT_EQ(g.getDirection(), 1);
        frames(28);  // 15 frames of animation at 30 a second
        EXPECT_EQ(g.getStatus(), data::STATUS_WAITING);
        frames(1);
        EXPECT_EQ(g.getStatus(), data::STATUS_SEARCHING);
        if (drawn) {
            EXPECT_FALSE(g.skeleton()->isLocked());
        }
        fight().releaseAllCharacter();
    }
}

TEST_F(Girls, ADeadGirlOfTheSquadStaysHiddenAndAnArenaGirlGoes) {
    withSkeletons();
    PlayerCharacter& mine = squadGirl(girlUnit(), 1, 0);
    PlayerCharacter& theirs = arenaGirl(girlUnit(), 300);
    const FighterId mineId = mine.getId(), theirsId = theirs.getId();
    mine.dieAction(std::nullopt);
    theirs.dieAction(std::nullopt);
    frames(3);  // "die" ends (the test skeleton's data has none: it takes no time)
    ASSERT_NE(fight().find(mineId), nullptr);
    EXPECT_FALSE(mine.skeleton()->isVisible());
    EXPECT_EQ(fight().players().at(1), mineId);
    EXPECT_EQ(fight().find(theirsId), nullptr);
}

TEST_F(Girls, ALookChangeShowsTheNewSkeletonAndBadge) {
    withSkeletons();
    model_manager m;
    m.initPlayerAttribute(1, "wind", 0, std::nullopt, player_);
    m.skelcfg = "fight.skel.girl";
    m.cfg = "fight.behavior.girl";
    PlayerCharacter& g = squadGirl(m, 1, 0);
    g.setPlaying(true);
    g.resetOnClothesChange("fire");
    EXPECT_EQ(g.model().major, "fire");
    EXPECT_EQ(g.skeleton()->getJsonFilePath(),
              std::string(data::ROLE_SKEL_PATH) + g.model().skelmodel + ".json");
    EXPECT_EQ(g.skeleton()->getClothesFilePath(), std::string(data::CLOTHES_SKEL_PATH) + "20102.atlas");
    auto* label = g.skeleton()->findChildByName<engine::Label>("attr");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "火");
    EXPECT_FALSE(g.isPlaying());  // the next end of a fight does not wait for the old node
    g.setStatus(data::STATUS_ENDFIGHT);
    frames(1);
    EXPECT_EQ(g.getStatus(), data::STATUS_SEARCHING);
}

}  // namespace
