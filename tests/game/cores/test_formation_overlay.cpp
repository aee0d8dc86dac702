// The formation overlay on the home screen, played by taps: its positions drawn
// from the squad, the roster and assist-chooser round trips into the working
// formation, the refusals of the confirm with their repairs, and its life.

#include <gtest/gtest.h>

#include "HomeTest.h"
#include "controller/SwitchManageLayer.h"
#include "controller/adventure_manager.h"
#include "controller/texture_manager.h"
#include "data/UnitTables.h"
#include "proto/Results.h"
#include "view/Layer/BattleArrayLayer.h"
#include "view/Layer/EquipLayer.h"
#include "view/Layer/SmallFightLayer.h"

namespace {

using coretest::HomeTest;

// The developed player's squad: 1 (wind) with the wind assists 3040101 and
// 3040201, 2 (fire) with 3040202, 5 (light) alone. Girl 3 (water) is owned and
// free; girl 4 is not owned.
constexpr int kWindA = 3040101;
constexpr int kWindB = 3040201;
constexpr int kFire = 3040202;

// The assist chooser as the overlay asks for it, holding its arguments; it
// chooses nothing (a test writes the choice into `team` as the chooser would).
class AssistChooserStandIn final : public engine::Widget {
public:
    std::string mode;
    std::optional<int> pos;
    // Shares the overlay's working formation rather than a copy, so what a test writes here is
    // what the confirm reads.
    std::shared_ptr<battle_infos> team;
    std::optional<int> slot;  // 1 first_assist, 2 second_assist
    // Empty when the position has no girl whose element could limit the choice.
    std::optional<std::string> element;
};

// Drives the overlay through the home screen's own button. Most tests open it, fetch the working
// formation with working(), edit that map and confirm; an edit made this way shows on screen after
// updateArray.
class Formation : public HomeTest {
protected:
    // Null while no overlay is open, which the tests use to check that it has closed.
    BattleArrayLayer* overlay() const { return BattleArrayLayer::getInstance(); }
    // Opens the overlay; its assist chooser is the stand-in above.
    BattleArrayLayer* open() {
        // The overlay may refuse to open, in which case open() returns null; callers that need it
        // assert on the result.
        tapNode(home()->require<engine::Button>("change_fight_role"));
        game_.stepFrames(1);
        // The hook is a static member shared by all overlays, so it is set again at each opening.
        // It captures nothing, and the chooser it builds keeps the arguments for the test to read.
        BattleArrayLayer::neighbours.chooseAssist = [](const std::string& mode, std::optional<int> pos,
                                                       std::shared_ptr<battle_infos> team,
                                                       std::optional<int> slot,
                                                       std::optional<std::string> element) {
            auto list = std::make_unique<AssistChooserStandIn>();
            list->setName("assist_chooser");
            list->setContentSize({640, 1136});
            list->setTouchEnabled(true);
            auto back = engine::Button::create();
            back->setName("button_return");
            // The button has no picture to take a size from, so it gets a fixed one that a tap can
            // hit.
            back->ignoreContentAdaptWithSize(false);
            back->setContentSize({120, 60});
            back->setPosition(80, 1000);
            list->addChild(std::move(back));
            list->mode = mode;
            list->pos = pos;
            list->team = std::move(team);
            list->slot = slot;
            list->element = std::move(element);
            return std::unique_ptr<engine::Node>(std::move(list));
        };
        return overlay();
    }
    engine::Widget* panel(int pos) { return overlay()->arrayPanel(pos); }
    // Slot 1 is the first assist's place; any other number gives the second's.
    engine::Widget* place(int pos, int slot) {
        return panel(pos)->getChildByName<engine::Widget>(slot == 1 ? "hunyin_role_1" : "hunyin_role_2");
    }
    // A missing parent or child counts as not shown, so a false result does not prove that the
    // node exists.
    static bool shown(engine::Node* parent, const char* name) {
        engine::Node* n = parent ? parent->getChildByName(name) : nullptr;
        return n && n->isVisible();
    }
    // The working formation itself, as the assist chooser receives it.
    std::shared_ptr<battle_infos> working() {
        // The tap needs position 1 to be filled with a first assist, since button_role is what an
        // occupied place shows. The squad in force meets this with kWindA; after emptying that
        // place this route would not work.
        tapNode(place(1, 1)->getChildByName("button_role"));
        game_.stepFrames(1);
        auto* chooser =
            dynamic_cast<AssistChooserStandIn*>(overlay()->layoutRoot()->getChildByName("assist_chooser"));
        // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded
        // and null handed back for the caller to assert on.
        EXPECT_NE(chooser, nullptr);
        if (!chooser) return nullptr;
        std::shared_ptr<battle_infos> team = chooser->team;
        // The chooser is closed again without a choice, so the overlay is free for the next tap;
        // the shared pointer keeps the formation reachable.
        tapNode(chooser->getChildByName("button_return"));
        game_.stepFrames(2);
        return team;
    }
    void confirm() {
        tapNode(overlay()->require<engine::Button>("button_sure"));
        settle();
    }
    // Follows the way from girl to picture: the costume set for this element in soulConfig selects
    // the model id, and the model's row names the small picture. The id is dereferenced unchecked,
    // so the girl must have such a look.
    std::string cutePicture(int soul, const std::string& element) {
        return pictureOf(
            *data::lookModelId(soul, data::elementIndex(element), model().soulConfig[soul][element]));
    }
    static std::string pictureOf(int modelid) {
        return "role1/" + data::model_data().find(modelid)->cute_role + ".png";
    }
    // Null or a node of another kind gives "(none)", which turns a missing button into a readable
    // mismatch instead of a crash.
    static std::string normalPicture(engine::Node* button) {
        auto* b = dynamic_cast<engine::Button*>(button);
        return b ? b->getNormalImage().name : "(none)";
    }
};

// Position 1 has both assists, position 2 the first alone and position 3 none, so the three panels
// cover the filled and the empty form of a place.
TEST_F(Formation, OpensOnTheSquadAndAnUnchangedConfirmSendsNothing) {
    enterHome();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(overlay()->getParent(), home());
    EXPECT_EQ(overlay()->battleInfos(), model().curSoul);

    EXPECT_TRUE(shown(panel(1), "button_role"));
    EXPECT_FALSE(shown(panel(1), "button_add"));
    EXPECT_EQ(normalPicture(panel(1)->getChildByName("button_role")), cutePicture(1, "wind"))
        << "the costume chosen for her worn element";
    EXPECT_LT(panel(2)->getPositionY(), panel(1)->getPositionY()) << "clones stand below the first";
    EXPECT_TRUE(shown(place(1, 2), "skill_name"));
    EXPECT_NE(textOf(place(1, 2), "skill_name"), "");
    EXPECT_TRUE(shown(place(2, 1), "button_role"));
    EXPECT_FALSE(shown(place(2, 2), "button_role"));
    EXPECT_TRUE(shown(place(2, 2), "button_add"));
    EXPECT_FALSE(shown(place(3, 1), "skill_name"));
    EXPECT_GT(TextureManager->layerpool["BattleArrayLayer"].size(), 0u);

    confirm();
    EXPECT_EQ(sent("set_battlearray"), 0u);
    // Closing takes effect over the next frames, so the overlay is looked for after they have run.
    game_.stepFrames(2);
    EXPECT_EQ(overlay(), nullptr) << "closed";
    EXPECT_EQ(TextureManager->layerpool["BattleArrayLayer"].size(), 0u) << "its pictures are released";
}

// The adventure mode and level are set before switchFight, which starts the dungeon fight from
// them. The two asserts make sure the refusal below meets a fight that is not the story's.
TEST_F(Formation, OutsideTheStoryFightItRefuses) {
    enterHome();
    adventure_manager& adventure = adventure_manager::getInstance();
    adventure.curMode = 11;
    adventure.curLevel = 1;
    ASSERT_TRUE(SmallFightLayer::getInstance()->switchFight(data::FIGHTTYPE_ADVENTURE));
    ASSERT_FALSE(SmallFightLayer::getInstance()->isNormalFight());
    EXPECT_EQ(open(), nullptr);
    settle();
    EXPECT_EQ(textsShowing("当前不能切换阵容~~~"), 1);
    game_.advance(5);  // the notice goes
}

TEST_F(Formation, AFightThatTurnsIntoAnotherWhileOpenRefusesTheConfirm) {
    enterHome();
    ASSERT_NE(open(), nullptr);
    // Replaced after the opening, so the overlay passed its first check and has to ask again on
    // confirm. Unlike the refusals of a bad formation, this one closes it.
    BattleArrayLayer::neighbours.isNormalFight = [] { return false; };  // a dungeon fight began meanwhile
    confirm();
    EXPECT_EQ(textsShowing("当前不能切换阵容~~~"), 1);
    EXPECT_EQ(sent("set_battlearray"), 0u);
    EXPECT_EQ(overlay(), nullptr);
}

// Each case spoils one thing in the working formation. A girl not owned gives way to the squad's
// own entry, a repeated girl leaves her position empty, and a bad assist costs the position both
// its assists, even one that fits: in the element case kFire goes along with kWindB.
TEST_F(Formation, RefusalsNameTheReasonAndRepairOnlyTheirPosition) {
    struct Case {
        const char* name;
        std::function<void(battle_infos&)> edit;
        const char* notice;
        // 0 when no position is at fault, as with an empty formation; the checks of the repair are
        // then skipped.
        int pos;                               // the repaired position
        std::optional<formation_entry> after;  // its working entry after the repair
    } cases[] = {
        {"nobody fights", [](battle_infos& t) { t.clear(); }, "出战灵械娘不能为空", 0, std::nullopt},
        {"a girl not owned",
         [](battle_infos& t) {
             t[2] = {2, 4, std::nullopt, std::nullopt};
         },
         "未拥有此灵械娘", 2, formation_entry{2, 2, kFire, std::nullopt}},
        {"the same girl twice",
         [](battle_infos& t) {
             t[3] = {3, 1, std::nullopt, std::nullopt};
         },
         "灵械娘选择重复", 3, std::nullopt},
        {"an assist not owned", [](battle_infos& t) { t[3].first_assist = 3040999; }, "未拥有此助战械娘", 3,
         formation_entry{3, 5, std::nullopt, std::nullopt}},
        {"an assist of another element", [](battle_infos& t) { t[2].second_assist = kWindB; },
         "助战械娘与灵械娘属性不符", 2, formation_entry{2, 2, std::nullopt, std::nullopt}},
        {"an assist twice", [](battle_infos& t) { t[1].second_assist = kWindA; }, "助战械娘选择重复", 1,
         formation_entry{1, 1, std::nullopt, std::nullopt}},
    };
    enterHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(), nullptr);
        // Fetched anew in each round, because every opening works on its own copy and the last
        // round's pointer belongs to a closed overlay.
        std::shared_ptr<battle_infos> team = working();
        ASSERT_NE(team, nullptr);
        c.edit(*team);
        confirm();
        EXPECT_EQ(sent("set_battlearray"), 0u) << "the model refuses before sending";
        EXPECT_GE(textsShowing(c.notice), 1);
        ASSERT_NE(overlay(), nullptr) << "stays open";
        // The button has to be usable again, or the player could not confirm the repaired
        // formation.
        EXPECT_TRUE(overlay()->require<engine::Button>("button_sure")->isBright());
        if (c.pos != 0) {
            auto it = overlay()->battleInfos().find(c.pos);
            if (c.after) {
                ASSERT_NE(it, overlay()->battleInfos().end());
                EXPECT_EQ(it->second, *c.after);
                EXPECT_TRUE(shown(panel(c.pos), "button_role"));
            } else {
                EXPECT_EQ(it, overlay()->battleInfos().end()) << "emptied";
                EXPECT_TRUE(shown(panel(c.pos), "button_add"));
            }
            // A first assist is expected in just one repaired entry, the squad's own for position
            // 2 with kFire; in the other cases the place must show none.
            EXPECT_EQ(shown(place(c.pos, 1), "button_role"), c.after && c.after->first_assist);
        }
        overlay()->exit();  // the backdrop's close, discarding the copy
        game_.stepFrames(2);
        EXPECT_EQ(model().curSoul.size(), 3u) << "the squad in force is untouched";
    }
}

