// Buff icons: layers with their own timers and sources, the layer limit, the
// count mark, the buff row closing up, effects shared by key.
#include "engine/scene/Label.h"
#include "game/fight/EffectsTest.h"

namespace {

class FightBuffTest : public EffectsTest {};

TEST_F(FightBuffTest, TheLayerLimitKeepsTheNewestLayersAndTheMarkCountsThem) {
    withSkeletons();
    FightCharacter& f = idle("player", 0);
    FightCharacter& a = idle("enemy", 300);
    FightCharacter& b = idle("enemy", 300);
    const double base = f.model().extra_attack;
    f.addBuff(990902, a.getId());  // three layers at most, 0.2 each
    FightBuff* buff = icon(f, 990902);
    ASSERT_NE(buff->countLabel(), nullptr);
    EXPECT_FALSE(buff->countLabel()->isVisible());
    f.addBuff(990902, b.getId());
    EXPECT_TRUE(buff->countLabel()->isVisible());
    EXPECT_EQ(buff->countLabel()->getString(), "x2");
    f.addBuff(990902, a.getId());
    f.addBuff(990902, b.getId());
    EXPECT_EQ(buff->countLabel()->getString(), "x3");
    ASSERT_EQ(buff->getBuffCount(), 3);
    EXPECT_EQ(buff->layers()[0]._source, b.getId());  // the oldest (of a) went
    EXPECT_EQ(buff->layers()[2]._source, b.getId());
    EXPECT_DOUBLE_EQ(f.model().extra_attack, base + 0.6);
    EXPECT_EQ(f.statuspool().appliedValues(902902, a.getId()).size(), 1u);
    EXPECT_EQ(f.statuspool().appliedValues(902902, b.getId()).size(), 2u);
}

TEST_F(FightBuffTest, AThreeSecondLayerEndsOnFrame180AndTheRowClosesUp) {
    FightCharacter& f = idle("player", 0);
    const uint64_t start = fight().frame();
    f.addBuff(990902, f.getId());  // 3 s
    f.addBuff(990903, f.getId());  // 3 s, the second icon of the row
    f.addBuff(990902, f.getId());  // a second layer in the same frame
    const int second = icon(f, 990903)->serial();
    EXPECT_EQ(f.buffRowPlace(second)->first, 2);
    frames(60);
    f.addBuff(990901, f.getId());  // a later one, third in the row
    const int third = icon(f, 990901)->serial();

    frames(119);
    EXPECT_EQ(fight().frame() - start, 179u);
    EXPECT_EQ(f.getBuffCount(990902), 2);
    EXPECT_GT(f.model().extra_attack, 0.3);
    frames(1);  // frame 180: both layers of the first and the second icon end together
    EXPECT_EQ(f.getBuffCount(990902), 0);
    EXPECT_EQ(f.getBuffCount(990903), 0);
    EXPECT_DOUBLE_EQ(f.model().extra_attack, 0);
    frames(1);  // the emptied icons leave the row
    EXPECT_FALSE(f.buffRowPlace(second));
    ASSERT_TRUE(f.buffRowPlace(third));
    EXPECT_EQ(*f.buffRowPlace(third), std::make_pair(1, 15.0));
    EXPECT_FALSE(f.canCharacterFight());  // the later stun still has a second to go
    frames(60);
    EXPECT_TRUE(f.canCharacterFight());
}

// A layer that comes inside a frame (a hit, a timer of the fight) counts from the next frame on,
// as one added between frames: 3 s are 180 steps either way.
TEST_F(FightBuffTest, ALayerAddedDuringAFrameLastsItsWholeTime) {
    FightCharacter& f = idle("player", 0);
    uint64_t added = 0;
    fight().after(0.1, [&] {  // the first phase of a frame, before the statuses phase
        f.addBuff(990902, f.getId());
        added = fight().frame();
    });
    frames(6);
    ASSERT_EQ(f.getBuffCount(990902), 1);
    frames(179);
    EXPECT_EQ(fight().frame() - added, 179u);
    EXPECT_EQ(f.getBuffCount(990902), 1);
    frames(1);
    EXPECT_EQ(f.getBuffCount(990902), 0);
}

TEST_F(FightBuffTest, AReappliedSingleLayerStartsAgainWithoutLettingGo) {
    FightCharacter& f = idle("player", 0);
    FightCharacter& a = idle("enemy", 300);
    f.addBuff(990914, f.getId());  // immortal, one layer at most
    f.model().curhp = 0;           // kept alive only by it
    frames(100);
    f.addBuff(990914, a.getId());
    EXPECT_NE(f.getStatus(), data::STATUS_DIED);  // the flag never dropped in between
    ASSERT_EQ(icon(f, 990914)->getBuffCount(), 1);
    EXPECT_EQ(icon(f, 990914)->layers()[0]._source, a.getId());
    frames(179);
    EXPECT_NE(f.getStatus(), data::STATUS_DIED);
    frames(1);  // 3 s after it was applied again
    EXPECT_EQ(f.getStatus(), data::STATUS_DIED);
}

TEST_F(FightBuffTest, ARemovedBuffDisarmsEveryLayerWithItsOwnSourceWhenItLeaves) {
    FightCharacter& f = idle("player", 0);
    FightCharacter& a = idle("enemy", 300);
    FightCharacter& b = idle("enemy", 300);
    f.addBuff(990901, a.getId());  // stun, two layers
    f.addBuff(990901, b.getId());
    f.addBuff(990902, a.getId());
    EXPECT_EQ(f.statuspool().flagCount(StatusFlag::vertigo), 2);
    f.removeBuff(990901);
    EXPECT_EQ(f.getBuffCount(990901), 0);  // forgotten at once
    EXPECT_EQ(f.statuspool().flagCount(StatusFlag::vertigo), 2);
    f.addBuff(990901, a.getId());  // meanwhile a new application makes a new icon
    frames(1);
    EXPECT_EQ(f.statuspool().flagCount(StatusFlag::vertigo), 1);
    EXPECT_EQ(f.getBuffCount(990901), 1);

    // The holder's release takes every icon with it.
    const FighterId id = f.getId();
    f.release();
    EXPECT_EQ(fight().find(id), nullptr);
    frames(1);
}

TEST_F(FightBuffTest, EffectsAreSharedByKeyAndGoWithTheirLastBuff) {
    withSkeletons();
    FightCharacter& f = idle("player", 0);
    f.addBuff(990902, f.getId());   // effect "buff" "shield"
    f.addBuff(2060201, f.getId());  // the same effect
    f.addBuff(990903, f.getId());   // none
    EXPECT_EQ(f.buffEffectCount("buff_shield"), 2);
    f.removeBuff(990902);
    frames(1);
    EXPECT_EQ(f.buffEffectCount("buff_shield"), 1);
    f.cleanBuff();
    frames(1);
    EXPECT_EQ(f.buffEffectCount("buff_shield"), 0);
    EXPECT_EQ(f.getBuffCount(990903), 1);  // a debuff stays
}

TEST_F(FightBuffTest, LayersRunOutWhileTheHolderIsPaused) {
    FightCharacter& f = idle("player", 0);
    f.addBuff(990915, f.getId());  // 0.5 s
    f.pauseUpdate();
    frames(29);
    EXPECT_EQ(f.getBuffCount(990915), 1);
    frames(1);
    EXPECT_EQ(f.getBuffCount(990915), 0);
}

}  // namespace
