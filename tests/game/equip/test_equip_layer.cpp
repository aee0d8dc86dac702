// The roster screen against the in-process server with the "developed"
// player (girls 1, 2 and 5 in the squad, 3 owned and resting, the others not
// owned): the list by show type, preview and detail views, choosing a
// position and the way back, the element looks and costumes, and the part
// slots with their picker, notices and set lines.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../model/PlayerTest.h"
#include "controller/SwitchManageLayerEvents.h"
#include "controller/component_manager.h"
#include "controller/global_func.h"
#include "data/ComponentEffectTable.h"
#include "data/UnitTables.h"
#include "devserver/Player.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "view/Layer/EquipLayer.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/SkillInfosLayer.h"
#include "view/Sprite/ItemsPanel.h"

namespace {

using playertest::PlayerTest;

constexpr int kTankPart = 5011201;   // girl 1's slot 1, set 1, level 5
constexpr int kDodgePart = 5012100;  // two bag pieces for slot 2
constexpr int kCostume = 6620102;    // girl 1's wind costume, chosen

// Each test logs in as the developed player, opens one or more rosters in the game's scene and
// drives them by taps on node paths. Requests for another screen are copied into switches_, so a
// test can check where the roster wants to go and what it hands over. What was sent to the server
// is read from the server's records, and what came back from model() and roleInfo().
class Roster : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        id_ = loginAndLoad("developed");
        // Drops what the login itself sent, so that requestsNamed() and answered() count from here
        // on.
        server().clearRecords();
        switchListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            SWITCH_SHOW_LAYER_EVENT, [this](engine::EventCustom* e) {
                // Stores a copy for the checks made after the tap; an event that carries other
                // data is passed over.
                if (const auto* r = e->getDataAs<SwitchShowLayerRequest>()) switches_.push_back(*r);
            });
    }
    void TearDown() override {
        // The listener captures this fixture and writes to switches_, while the dispatcher belongs
        // to the Director and outlives the test. It has to go before the base class takes the game
        // down.
        engine::Director::getInstance()->getEventDispatcher()->removeListener(switchListener_);
        PlayerTest::TearDown();
    }

    // Passes the parameter in the same wrapping as a screen switch, a SwitchInitParam inside
    // std::any. Without one the any stays empty and the roster has no position to edit. The scene
    // owns the layer, so the returned pointer is good only until removeFromParent().
    EquipLayer* open(std::shared_ptr<EquipLayerParam> param = nullptr) {
        std::any initparam;
        if (param) {
            SwitchInitParam p;
            p.equip = param;
            initparam = p;
        }
        EquipLayer* layer = game_.scene()->addChild(EquipLayer::create(initparam));
        game_.stepFrames(1);
        return layer;
    }
    // pos is the position being edited and soul the girl in it, 0 in the tests where it is empty.
    // The list is held by a shared_ptr, so the test that keeps the parameter sees the edits the
    // roster makes to it.
    std::shared_ptr<EquipLayerParam> param(int showtype, int soul, int pos, formation_list list = {}) {
        auto p = std::make_shared<EquipLayerParam>();
        p->showtype = showtype;
        p->soulid = soul;
        p->pos = pos;
        p->battleinfos = std::make_shared<formation_list>(std::move(list));
        // Captures a copy of the shared counter and not the fixture: the roster may leave the
        // scene only while the test is torn down, and the count must still exist then.
        p->callback = [count = callbacks_] { ++*count; };  // may run as the fixture goes
        return p;
    }
    void settle() { game_.stepFrames(60); }  // the views' slides and fades are over
    engine::Node* at(const std::string& path) { return game_.find(path); }
    // A path that finds nothing counts as not shown. EXPECT_FALSE(shows(...)) therefore passes for
    // a hidden node and for a missing or misspelt one alike.
    bool shows(const std::string& path) {
        engine::Node* n = at(path);
        return n && n->isVisible();
    }
    // A missing node, or one that is no Text, gives "(none)", so the comparison fails with a
    // readable value where a dereference would crash. frameOf() does the same for buttons.
    std::string text(const std::string& path) {
        auto* t = dynamic_cast<engine::Text*>(at(path));
        return t ? t->getString() : "(none)";
    }
    std::string frameOf(const std::string& path) {
        auto* b = dynamic_cast<engine::Button*>(at(path));
        return b ? b->getNormalImage().name : "(none)";
    }
    void tapRole(int soul) { game_.tap("scrollview_rolelist/button_role" + std::to_string(soul)); }
    // Opens the detail view of the girl shown.
    void openDetail() {
        // This tap opens the detail view only from the list. In the detail view the same tap swaps
        // the undressed picture, so call this once per visit.
        game_.tap("panel_model/model");
        settle();
    }
    // Steps until the request's answer came back.
    PopLayer* openStrengthenPop();
    // Waits until the server has recorded the request, then steps ten more frames so that the
    // answer reaches the client and its handlers run. Those frames are stepped only if the request
    // came. count is the total since the records were cleared, so waiting for a second request of
    // the same name needs 2.
    bool answered(const std::string& name, size_t count = 1) {
        return runUntil([&] { return server().requestsNamed(name).size() >= count; }) &&
               (game_.stepFrames(10), true);
    }
    // The lines of the boxed notice, once it shows them.
    std::vector<std::string> notice() {
        game_.stepFrames(15);
        std::vector<std::string> lines;
        // With no notice up the lookup gives null, collect() returns at once and the result is an
        // empty vector.
        collect(game_.scene()->getChildByName(BLOCKWORD_NAME), lines);
        return lines;
    }
    static void collect(engine::Node* node, std::vector<std::string>& lines) {
        if (!node) return;
        if (auto* label = dynamic_cast<engine::Label*>(node)) lines.push_back(label->getString());
        for (engine::Node* child : node->getChildren()) collect(child, lines);
    }
    // Null when no picker is open, which is also how the tests check that an answer closed it.
    ItemsPanel* picker() { return dynamic_cast<ItemsPanel*>(at(EquipLayer::kPickerName)); }

    int64_t id_ = 0;
    std::shared_ptr<int> callbacks_ = std::make_shared<int>(0);
    std::vector<SwitchShowLayerRequest> switches_;
    engine::ListenerHandle switchListener_;
};