// Three confirms in turn: one the server accepts, one it fails and one it refuses. The squad in
// the model follows the first and stays with girl 3 through the other two.
TEST_F(Formation, TheServerDecidesAndTheSquadChangesOnlyOnSuccess) {
    enterHome();
    ASSERT_NE(open(), nullptr);
    std::shared_ptr<battle_infos> team = working();
    (*team)[3] = {3, 3, std::nullopt, std::nullopt};
    // Writing into the map does not draw, so the position is redrawn by hand, as the chooser would
    // do.
    overlay()->updateArray(3);
    EXPECT_EQ(normalPicture(panel(3)->getChildByName("button_role")), cutePicture(3, "water"));
    confirm();
    EXPECT_EQ(sent("set_battlearray"), 1u);
    EXPECT_EQ(textsShowing("即将切换阵容~~~"), 1);
    game_.stepFrames(2);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(model().curSoul.at(3).fight_girl, 3);
    ASSERT_EQ(serverPlayer().cursoul.size(), 3u);
    // The server keeps the squad as a list counted from 0, so index 2 is position 3.
    EXPECT_EQ(serverPlayer().cursoul[2].fight_girl, 3);

    // A failure, then a refusal with a reason this client does not know.
    server().clearRecords();
    ASSERT_NE(open(), nullptr);
    // The reopened overlay has a fresh copy holding girl 3, so putting girl 5 back is a real
    // change and the confirm sends it.
    team = working();
    (*team)[3] = {3, 5, std::nullopt, std::nullopt};
    script<proto::set_battlearray>([](const auto&) {
        proto::set_battlearray::Answer a;
        a.result = proto::result::kOther;
        return a;
    });
    confirm();
    EXPECT_EQ(textsShowing("阵容更新失败!!!"), 1);
    EXPECT_TRUE(overlay()->require<engine::Button>("button_sure")->isBright());
    // The answer names position 3 but gives the reason as 7. Without a known reason the overlay
    // falls back to the general failure notice and repairs nothing.
    script<proto::set_battlearray>([](const auto&) {
        proto::set_battlearray::Answer a;
        a.result = proto::result::set_battlearray::kGirlRefused;
        a.errpos = 3;
        a.errmsg = 7;
        return a;
    });
    // Otherwise two equal notices could be showing at once and the count of 1 below would fail.
    game_.advance(3);  // the first failure's notice goes
    confirm();
    EXPECT_TRUE(overlay()->require<engine::Button>("button_sure")->isBright()) << "the player may try again";
    EXPECT_EQ(textsShowing("阵容更新失败!!!"), 1);
    EXPECT_EQ(overlay()->battleInfos().at(3).fight_girl, 5) << "nothing repaired";
    EXPECT_EQ(sent("set_battlearray"), 2u);
    EXPECT_EQ(model().curSoul.at(3).fight_girl, 3) << "unchanged by refusals";
    game_.tapAt({20, 568});  // the backdrop, beside the frame, still closes it
    game_.stepFrames(2);
    EXPECT_EQ(overlay(), nullptr);
}

