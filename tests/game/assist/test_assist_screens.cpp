// The assist screens on a loaded "developed" player: the menu's grid and chip
// bars, the card's build, star-up and feeding, the two choosing lists, and the
// job board with its team pop-up and picker, checked by widget, text and the
// requests the local server received.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "../model/PlayerTest.h"
#include "controller/Helpgirl_manager.h"
#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/SkillTables.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "view/Layer/DisplayRoleLayer.h"
#include "view/Layer/HelpfigureLayer.h"
#include "view/Layer/JobBoardLayer.h"
#include "view/Layer/PopLayer.h"

using playertest::PlayerTest;

namespace {

constexpr int kWindFamily = 3040101;  // owned at row 3040112 (star 2), grade 6
constexpr int kWindChip = 3140101;
constexpr int kSecondWind = 3040201;  // owned at row 3040212, grade 2
constexpr int kFireFamily = 3040102;  // not owned; lowest row 3040122, 40 chips build her
constexpr int kFireChip = 3140102;
constexpr int kExpBook = 3200101;  // 4 held

class AssistScreens : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        id = loginAndLoad("developed");
    }
    void hold(int item, int count) {
        if (item_manager::getInstance().getItemNumber(item) > 0) item_manager::getInstance().deleteItem(item);
        if (count > 0) item_manager::getInstance().putItem(item / 100000 == 31 ? 31 : 32, item, count);
        server().player(id)->items[item] = {item, count, {}};
    }
    size_t sent(std::string_view name) { return server().requestsNamed(name).size(); }
    // Whether a boxed notice reading `text` comes up (its text shows 0.1 s after it opens).
    bool notice(const std::string& text) {
        return runUntil([&] { return textsShowing(text) > 0; }, 1);
    }
    // The first node below `node` (depth first) named `name`.
    static engine::Node* named(engine::Node* node, const std::string& name) {
        if (!node) return nullptr;
        if (node->getName() == name) return node;
        for (engine::Node* c : node->getChildren())
            if (engine::Node* n = named(c, name)) return n;
        return nullptr;
    }

    HelpfigureLayer* openMenu(const std::string& attr = "wind") {
        HelpfigureLayer* menu = game_.scene()->addChild(HelpfigureLayer::create(attr));
        game_.stepFrames(1);
        return menu;
    }
    // The node at `path` below `node`: the first name at any depth, each further one a child.
    template <class T = engine::Widget>
    static T* at(engine::Node* node, const std::string& path) {
        size_t at = path.find('/');
        engine::Node* cur = named(node, path.substr(0, at));
        while (cur && at != std::string::npos) {
            const size_t start = at + 1;
            at = path.find('/', start);
            cur = cur->getChildByName(
                path.substr(start, at == std::string::npos ? std::string::npos : at - start));
        }
        return dynamic_cast<T*>(cur);
    }
    static std::string text(engine::Node* node, const std::string& path) {
        auto* t = at<engine::Text>(node, path);
        return t ? t->getString() : "<missing " + path + ">";
    }
    void tapNode(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        game_.tapAt(game_.worldCentre(*node));
        game_.stepFrames(2);
    }
    // Row ids of the cells of a grid, in place order (top row first, left to right).
    static std::vector<int> cells(engine::ScrollView* list) {
        const auto children = list->getInnerContainer()->getChildren();
        std::vector<engine::Node*> nodes(children.begin(), children.end());
        std::stable_sort(nodes.begin(), nodes.end(), [](engine::Node* a, engine::Node* b) {
            if (a->getPosition().y != b->getPosition().y) return a->getPosition().y > b->getPosition().y;
            return a->getPosition().x < b->getPosition().x;
        });
        std::vector<int> out;
        for (engine::Node* n : nodes) out.push_back(std::stoi(n->getName()));
        return out;
    }
    DisplayRoleLayer* card() { return dynamic_cast<DisplayRoleLayer*>(game_.find("DisplayRoleLayer")); }
    // A button below `node` whose title reads `title`.
    static engine::Button* titled(engine::Node* node, const std::string& title) {
        if (auto* b = dynamic_cast<engine::Button*>(node); b && b->getTitleText() == title) return b;
        for (engine::Node* c : node->getChildren())
            if (engine::Button* b = titled(c, title)) return b;
        return nullptr;
    }
    template <class T>
    T* sceneChild() {
        for (engine::Node* c : game_.scene()->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    int64_t id = 0;
};

TEST_F(AssistScreens, TheMenuOrdersEachTabAndShowsTheChipBars) {
    hold(kFireChip, 40);  // exactly what builds her: ready
    hold(3140202, 12);    // owned fire 3040202 below star 3's 70
    HelpfigureLayer* menu = openMenu("fire");
    EXPECT_EQ(menu->grid().litTab(), 2);
    const std::vector<int> fire = cells(menu->grid().list());
    ASSERT_GE(fire.size(), 2u);
    EXPECT_EQ(fire[0], 3040122);  // ready to build comes before the owned girl short of chips
    EXPECT_EQ(fire[1], 3040222);
    engine::Button* ready = menu->grid().cellOf(3040122);
    EXPECT_EQ(text(ready, "Role_suipian/Label"), "Get");
    EXPECT_TRUE(at(ready, "upgrade")->isVisible());
    EXPECT_TRUE(at(ready, "Cover")->isVisible());
    engine::Button* kept = menu->grid().cellOf(3040222);
    EXPECT_EQ(text(kept, "Role_suipian/Label"), "12/70");
    EXPECT_FALSE(at(kept, "Cover")->isVisible());
    EXPECT_EQ(text(kept, "element_bg/element"), "火");

    // An owned girl on the top star shows no chip bar, whatever she holds.
    model().helpgirl.at(kWindFamily).id = 3040116;
    hold(kWindChip, 5000);
    menu->Update("wind");
    engine::Button* top = menu->grid().cellOf(3040116);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(at(top, "Role_suipian")->isVisible());
    EXPECT_EQ(cells(menu->grid().list()).front(), 3040116);  // kept group, and the most stars

    // A tab without a girl of its element shows the notice.
    for (auto it = model().unhaveGirl.begin(); it != model().unhaveGirl.end();)
        it = it->second.attr == "dark" ? model().unhaveGirl.erase(it) : std::next(it);
    menu->Update("wind");
    tapNode(at(menu, "panel_icon/button_5"));
    EXPECT_TRUE(menu->grid().list()->getInnerContainer()->getChildren().empty());
    EXPECT_EQ(text(menu, "Center"), "此项没有对应属性助战械娘");
    EXPECT_TRUE(at(menu, "Center")->isVisible());
}

TEST_F(AssistScreens, TheCardOfAGirlNotOwnedRefusesFeedingAndBuildsOnlyWithEnoughChips) {
    hold(kFireChip, 39);
    HelpfigureLayer* menu = openMenu("fire");
    tapNode(menu->grid().cellOf(3040122));
    DisplayRoleLayer* c = card();
    ASSERT_NE(c, nullptr);
    game_.advance(0.3);  // the parts slide in
    EXPECT_EQ(text(c, "Role_PowerUp/Attributes1"), "1级");
    EXPECT_EQ(text(c, "Role_PowerUp/progressbar_bg/num"), "0/550");
    EXPECT_EQ(text(c, "Role_suipian/Label"), "39/40");
    tapNode(at(c, "Role_PowerUp/Button"));
    EXPECT_TRUE(notice("未拥有此助战械娘"));

    tapNode(at(c, "Role_StarUp/Button"));
    EXPECT_TRUE(notice("碎片不足"));
    EXPECT_EQ(sent("compound_helpgirl"), 0u);
    EXPECT_EQ(text(c, "Role_suipian/Label"), "39/40");
    EXPECT_TRUE(at<engine::Button>(c, "Role_StarUp/Button")->isTouchEnabled());

    hold(kFireChip, 40);
    c->removeFromParent();
    tapNode(menu->grid().cellOf(3040122));
    c = card();
    game_.advance(0.3);
    EXPECT_EQ(text(c, "Role_suipian/Label"), "可获得");
    tapNode(at(c, "Role_StarUp/Button"));
    ASSERT_TRUE(runUntil([&] { return model().helpgirl.count(kFireFamily) > 0; }));
    game_.stepFrames(2);
    EXPECT_EQ(sent("compound_helpgirl"), 1u);
    EXPECT_EQ(text(c, "Role_PowerUp/progressbar_bg/num"), "0/550");  // owned now: the bar of her level
    EXPECT_EQ(menu->grid().litTab(), 2);
    ASSERT_NE(menu->grid().cellOf(3040122), nullptr);
    EXPECT_EQ(text(menu->grid().cellOf(3040122), "Role_suipian/Label"),
              "0/70");  // owned: the next star's chips
}

TEST_F(AssistScreens, AStarUpRedrawsTheCardOnTheNextRowAndRebuildsTheMenu) {
    hold(kWindChip, 75);
    HelpfigureLayer* menu = openMenu();
    tapNode(menu->grid().cellOf(3040112));
    DisplayRoleLayer* c = card();
    ASSERT_NE(c, nullptr);
    game_.advance(0.3);
    EXPECT_EQ(text(c, "Role_suipian/Label"), "可进阶");
    tapNode(at(c, "Role_StarUp/Button"));
    ASSERT_TRUE(runUntil([&] { return model().helpgirl.at(kWindFamily).id == 3040113; }));
    game_.advance(0.5);
    EXPECT_EQ(c->rowId(), 3040113);
    int shown = 0;
    for (int s = 1; s <= 6; ++s) shown += at(c, "help_role/level_" + std::to_string(s))->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 3);
    const data::TotalSkillRow* skill = data::total_skill_data().find(1020103);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(text(c, "Role_StarUp/Tittle2"), skill->name);
    EXPECT_NE(menu->grid().cellOf(3040113), nullptr);
    EXPECT_EQ(menu->grid().cellOf(3040112), nullptr);

    // On the top star the label reads full and the button does nothing.
    model().helpgirl.at(kWindFamily).id = 3040116;
    c->removeFromParent();
    menu->Update("wind");
    tapNode(menu->grid().cellOf(3040116));
    c = card();
    game_.advance(0.3);
    EXPECT_EQ(text(c, "Role_suipian/Label"), "已满级");
    tapNode(at(c, "Role_StarUp/Button"));
    game_.advance(0.5);
    EXPECT_EQ(sent("update_helpgirl"), 1u);
}

