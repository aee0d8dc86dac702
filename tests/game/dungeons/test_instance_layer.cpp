// The dungeon screen on the main scene against the in-process server: the tab
// and dungeon it opens on, the chapters and level states of a dungeon, the taps
// that open the fight preview, the spent-try and ticket paths, a bought try
// kept across tabs, the full part bag, and answers that come for another tab.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "DungeonTest.h"
#include "controller/SwitchManageLayer.h"
#include "devserver/AdventureRules.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "view/Layer/DropPreviewLayer.h"
#include "view/Layer/InstanceLayer.h"
#include "view/Layer/PopLayer.h"

namespace dungeontest {
namespace {

// The client's stage table with dungeon 13 cut to 12 levels (the server keeps its 20).
std::string stagesWithTwelveOf13() {
    // The shipped file is read from the resource folder, so the shortened copy keeps each column
    // and row of the real table apart from the cut ones.
    std::ifstream in(std::string(RK_RES_DIR) + "/data/level_data.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json table = nlohmann::json::parse(text.str());
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& row : table["rows"]) {
        // The stage key has to be the table's first column, since the row is read by position and
        // not through the list of columns.
        const std::string key = row[0].get<std::string>();
        // The prefix test comes first, so that the number is parsed just for keys of dungeon 13.
        // "13-12" gives 12 and stays, "13-13" gives 13 and is cut, and "21-15" is kept without
        // being parsed.
        const bool cut = key.rfind("13-", 0) == 0 && std::stoi(key.substr(3)) > 12;
        if (!cut) kept.push_back(row);
    }
    table["rows"] = kept;
    return table.dump();
}

// Drives the real screen by taps at widget centres and reads back what its layout shows. The
// helpers look the screen up anew on each call instead of keeping a pointer, because a test may
// leave the screen and open another one. Server-side state is set through the player before the
// client enters, or directly on the server's player later on.
class DungeonScreen : public DungeonTest {
protected:
    void SetUp() override {
        // The shortened table and the art root are put in place before the base set-up runs, so
        // that what is loaded from there on finds them.
        game_.writeWritableFile("res/data/level_data.json", stagesWithTwelveOf13());
        // The tabs and level buttons take their size from their atlas frames.
        game_.options().artRoot = std::string(RK_BINARY_DIR) + "/art";
        DungeonTest::SetUp();
    }
    // The screen through the switcher, slid in, its status drawn. A request for the screen that is
    // open changes nothing, so an open one is left for the home screen first.
    InstanceLayer* open(std::optional<int> tab = std::nullopt, std::optional<int> k = std::nullopt) {
        // Leaving through the fight screen takes its own second of game time, so that the switch
        // is over before the next request is made.
        if (SwitchManageLayer::activeLayerName() == std::optional<std::string>("InstanceLayer")) {
            dispatchSwitchShowLayer({"FightLayer", std::nullopt, std::nullopt});
            game_.advance(1);
        }
        SwitchInitParam p;
        // The tab travels as panelID and the dungeon within the tab as instType. open(2, 4) thus
        // asks for dungeon 24, while open(3) leaves the dungeon unset and lands on the tab's list.
        p.panelID = tab;
        p.instType = k;
        dispatchSwitchShowLayer({"InstanceLayer", std::nullopt, p});
        game_.advance(1);
        // Null if the switch did not bring the screen up, which is why tests that use the result
        // assert on it first.
        return InstanceLayer::getInstance();
    }
    // Gives null without a screen, without its layout or without such a path, so the helpers built
    // on it can be called at any moment.
    engine::Widget* at(const std::string& path) const {
        InstanceLayer* screen = InstanceLayer::getInstance();
        return screen && screen->layoutRoot() ? screen->layoutRoot()->findByPath(path) : nullptr;
    }
    std::string textAt(const std::string& path) const {
        auto* t = dynamic_cast<engine::Text*>(at(path));
        // A missing or non-text widget reads as "(none)", which keeps it apart from a label that
        // is there but empty.
        return t ? t->getString() : "(none)";
    }
    bool shown(const std::string& path) const {
        engine::Widget* w = at(path);
        // An absent widget counts as not shown, so a false result does not tell a hidden widget
        // from a wrong path.
        return w && w->isVisible();
    }
    void tapNode(engine::Node* node, double after = 0.1) {
        // A failed assertion here returns from this helper alone; the test goes on with its next
        // line. The same holds for confirmPreview.
        ASSERT_NE(node, nullptr);
        game_.tapAt(game_.worldCentre(*node));
        game_.advance(after);
    }
    void tapAt(const std::string& path, double after = 0.1) { tapNode(at(path), after); }
    // `i` is the button's place in the shown chapter, 1 to 5, and not the level number: button 2
    // of chapter 2 is level 5 + 2 = 7.
    engine::Button* level(int i) const {
        return dynamic_cast<engine::Button*>(at("framepanel/button_guanka" + std::to_string(i)));
    }
    std::string stampOf(int i) const {
        auto* done = dynamic_cast<engine::ImageView*>(level(i) ? level(i)->findByPath("done") : nullptr);
        // The image name tells the two stamps apart; an empty string stands for a missing button
        // as well as for a hidden stamp.
        return done && done->isVisible() ? done->getImage().name : "";
    }
    int previews() const {
        // The scene's children are counted because getInstance() gives one preview at most and
        // would not reveal a second one opened on top.
        int n = 0;
        for (engine::Node* c : game_.scene()->getChildren())
            if (dynamic_cast<DropPreviewLayer*>(c)) ++n;
        return n;
    }
    // Confirms the open preview and lets its fade and the start's answer pass.
    void confirmPreview() {
        DropPreviewLayer* preview = DropPreviewLayer::getInstance();
        ASSERT_NE(preview, nullptr);
        tapNode(preview->layoutRoot()->findByPath("Panel_confirm_fight/button_sure"), 0.6);
    }
    void closePreview() {
        // Exits without an action, so nothing is fought or swept. With no preview open just the
        // clock moves on.
        if (DropPreviewLayer* preview = DropPreviewLayer::getInstance()) preview->exit(nullptr);
        game_.advance(0.4);
    }
    // The pop-up on the running scene (or `parent`) whose button is `button_sure`, newest first.
    PopLayer* topPop(engine::Node* parent = nullptr) const {
        if (!parent) parent = game_.scene();
        PopLayer* found = nullptr;
        // Each match replaces the one before, so the last pop-up in the child list is returned.
        // Direct children alone are searched: a pop-up put on the dungeon screen itself is found
        // by passing that screen as `parent`.
        for (engine::Node* c : parent->getChildren())
            if (auto* pop = dynamic_cast<PopLayer*>(c)) found = pop;
        return found;
    }
    static engine::Node* named(engine::Node* root, const std::string& name) {
        if (!root) return nullptr;
        for (engine::Node* child : root->getChildren()) {
            // Depth first: a child is compared before its own subtree, and that subtree is
            // searched before the next sibling. With repeated names the first in this order wins,
            // and the root's own name is not looked at.
            if (child->getName() == name) return child;
            if (engine::Node* found = named(child, name)) return found;
        }
        return nullptr;
    }
    // Today's training counters on the server's player.
    void spendTries(devserver::Player& p, int64_t used, int64_t bought) {
        const devserver::AdventureRules rules(0);
        // The counters are stamped with the day of the server's clock, not the machine's, so that
        // they belong to the day the server is playing. Tries left come to 5 + bought - used.
        p.adventure.trainDay = rules.dayOf(server().unixTime());
        p.adventure.trainUsed = used;
        p.adventure.trainBought = bought;
    }
};

TEST_F(DungeonScreen, OpensOnTheTabAndDungeonItIsGiven) {
    enterDungeons();
    InstanceLayer* screen = open(3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->chosenTab(), 3);
    // The try counter belongs to the training tab, so it is hidden on tab 3 and appears after the
    // change to tab 1.
    EXPECT_FALSE(shown("button_time"));
    // modeType() is 0 while the tab's list is shown and the dungeon's number within the tab while
    // its panel is open.
    EXPECT_EQ(screen->modeType(), 0);
    tapAt("panel_1/button_shilian", 0.5);
    EXPECT_EQ(screen->chosenTab(), 1);
    EXPECT_TRUE(shown("button_time"));
    EXPECT_EQ(textAt("button_time/num"), "5");

    // The screen is still open here, so open() leaves it first; the pointer from the first opening
    // is replaced by the new one.
    screen = open(2, 4);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->chosenTab(), 2);
    EXPECT_EQ(screen->modeType(), 4);
    EXPECT_TRUE(shown("framepanel"));
    EXPECT_FALSE(shown("panel_1"));
    EXPECT_EQ(textAt("framepanel/label_title"), "坚若磐石");
    EXPECT_EQ(textAt("framepanel/Label_left"), "剩余挑战券");
    tapAt("framepanel/button_return");
    EXPECT_EQ(screen->modeType(), 0);
    EXPECT_TRUE(shown("panel_1"));
}

TEST_F(DungeonScreen, ChaptersAreWholeFivesOfTheDungeonsLevels) {
    // The frontier of 20 suits the server's full table but lies past the client's 12 levels, so
    // the screen has to cope with a frontier it has no stage for.
    enterDungeonsWith([](devserver::Player& p) { p.adventure.modes[13] = {20, 0}; });
    InstanceLayer* screen = open(1, 3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->modeType(), 3);
    EXPECT_EQ(screen->chapterCount(), 2) << "12 levels: levels 11 and 12 are not offered";
    EXPECT_NE(at("framepanel/listview_ranklist/chapter_2"), nullptr);
    EXPECT_EQ(at("framepanel/listview_ranklist/chapter_3"), nullptr);
    // Level 20 would fall in chapter 4; the choice is held to the last chapter there is, 12 / 5 =
    // 2.
    EXPECT_EQ(screen->shownChapter(), 2);
    EXPECT_EQ(textAt("framepanel/button_guanka5/label"), "2-5");
}

TEST_F(DungeonScreen, TheListShowsEachDungeonsLockByItsStatus) {
    // Nothing passed: the adventure dungeons locked.
    enterDungeonsWith([](devserver::Player& p) { p.levelmode[data::Difficulty::Easy].level = 1; });
    open(1);
    // Training: the open one of the day and four closed ones.
    EXPECT_FALSE(shown("panel_1/panel_left/adven_2/button/adven_unlock"));
    EXPECT_TRUE(shown("panel_1/panel_left/adven_1/button/adven_unlock"));
    EXPECT_EQ(textAt("panel_1/panel_left/adven_1/button/adven_unlock/Label_time"), "周一/周末开放哦!");
    EXPECT_EQ(textAt("panel_1/panel_left/adven_2/button/Label_name"), "烈焰领域");
    EXPECT_EQ(textAt("panel_1/panel_left/adven_2/button/Label_type"), "奖励火·助战碎片");
    tapAt("panel_1/panel_left/adven_1/button");
    // The tap on a closed dungeon is still taken and answered with a word, and the list stays. The
    // open dungeon tapped next shows that the same kind of button does lead on.
    EXPECT_EQ(labelsShowing("该副本暂未开放"), 1);
    tapAt("panel_1/panel_left/adven_2/button");
    EXPECT_EQ(InstanceLayer::getInstance()->modeType(), 2);
    tapAt("framepanel/button_return");

    tapAt("panel_1/button_adven", 0.5);
    EXPECT_EQ(textAt("panel_1/panel_left/adven_6/button/adven_unlock/Label_time"), "通关1关解锁");
    tapAt("panel_1/panel_left/adven_1/button");
    EXPECT_EQ(labelsShowing("该副本尚未解锁"), 1);
    EXPECT_EQ(InstanceLayer::getInstance()->modeType(), 0);
}

TEST_F(DungeonScreen, LevelStatesFollowTheFrontierAndTheSweepableBound) {
    // The first number is the frontier, the second the highest level that can be swept. With {7,
    // 4} levels 1 to 4 can be swept, 5 and 6 are cleared but must be fought, 7 is next and 8
    // onwards are locked.
    enterDungeonsWith([](devserver::Player& p) { p.adventure.modes[21] = {7, 4}; });
    InstanceLayer* screen = open(2, 1);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->chapterCount(), 4) << "20 levels";
    // Chapter 2 holds levels 6 to 10 and so the frontier 7; chapter 3 starts at level 11 and is
    // locked.
    EXPECT_EQ(screen->shownChapter(), 2) << "the last unlocked chapter";
    EXPECT_FALSE(shown("framepanel/listview_ranklist/chapter_2/image_lock"));
    EXPECT_TRUE(shown("framepanel/listview_ranklist/chapter_3/image_lock"));
    EXPECT_EQ(textAt("framepanel/listview_ranklist/chapter_3/name"), "章节3");
    EXPECT_EQ(level(2)->getNormalImage().name, "adventure/button_adventure_on.png")
        << "level 7, the frontier";
    EXPECT_EQ(textAt("framepanel/button_guanka2/label"), "2-2");
    for (int i = 3; i <= 5; ++i) EXPECT_FALSE(level(i)->isBright()) << "level " << 5 + i;
    EXPECT_EQ(stampOf(1), "adventure/word_done.png") << "level 6: cleared, not sweepable";