// The roster gets a pointer to the overlay's own map, so a girl chosen there lands in the working
// formation at once. Returning to the home screen redraws the position without a call to
// updateArray.
TEST_F(Formation, TheRosterChoosesAFighterAndTheOverlayWaitsForIt) {
    enterHome();
    ASSERT_NE(open(), nullptr);
    tapNode(panel(2)->getChildByName("button_role"));
    game_.advance(0.5);  // the switch
    EquipLayer* roster = EquipLayer::getInstance();
    ASSERT_NE(roster, nullptr);
    std::shared_ptr<EquipLayerParam> param = roster->param();
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->showtype, SHOW_TYPE_FIGHT);
    EXPECT_EQ(param->soulid, 2);
    EXPECT_EQ(param->pos, 2);
    ASSERT_NE(overlay(), nullptr) << "the home screen is only hidden";
    // Compares addresses: a copy with equal content would lose the choice made in the roster.
    EXPECT_EQ(param->battleinfos.get(), &overlay()->battleInfos());

    (*param->battleinfos)[2] = formation_entry{2, 3, std::nullopt, std::nullopt};  // a new girl, no assists
    // Switches back to the home screen, where the overlay has been waiting hidden.
    dispatchSwitchShowLayer({"FightLayer", std::nullopt, std::nullopt});
    game_.advance(0.5);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(normalPicture(panel(2)->getChildByName("button_role")), cutePicture(3, "water")) << "redrawn";
    EXPECT_FALSE(shown(place(2, 1), "button_role"));
}

