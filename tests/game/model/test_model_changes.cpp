// Changes of the player model: looks, costumes, the formation with its
// refusals, unlocks from the inventory and the tutorial step.

#include <gtest/gtest.h>

#include <memory>

#include "PlayerTest.h"
#include "model/fight_hooks.h"
#include "proto/Results.h"

namespace {

using playertest::PlayerTest;
namespace r = proto::result::set_battlearray;

// The open formation screen as the model sees it.
struct RecordingScreen : formation_screen {
    void refreshArray(int pos, const formation_entry& entry) override { refreshed.push_back({pos, entry}); }
    void updateArray(int pos) override { updated.push_back(pos); }
    std::vector<std::pair<int, formation_entry>> refreshed;
    std::vector<int> updated;
};

// Starts each test from the loaded fixture player with the request records cleared, so sent()
// counts only what the change under test sends. replaces() counts how often the battle was told to
// replace the squad, which shows whether a change reached it.
class ModelChanges : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        loginAndLoad("developed");
        server().clearRecords();
    }
    int replaces() { return theGame().fightHooks().replaceCalls(); }
    size_t sent(const std::string& name) { return server().requestsNamed(name).size(); }

    // Runs the formation change to its callback.
    std::tuple<int, int, int> setSquad(const std::map<int, formation_entry>& entries) {
        // A refusal by the client and an answer from the server both end in this callback, so one
        // wait serves both; the -1 values mark a callback that never came.
        std::optional<std::tuple<int, int, int>> got;
        model().updateBattleArray(entries,
                                  [&](int result, int pos, int reason) { got.emplace(result, pos, reason); });
        EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
        return got.value_or(std::tuple<int, int, int>{-1, -1, -1});
    }
};

formation_entry entry(int pos, int girl, std::optional<int> first = {}, std::optional<int> second = {}) {
    return formation_entry{pos, girl, first, second};
}

TEST_F(ModelChanges, TheFormationIsCheckedBeforeAnythingIsSent) {
    // With girl 3 in the same element as girl 1, the assist 3040101 fits both, so the case that
    // uses it at 1 and 3 fails for the repetition and not for the element.
    model().haveSuit[3] = true;
    model().soulWear[3] = "wind";  // a second girl in wind
    struct Case {
        const char* what;
        std::map<int, formation_entry> squad;
        // Girl faults give 4 and assist faults 5, with the position and the reason. For a
        // repetition the position is the later one: girl 1 at places 1 and 3 is reported at 3. An
        // empty or unchanged squad has no position, so both numbers are 0.
        int result, errpos, errmsg;
    } cases[] = {
        {"a girl not owned", {{1, entry(1, 4)}}, 4, 1, r::kGirlNotOwned},
        {"a girl twice", {{1, entry(1, 1)}, {3, entry(3, 1)}}, 4, 3, r::kGirlTwice},
        {"an assist not owned", {{1, entry(1, 1, 3040501)}}, 5, 1, r::kAssistNotOwned},
        {"an assist of another element", {{2, entry(2, 2, {}, 3040101)}}, 5, 2, r::kAssistOtherElement},
        {"one assist first at 1 and second at 3",
         {{1, entry(1, 1, 3040101)}, {3, entry(3, 3, {}, 3040101)}},
         5,
         3,
         r::kAssistTwice},
        {"one assist in both places", {{1, entry(1, 1, 3040201, 3040201)}}, 5, 1, r::kAssistTwice},
        {"no entry", {}, static_cast<int>(r::kEmpty), 0, 0},
        {"the squad as it stands", model().curSoul, static_cast<int>(r::kUnchanged), 0, 0},
    };
    // The cases share one model, which works because a refusal leaves the squad as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(setSquad(c.squad), std::make_tuple(c.result, c.errpos, c.errmsg));
    }
    EXPECT_EQ(sent("set_battlearray"), 0u) << "every refusal above is the client's own";
    EXPECT_EQ(replaces(), 0);
}

TEST_F(ModelChanges, AnAcceptedFormationIsTheServersAndReplacesTheSquad) {
    std::map<int, formation_entry> moved = {{1, entry(1, 2, 3040202)}, {2, entry(2, 1, 3040101, 3040201)}};
    EXPECT_EQ(setSquad(moved), std::make_tuple(1, 0, 0)) << "the same girls in other places are sent";
    ASSERT_EQ(sent("set_battlearray"), 1u);
    EXPECT_EQ(server().requestsOf<proto::set_battlearray>()[0].battlearray.size(), 2u);
    EXPECT_EQ(model().curSoul.size(), 2u);
    EXPECT_EQ(model().curSoul.at(2).second_assist, 3040201);
    EXPECT_EQ(replaces(), 1);

    // The last two numbers are position and reason, 2 and 3 here. The squad sent next has to pass
    // the client's own checks, or the script would not be reached.
    script<proto::set_battlearray>([](const auto&) { return proto::set_battlearray::Answer{5, {}, 2, 3}; });
    EXPECT_EQ(setSquad({{1, entry(1, 1)}}), std::make_tuple(5, 2, 3)) << "the server's refusal as it came";
    EXPECT_EQ(model().curSoul.size(), 2u) << "a refusal leaves the squad";
    EXPECT_EQ(replaces(), 1);
}