    tapAt("framepanel/listview_ranklist/chapter_1");
    EXPECT_EQ(screen->shownChapter(), 1);
    // word_done2 marks a level that can be swept, word_done one that is merely cleared. The bound
    // of 4 falls inside chapter 1, so both stamps appear there.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(stampOf(i), "adventure/word_done2.png") << "level " << i;
    EXPECT_EQ(stampOf(5), "adventure/word_done.png");

    // Level 5 is fought, with a word why it is not swept; level 3 is swept.
    tapNode(level(5), 0.5);
    EXPECT_EQ(labelsShowing("该关卡未达到扫荡条件"), 1);
    ASSERT_EQ(previews(), 1);
    // The finish stamp on the preview follows the sweep and not the clearing: level 5 is cleared,
    // yet its preview is that of a fight.
    EXPECT_FALSE(
        DropPreviewLayer::getInstance()->layoutRoot()->findByPath("Panel_confirm_fight/image_fight_finish")->isVisible());
    closePreview();
    tapNode(level(3), 0.5);
    ASSERT_EQ(previews(), 1);
    EXPECT_TRUE(DropPreviewLayer::getInstance()->layoutRoot()->findByPath("Panel_confirm_fight/image_fight_finish")->isVisible());
    closePreview();

    // A locked chapter shows its five locked levels and why.
    tapAt("framepanel/listview_ranklist/chapter_3");
    EXPECT_EQ(labelsShowing("需要通关上一章节"), 1);
    // A locked chapter is still switched to; the lock shows in its dimmed buttons, which take taps
    // but open no preview.
    EXPECT_EQ(screen->shownChapter(), 3);
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(level(i)->isBright());
    tapNode(level(1));
    EXPECT_EQ(labelsShowing("需要通关上一关卡"), 1);
    EXPECT_EQ(previews(), 0);
}