// ------------------------------------------------------------------ the list

TEST_F(Roster, WithoutARecordAllTwelveShowSquadFirstAndALockedGirlIsOnlyPreviewed) {
    EquipLayer* roster = open();
    // Three groups in turn: the squad 1, 2, 5, then the resting girl 3, then the girls not owned
    // by id.
    EXPECT_EQ(roster->listed(), (std::vector<int>{1, 2, 5, 3, 4, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(roster->shownSoul(), 1);
    EXPECT_EQ(EquipLayer::remembered().soulid, 1);
    for (const char* b : {"button_choose_on", "button_choose_out", "button_already_on", "button_return"})
        EXPECT_FALSE(shows(b)) << b;
    EXPECT_EQ(roster->roleTag(1), "EquipLayer/choose_role/word_fight.png");
    EXPECT_EQ(roster->roleTag(3), "EquipLayer/choose_role/word_rest.png");
    EXPECT_EQ(roster->roleTag(4), "EquipLayer/choose_role/word_lock.png");
    EXPECT_EQ(frameOf("scrollview_rolelist/button_role1"), "EquipLayer/choose_role/choose_role_on.png");
    auto* list = dynamic_cast<engine::ScrollView*>(at("scrollview_rolelist"));
    // Twelve rows of 198 and a margin of 20 make 2396. The first button sits 95 below the top, at
    // 2301, and the next one row lower, at 2103; y grows upwards, so later rows have smaller
    // values.
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, 12 * 198 + 20);
    EXPECT_FLOAT_EQ(roster->roleButton(1)->getPositionY(), 12 * 198 + 20 - 95);
    EXPECT_FLOAT_EQ(roster->roleButton(2)->getPositionY(), 12 * 198 + 20 - 95 - 198);

    tapRole(4);
    EXPECT_EQ(roster->shownSoul(), 4);
    EXPECT_EQ(EquipLayer::remembered().soulid, 4);
    // The place is counted from 1 in the list order and is not the girl's id: 1, 2, 5, 3 come
    // first, so girl 4 is fifth.
    EXPECT_EQ(EquipLayer::remembered().listpos, 5);
    // The row left goes back to the picture for an owned girl, not to the one it had while chosen.
    EXPECT_EQ(frameOf("scrollview_rolelist/button_role1"), "EquipLayer/choose_role/choose_role_unlocked.png");
    EXPECT_EQ(frameOf("scrollview_rolelist/button_role4"), "EquipLayer/choose_role/choose_role_on.png");
    EXPECT_FALSE(shows("panel_basicinfo/button_blood"));
    // There is no record of a girl not owned, so the expected name comes from the data tables, by
    // the model of her wind look.
    const data::MajorFactorRow* four = data::major_factor_data().find(4);
    EXPECT_EQ(text("panel_basicinfo/Label_66"), data::model_data().find(four->modelid_wind)->name);
    EXPECT_EQ(text("attribute/name"), four->careerLabel());
    openDetail();
    EXPECT_EQ(roster->showlayer(), EquipLayer::kListView) << "a girl not owned has no detail view";

    // The remembered girl opens the next roster, which scrolls to her place.
    roster->removeFromParent();
    game_.stepFrames(1);
    // Opened without a parameter, so girl 4 can only come from EquipLayer::remembered(), which is
    // kept outside the layer and survives the removal of the first roster.
    EquipLayer* again = open();
    EXPECT_EQ(again->shownSoul(), 4);
    EXPECT_EQ(EquipLayer::remembered().listpos, 5);
    auto* list2 = dynamic_cast<engine::ScrollView*>(at("scrollview_rolelist"));
    EXPECT_NEAR(list2->getScrolledPercentVertical(), 41, 0.5);
}

TEST_F(Roster, ChoosingAFighterForAnEmptyPositionFillsItWithoutAssistsAndSwitchesBack) {
    // An entry is the position, the girl and her two assists. Position 3 has no entry and soulid
    // is 0, so the roster opens for an empty place while 1 and 2 are taken.
    auto p =
        param(SHOW_TYPE_FIGHT, 0, 3, {{1, {1, 1, 3040101, 3040201}}, {2, {2, 2, 3040202, std::nullopt}}});
    EquipLayer* roster = open(p);
    EXPECT_EQ(roster->listed(), (std::vector<int>{1, 2, 5, 3})) << "owned girls, the squad first";
    EXPECT_EQ(roster->shownSoul(), 1);
    EXPECT_TRUE(shows("button_already_on")) << "girl 1 holds position 1";
    EXPECT_TRUE(shows("button_return"));
    tapRole(3);
    EXPECT_TRUE(shows("button_choose_on"));
    EXPECT_FALSE(shows("button_already_on"));
    game_.tap("button_choose_on");
    EXPECT_EQ(p->battleinfos->at(3), (formation_entry{3, 3, std::nullopt, std::nullopt}));
    EXPECT_EQ(p->battleinfos->at(1).first_assist, 3040101) << "the other positions keep theirs";
    ASSERT_EQ(switches_.size(), 1u);
    EXPECT_EQ(switches_[0].layerName, "FightLayer");
    EXPECT_FALSE(switches_[0].initparam.has_value());
    // For this show type the callback waits until the roster leaves the scene. The hub's show type
    // differs: there it runs before the switch, as the hub test checks.
    EXPECT_EQ(*callbacks_, 0);
    roster->removeFromParent();
    EXPECT_EQ(*callbacks_, 1) << "the callback runs when the roster leaves";
}

TEST_F(Roster, TheGirlOfTheEditedPositionIsTakenOutAndTheArenaGetsItsTeamBack) {
    // Position 1 holds girl 5 and position 2 girl 2. Both come before 1 and 3, but not by
    // position, since girl 2 is listed ahead of girl 5.
    auto p = param(SHOW_TYPE_ARENA, 2, 2, {{2, {2, 2, std::nullopt, std::nullopt}}, {1, {1, 5, {}, {}}}});
    EquipLayer* roster = open(p);
    EXPECT_EQ(roster->listed(), (std::vector<int>{2, 5, 1, 3})) << "the edited list first";
    EXPECT_EQ(roster->shownSoul(), 2);
    EXPECT_TRUE(shows("button_choose_out"));
    game_.tap("button_choose_out");
    // Taking her out erases the whole entry; no entry with an empty girl stays behind.
    EXPECT_FALSE(p->battleinfos->count(2));
    ASSERT_EQ(switches_.size(), 1u);
    EXPECT_EQ(switches_[0].layerName, "ArenaLayer");
    ASSERT_TRUE(switches_[0].initparam && switches_[0].initparam->equip);
    EXPECT_EQ(switches_[0].initparam->equip->showtype, SHOW_TYPE_ARENA);
    // Compares the pointers: the arena gets the very list that was edited, not a copy with equal
    // contents.
    EXPECT_EQ(switches_[0].initparam->equip->arenaInfos, p->battleinfos);
}

TEST_F(Roster, TheHubsShowGirlIsListedFirstOffersRemovalAndTheCallbackRunsBeforeTheWayBack) {
    // With an empty list no girl is the show girl yet, so each listed one offers to be chosen, the
    // squad's girls included.
    auto none = param(SHOW_TYPE_MAIN, 0, 1);
    EquipLayer* first = open(none);
    EXPECT_EQ(text("button_choose_on/label"), "设为看板娘");
    for (int soul : first->listed()) {
        tapRole(soul);
        EXPECT_TRUE(shows("button_choose_on")) << soul;
    }
    first->removeFromParent();
    EXPECT_EQ(*callbacks_, 1);

    auto p = param(SHOW_TYPE_MAIN, 3, 1, {{1, {1, 3, {}, {}}}});
    bool listWritten = false;
    // Replaces the counting callback to check the order: the list is changed first, then the
    // callback runs, then the switch is requested. It captures p by reference, as a copy stored
    // inside p would keep p alive for ever. The roster is removed before these locals end.
    p->callback = [&] {
        ++*callbacks_;
        listWritten = !p->battleinfos->count(1);
        EXPECT_TRUE(switches_.empty()) << "before the switch";
    };
    EquipLayer* roster = open(p);
    EXPECT_EQ(roster->listed().front(), 3);
    EXPECT_EQ(roster->roleTag(3), "EquipLayer/choose_role/word_showgirl.png");
    EXPECT_EQ(text("button_choose_out/label"), "移除");
    EXPECT_TRUE(shows("button_choose_out"));
    game_.tap("button_choose_out");
    EXPECT_TRUE(listWritten);
    // The counter is shared by both rosters: one from the first, which ran as it left, and one
    // from this tap.
    EXPECT_EQ(*callbacks_, 2);
    ASSERT_EQ(switches_.size(), 1u);
    EXPECT_EQ(switches_[0].layerName, "MainLayer");
    roster->removeFromParent();
    EXPECT_EQ(*callbacks_, 2) << "run once";
}

// ------------------------------------------------------------------ detail view and looks

TEST_F(Roster, TheDetailViewBrowsesLooksAndTheListShowsTheWornLookAgain) {
    EquipLayer* roster = open();
    EXPECT_FALSE(shows("panel_yuansu"));
    // The same buttons serve both views with different captions. This is the list view's; the
    // detail view's are checked below.
    EXPECT_EQ(text("button_blood/title2"), "资");
    openDetail();
    EXPECT_EQ(roster->showlayer(), EquipLayer::kDetailView);
    EXPECT_TRUE(shows("panel_select"));
    EXPECT_FALSE(shows("scrollview_rolelist"));
    EXPECT_EQ(text("button_blood/title2"), "量");
    EXPECT_EQ(text("button_fight/title2"), "击");
    EXPECT_EQ(text("button_blood/num"), global_trans_number(roster->roleInfo(1)->model.hp));
    EXPECT_EQ(text("attribute/name"), "i");
    // Here the button leads back to the list, so it shows even in a roster opened without a return
    // screen. Back in the list it is hidden again.
    EXPECT_TRUE(shows("button_return"));

    // An empty level stands for a look she does not have, whose badge must be hidden. wear is true
    // only for a look she has but is not wearing. The three damage figures fit 40 plus the clothes
    // level: 12 gives 52%, 3 gives 43%, none gives 40%.
    struct Case {
        int button;
        std::string picture, level, label1;
        bool wear;
    } cases[] = {
        {1, "EquipLayer/feng_on.png", "+12", "对水元素伤害+52%", false},  // worn, clothes level 12
        {2, "EquipLayer/huo_on.png", "+3", "对风元素伤害+43%", true},
        {3, "EquipLayer/shui_off.png", "", "对火元素伤害+40%", false},  // locked: browsed all the same
    };
    // The order of the cases matters: each tap leaves the look before it, and the last one leaves
    // water shown, which the checks after the loop start from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        game_.tap("panel_yuansu/button_" + std::to_string(c.button));
        EXPECT_EQ(frameOf("panel_yuansu/button_" + std::to_string(c.button)), c.picture);
        EXPECT_EQ(shows("button_" + std::to_string(c.button) + "/attr"), !c.level.empty());
        if (!c.level.empty()) {
            EXPECT_EQ(text("button_" + std::to_string(c.button) + "/attr"), c.level);
        }
        EXPECT_EQ(text("describle/label1"), c.label1);
        EXPECT_EQ(shows("button_change"), c.wear);
    }
    EXPECT_EQ(frameOf("panel_yuansu/button_2"), "EquipLayer/huo.png") << "the one left goes back";
    // Browsing changes the shown girl's info, her model included, even for a locked look. Nothing
    // is worn by it: the way back to the list restores wind and the costume, and no request is
    // sent.
    EXPECT_EQ(roster->roleInfo(1)->curClothes, "water");
    EXPECT_EQ(roster->roleInfo(1)->model.modelid, data::major_factor_data().find(1)->modelid_water);
    game_.tap("panel_yuansu/button_3");  // the shown element again: nothing
    EXPECT_EQ(roster->roleInfo(1)->curClothes, "water");

    game_.tap("panel_model/model");  // the undressed picture and back
    EXPECT_TRUE(roster->isUndressed());
    game_.tap("panel_model/model");
    EXPECT_FALSE(roster->isUndressed());

    game_.tap("button_return");
    settle();
    EXPECT_EQ(roster->showlayer(), EquipLayer::kListView);
    EXPECT_EQ(roster->roleInfo(1)->curClothes, "wind");
    EXPECT_EQ(roster->roleInfo(1)->curDress, kCostume);
    EXPECT_FALSE(shows("panel_yuansu"));
    EXPECT_FALSE(shows("button_return")) << "no return screen";
    EXPECT_TRUE(server().requestsNamed("change_soul_wear").empty());
}

TEST_F(Roster, WearingTheShownLookWhileEditingAPositionPutsTheGirlThereWithoutAssists) {
    // The edited position 2 holds girl 2 with an assist, while soulid names girl 1. Wearing a look
    // must put girl 1 there and replace the whole entry, so assist 3040202 goes with girl 2.
    auto p = param(SHOW_TYPE_FIGHT, 1, 2, {{1, {1, 1, 3040101, 3040201}}, {2, {2, 2, 3040202, {}}}});
    EquipLayer* roster = open(p);
    openDetail();
    game_.tap("panel_yuansu/button_2");
    ASSERT_TRUE(shows("button_change"));
    game_.tap("button_change");
    // The worn look and the edited list are checked after the answer, not right after the tap.
    ASSERT_TRUE(answered("change_soul_wear"));
    EXPECT_EQ(model().soulWear.at(1), "fire");
    EXPECT_EQ(p->battleinfos->at(2), (formation_entry{2, 1, std::nullopt, std::nullopt}));
    EXPECT_FALSE(shows("button_change"));
    // Checked although the button is hidden: left dim, it would still be dim when the next look
    // brings it back.
    EXPECT_TRUE(dynamic_cast<engine::Button*>(at("button_change"))->isBright());
    EXPECT_EQ(notice(), std::vector<std::string>{"属性切换成功"});
    EXPECT_EQ(roster->roleInfo(1)->curClothes, "fire");
}

TEST_F(Roster, ACostumeIsTakenOffAndALookWithoutCostumesHasNoCostumeButton) {
    EquipLayer* roster = open();
    openDetail();
    ASSERT_TRUE(shows("panel_select/button_change_cloth"));
    game_.tap("panel_select/button_change_cloth");
    game_.stepFrames(2);
    ASSERT_NE(picker(), nullptr);
    ASSERT_EQ(picker()->getCells().size(), 1u);
    EXPECT_EQ(picker()->getCells()[0]->itemid, kCostume);
    EXPECT_EQ(picker()->getCells()[0]->used, 1) << "the costume worn";
    // On the costume already worn the action button takes it off. No costume is written as -1, in
    // the request, in the player's model and in the shown girl's info alike.
    game_.tapAt(game_.worldCentre(*picker()->getActionButton()));
    ASSERT_TRUE(answered("change_soul_config"));
    EXPECT_EQ(server().requestsOf<proto::change_soul_config>()[0].dress, -1);
    EXPECT_EQ(model().soulConfig.at(1).at("wind"), -1);
    EXPECT_EQ(roster->roleInfo(1)->curDress, -1);
    EXPECT_EQ(notice(), std::vector<std::string>{"服装切换成功"});
    EXPECT_EQ(picker(), nullptr) << "closed by the answer";

    // The role buttons are hidden in the detail view, so the test has to go back to the list
    // before it can tap another girl.
    game_.tap("button_return");
    settle();
    tapRole(2);
    openDetail();
    EXPECT_FALSE(shows("panel_select/button_change_cloth"));
}

// ------------------------------------------------------------------ parts

TEST_F(Roster, SlotsShowTheirPartsAndEquippingAndDetachingNoticeWhatChanged) {
    EquipLayer* roster = open();
    openDetail();
    // A filled slot keeps its add button at opacity 0 with the part's icon beside it under the
    // same parent. The button still takes taps, which is how slot 1's picker is opened further
    // down.
    auto* add1 = dynamic_cast<engine::Button*>(at("part_1/button_add"));
    EXPECT_NE(add1->getParent()->getChildByName(EquipLayer::kPartIconName), nullptr);
    EXPECT_EQ(add1->getOpacity(), 0);
    EXPECT_EQ(dynamic_cast<engine::Button*>(at("part_2/button_add"))->getOpacity(), 255);
    // Kept from before any change, so that the fall shown after detaching can be worked out from
    // it.
    const double defence = roster->roleInfo(1)->model.defence;
    EXPECT_EQ(text("num_list/num_1"), popNumberText(defence));

    // Slot 2: only the bag's two pieces for that slot.
    game_.tap("part_2/button_add");
    game_.stepFrames(2);
    ASSERT_NE(picker(), nullptr);
    ASSERT_EQ(picker()->getCells().size(), 2u);
    for (ItemsPanelCell* cell : picker()->getCells()) EXPECT_EQ(cell->itemid, kDodgePart);
    const double dodge = roster->roleInfo(1)->model.dodge;
    game_.tapAt(game_.worldCentre(*picker()->getActionButton()));  // the first, selected: equip it
    ASSERT_TRUE(answered("set_component"));
    EXPECT_EQ(picker(), nullptr);
    EXPECT_TRUE(model().component.at(1).count(2));
    EXPECT_GT(roster->roleInfo(1)->model.dodge, dodge);
    EXPECT_EQ(text("num_list/num_2"), popNumberText(roster->roleInfo(1)->model.dodge));
    const std::vector<std::string> rises =
        notice();  // the piece at level 7, with its critical and spellpower
    ASSERT_EQ(rises.size(), 3u);
    // The notice gives the difference, new value less old, not the new total. For the next two
    // lines only the start is checked; rfind(text, 0) == 0 means "begins with".
    EXPECT_EQ(rises[0], "闪+" + popNumberText(roster->roleInfo(1)->model.dodge - dodge));
    EXPECT_EQ(rises[1].rfind("暴+", 0), 0u);
    EXPECT_EQ(rises[2].rfind("奥+", 0), 0u);
    // Gives the new icon time to come to its final size before the scale is read.
    game_.stepFrames(20);
    auto* add2 = dynamic_cast<engine::Button*>(at("part_2/button_add"));
    EXPECT_FLOAT_EQ(add2->getParent()->getChildByName(EquipLayer::kPartIconName)->getScale(), 0.625f);

    // Slot 1: its part first, marked as worn; detaching shows only falls.
    game_.advance(5);
    game_.tap("part_1/button_add");
    game_.stepFrames(2);
    ASSERT_NE(picker(), nullptr);
    ASSERT_FALSE(picker()->getCells().empty());
    EXPECT_EQ(picker()->getCells()[0]->itemid, kTankPart);
    EXPECT_EQ(picker()->getCells()[0]->used, 1);
    game_.tapAt(game_.worldCentre(*picker()->getActionButton()));
    ASSERT_TRUE(answered("detach_component"));
    EXPECT_FALSE(model().component.at(1).count(1));
    EXPECT_EQ(add1->getOpacity(), 255);
    EXPECT_EQ(add1->getParent()->getChildByName(EquipLayer::kPartIconName), nullptr);
    EXPECT_LT(roster->roleInfo(1)->model.defence, defence);
    const std::vector<std::string> falls = notice();
    ASSERT_FALSE(falls.empty());
    // Subtracted the other way round from the rise, old less new, because the minus sign is
    // already part of the text.
    EXPECT_EQ(falls[0], "防-" + popNumberText(defence - roster->roleInfo(1)->model.defence));
    for (const std::string& line : falls) EXPECT_NE(line.find('-'), std::string::npos) << line;
}

TEST_F(Roster, TheExplanationListsOneLinePerSetAndTheSkillsPopUpShowsTheGirlsCooldown) {
    EquipLayer* roster = open();
    openDetail();
    EXPECT_FALSE(shows("panel_select/name_1"));
    roster->showRoleExplanation();
    EXPECT_NE(at(EquipLayer::kRoleInfoName), nullptr);
    // Taken away by hand so that it cannot catch the next tap, which is meant for the skill
    // button.
    at(EquipLayer::kRoleInfoName)->removeFromParent();

    game_.tap("panel_select/skill_masterskill");
    auto* skills = dynamic_cast<SkillInfosLayer*>(at(EquipLayer::kSkillName));
    ASSERT_NE(skills, nullptr);
    EXPECT_EQ(skills->getLocalZOrder(), EquipLayer::kSkillZ);
    const model_manager& m = roster->roleInfo(1)->model;
    EXPECT_EQ(roster->skillCooldown(), static_cast<int>(m.xpcd * (1 - m.cd_minus)));
}

// Opens the roster on girl 1, her slot 1's picker and its strengthen pop-up.
PopLayer* Roster::openStrengthenPop() {
    open();
    openDetail();
    game_.tap("part_1/button_add");
    game_.stepFrames(2);
    // ASSERT macros need a function that returns void, so a step that fails gives null here and
    // the caller asserts on the result.
    if (!picker()) return nullptr;
    game_.tapAt(game_.worldCentre(*picker()->getStrengthenButton()));
    return dynamic_cast<PopLayer*>(at(EquipLayer::kUpgradeName));
}

TEST_F(Roster, StrengtheningFromAnOddLevelOffersTheSubRowAndOpensTheNextStep) {
    PopLayer* pop = openStrengthenPop();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getLocalZOrder(), EquipLayer::kPopZ);
    EXPECT_GE(countTexts(game_.scene(), "任意副属性加成"), 1) << "level 5";
    EXPECT_GE(countTexts(game_.scene(), "零件等级"), 1);
    // The level is read from component_manager before the tap, so the check is one step up from
    // whatever the player has: here 5 becomes 6.
    const int before = component_manager::getInstance().getExtraPoint(kTankPart, PartOrder("1@1"));
    game_.tapAt(game_.worldCentre(*pop->Pop->seekWidgetByName("button_sure")));
    ASSERT_TRUE(answered("strengthen_component"));
    EXPECT_EQ(component_manager::getInstance().getExtraPoint(kTankPart, PartOrder("1@1")), before + 1);
    // The same name must now find another layer: the answer replaces the pop-up by one for the
    // next level. The count of 0 below covers the whole scene, so the old one's sub row has to be
    // gone too.
    auto* next = dynamic_cast<PopLayer*>(at(EquipLayer::kUpgradeName));
    ASSERT_NE(next, nullptr) << "the next step opens at once";
    EXPECT_NE(next, pop);
    EXPECT_EQ(countTexts(game_.scene(), "任意副属性加成"), 0) << "level 6";
}