TEST_F(ModelChanges, ANewLookTakesTheAssistsOffASquadGirl) {
    auto wear = [&](int soul, const std::string& element) {
        std::optional<int> got;
        model().changeSoulWear(soul, element, [&](int result) { got = result; });
        EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
        return got.value_or(-1);
    };
    EXPECT_EQ(wear(4, "wind"), 2) << "not owned";
    EXPECT_EQ(wear(1, "water"), 3) << "look locked";
    EXPECT_EQ(sent("change_soul_wear"), 0u);

    EXPECT_EQ(wear(3, "water"), 1) << "a girl outside the squad";
    EXPECT_EQ(replaces(), 0);

    // The model gets a node along with the screen; the node's life tells it whether the screen may
    // still be called.
    auto screenNode = engine::Node::create();
    RecordingScreen screen;
    model().setFormationScreen(screenNode.get(), &screen);
    EXPECT_EQ(wear(1, "fire"), 1);
    EXPECT_EQ(model().soulWear.at(1), "fire");
    EXPECT_EQ(model().curSoul.at(1), entry(1, 1)) << "both assists leave her";
    ASSERT_EQ(screen.refreshed.size(), 1u);
    EXPECT_EQ(screen.refreshed[0].second, entry(1, 1));
    EXPECT_EQ(screen.updated, std::vector<int>{1});
    EXPECT_EQ(replaces(), 1);

    // Only the node goes, the recorder stays alive. The next change still counts as a battle
    // replace, so that step does not depend on an open screen.
    screenNode.reset();  // the screen is gone: nothing calls it
    EXPECT_EQ(wear(1, "wind"), 1);
    EXPECT_EQ(replaces(), 2);
}

TEST_F(ModelChanges, ACostumeOfTheWornLookReachesTheBattle) {
    model().soulDress[1]["wind"] = {-1, 6620102};
    // Result 1, favour gained 5, then the new favour record of 4 and 130. As this answer accepts
    // everything, the 3 for the locked look must come from the client.
    script<proto::change_soul_config>([](const auto&) {
        return proto::change_soul_config::Answer{1, 5, 4, 130};
    });
    auto dress = [&](int soul, const std::string& element, int costume) {
        std::optional<std::pair<int, int>> got;
        model().changeSoulConfig(soul, element, costume,
                                 [&](int result, int favor) { got.emplace(result, favor); });
        EXPECT_TRUE(runUntil([&] { return got.has_value(); }));
        return got.value_or(std::pair<int, int>{-1, -1});
    };
    EXPECT_EQ(dress(1, "water", 6620102), std::make_pair(3, 0)) << "look locked";
    EXPECT_EQ(dress(1, "fire", 6620102), std::make_pair(1, 5));
    EXPECT_EQ(replaces(), 0) << "a look she does not wear";
    EXPECT_EQ(dress(1, "wind", 6620102), std::make_pair(1, 5));
    EXPECT_EQ(model().soulConfig.at(1).at("wind"), 6620102);
    EXPECT_EQ(model().favor.at(1), (favor_record{4, 130})) << "favour gained";
    EXPECT_EQ(replaces(), 1);
}

TEST_F(ModelChanges, HeroCardsOpenAGirlOrRaiseHerLook) {
    struct Case {
        const char* what;
        int soul;
        std::string element;
        int startLook;  // of an owned girl; -2 for a girl not owned
        int count;
        int look;
    } cases[] = {
        {"a new girl", 7, "fire", -2, 3, 2},
        {"an owned look near the top", 1, "wind", 19, 3, 20},
        {"an owned look at the top", 1, "wind", 20, 1, 20},
        {"a locked look of an owned girl", 2, "dark", -1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A start of -2 leaves the maps untouched, so the girl is missing when the cards arrive;
        // -1 is a locked look of an owned girl.
        if (c.startLook >= -1) model().soulClothes[c.soul][c.element] = c.startLook;
        // Each card adds one step from -1, up to 20: a new girl with 3 cards gets -1 + 3 = 2, a
        // look at 19 with 3 cards stops at 20 rather than 22, and one card takes a locked look to
        // 0.
        model().unlockSoul(c.soul, c.element, c.count);
        EXPECT_TRUE(model().haveSuit.at(c.soul));
        EXPECT_EQ(model().soulClothes.at(c.soul).at(c.element), c.look);
    }
    EXPECT_EQ(model().soulWear.at(7), "fire") << "a new girl wears the look she opened";
    // Looks she did not open get entries as well, with -1 as their start value, so a lookup for
    // them finds something.
    EXPECT_EQ(model().soulClothes.at(7).at("wind"), -1);
    EXPECT_EQ(model().soulDress.at(7).at("dark"), std::vector<int>{-1});
    EXPECT_EQ(model().soulConfig.at(7).at("water"), -1);
    EXPECT_EQ(model().favor.at(7), (favor_record{0, 0}));
    EXPECT_EQ(model().soulWear.at(2), "fire") << "an owned girl keeps her look";
}

TEST_F(ModelChanges, ACostumeIsListedOnce) {
    // Without an entry for girl 9 the first unlock has to build her lists, and those for light and
    // wind both start with -1. The second unlock adds nothing.
    model().soulDress.erase(9);
    model().unlockDress(9, "light", 6620301);
    model().unlockDress(9, "light", 6620301);
    EXPECT_EQ(model().soulDress.at(9).at("light"), (std::vector<int>{-1, 6620301}));
    EXPECT_EQ(model().soulDress.at(9).at("wind"), std::vector<int>{-1});
}

TEST_F(ModelChanges, TheTutorialStepGoesToTheServerAndStaysInTheModel) {
    model().setPlayerGuide("1_3_0");
    ASSERT_TRUE(runUntil([&] { return sent("set_guide_step") == 1; }));
    EXPECT_EQ(server().requestsOf<proto::set_guide_step>()[0].step, "1_3_0");
    EXPECT_EQ(model().guide_step, "1_3_0") << "the model keeps the step sent last";
    // Read from the server's own player record, so the step was applied there and not just
    // received.
    EXPECT_EQ(server().player(model().playerid)->guide_step, "1_3_0");
}

}  // namespace