TEST_F(DungeonScreen, ALevelTappedTwiceWithinTheGuardOpensOnePreview) {
    enterDungeons();
    open(3, 1);
    tapNode(level(1), 0.1);
    tapNode(level(1), 0.1);
    EXPECT_EQ(previews(), 1);
    closePreview();
    // With the waits of the helpers the third tap comes about 1.0 s after the first and 0.9 s
    // after the second, so neither holds it back.
    game_.advance(0.4);
    tapNode(level(1), 0.2);
    EXPECT_EQ(previews(), 1) << "after the guard it opens again";
}

TEST_F(DungeonScreen, AnEventLevelIsFoughtOnceAndShowsNoStamp) {
    enterDungeonsWith([](devserver::Player& p) { p.adventure.modes[31] = {3, 0}; });
    open(3, 1);
    EXPECT_FALSE(shown("framepanel/Label_left"));
    EXPECT_EQ(stampOf(1), "") << "cleared, but the event tab shows no stamp";
    // With the frontier at 3, level 2 is already cleared and is refused at the tap, before a
    // preview; level 3 can still be fought.
    tapNode(level(2), 0.3);
    EXPECT_EQ(labelsShowing("活动副本只能通关一次哦~~"), 1);
    EXPECT_EQ(previews(), 0);
    tapNode(level(3), 0.3);
    ASSERT_EQ(previews(), 1);
    EXPECT_EQ(countLabels(DropPreviewLayer::getInstance(), "挑战BOSS"), 1);
    confirmPreview();
    EXPECT_EQ(stage()->fighttype(), data::FIGHTTYPE_ADVENTURE);
    // The fight carries the full dungeon number, tab 3 and dungeon 1 giving 31, where the screen
    // itself speaks of dungeon 1.
    EXPECT_EQ(adventure().curMode, 31);
    EXPECT_EQ(adventure().curLevel, 3);
    EXPECT_EQ(SwitchManageLayer::activeLayerName(), std::optional<std::string>("FightLayer"));
}