TEST_F(Roster, TheStepToTheTopLevelOpensNoFurtherStep) {
    // A reference to the server's own player. The client knows nothing of the edits until load()
    // fetches them, so the load has to come before the roster opens.
    devserver::Player& p = *server().player(id_);
    p.souls.at(1).component.at(0).component_attr.extra = 6;  // the tank part's last step: 6 -> 7
    p.items[1100004] = {1100004, 1, {}};
    ASSERT_TRUE(load(id_));
    PopLayer* pop = openStrengthenPop();
    ASSERT_NE(pop, nullptr);
    game_.tapAt(game_.worldCentre(*pop->Pop->seekWidgetByName("button_sure")));
    ASSERT_TRUE(answered("strengthen_component"));
    EXPECT_EQ(component_manager::getInstance().getExtraPoint(kTankPart, PartOrder("1@1")), 7);
    game_.stepFrames(2);
    EXPECT_EQ(at(EquipLayer::kUpgradeName), nullptr) << "no step is left to offer";
}

TEST_F(Roster, SetLinesFollowTheCompleteSetsAndTheCooldownSetShortensTheSkill) {
    // Four parts of one set are worn in both cases. Set 2 needs two pieces, so it is complete
    // twice and fills both lines. Set 4 counts once, and a single line goes into name_2 while
    // name_1 stays hidden.
    struct Case {
        int effect;
        std::vector<std::string> lines;  // name_1, name_2 ("" hidden)
        double cdMinus;
    } cases[] = {
        {2, {"零件套装: 减伤", "零件套装: 减伤"}, 0},  // a 2-piece set four times: counted twice
        {4, {"", "零件套装: 冷却"}, 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        devserver::Soul& girl = server().player(id_)->souls.at(1);
        // The second case runs on the same player, so the parts of the first must go before one
        // part for each of slots 1 to 4 is added.
        girl.component.clear();
        const int64_t parts[] = {5011100, 5011200, 5011300, 5011400};
        for (int64_t slot = 1; slot <= 4; ++slot)
            girl.component.push_back({slot, parts[slot - 1], {c.effect, 0, {}, false}});
        ASSERT_TRUE(load(id_));
        EquipLayer* roster = open();
        openDetail();
        EXPECT_EQ(shows("panel_select/name_1"), !c.lines[0].empty());
        if (!c.lines[0].empty()) {
            EXPECT_EQ(text("panel_select/name_1"), c.lines[0]);
        }
        EXPECT_TRUE(shows("panel_select/name_2"));
        EXPECT_EQ(text("panel_select/name_2"), c.lines[1]);
        EXPECT_DOUBLE_EQ(roster->roleInfo(1)->model.cd_minus, c.cdMinus);
        const model_manager& m = roster->roleInfo(1)->model;
        // The cool-down is cut down to whole seconds, not rounded. With 0.2 off, a base of 9 would
        // give 7.2 and show 7.
        EXPECT_EQ(roster->skillCooldown(), static_cast<int>(std::floor(m.xpcd * (1 - c.cdMinus))));

        roster->showRoleExplanation();
        const data::ComponentEffectRow* set = data::component_effect_data().find(c.effect);
        // This line carries the set's intro, which name_1 and name_2 do not, so those two are not
        // counted with the explanation's lines.
        const std::string line = "零件套装: " + set->name + "    " + set->intro;
        EXPECT_EQ(countTexts(game_.scene(), line), c.effect == 2 ? 2 : 1);
        // The next case opens a roster of its own; with this one gone, the paths find only the new
        // one's nodes.
        roster->removeFromParent();
        game_.stepFrames(1);
    }
}

}  // namespace
