// The core manager: slot states and what a strengthen costs and gives, the
// affordability test, the pre-checks that answer with the server's codes
// without a request, and the three requests against the local server with
// what each changes in the player model.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../model/PlayerTest.h"
#include "controller/core_manager.h"
#include "controller/item_manager.h"
#include "data/constants.h"
#include "fight/FightManager.h"
#include "proto/Results.h"

namespace {

using playertest::PlayerTest;
namespace res = proto::result;

constexpr int kCrystal = 1100001;  // the material of an advance into core 301

// Fixture with one logged-in player seen from two sides: model() is the client's copy and
// serverPlayer() the local server's. A request that should succeed needs both in step; setting
// them apart shows which side refused.
class CoreManager : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        id_ = loginAndLoad("developed");  // slots 1: core 103 at 12, 2: 201 at 4, 3: 3 at 0; 4..10 locked
        // Login and load talk to the server too; clearing the records here lets each test count
        // its requests from zero.
        server().clearRecords();
    }
    core_manager& cores() { return core_manager::getInstance(); }
    // Looked up by id_, so it is valid once SetUp has logged the player in.
    devserver::Player& serverPlayer() { return *server().player(id_); }
    double power() { return model().basicmodel.science_point; }
    size_t coreRequests() {
        return server().requestsNamed("unlock_core").size() +
               server().requestsNamed("strengthen_core").size() +
               server().requestsNamed("upgrade_core").size();
    }
    // A core in a slot, on both sides.
    void place(int order, int coreid, int level) {
        // The slot leaves the locked map before it is filed as unlocked, or it would stand in
        // both.
        model().lockedCore.erase(order);
        // The last field is the value at this level with the core's attr included: core 3 at 100
        // gives 10 + 200 = 210.
        model().unlockedCore[order] =
            core_record{order, coreid, level, cores().getStrengthenValue(coreid, level)};
        // A slot the server already lists is rewritten; one it lacks is not added.
        for (devserver::Core& c : serverPlayer().cores)
            if (c.coreorder == order) c = devserver::Core{order, coreid, true, level};
        // The maps were written directly, so the power has to be recomputed or power() would still
        // count the old cores.
        model().calculateCoreAddition();
    }
    // Runs one request of the manager to its callback; -1 when none came.
    int run(const std::function<void(std::function<void(int)>)>& op, double seconds = 10) {
        // An empty optional marks that no answer came, which keeps a real answer of 0 apart from a
        // timeout, returned as -1.
        std::optional<int> got;
        op([&](int result) { got = result; });
        runUntil([&] { return got.has_value(); }, seconds);
        return got.value_or(-1);
    }

    int64_t id_ = 0;
};