TEST_F(DungeonScreen, SpentTriesAndTicketsSayWhatIsLeft) {
    enterDungeonsWith([this](devserver::Player& p) {
        // 5 + 5 bought - 10 used leaves 0. Five bought tries also bring the refusal to sell
        // another, checked below.
        spendTries(p, 10, 5);
        p.adventure.modes[22] = {3, 2};
        p.items.erase(kTicket21 + 1);
    });
    open(1, 2);
    EXPECT_EQ(textAt("framepanel/Label_left_detail"), "0次");
    // The preview opens even with no try left; the count is checked on confirming, and the stage
    // stays in its normal fight.
    tapNode(level(1), 0.3);
    confirmPreview();
    EXPECT_EQ(labelsShowing("今日挑战次数已全用完了"), 1);
    EXPECT_TRUE(stage()->isNormalFight());
    tapAt("button_time");
    EXPECT_EQ(labelsShowing("护肝护肝，明日再来"), 1);

    // An adventure sweep without its ticket: the way to get one, and why.
    open(2, 2);
    // Level 1 lies within the sweepable bound of 2, so confirming asks for a sweep and meets the
    // missing ticket before a request goes out.
    tapNode(level(1), 0.3);
    confirmPreview();
    EXPECT_EQ(labelsShowing("挑战券已用完,可购买"), 1);
    PopLayer* how = topPop();
    ASSERT_NE(how, nullptr);
    ASSERT_TRUE(how->params());
    EXPECT_EQ(how->params()->item, kTicket21 + 1);
    EXPECT_EQ(how->getLocalZOrder(), InstanceLayer::kPopupZ);
    EXPECT_TRUE(received("get_adventure_drop").empty());
}

