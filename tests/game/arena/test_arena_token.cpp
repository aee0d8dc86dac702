// The stats token of an arena report: the own fighter of the drawn slot, the
// highest one present when that slot is empty, the defaults without any.

#include "controller/arena_manager.h"
#include "game/fight/FightTest.h"

namespace {

class ArenaTokenTest : public FightTest {
protected:
    void addGirl(int slot, double hpFactor, double damageFactor, double attackspeed, double xpcd) {
        model_manager m;
        m.hp = m.curhp = 1000;
        m.hpFactor = hpFactor;
        m.damageFactor = damageFactor;
        m.attackspeed = attackspeed;
        m.xpcd = xpcd;
        stage().addPlayer(m, slot);
    }
};

TEST_F(ArenaTokenTest, TheTokenNamesTheDrawnSlotOrTheHighestOneHeld) {
    EXPECT_EQ(arenaStatsToken(fight(), 1), "0&0&0&20");
    addGirl(1, 1.5, 2, 1.2, 10);
    addGirl(3, 0.8, 1.25, 0.9, 12.5);
    struct Case {
        int r;
        const char* token;
    } cases[] = {
        {1, "1.5&2&1.2&10"},
        {2, "0.8&1.25&0.9&12.5"},  // slot 2 is empty: the highest held
        {3, "0.8&1.25&0.9&12.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(arenaStatsToken(fight(), c.r), c.token) << c.r;
}

}  // namespace