// Core 6 shows the scaling: core 3 pays 200 gold for a bonus of 2 per level, so with factor 2 ten
// levels cost 10 * 200 * 2 = 4000 and give 10 * 2 * 2 = 40.
TEST_F(CoreManager, ASlotsStateAndWhatAStrengthenCostsAndGives) {
    place(5, 6, 0);     // attr 20, factor 2, rank 0
    place(6, 201, 95);  // rank 1, levels 96..100 at 478 gold, bonus 400 at 100
    place(7, 3, 100);   // rank 0 at its cap
    place(8, 110, 0);   // rank 10: complete as it comes
    struct Case {
        const char* what;
        int order, times;
        // CORE_STATE_UNLOCK is the state of a slot that is still locked. fits is 1 when all
        // requested levels stay within the cap; when they do not, cost and value cover the levels
        // up to it, so ten levels from 95 are priced as five, 5 * 478 = 2390.
        int state, fits, cost, value;
    } cases[] = {
        {"a locked slot", 4, 1, CORE_STATE_UNLOCK, 0, 0, 0},
        {"no core", 11, 1, CORE_STATE_NONE, 0, 0, 0},
        {"rank 0, one level", 3, 1, CORE_STATE_STRENG, 1, 200, 2},
        {"the factor scales gold and bonus", 5, 10, CORE_STATE_STRENG, 1, 4000, 40},
        {"five levels to the cap", 6, 5, CORE_STATE_STRENG, 1, 5 * 478, 400},
        {"ten levels pass the cap: the cap's cost and bonus", 6, 10, CORE_STATE_STRENG, 0, 5 * 478, 400},
        {"at the cap below rank 10", 7, 1, CORE_STATE_UPGRADE, 0, 0, 0},
        {"rank 10", 8, 1, CORE_STATE_FULL_LEVEL, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const core_manager::Judge j = cores().StrengthenJudge(c.order, c.times);
        EXPECT_EQ(j.state, c.state);
        EXPECT_EQ(j.fits, c.fits);
        EXPECT_EQ(j.info.cost, c.cost);
        EXPECT_EQ(j.info.strengthenValue, c.value);
    }
    // The judge's value is the bonus alone, while getStrengthenValue adds the core's attr, 260 for
    // core 201, which makes 660 at level 100.
    EXPECT_EQ(cores().getStrengthenValue(201, 100), 260 + 400);
    EXPECT_EQ(cores().getStrengthenValue(6, 0), 20) << "level 0 has no row: the core's attr";
    EXPECT_EQ(core_manager::totalLevel(3, 12), 312);
}

// StrengthenBnt goes by the state its caller passes: slot 7 holds the same core in the advance
// cases and in the "complete" case, yet the latter gets no answer. An unlock asks for the grade
// alone, so no gold is needed at grade 8.
TEST_F(CoreManager, AffordabilityFollowsGradeGoldAndMaterials) {
    place(7, 3, 100);  // advances into 301: 20000 gold and 5 crystals
    struct Case {
        const char* what;
        int grade;
        int64_t gold;
        int crystals;
        int order, state, times;
        // 1 is affordable, 0 is not, and empty means that the state leaves nothing to buy.
        std::optional<int> affordable;
    } cases[] = {
        {"grade below unlock_class 8", 7, 0, 0, 4, CORE_STATE_UNLOCK, 1, 0},
        {"grade at unlock_class", 8, 0, 0, 4, CORE_STATE_UNLOCK, 1, 1},
        {"gold one short of a level", 40, 199, 0, 3, CORE_STATE_STRENG, 1, 0},
        {"gold for one level", 40, 200, 0, 3, CORE_STATE_STRENG, 1, 1},
        {"gold for one level, not ten", 40, 200, 0, 3, CORE_STATE_STRENG, 10, 0},
        {"price and materials", 40, 20000, 5, 7, CORE_STATE_UPGRADE, 1, 1},
        {"a crystal short", 40, 20000, 4, 7, CORE_STATE_UPGRADE, 1, 0},
        {"gold short of the price", 40, 19999, 5, 7, CORE_STATE_UPGRADE, 1, 0},
        {"complete", 40, 1'000'000, 50, 7, CORE_STATE_FULL_LEVEL, 1, std::nullopt},
        {"no core", 40, 1'000'000, 50, 11, CORE_STATE_NONE, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model().grade = c.grade;
        model().gold = c.gold;
        model().items[kCrystal].number = c.crystals;
        EXPECT_EQ(cores().StrengthenBnt(c.order, c.state, c.times), c.affordable);
    }
}

// A code's meaning depends on the request: 2 is a grade too low for an unlock, but gold short for
// a strengthen or an advance. 0 answers a slot in the wrong state, 4 a level count or an advance
// that has no target.
TEST_F(CoreManager, PreChecksAnswerWithTheServersCodesAndSendNothing) {
    // One level below the cap of 100, so five more would pass it.
    place(6, 201, 99);
    place(7, 110, 0);
    place(8, 3, 100);
    // Slot 4 opens at grade 8, so 7 is just too low.
    model().grade = 7;
    struct Case {
        const char* what;
        std::function<void(std::function<void(int)>)> op;
        int result;
    } cases[] = {
        {"unlock a slot that is not locked", [&](auto cb) { cores().unlockCore(3, cb); }, 0},
        {"unlock below the grade", [&](auto cb) { cores().unlockCore(4, cb); }, 2},
        {"strengthen a locked slot", [&](auto cb) { cores().strengthenCore(4, cb); }, 0},
        {"strengthen past the rows", [&](auto cb) { cores().strengthenCore(6, 5, cb); }, 4},
        {"strengthen no level", [&](auto cb) { cores().strengthenCore(3, 0, cb); }, 4},
        {"advance without a successor", [&](auto cb) { cores().upgradeCore(7, cb); }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(run(c.op), c.result);
    }
    model().gold = 199;
    EXPECT_EQ(run([&](auto cb) { cores().strengthenCore(3, cb); }), 2) << "gold short of a level";
    model().gold = 20000;
    // The price of 20000 is met exactly and the advance needs 5 crystals, so materials are the one
    // thing short.
    model().items[kCrystal].number = 4;
    EXPECT_EQ(run([&](auto cb) { cores().upgradeCore(8, cb); }), 3) << "a crystal short";
    // The 4 crystals are still in place, so gold and materials are both short and the code shows
    // which is tested first.
    model().gold = 19999;
    EXPECT_EQ(run([&](auto cb) { cores().upgradeCore(8, cb); }), 2) << "gold is checked before materials";
    // Covers every call above, because the records were last cleared in SetUp.
    EXPECT_EQ(coreRequests(), 0u);
}

// Slot 5 is taken from both sides first, so its locked record afterwards has to come from the
// unlock's answer. Core 4 starts at level 0 with value 10, which is the whole rise in power.
TEST_F(CoreManager, AnUnlockFilesTheCoreRaisesThePowerAndTellsTheBattle) {
    FightManager& fight = theGame().fight();
    fight.setFightStatus(data::FIGHTSTATUS_FIGHTING);
    const double before = power();
    const int64_t gold = model().gold;
    // The server reveals slot 5 when it does not know it yet.
    model().lockedCore.erase(5);
    std::erase_if(serverPlayer().cores, [](const devserver::Core& c) { return c.coreorder == 5; });

    EXPECT_EQ(run([&](auto cb) { cores().unlockCore(4, cb); }), 1);
    EXPECT_EQ(model().unlockedCore.at(4), (core_record{4, 4, 0, 10}));
    EXPECT_FALSE(model().lockedCore.count(4));
    EXPECT_EQ(model().lockedCore.at(5), (locked_core_record{5, 5}));
    EXPECT_EQ(power(), before + 10);
    EXPECT_EQ(model().gold, gold) << "an unlock costs nothing";
    EXPECT_TRUE(fight.updatePending()) << "the wave being fought takes the power when it ends";

    serverPlayer().grade = 3;  // the server's grade is the one that counts
    EXPECT_EQ(run([&](auto cb) { cores().unlockCore(6, cb); }), 2);
    EXPECT_TRUE(model().lockedCore.count(6));
    EXPECT_EQ(power(), before + 10);
}

// Ten levels of core 3 cost 10 * 200 = 2000 of the 2500 gold and raise its value from 10 to 30.
TEST_F(CoreManager, AStrengthenPaysItsCostAndAddsExactlyItsGain) {
    model().gold = serverPlayer().gold = 2500;
    const double before = power();
    // Asked before the request, since a successful strengthen changes the level the judge starts
    // from.
    const core_manager::Judge judge = cores().StrengthenJudge(3, 10);
    // The judge leaves out the core's attr of 10, so it is added before the present value is taken
    // off: 20 + 10 - 10 = 20.
    const int gain = judge.info.strengthenValue + 10 - model().unlockedCore.at(3).strengthenValue;

    EXPECT_EQ(run([&](auto cb) { cores().strengthenCore(3, 10, cb); }), 1);
    ASSERT_EQ(server().requestsOf<proto::strengthen_core>().size(), 1u);
    EXPECT_EQ(server().requestsOf<proto::strengthen_core>()[0],
              (proto::strengthen_core::Request{2000, 3, 10}));
    EXPECT_EQ(model().unlockedCore.at(3), (core_record{3, 3, 10, 30}));
    EXPECT_EQ(gain, 20);
    EXPECT_EQ(power(), before + gain);
    EXPECT_EQ(model().gold, 500);
    EXPECT_EQ(serverPlayer().gold, 500) << "both sides agree";

    EXPECT_EQ(run([&](auto cb) { cores().strengthenCore(3, 3, cb); }), 2) << "the client's own check";
    // The model still holds 500 gold, so the client's check passes and the server is the one to
    // refuse.
    serverPlayer().gold = 0;
    EXPECT_EQ(run([&](auto cb) { cores().strengthenCore(3, cb); }), 2) << "the server's refusal";
    EXPECT_EQ(model().gold, 500);
    EXPECT_EQ(model().unlockedCore.at(3).strengthenLv, 10);
}

// The successor starts at level 0 with value 260. The bonus core 3 had earned is gone, so the
// power rises by 260 - 210 = 50.
TEST_F(CoreManager, AnAdvanceTakesThePriceAndTheMaterialsAndBecomesTheSuccessor) {
    place(3, 3, 100);  // 210 science points
    model().gold = serverPlayer().gold = 25000;
    const double before = power();
    const int crystals = item_manager::getInstance().getItemNumber(kCrystal);
    ASSERT_GE(crystals, 5);

    EXPECT_EQ(run([&](auto cb) { cores().upgradeCore(3, cb); }), 1);
    ASSERT_EQ(server().requestsOf<proto::upgrade_core>().size(), 1u);
    EXPECT_EQ(server().requestsOf<proto::upgrade_core>()[0],
              (proto::upgrade_core::Request{20000, {{kCrystal, 5}}, 3}));
    EXPECT_EQ(model().unlockedCore.at(3), (core_record{3, 301, 0, 260}));
    EXPECT_EQ(power(), before + 260 - 210);
    EXPECT_EQ(model().gold, 5000);
    EXPECT_EQ(item_manager::getInstance().getItemNumber(kCrystal), crystals - 5);

    // The server's refusals come back as they are and change nothing.
    place(3, 3, 100);
    // The advance above turned the slot into core 301 and took the price, so both are put back.
    // The server's gold may differ, as its answers are scripted from here on.
    model().gold = 25000;
    // The three named codes pass through to the callback; 7 has no name here and must arrive as
    // the general failure 0.
    for (int64_t refusal : {res::upgrade_core::kGoldShort, res::upgrade_core::kMaterialsShort,
                            res::upgrade_core::kCannotAdvance, int64_t{7}}) {
        SCOPED_TRACE(refusal);
        script<proto::upgrade_core>([refusal](const auto&) {
            return proto::upgrade_core::Answer{refusal, {}};
        });
        EXPECT_EQ(run([&](auto cb) { cores().upgradeCore(3, cb); }), refusal == 7 ? 0 : refusal);
        EXPECT_EQ(model().unlockedCore.at(3).coreid, 3);
        EXPECT_EQ(model().gold, 25000);
    }
}

// Gold and level change on a successful answer, not on sending, so a request that ends without one
// leaves both as they were.
TEST_F(CoreManager, ARequestThePoolGivesUpOnAnswersFailure) {
    model().gold = serverPlayer().gold = 2500;
    server().dropNextAnswers(5);  // every send of it
    // The limit is raised from 10 to 60 seconds so that the repeated sends can run out; a shorter
    // wait could end in run's own -1 instead of the manager's 0.
    EXPECT_EQ(run([&](auto cb) { cores().strengthenCore(3, cb); }, 60), 0);
    EXPECT_EQ(model().unlockedCore.at(3).strengthenLv, 0);
    EXPECT_EQ(model().gold, 2500);
}

}  // namespace