TEST_F(AssistScreens, FeedingFromTheChooserUpdatesTheCardAndDropsAnEmptiedRow) {
    HelpfigureLayer* menu = openMenu();
    tapNode(menu->grid().cellOf(3040212));
    DisplayRoleLayer* c = card();
    ASSERT_NE(c, nullptr);
    game_.advance(0.3);
    tapNode(at(c, "Role_PowerUp/Button"));
    auto* chooser = dynamic_cast<ChooseItem*>(game_.find("ChooseItem"));
    ASSERT_NE(chooser, nullptr);
    game_.advance(0.3);
    auto* list = at<engine::ScrollView>(chooser, "pageview");
    ASSERT_EQ(list->getInnerContainer()->getChildren().size(), 1u);
    engine::Node* row = list->getInnerContainer()->getChildByName(std::to_string(kExpBook));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(text(row, "cost/count_now"), "4个");
    tapNode(row);
    auto* window = chooser->getChildByName<PopLayer>("window");
    ASSERT_NE(window, nullptr);
    game_.advance(0.5);
    for (int i = 0; i < 3; ++i) tapNode(named(window, "slider_plus"));
    EXPECT_EQ(window->params()->num, 4);
    tapNode(titled(window, "投放机器"));
    ASSERT_TRUE(runUntil([&] { return item_manager::getInstance().getItemNumber(kExpBook) == 0; }));
    game_.stepFrames(2);
    ASSERT_EQ(server().requestsOf<proto::feed_assist>().size(), 1u);
    EXPECT_EQ(server().requestsOf<proto::feed_assist>()[0].list[0].dropNum, 4);
    EXPECT_TRUE(notice("投放纳米机器成功"));
    EXPECT_TRUE(list->getInnerContainer()->getChildren().empty());
    const helpgirl_record& girl = model().helpgirl.at(kSecondWind);
    EXPECT_EQ(text(c, "Role_PowerUp/Attributes1"), std::to_string(girl.grade) + "级");
    EXPECT_GT(girl.grade * 10000 + girl.exp, 2 * 10000);

    // With nothing left the chooser opens empty.
    tapNode(at(chooser, "button_return"));
    game_.advance(0.3);
    EXPECT_EQ(game_.find("ChooseItem"), nullptr);
    tapNode(at(c, "Role_PowerUp/Button"));
    chooser = dynamic_cast<ChooseItem*>(game_.find("ChooseItem"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(at<engine::ScrollView>(chooser, "pageview")->getInnerContainer()->getChildren().empty());
}

TEST_F(AssistScreens, AFeedingThatReachesTheTopLevelTurnsTheFeedButtonIntoANotice) {
    script<proto::feed_assist>([](const proto::feed_assist::Request& r) {
        proto::feed_assist::Answer a;
        a.result = 1;
        a.helpgirl = proto::assist_growth{r.helpgirltype, 0, 300, 100};
        return a;
    });
    HelpfigureLayer* menu = openMenu();
    tapNode(menu->grid().cellOf(3040212));
    DisplayRoleLayer* c = card();
    game_.advance(0.3);
    tapNode(at(c, "Role_PowerUp/Button"));
    auto* chooser = dynamic_cast<ChooseItem*>(game_.find("ChooseItem"));
    ASSERT_NE(chooser, nullptr);
    game_.advance(0.3);
    tapNode(at<engine::ScrollView>(chooser, "pageview")
                ->getInnerContainer()
                ->getChildByName(std::to_string(kExpBook)));
    auto* window = chooser->getChildByName<PopLayer>("window");
    ASSERT_NE(window, nullptr);
    game_.advance(0.5);
    tapNode(titled(window, "投放机器"));
    ASSERT_TRUE(runUntil([&] { return model().helpgirl.at(kSecondWind).grade == 100; }));
    game_.stepFrames(2);
    EXPECT_EQ(text(c, "Role_PowerUp/Attributes1"), "100级");
    tapNode(at(chooser, "button_return"));
    game_.advance(0.3);
    tapNode(at(c, "Role_PowerUp/Button"));
    EXPECT_TRUE(notice("此助战械娘已满级"));
    EXPECT_EQ(game_.find("ChooseItem"), nullptr);
}

// ---- the assist chooser of a formation position

class AssistChooser : public AssistScreens {
protected:
    AssistChooseLayer* open(int pos, int slot, std::optional<std::string> element) {
        AssistChooseLayer* list =
            game_.scene()->addChild(UpdateList("chooseFight", pos, line, slot, element), 99);
        game_.stepFrames(1);
        return list;
    }
    std::shared_ptr<FormationTeam> line = std::make_shared<FormationTeam>(FormationTeam{
        {1, {1, 1, kWindFamily, kSecondWind}}, {2, {2, 2, 3040202, std::nullopt}}, {3, {3, 5, {}, {}}}});
};

TEST_F(AssistChooser, ATabOfAnotherElementIsRefusedAndAGirlOfAnotherPositionIsNotOffered) {
    AssistChooseLayer* list = open(3, 1, "fire");
    EXPECT_EQ(list->grid().litTab(), 2);
    tapNode(at(list, "panel_icon/button_1"));
    EXPECT_TRUE(notice("角色属性限定"));
    EXPECT_EQ(list->grid().litTab(), 2);
    tapNode(list->grid().cellOf(3040222));  // the first assist of position 2
    EXPECT_EQ(list->grid().detailLabel()->getString(), "队列中");
    EXPECT_FALSE(list->grid().detailButton()->isBright());
}

TEST_F(AssistChooser, ThePlaceBeingChosenAndTheOtherPlaceOfThePosition) {
    AssistChooseLayer* list = open(1, 2, "wind");
    // The girl of the place being chosen leads and is selected at once.
    EXPECT_EQ(cells(list->grid().list()).front(), 3040212);
    EXPECT_EQ(list->grid().highlighted(), list->grid().cellOf(3040212));
    EXPECT_EQ(list->grid().detailLabel()->getString(), "取消");
    tapNode(list->grid().cellOf(3040112));
    EXPECT_EQ(list->grid().detailLabel()->getString(), "队伍中");
    tapNode(list->grid().cellOf(3040212));
    tapNode(list->grid().detailButton());
    EXPECT_FALSE(line->at(1).second_assist.has_value());
    EXPECT_EQ(line->at(1).first_assist, kWindFamily);
    game_.stepFrames(1);
    EXPECT_EQ(game_.find("AssistChooseLayer"), nullptr);
}

TEST_F(AssistChooser, ChoosingSetsThePlaceAndAnEmptyPositionChangesNothing) {
    line->erase(1);
    AssistChooseLayer* list = open(3, 1, "wind");
    tapNode(list->grid().cellOf(3040112));
    EXPECT_EQ(list->grid().detailLabel()->getString(), "选择");
    tapNode(list->grid().detailButton());
    EXPECT_EQ(line->at(3).first_assist, kWindFamily);

    const FormationTeam before = *line;
    list = open(4, 1, std::nullopt);  // no fighter there: every tab works
    EXPECT_EQ(list->grid().litTab(), 1);
    EXPECT_EQ(cells(list->grid().list()).size(), 2u);
    tapNode(at(list, "panel_icon/button_3"));
    EXPECT_EQ(list->grid().litTab(), 3);
    tapNode(list->grid().cellOf(3040332));  // on a job, and listed like any other
    EXPECT_EQ(list->grid().detailLabel()->getString(), "选定");
    tapNode(list->grid().detailButton());
    EXPECT_TRUE(notice("未设置角色"));
    EXPECT_EQ(*line, before);
}

// ---- the job board, its team pop-up and the picker

class JobBoard : public AssistScreens {
protected:
    void board(std::vector<proto::assist_job> jobs) {
        script<proto::get_assist_adventure_list>([jobs](const proto::get_assist_adventure_list::Request&) {
            proto::get_assist_adventure_list::Answer a;
            a.adventurelist = jobs;
            a.refreshtime = 0;
            return a;
        });
    }
    JobBoardLayer* open() {
        menu = openMenu();
        tapNode(at(menu, "panel_icon/button_help_adventure"));
        auto* b = dynamic_cast<JobBoardLayer*>(game_.find("JobBoardLayer"));
        EXPECT_NE(b, nullptr);
        runUntil([&] { return b && at(b, "label_num/num") && text(b, "label_num/num") != ""; }, 3);
        return b;
    }
    std::vector<std::string> rowOrder(JobBoardLayer* b) {
        auto* list = at<engine::ScrollView>(b, "scrollview_list");
        const auto children = list->getInnerContainer()->getChildren();
        std::vector<engine::Node*> rows(children.begin(), children.end());
        std::stable_sort(rows.begin(), rows.end(), [](engine::Node* a, engine::Node* c) {
            return a->getPosition().y > c->getPosition().y;
        });
        std::vector<std::string> out;
        for (engine::Node* r : rows) out.push_back(r->getName());
        return out;
    }
    engine::Node* row(JobBoardLayer* b, int order) {
        return at<engine::ScrollView>(b, "scrollview_list")
            ->getInnerContainer()
            ->getChildByName("job_" + std::to_string(order));
    }
    // Opens the team pop-up of free job `order` and the picker of its slot `slot`.
    AssistChooseLayer* pick(int slot) {
        engine::Node* popup = game_.find("addgirl");
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        tapNode(at(popup, "panel_add/panel_add" + std::to_string(slot) + "/button_add"));
        return sceneChild<AssistChooseLayer>();
    }
    void choose(AssistChooseLayer* picker, int row) {
        ASSERT_NE(picker, nullptr);
        tapNode(picker->grid().cellOf(row));
        tapNode(picker->grid().detailButton());
        game_.stepFrames(1);
    }

    HelpfigureLayer* menu = nullptr;
};

TEST_F(JobBoard, RowsGoFinishedWorkingFreeAndACountdownEndsInTheReturnText) {
    board({{1, 5, 0, 0, {}}, {2, 3, 1, 3, {}}, {3, 2, 2, 0, {}}});
    JobBoardLayer* b = open();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(at(b, "panel_back")->isVisible());
    EXPECT_EQ(rowOrder(b), (std::vector<std::string>{"job_3", "job_2", "job_1"}));
    EXPECT_EQ(text(b, "label_num/num"), "2/3");
    EXPECT_EQ(text(row(b, 3), "timeleft_bg/label"), "任务完成");
    EXPECT_EQ(text(row(b, 3), "button_gainawards/label"), "打工归来");
    EXPECT_EQ(text(row(b, 2), "timeleft_bg/label"), "00:00:03");
    const data::AdventureTaskRow* task = data::adventure_task_data().find(5);
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(text(row(b, 1), "timeleft_bg/label"),
              std::to_string(static_cast<int>(task->time * 60)) + " min");
    game_.advance(3.5);
    EXPECT_EQ(text(row(b, 2), "timeleft_bg/label"), "打工归来");
    EXPECT_EQ(text(row(b, 2), "button_gainawards/label"), "加速打工");
    EXPECT_TRUE(b->freshTimeText(11) == "12点自动刷新" && b->freshTimeText(12) == "18点自动刷新" &&
                b->freshTimeText(18) == "24点自动刷新");

    board({});
    b->showJobList({}, 1);
    EXPECT_EQ(text(b, "label_num/label"), "当前工作已全部完成");
    EXPECT_EQ(text(b, "label_num/num"), "");
}

// The colour of the first text reading `text` at any depth below `node`.
std::optional<engine::Color4B> colourOf(const engine::Node* node, const std::string& text) {
    if (auto* t = dynamic_cast<const engine::Label*>(node); t && t->getString() == text)
        return t->getTextColor();
    for (engine::Node* child : node->getChildren())
        if (auto found = colourOf(child, text)) return found;
    return std::nullopt;
}

TEST_F(JobBoard, FailuresAreNeverShownInTheSuccessColour) {
    const engine::Color4B red{255, 0, 0, 255};
    board({{1, 1, 0, 0, {}}});  // task 1: any, any, wind only
    JobBoardLayer* b = open();
    ASSERT_NE(b, nullptr);
    b->showJobList({}, 0);
    game_.stepFrames(10);  // the notice's text comes once its frame has grown
    EXPECT_EQ(colourOf(game_.scene(), "工作失败"), red);
    game_.advance(3);

    script<proto::start_assist_adventure>([](const proto::start_assist_adventure::Request&) {
        return proto::start_assist_adventure::Answer{};  // result 0
    });
    tapNode(at(row(b, 1), "button_gainawards"));
    choose(pick(1), 3040112);
    tapNode(at(game_.find("addgirl"), "button_go"));
    ASSERT_TRUE(runUntil([&] { return textsShowing("任务！") == 1; }, 3));
    EXPECT_EQ(colourOf(game_.scene(), "任务！"), red);
}

TEST_F(JobBoard, QuickFinishIsPricedByStartedSixMinutesAndRefreshesStopAfterTen) {
    board({{1, 5, 1, 1801, {}}});
    JobBoardLayer* b = open();
    ASSERT_NE(b, nullptr);
    model().diamond = 3;
    tapNode(at(row(b, 1), "button_gainawards"));
    PopLayer* quick = sceneChild<PopLayer>();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(std::get<double>(quick->params()->cost), 6.0);
    EXPECT_EQ(quick->params()->own, 3.0);
    EXPECT_EQ(quick->params()->remaintime, 1801);
    quick->removeFromParent();

    script<proto::get_assist_adventure_refresh_time>(
        [](const proto::get_assist_adventure_refresh_time::Request&) {
            return proto::get_assist_adventure_refresh_time::Answer{1, 3};
        });
    tapNode(at(b, "button_refresh"));
    ASSERT_TRUE(runUntil([&] { return sceneChild<PopLayer>() != nullptr; }, 3));
    EXPECT_EQ(std::get<double>(sceneChild<PopLayer>()->params()->cost), 60.0);  // the fourth of the day
    EXPECT_EQ(sceneChild<PopLayer>()->params()->remaintimes, 7);
    sceneChild<PopLayer>()->removeFromParent();

    script<proto::get_assist_adventure_refresh_time>(
        [](const proto::get_assist_adventure_refresh_time::Request&) {
            return proto::get_assist_adventure_refresh_time::Answer{1, 10};
        });
    tapNode(at(b, "button_refresh"));
    ASSERT_TRUE(notice("刷新次数已用完"));
    EXPECT_EQ(sceneChild<PopLayer>(), nullptr);
}

TEST_F(JobBoard, ThePickerFillsReplacesAndMovesMembersWithinTheSlotsLimits) {
    board({{1, 1, 0, 0, {}}});  // task 1: any, any, wind only
    JobBoardLayer* b = open();
    ASSERT_NE(b, nullptr);
    tapNode(at(row(b, 1), "button_gainawards"));
    engine::Node* popup = game_.find("addgirl");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup, "rate/dropoff_probability/num"), "0%");
    EXPECT_FALSE(at<engine::Button>(popup, "button_go")->isBright());

    // The wind-only slot opens on wind and lists wind girls alone.
    AssistChooseLayer* picker = pick(3);
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(at(b, "button_refresh")->isVisible());
    EXPECT_EQ(picker->grid().litTab(), 1);
    tapNode(at(picker, "panel_icon/button_2"));
    EXPECT_TRUE(picker->grid().list()->getInnerContainer()->getChildren().empty());
    tapNode(at(picker, "button_return"));
    game_.stepFrames(1);
    EXPECT_TRUE(popup->isVisible());

    // A girl on a job shows her badge and ignores touches.
    picker = pick(1);
    tapNode(at(picker, "panel_icon/button_3"));
    engine::Button* busy = picker->grid().cellOf(3040332);
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->isTouchEnabled());
    EXPECT_TRUE(at(busy, "Cover")->isVisible());
    tapNode(at(picker, "panel_icon/button_1"));
    choose(picker, 3040112);
    choose(pick(2), 3040212);
    JobTeam& team = *menu->AdTeam;
    EXPECT_EQ(team, (JobTeam{{1, 3040112}, {2, 3040212}}));
    EXPECT_EQ(text(popup, "rate/dropoff_probability/num"), "50%");
    EXPECT_TRUE(at<engine::Button>(popup, "button_go")->isBright());
    EXPECT_NE(at<engine::Node>(popup, "panel_add/panel_add2/idle"), nullptr);

    // Slot 2 filled: choosing another girl there replaces her member.
    picker = pick(2);
    tapNode(at(picker, "panel_icon/button_2"));
    choose(picker, 3040222);
    EXPECT_EQ(team, (JobTeam{{1, 3040112}, {2, 3040222}}));
    // The member of slot 1 chosen for slot 3 moves there and slot 1 is empty.
    picker = pick(3);
    tapNode(picker->grid().cellOf(3040112));
    EXPECT_EQ(picker->grid().detailLabel()->getString(), "替换");
    tapNode(picker->grid().detailButton());
    game_.stepFrames(1);
    EXPECT_EQ(team, (JobTeam{{3, 3040112}, {2, 3040222}}));
    EXPECT_EQ(at<engine::Node>(popup, "panel_add/panel_add1/idle"), nullptr);

    tapNode(at(popup, "button_go"));
    ASSERT_TRUE(notice("正在进行打工任务中！"));
    ASSERT_EQ(server().requestsOf<proto::start_assist_adventure>().size(), 1u);
    EXPECT_EQ(server().requestsOf<proto::start_assist_adventure>()[0].helpgirls,
              (std::vector<int64_t>{kWindFamily, 3040202}));
    game_.stepFrames(2);
    EXPECT_EQ(game_.find("addgirl"), nullptr);
}

