// The named pop-ups: the texts every variant fixes or computes, where the
// go-to notices lead, the information tables and the purchase notices.
#include <gtest/gtest.h>

#include <functional>

#include "PopTest.h"
#include "engine/scene/Label.h"
#include "engine/ui/ScrollView.h"
#include "model/playermodel.h"

namespace {

using uikittest::PopTest;

// Opens the PopLayer variants through their named factories and checks what the player would see
// and trigger. Texts are looked up by widget name in one large table of cases, where factories are
// stored as functions and run one at a time. The go-to notices are tapped and the recorded
// switches_ compared with the expected request, including the lab room preset and the closing of
// the layer below. The remaining tests read table rows and purchase lines by their shared names,
// checking contents, counts and positions.
class PopVariantTest : public PopTest {};

// One variant and the texts it must show. Only the listed widgets are checked, so a case may name
// just those that set it apart.
struct TextCase {
    const char* name;
    // A function rather than a finished pop-up, so each one is built in its own turn, after the
    // previous one has closed.
    std::function<std::unique_ptr<PopLayer>()> open;
    // Expected texts by widget name; "-" means the widget is hidden.
    std::vector<std::pair<const char*, std::string>> texts;
};

// Builds a record with a confirm callback that does nothing. fill runs last, so a case may replace
// that callback as well as set its own fields.
PopParamsPtr with(const std::function<void(PopParams&)>& fill) {
    auto p = std::make_shared<PopParams>();
    p->surecallback = [] {};
    fill(*p);
    return p;
}

TEST_F(PopVariantTest, EveryVariantShowsItsTexts) {
    // Remaining times are given in seconds and shown in whole minutes, cut and not rounded: 3599
    // gives 59min, 61 gives 1min.
    const TextCase cases[] = {
        {"Go_Buy_Diamond",
         [] { return PopLayer::Go_Buy_Diamond(); },
         {{"Label_22", "钻石不足"}, {"title", "钻石不足了哦,建议氪金护肝~v~"}, {"label", "前往充值"}}},
        {"Go_Buy_Gold",
         [] { return PopLayer::Go_Buy_Gold(); },
         {{"Label_22", "金币不足"}, {"title", "金币不足了哦,建议钻石点金~v~"}, {"label", "前往点金"}}},
        {"Go_Lab_Smelt",
         [] { return PopLayer::Go_Lab_Smelt(); },
         {{"Label_22", "背包已满"}, {"title", "清理背包物品！减轻负载"}, {"label", "前往熔炼车间"}}},
        {"Go_Buy_Baglimit_Component",
         [] { return PopLayer::Go_Buy_Baglimit_Component(); },
         {{"Label_22", "零件背包已满"}, {"title", "零件背包剩余空间不足！！！"}, {"label", "拓展零件背包"}}},
        {"Quick_Fight, no extra time",
         [] {
             // An extra time of zero leaves the bracket out of the line, and the cost of 20.0 is
             // shown without decimals.
             return PopLayer::Quick_Fight(with([](PopParams& p) {
                 p.remaintimes = 3, p.totaltimes = 5, p.extratime = 0, p.cost = 20.0, p.costtype = "diamond",
                 p.own = 100;
             }));
         },
         {{"title", "快速挂机"},
          {"title_des", "立刻进行120min的快速战斗并获得对应奖励~"},
          {"title_more", "今日剩余次数：3/5"},
          {"label", "快速挂机"},
          {"label_cost_num_gold", "20"}}},
        {"Quick_Fight, 1800 s extra",
         [] {
             // 1800 extra seconds become "+30" in minutes. No cost is set here, so the cost label
             // must be hidden.
             return PopLayer::Quick_Fight(
                 with([](PopParams& p) { p.remaintimes = 3, p.totaltimes = 5, p.extratime = 1800; }));
         },
         {{"title_des", "立刻进行120(+30)min的快速战斗并获得对应奖励~"}, {"label_cost_num_gold", "-"}}},
        {"Refresh_Market kind 2",
         [] {
             // Kind 2 words remaintimes as refreshes already made, while kind 5 below words the
             // same field as refreshes left.
             return PopLayer::Refresh_Market(
                 with([](PopParams& p) { p.markettype = 2, p.remaintimes = 7, p.totaltimes = 10; }));
         },
         {{"title", "刷新任务"},
          {"title_des", "立刻刷新十个勤工俭学任务~"},
          {"title_more", "今日已經刷新次数：7/10"},
          {"label", "刷新任务"}}},
        {"Refresh_Market kind 5",
         [] {
             // The kind also picks the title, the description and the button text, so both kinds
             // are checked in full.
             return PopLayer::Refresh_Market(
                 with([](PopParams& p) { p.markettype = 5, p.remaintimes = 20, p.totaltimes = 20; }));
         },
         {{"title", "刷新符文打造"},
          {"title_des", "立刻刷新四个新符文~"},
          {"title_more", "今日剩余次数：20/20"},
          {"label", "刷新符文打造"}}},
        {"Quick_Finish_Gem, a second short of an hour",
         [] { return PopLayer::Quick_Finish_Gem(with([](PopParams& p) { p.remaintime = 3599; })); },
         {{"title", "快速完成升级"}, {"title_more", "生产剩余时间：59min"}, {"label", "快速完成"}}},
        {"Quick_Finish_Help_Adventure",
         [] { return PopLayer::Quick_Finish_Help_Adventure(with([](PopParams& p) { p.remaintime = 600; })); },
         {{"title", "快速完成打工"}, {"title_more", "打工剩余时间：10min"}}},
        {"Quick_Finish_Compound",
         [] { return PopLayer::Quick_Finish_Compound(with([](PopParams& p) { p.remaintime = 61; })); },
         {{"title", "快速完成合成"}, {"title_more", "合成剩余时间：1min"}}},
        {"Compound_remind",
         [] {
             // The speed is taken off the time, not divided into it: 1800 s is 30min, and 30 × (1
             // - 0.15) = 25.5min. The percentage shown is 100 + 15 = 115.
             return PopLayer::Compound_remind(with([](PopParams& p) {
                 p.costtime = 1800, p.level = 3, p.speed = 0.15, p.cost = 5000.0, p.costtype = "gold",
                 p.own = 9000;
             }));
         },
         {{"title", "合成晶体"},
          {"title_des", "消耗卷轴与晶体花费30min合成更高级晶体"},
          {"title_more", "3级车间,时间加速115%,只需25.5min"},
          {"label", "确认合成"}}},
        {"Add_Baglimit_Component",
         [] {
             // The text names 200 slots although the record carries only 1 and 20, so neither
             // number appears in it unchanged.
             return PopLayer::Add_Baglimit_Component(
                 with([](PopParams& p) { p.remaintimes = 1, p.totaltimes = 20; }));
         },
         {{"title", "购买8格零件背包"},
          {"title_des", "立即购买8格零件背包，让零件不再溢出~"},
          {"title_more", "最多拥有200格负重"},
          {"label", "购买8格零件背包"}}},
        {"Add_Instance_Times",
         [] { return PopLayer::Add_Instance_Times(with([](PopParams&) {})); },
         {{"title", "增加挑战次数"},
          {"title_des", "花费钻石增加一次挑战次数"},
          {"title_more", "-"},
          {"label", "确认"}}},
        {"Go_Buy_Tickets_Twist_Diamond",
         [] { return PopLayer::Go_Buy_Tickets_Twist_Diamond(); },
         {{"title", "扭蛋券不足"},
          {"title_des", "消耗钻石购买扭蛋券,直接开启"},
          {"label", "确认购买并开启"}}},
        {"Go_Buy_Tickets_Twist_Diamond, own line",
         [] { return PopLayer::Go_Buy_Tickets_Twist_Diamond(with([](PopParams& p) { p.des = "还差3张"; })); },
         {{"title_des", "还差3张"}}},
        {"Core_upgrade",
         [] { return PopLayer::Core_upgrade(with([](PopParams&) {})); },
         {{"title", "核心进阶"}, {"Label_21", "确认进阶"}}},
        {"Lab_upgrade",
         [] { return PopLayer::Lab_upgrade(with([](PopParams& p) { p.gold_cost = 12000; })); },
         {{"title", "车间升级"}, {"Label_21", "确认升级"}, {"label_cost_num_gold", "12000"}}},
        {"Component_upgrade",
         [] { return PopLayer::Component_upgrade(with([](PopParams&) {})); },
         {{"title", "零件强化"}, {"Label_21", "确认强化"}, {"label_cost_num_gold", "-"}}},
        {"Item", [] { return PopLayer::Item(with([](PopParams&) {})); }, {{"title", "物品详情"}}},
    };
    for (const TextCase& c : cases) {
        // Names the case in a failure message; without it, failures in this shared loop would look
        // alike.
        SCOPED_TRACE(c.name);
        PopLayer* pop = show(c.open());
        // Stops here if the variant built no panel, before its widgets are looked up.
        ASSERT_NE(pop->Pop, nullptr);
        for (const auto& [widget, text] : c.texts) {
            SCOPED_TRACE(widget);
            if (text == "-") {
                EXPECT_FALSE(shown(pop, widget));
            } else {
                // Visibility is checked apart from the text, because a hidden label could still
                // hold the right string.
                EXPECT_TRUE(shown(pop, widget));
                EXPECT_EQ(textOf(pop, widget), text);
            }
        }
        // Closed before the next case opens, so the pop-ups do not pile up.
        pop->closeNow();
    }
}

TEST_F(PopVariantTest, GoToNoticesSwitchToTheirScreenAndCloseTogetherWithTheirReleaseLayer) {
    // This name comes back as the second field of every expected request below.
    TopcostLayer::runninglayer = "BagLayer";
    // Only the gold notice passes the active layer on, as the init parameter of its request; the
    // other three expect an empty one.
    SwitchManageState::getInstance().activeLayerName = "FightLayer";
    // Expected outcome of one notice: the switch it asks for, and the lab room it sets beforehand,
    // if any.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<PopLayer>(PopParamsPtr)> open;
        SwitchShowLayerRequest expected;
        std::string room;  // the lab room preset, "" for none
    };
    const Case cases[] = {
        {"diamonds",
         [](PopParamsPtr p) { return PopLayer::Go_Buy_Diamond(p); },
         {"RechargeLayer", "BagLayer", {}},
         {}},
        {"gold from the home screen",
         [](PopParamsPtr p) { return PopLayer::Go_Buy_Gold(p); },
         {"HandOfMidasLayer", "BagLayer", SwitchInitParam{"FightLayer", {}, {}}},
         {}},
        {"smelting room",
         [](PopParamsPtr p) { return PopLayer::Go_Lab_Smelt(p); },
         {"LabLayer", "BagLayer", {}},
         {"SmeltLayer"}},
        {"part bag",
         [](PopParamsPtr p) { return PopLayer::Go_Buy_Baglimit_Component(p); },
         {"BagLayer", "BagLayer", {}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The size check below expects exactly one request, so those of the previous case have to
        // go first.
        switches_.clear();
        // Otherwise the "SmeltLayer" preset of the smelting case would still be there for the part
        // bag, which expects none.
        LabHubLink::clearPresetRoom();
        // A second pop-up underneath, handed over as releaselayer. The NodeRef tests false once
        // its node is gone, which is how the closing is observed.
        engine::NodeRef<PopLayer> below(show(PopLayer::Do(with([](PopParams&) {}))));
        auto p = std::make_shared<PopParams>();
        p->releaselayer = below.get();
        // Also opens a notice with a null record, which must work, and closes it again. It may not
        // leave a request behind, since one in total is expected later.
        engine::NodeRef<PopLayer> notice(show(PopLayer::Go_Buy_Diamond(nullptr)));
        notice->closeNow();
        notice = show(c.open(p));
        steps(15);
        tap(notice->Pop->findChildByName("button_sure"));
        tap(notice->Pop->findChildByName("button_sure"));  // dimmed: once
        // No steps run between tap and check, so the request has to be made by the tap itself and
        // not after the closing. The assert also guards the index below.
        ASSERT_EQ(switches_.size(), 1u);
        EXPECT_EQ(switches_[0], c.expected);
        EXPECT_EQ(presetRoom(), c.room);
        // Twelve steps are enough for both the notice and the layer below it to be gone.
        steps(12);
        EXPECT_FALSE(notice);
        EXPECT_FALSE(below);
    }
}

TEST_F(PopVariantTest, AGoToNoticeClosedByItsBackdropRunsTheCallersCancel) {
    // Captured by reference in the callback, so it must outlive the notice.
    int cancels = 0;
    auto p = std::make_shared<PopParams>();
    p->cancelcallback = [&] { ++cancels; };
    engine::NodeRef<PopLayer> notice(show(PopLayer::Go_Buy_Gold(p)));
    steps(15);
    // The point lies near the screen's corner, outside the panel. No steps follow, so the notice
    // must close and call cancel within the tap.
    tapAt({20, 20});
    EXPECT_FALSE(notice);
    EXPECT_EQ(cancels, 1);
    // Cancelling must not lead to the target screen.
    EXPECT_TRUE(switches_.empty());
}

TEST_F(PopVariantTest, TheRoleTableHasTenRowsAndOneMoreForEachSetEffect) {
    // Shown in units of ten thousand with two decimals: 12345 becomes "1.23万".
    playermodel::getInstance().basicmodel.science_point = 12345;
    auto p = std::make_shared<PopParams>();
    // One entry per row. The first two carry a value and an aptitude, as in 1200 and 25; the other
    // eight carry a single value.
    p->des_value = {{1200, 25}, {300, 1.5}, {1.2}, {100}, {50}, {80}, {40}, {200}, {10}, {5}};
    // Each effect adds a key row without a value, hence 12 keys against 10 values.
    p->componentEffect = {"吸血：普攻造成12%吸血效果", "减伤：受到伤害减少4%"};
    // The x position of every key, checked in the loop below.
    p->intx1 = 30;
    p->intx2 = 260;
    PopLayer* pop = show(PopLayer::Show_roleinfo(p));
    EXPECT_EQ(textOf(pop, "title"), "属性说明");
    EXPECT_FALSE(shown(pop, "title_des"));
    std::vector<std::string> keys, values;
    for (engine::Node* n : findAll("info_key", pop)) {
        keys.push_back(static_cast<engine::Text*>(n)->getString());
        EXPECT_FLOAT_EQ(n->getPositionX(), 30);
    }
    for (engine::Node* n : findAll("info_value", pop))
        values.push_back(static_cast<engine::Text*>(n)->getString());
    // Both sizes are asserted first because the checks below index up to 11 and 7.
    ASSERT_EQ(keys.size(), 12u);
    ASSERT_EQ(values.size(), 10u);
    EXPECT_EQ(keys[0], "血量:1200");
    EXPECT_EQ(values[0], "1.23万科技值×25血量资质");
    EXPECT_EQ(values[1], "1.23万科技值×1.5攻击资质");
    EXPECT_EQ(values[2], "每秒攻击1.2次");
    // The rows do not share one scale: here 100 becomes 5%, in the next row 50 becomes 5%, and in
    // row 7 200 becomes 1%.
    EXPECT_EQ(values[3], "-5%受到的普攻伤害");
    EXPECT_EQ(values[4], "+5%普攻闪避概率");
    EXPECT_EQ(values[7], "+1%每秒回血,加强部分大招");
    EXPECT_EQ(keys[11], "减伤：受到伤害减少4%");
    // Rows go down 50 apart from 800, so the twelfth stands at 800 - 550 = 250, and the effects
    // continue the same spacing.
    EXPECT_FLOAT_EQ(findAll("info_key", pop)[11]->getPositionY(), 800 - 50 * 11);
    // Notes follow the keys of 闪避, 暴击 and 强击.
    std::vector<std::string> notes;
    // Notes are Label nodes while keys and values are Text, so each loop has to cast to its own
    // type.
    for (engine::Node* n : findAll("info_note", pop))
        notes.push_back(static_cast<engine::Label*>(n)->getString());
    // Comparing the whole list fixes the order too and rules out a note on any further row.
    EXPECT_EQ(notes, (std::vector<std::string>{"(受伤减半,无视暴击)", "(伤害翻倍,无视防御)",
                                               "(伤害1.5倍,无视闪避)"}));
}

TEST_F(PopVariantTest, TheArenaTableScrollsItsRowsInsideThePanel) {
    auto p = std::make_shared<PopParams>();
    p->labels = PopLabels{};
    // Three keys but only two values, to cover a row whose value is missing.
    p->labels->desTable = PopInfoTable{{"第1名", "第2-10名", "第11-50名"}, {"500荣誉", "300荣誉"}, {}};
    p->intx1 = 20;
    PopLayer* pop = show(PopLayer::Show_arenaInfo(p));
    EXPECT_EQ(textOf(pop, "title"), "竞技场奖励说明");
    auto* list = find<engine::ScrollView>("info_list", pop);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isBounceEnabled());
    const engine::Size bg = find("bg", pop)->getContentSize();
    // The list is as wide as the panel and 164 lower, measured from the background so that it
    // follows its size.
    EXPECT_EQ(list->getContentSize(), engine::Size(bg.width, bg.height - 164));
    EXPECT_EQ(findAll("info_row", pop).size(), 3u);
    EXPECT_EQ(findAll("info_value", pop).size(), 2u);  // the last key stands alone
    EXPECT_EQ(find<engine::Label>("info_hint", pop)->getString(), "滑动显示更多:)");
}

TEST_F(PopVariantTest, PurchaseLinesStandOneHundredApartAroundTheirMiddle) {
    // A record and the heights of its lines from top to bottom.
    struct Case {
        PopLayer::PurchaseRecord record;
        std::vector<float> ys;
    };
    // With both optional fields unset there is one line, at the middle, 620. With both set there
    // are three, at 620 + 100, 620 and 620 - 100.
    const Case cases[] = {{{"60钻石", 60, std::nullopt, std::nullopt}, {620}},
                          {{"月卡", 300, 30, 29}, {720, 620, 520}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ys.size());
        // Held as a NodeRef because the tap below closes the pop-up and a plain pointer could not
        // show that.
        engine::NodeRef<PopLayer> pop(show(PopLayer::PurchaseResult(c.record), 10004));
        EXPECT_EQ(textOf(pop.get(), "title"), "购买" + c.record.name + "成功");
        std::vector<float> ys;
        for (engine::Node* n : findAll("purchase_line", pop.get())) ys.push_back(n->getPositionY());
        EXPECT_EQ(ys, c.ys);
        tapAt({320, 100});  // a tap anywhere closes it at once
        EXPECT_FALSE(pop);
    }
    // The same tap that closes a purchase result must leave this alert open.
    engine::NodeRef<PopLayer> alert(show(PopLayer::PurchaseAlert(), 10004));
    EXPECT_EQ(textOf(alert.get(), "title"), "充值物品发放提醒");
    tapAt({320, 100});
    EXPECT_TRUE(alert);  // only its button closes it
    tap(alert->Pop->findChildByName("button_sure"));
    EXPECT_FALSE(alert);
}

}  // namespace