TEST_F(DungeonScreen, ABoughtTryIsKeptAcrossTabs) {
    // All five tries of the day are used and none is bought, so one purchase has to move the count
    // from 0 to 1.
    enterDungeonsWith([this](devserver::Player& p) { spendTries(p, 5, 0); });
    InstanceLayer* screen = open(1);
    EXPECT_EQ(screen->remaintime(), 0);
    const int64_t diamonds = model().diamond;
    tapAt("button_time", 0.3);
    PopLayer* buy = topPop();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(countLabels(buy, "增加挑战次数"), 1);
    tapNode(named(buy, "button_sure"), 0.5);
    EXPECT_EQ(screen->buytime(), 1);
    EXPECT_EQ(screen->remaintime(), 1);
    EXPECT_EQ(textAt("button_time/num"), "1");
    EXPECT_EQ(model().diamond, diamonds - 20) << "the first try of the day costs 20";
    // The server's own count is checked too, so that the purchase is more than a change of the
    // client's labels.
    EXPECT_EQ(serverPlayer().adventure.trainBought, 1);

    // Going to another tab and back makes the training tab draw its counter again, which must
    // still include the bought try.
    tapAt("panel_1/button_adven", 0.5);
    tapAt("panel_1/button_shilian", 0.5);
    EXPECT_EQ(screen->buytime(), 1);
    EXPECT_EQ(screen->remaintime(), 1);
    EXPECT_EQ(textAt("button_time/num"), "1");
}