TEST_F(JobBoard, AGirlBelowTheTasksLevelCannotBeChosen) {
    const data::AdventureTaskRow* task = data::adventure_task_data().find(13);
    ASSERT_NE(task, nullptr);
    ASSERT_GT(task->level, 2);
    board({{1, 13, 0, 0, {}}});
    JobBoardLayer* b = open();
    ASSERT_NE(b, nullptr);
    tapNode(at(row(b, 1), "button_gainawards"));
    AssistChooseLayer* picker = pick(1);
    ASSERT_NE(picker, nullptr);
    tapNode(picker->grid().cellOf(3040212));
    EXPECT_EQ(picker->grid().detailLabel()->getString(), "等级不足");
    EXPECT_FALSE(picker->grid().detailButton()->isBright());
    tapNode(picker->grid().detailButton());
    EXPECT_TRUE(menu->AdTeam->empty());
}

TEST_F(JobBoard, CollectingShowsTheRewardsWithEachGirlsExperienceAndReloadsTheBoard) {
    board({{3, 1, 2, 0, {}}});  // task 1: half an hour
    model().helpgirl.at(kWindFamily).grade = 1;
    model().helpgirl.at(kSecondWind).grade = 1;
    script<proto::get_assist_adventure_awards>([](const proto::get_assist_adventure_awards::Request&) {
        proto::get_assist_adventure_awards::Answer a;
        a.result = 1;
        a.gold = 300;
        a.items = {proto::server_item{kExpBook, kExpBook, 6, {}}};
        a.helpgirls = {{kWindFamily, 0, 511, 1}, {kSecondWind, 0, 511, 1}};
        return a;
    });
    JobBoardLayer* b = open();
    ASSERT_NE(b, nullptr);
    const size_t listed = sent("get_assist_adventure_list");
    const int64_t gold = model().gold;
    tapNode(at(row(b, 3), "button_gainawards"));
    ASSERT_TRUE(runUntil([&] { return sceneChild<PopLayer>() != nullptr; }, 3));
    PopLayer* gain = sceneChild<PopLayer>();
    EXPECT_EQ(gain->params()->description, "获得经验511,获得经验511");
    ASSERT_EQ(gain->params()->items.size(), 1u);
    EXPECT_EQ(gain->params()->items[0].dropid, kExpBook);
    EXPECT_EQ(model().gold, gold + 300);
    EXPECT_EQ(server().requestsOf<proto::get_assist_adventure_awards>()[0].order, 3);
    EXPECT_TRUE(runUntil([&] { return sent("get_assist_adventure_list") > listed; }, 3));
}

// A server eight hours east of UTC: the hint names its next renewal by its hour.
class ZonedJobBoard : public JobBoard {
protected:
    void SetUp() override {
        game_.options().settings.set(SERVER_TIME_ZONE_SETTING, "+08:00");
        JobBoard::SetUp();
    }
};

TEST_F(ZonedJobBoard, TheRefreshHintReadsTheHourOfTheServersZone) {
    board({{1, 5, 0, 0, {}}});
    JobBoardLayer* b = open();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(text(b, "fresh_time"), "12点自动刷新") << "22:13 UTC on the session's clock is 06:13 there";
}

}  // namespace