// Position 2 holds a fire girl, so the chooser is asked for fire; position 3 is emptied first and
// asks with no element.
TEST_F(Formation, TheAssistChooserOpensOnTheOverlayForAPosition) {
    enterHome();
    ASSERT_NE(open(), nullptr);
    std::shared_ptr<battle_infos> team = working();
    team->erase(3);
    overlay()->updateArray(3);
    EXPECT_TRUE(shown(panel(3), "button_add"));
    EXPECT_TRUE(shown(place(3, 1), "button_add"));

    struct Case {
        int pos, slot;
        std::optional<std::string> element;
    } cases[] = {{2, 2, "fire"}, {3, 1, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pos);
        tapNode(place(c.pos, c.slot)->getChildByName("button_add"));
        game_.stepFrames(1);
        auto* chooser =
            dynamic_cast<AssistChooserStandIn*>(overlay()->layoutRoot()->getChildByName("assist_chooser"));
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->getLocalZOrder(), BattleArrayLayer::kChooserZOrder);
        EXPECT_EQ(chooser->mode, "chooseFight");
        EXPECT_EQ(chooser->pos, c.pos);
        EXPECT_EQ(chooser->slot, c.slot);
        EXPECT_EQ(chooser->element, c.element);
        // Pointer equality, so each chooser is shown to receive the same formation that working()
        // returned.
        EXPECT_EQ(chooser->team, team);
        tapNode(chooser->getChildByName("button_return"));
        game_.stepFrames(2);
        // The chooser must be gone before the next round, which looks up its successor by the same
        // name.
        EXPECT_EQ(overlay()->layoutRoot()->getChildByName("assist_chooser"), nullptr);
    }
    // The chooser writes a choice in place and redraws the position.
    (*team)[2].second_assist = kFire;
    (*team)[2].first_assist.reset();
    overlay()->updateArray(2);
    EXPECT_FALSE(shown(place(2, 1), "button_role"));
    EXPECT_TRUE(shown(place(2, 2), "button_role"));
}

// The change of element comes from outside the overlay and reaches its open copy. Girl 1 goes from
// wind to fire, so her two wind assists no longer fit and are dropped, and the panel is redrawn
// without a call from the test.
TEST_F(Formation, AWornLookChangeRedrawsHerPositionWithoutAssists) {
    enterHome();
    ASSERT_NE(open(), nullptr);
    int result = -1;
    model().changeSoulWear(1, "fire", [&](int r) { result = r; });
    settle();
    ASSERT_EQ(result, 1);
    EXPECT_EQ(overlay()->battleInfos().at(1), (formation_entry{1, 1, std::nullopt, std::nullopt}));
    EXPECT_EQ(normalPicture(panel(1)->getChildByName("button_role")), cutePicture(1, "fire"));
    EXPECT_FALSE(shown(place(1, 1), "button_role"));
    EXPECT_FALSE(shown(place(1, 2), "skill_name"));
}

}  // namespace