TEST_F(DungeonScreen, AFullPartBagStopsAnAdventureStartBeforeAnyRequest) {
    enterDungeons();
    open(2, 1);
    // The bag is filled in the client's model alone and after the screen has opened, so it is the
    // client that has to stop the start.
    model().component_count = model().component_limit;
    tapNode(level(1), 0.3);
    confirmPreview();
    // This pop-up hangs on the dungeon screen and not on the scene, so the search needs the screen
    // as its parent.
    PopLayer* full = topPop(InstanceLayer::getInstance());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->getLocalZOrder(), InstanceLayer::kBagFullZ);
    EXPECT_TRUE(stage()->isNormalFight());
    EXPECT_EQ(SwitchManageLayer::activeLayerName(), std::optional<std::string>("InstanceLayer"));
}

TEST_F(DungeonScreen, ASweepAnsweredOnAnotherTabActsForItsOwnFamily) {
    enterDungeonsWith([this](devserver::Player& p) {
        // One try is used beforehand, leaving 4. The sweep makes it 2 used and 3 left, the numbers
        // expected once its answer is in.
        spendTries(p, 1, 0);
        p.adventure.modes[kOpenTraining] = {3, 2};
    });
    // The adventure tab's status first, so that the screen keeps it and shows that tab at once
    // while the late sweep answer holds up the answers behind it.
    InstanceLayer* screen = open(2);
    tapAt("panel_1/button_shilian", 0.5);
    tapAt("panel_1/panel_left/adven_2/button", 0.3);
    ASSERT_EQ(screen->modeType(), 2);
    tapNode(level(1), 0.3);
    // The delay is set after the dungeon is open and right before the confirm, so that it falls on
    // the sweep's answer and not on a status.
    server().delayNextAnswers(1, 2);
    confirmPreview();
    // The request has reached the server while its answer is still held back. The taps that follow
    // take about 0.7 s after the confirm's 0.6 s, so the other dungeon is open before the 2 s are
    // over.
    ASSERT_EQ(received("get_adventure_drop").size(), 1u);
    tapAt("framepanel/button_return");
    tapAt("panel_1/button_adven", 0.3);
    tapAt("panel_1/panel_left/adven_1/button", 0.3);
    // Read before the late answer arrives, to show later that the training numbers did not
    // overwrite the ticket count.
    const std::string tickets = textAt("framepanel/Label_left_detail");
    game_.advance(2.5);
    EXPECT_EQ(screen->mytime(), 2) << "the sweep's answer";
    EXPECT_EQ(screen->remaintime(), 3);
    EXPECT_EQ(textAt("framepanel/Label_left_detail"), tickets) << "the adventure labels stay";
    EXPECT_EQ(textAt("framepanel/Label_left"), "剩余挑战券");
    tapAt("framepanel/button_return");
    tapAt("panel_1/button_shilian", 0.3);
    EXPECT_EQ(textAt("button_time/num"), "3");
}

TEST_F(DungeonScreen, AWonFightRefreshesTheOpenDungeon) {
    // Level 2 is the frontier and above the sweepable bound of 1, so the confirm starts a fight
    // and not a sweep.
    enterDungeonsWith([](devserver::Player& p) { p.adventure.modes[21] = {2, 1}; });
    open(2, 1);
    tapNode(level(2), 0.3);
    confirmPreview();
    winDungeonFight();
    ASSERT_TRUE(backOnTheStory());
    EXPECT_EQ(serverPlayer().adventure.modes[21].level, 3);
    // The reward's way back opens the dungeon's panel with the new frontier.
    PopLayer* reward = topPop();
    ASSERT_NE(reward, nullptr);
    tapNode(named(reward, "button_back"), 1);
    InstanceLayer* screen = InstanceLayer::getInstance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->chosenTab(), 2);
    EXPECT_EQ(screen->modeType(), 1);
    EXPECT_EQ(level(3)->getNormalImage().name, "adventure/button_adventure_on.png");
    // The win has raised the sweepable bound along with the frontier, since level 2 now bears the
    // stamp of a level that can be swept.
    EXPECT_EQ(stampOf(2), "adventure/word_done2.png");

    // A refresh while the screen is open redraws the panel from a new status.
    serverPlayer().adventure.modes[21] = {4, 3};
    screen->updataUI(21, 3);
    game_.advance(0.5);
    EXPECT_EQ(level(4)->getNormalImage().name, "adventure/button_adventure_on.png");
}

}  // namespace
}  // namespace dungeontest
