// The core list of the home screen, played by taps: the rows and their texts
// by state, the rate buttons, the unlock, strengthen and advance flows with
// their notices and pop-ups, the dim buttons that still act, and the 0.5 s
// refresh.

#include <gtest/gtest.h>

#include <algorithm>

#include "HomeTest.h"
#include "view/Layer/FightLayerCoreList.h"
#include "controller/core_manager.h"
#include "controller/item_manager.h"
#include "data/audio_constants.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "view/Layer/PopLayer.h"

namespace {

using coretest::HomeTest;

// Plays the core list on the home screen by taps and compares rows, buttons, notices and the power
// number with the player model and with the requests the server got. The slot number, from 1 to
// 10, is the key throughout: it finds the row, its button and the core's record. Cases put a slot
// into a wanted state with place(), which changes model and server together, or change the model
// alone so that the client must refuse by itself. A model change shows only after the row or the
// buttons are updated, either by an explicit call or by the list's 0.5 s refresh.
constexpr int kCrystal = 1100001;  // material of an advance into core 301

class CoreList : public HomeTest {
protected:
    FightLayerCoreList& list() { return home()->coreList(); }
    engine::Widget* row(int order) { return list().rowOf(order); }
    engine::Button* button(int order) { return list().buttonOf(order); }
    // A text node that does not exist reads as "(none)", so expecting an empty string also demands
    // that the node is there.
    std::string label(int order) { return textOf(button(order), "name"); }
    std::string cost(int order) { return textOf(button(order), "label_cost_num_jinbi"); }
    std::string gain(int order) { return textOf(button(order), "technology_addnum"); }
    bool shown(int order, const char* name) {
        engine::Node* n = button(order) ? button(order)->getChildByName(name) : nullptr;
        return n && n->isVisible();
    }
    std::string power() { return textOf(home()->layoutRoot()->findChildByName("image_bg"), "number"); }
    engine::Button* rate(const char* name) { return home()->require<engine::Button>(name); }
    // Scrolls the list so that the slot's row is in view, then taps its button.
    void tapCore(int order) {
        auto* view = home()->require<engine::ScrollView>("scrollview_strong");
        const float room = view->getInnerContainerSize().height - view->getContentSize().height;
        const float top = 99.0f * (order - 1);  // the row's distance from the list's top
        // Slot 1 has top 0 and scrolls to 0 percent. Slot 10 has top 891, more than a list of 990
        // can scroll once the view is higher than 99, so the result is capped at 100. When
        // everything fits, room is not positive and the division is skipped.
        view->jumpToPercentVertical(room > 0 ? std::min(100.0f, top / room * 100) : 0);
        tapNode(button(order));
    }
    // A core in a slot of the player model, the row filled again.
    void place(int order, int coreid, int level) {
        // The slot must not stay in the locked map as well, since a slot is either locked or
        // unlocked.
        model().lockedCore.erase(order);
        model().unlockedCore[order] =
            core_record{order, coreid, level, core_manager::getInstance().getStrengthenValue(coreid, level)};
        // The server's copy of the slot is replaced too, or it would judge the next request by the
        // old core and level. A slot the server does not have is not added.
        for (devserver::Core& c : serverPlayer().cores)
            if (c.coreorder == order) c = devserver::Core{order, coreid, true, level};
        // The bonuses are worked out again from the changed cores before the row is filled.
        model().calculateCoreAddition();
        list().updateCore(order);
    }
    PopLayer* popOnHome() {
        // A pop-up that is already closing is passed over, so a null result means that none is
        // open for use, even while one is still fading.
        for (engine::Node* n : home()->getChildren())
            if (auto* pop = dynamic_cast<PopLayer*>(n); pop && !pop->isClosing()) return pop;
        return nullptr;
    }
};

TEST_F(CoreList, RowsStandInSlotOrderAndShowTheirState) {
    // Grade 23 lies between two slots: slot 6 needs 22 and can be unlocked, slot 7 needs 24 and
    // cannot.
    enterHome("developed", [this] { model().grade = 23; });
    ASSERT_EQ(model().unlockedCore.size() + model().lockedCore.size(), 10u);
    auto* view = home()->require<engine::ScrollView>("scrollview_strong");
    EXPECT_EQ(view->getInnerContainerSize().height, 990);
    EXPECT_EQ(view->getInnerContainerSize().width, 600);
    for (int order = 1; order <= 10; ++order) {
        SCOPED_TRACE(order);
        ASSERT_NE(row(order), nullptr);
        // Slot 1 stands at 891 and slot 10 at 0, so the ten rows fill the height of 990 exactly.
        EXPECT_FLOAT_EQ(row(order)->getPositionY(), 990 - 99 * order) << "99 apart from the top, by slot";
    }
    EXPECT_EQ(power(), "1992") << "100 + 1606 + 276 + 10";

    struct Case {
        int order;
        const char* total;
        const char* tech;
        const char* text;
        const char* cost;
        const char* gain;
        // The total level is rank times 100 plus level: rank 3 at level 12 gives 312, rank 1 at
        // level 4 gives 104.
        bool bright;
    } cases[] = {
        {1, "/312", "Tech: 1606", "强化", "816", "+8 T", true},  // core 103: rank 3 at level 12
        {2, "/104", "Tech: 276", "强化", "400", "+4 T", true},   // core 201: rank 1 at level 4
        {3, "", "Tech: 10", "强化", "200", "+2 T", true},        // rank 0 at level 0: no total level
        {4, "", "", "解锁", "", "", true},                       // unlock_class 8
        {6, "", "", "解锁", "", "", true},                       // unlock_class 22
        {7, "", "", "24级解锁", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(textOf(row(c.order), "name"), c.total);
        EXPECT_EQ(textOf(row(c.order), "addnum"), c.tech);
        EXPECT_EQ(label(c.order), c.text);
        EXPECT_EQ(cost(c.order), c.cost);
        // An empty gain in the table marks a row that cannot be strengthened, and such a row must
        // hide both the gain and the cost picture.
        EXPECT_EQ(shown(c.order, "technology_addnum"), *c.gain != '\0');
        if (*c.gain) {
            EXPECT_EQ(gain(c.order), c.gain);
        }
        EXPECT_EQ(shown(c.order, "image_cost"), *c.gain != '\0');
        EXPECT_EQ(button(c.order)->isBright(), c.bright);
    }
    auto* picture = row(1)->getChildByName<engine::ImageView>("technology_model");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getImage().name, "Map/103.png");
    EXPECT_TRUE(list().isRefreshing());
}

TEST_F(CoreList, TheRateButtonsChooseHowManyLevelsATapBuys) {
    enterHome();
    // Slot 5 is put at level 95, close to the cap of 100, to see a rate of ten cut down to the
    // five levels left.
    place(5, 3, 95);
    EXPECT_TRUE(rate("button_rate")->isBright());
    EXPECT_FALSE(rate("button_rate10")->isBright());
    EXPECT_FALSE(rate("button_rate100")->isBright());

    tapNode(rate("button_rate10"));  // dimmed, yet it acts
    EXPECT_EQ(list().corety(), 10);
    EXPECT_FALSE(rate("button_rate")->isBright());
    EXPECT_TRUE(rate("button_rate10")->isBright());
    EXPECT_EQ(label(1), "强化×10");
    // The price rises with the level, so ten levels cost 8192, a little more than ten times the
    // 816 of the first. The gain is plain multiplication: 10 times 8 is 80.
    EXPECT_EQ(cost(1), "8192");
    EXPECT_EQ(gain(1), "+80 T");
    EXPECT_EQ(label(5), "强化×5") << "level 95: five levels to the cap";
    EXPECT_EQ(cost(5), "1195");
    EXPECT_EQ(gain(5), "+10 T");

    tapNode(rate("button_rate100"));
    EXPECT_EQ(label(3), "强化×100") << "level 0: the whole way to the cap";
    // One level costs 200 at level 0, and the hundred levels together come to about 21900 instead
    // of 20000 because of the same rise. The text counts in units of ten thousand.
    EXPECT_EQ(cost(3), "2.19万");
    EXPECT_EQ(gain(3), "+200 T");
    tapNode(rate("button_rate100"));
    EXPECT_EQ(list().corety(), 100) << "the chosen rate again changes nothing";
    // Choosing a rate is a local matter and sends nothing.
    EXPECT_EQ(sent("strengthen_core"), 0u);
}

TEST_F(CoreList, AStrengthenRaisesThePowerByTheShownGainAndADimButtonOffersGold) {
    enterHome();
    const double before = model().basicmodel.science_point;
    tapCore(1);
    // Checked before any time passes, while the answer is still on its way.
    EXPECT_FALSE(button(1)->isEnabled()) << "one request at a time";
    settle();
    ASSERT_EQ(sent("strengthen_core"), 1u);
    EXPECT_TRUE(button(1)->isEnabled());
    EXPECT_EQ(model().basicmodel.science_point, before + 8);
    EXPECT_EQ(textsShowing("强化成功,科技+8"), 1);
    EXPECT_EQ(textOf(row(1), "name"), "/313");
    // The power was 1992 on entering, and the gain of 8 shown on the button brings it to 2000.
    EXPECT_EQ(power(), "2000");

    // Slot 3 asks 200 for its next level, so 100 is too little. Only the client's gold is lowered,
    // and the buttons are updated by hand instead of waiting for the refresh.
    model().gold = 100;
    list().updateCoreBnt();
    EXPECT_FALSE(button(3)->isBright());
    tapCore(3);
    settle();
    // The count is still that of the first strengthen, so the tap on the dim button sent nothing.
    EXPECT_EQ(sent("strengthen_core"), 1u) << "the manager's pre-check answers";
    ASSERT_NE(popOnHome(), nullptr);
    EXPECT_EQ(popOnHome()->getLocalZOrder(), 999);
    EXPECT_EQ(textsShowing("金币不足"), 1);
    EXPECT_TRUE(button(3)->isEnabled());
}

TEST_F(CoreList, AnUnlockTurnsTheRowAndALockedCoreWaitsForItsGrade) {
    // Grade 9 is enough for slot 4, which needs 8, but one short for slot 5, which needs 10.
    enterHome("developed", [this] { model().grade = 9; });
    tapCore(5);  // unlock_class 10: dim, yet it acts
    settle();
    EXPECT_EQ(sent("unlock_core"), 0u);
    EXPECT_EQ(textsShowing("未达到解锁等级"), 1);
    EXPECT_EQ(label(5), "10级解锁");

    model().grade = 10;
    // No update is called here, so the new label and the lit button can only come from the list's
    // own refresh.
    game_.advance(0.5);  // the refresh
    EXPECT_EQ(label(5), "解锁");
    EXPECT_TRUE(button(5)->isBright());

    tapCore(4);
    settle();
    ASSERT_EQ(sent("unlock_core"), 1u);
    EXPECT_EQ(label(4), "强化");
    EXPECT_EQ(textOf(row(4), "addnum"), "Tech: 10");
    EXPECT_EQ(textsShowing("解锁成功,科技+10"), 1);
    EXPECT_EQ(effectsPlayed(data::CORE_UPGRADE_EFFECT), 1);
    // The unlocked core adds its 10 to the 1992 shown before.
    EXPECT_EQ(power(), "2002");
}

TEST_F(CoreList, AnUnlockThatRevealsASlotGrowsTheListInOrder) {
    enterHome("developed", [this] {
        for (int order = 5; order <= 10; ++order) model().lockedCore.erase(order);
    });
    // The server has to forget the same slots as the model, so that unlocking slot 4 makes it hand
    // out slot 5 as a new one.
    std::erase_if(serverPlayer().cores, [](const devserver::Core& c) { return c.coreorder >= 5; });
    auto* view = home()->require<engine::ScrollView>("scrollview_strong");
    // Rows stand 99 apart from the top of a list at least as high as the view.
    auto listHeight = [view](int rows) { return std::max(view->getContentSize().height, 99.0f * rows); };
    EXPECT_EQ(view->getInnerContainerSize().height, listHeight(4));
    EXPECT_EQ(row(5), nullptr);

    tapCore(4);
    settle();
    ASSERT_NE(row(5), nullptr) << "the answer's newcore";
    EXPECT_EQ(label(5), "解锁");
    EXPECT_FLOAT_EQ(row(5)->getPositionY(), listHeight(5) - 99 * 5);
    // The first row is checked as well, because positions are measured from the bottom and a
    // higher list has to move the existing rows up.
    EXPECT_FLOAT_EQ(row(1)->getPositionY(), listHeight(5) - 99);

    serverPlayer().grade = 40;
    // The server now already has slots 6 to 10, so the next unlock has no slot to reveal. The
    // model is not told of them, and no row may appear.
    for (int order = 6; order <= 10; ++order) serverPlayer().cores.push_back({order, order, false, 0});
    tapCore(5);
    settle();
    EXPECT_EQ(label(5), "强化");
    EXPECT_EQ(row(6), nullptr) << "no newcore, no row";
}

TEST_F(CoreList, AnAdvanceGoesThroughItsPopUpAndShortMaterialsAreNamed) {
    enterHome();
    // Rank 0 at level 100 is the cap, where the button turns from strengthening to advancing.
    place(3, 3, 100);
    EXPECT_EQ(label(3), "进阶");
    EXPECT_EQ(cost(3), "2.00万");
    EXPECT_FALSE(shown(3, "technology_addnum"));
    EXPECT_EQ(textOf(row(3), "name"), "/100");
    // Taken before the advance spends any, to compare with the number the pop-up shows as owned.
    const int crystals = item_manager::getInstance().getItemNumber(kCrystal);

    tapCore(3);
    PopLayer* pop = popOnHome();
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getLocalZOrder(), 999);
    EXPECT_EQ(textsShowing("核心进阶"), 1);
    const PopParams& p = *pop->params();
    EXPECT_EQ(p.returnlayer, "FightLayer");
    EXPECT_EQ(p.gold_cost, 20000);
    ASSERT_EQ(p.attrLabels.size(), 3u);
    EXPECT_EQ(p.attrLabels[0].name, "科技值");
    // The value before is the base 10 plus 100 levels at 2 each, 210. The advance adds 50, which
    // makes 260 and is also the number in the success notice.
    EXPECT_EQ(p.attrLabels[0].value, "210");
    EXPECT_EQ(p.attrLabels[0].newvalue, "260");
    EXPECT_EQ(p.attrLabels[1].value + ">" + p.attrLabels[1].newvalue, "0>1");
    EXPECT_EQ(p.attrLabels[2].name, "强化上限");
    ASSERT_EQ(p.materials.size(), 1u);
    EXPECT_EQ(p.materials[0].id, kCrystal);
    EXPECT_EQ(p.materials[0].neednum, 5);
    EXPECT_EQ(p.materials[0].ownnum, crystals);
    EXPECT_FALSE(button(3)->isEnabled()) << "until the pop-up confirms or goes";

    tapNode(pop->Pop->findChildByName("button_sure"));
    // Checked before settle, so it is the confirm and not the answer that frees the button.
    EXPECT_TRUE(button(3)->isEnabled()) << "at once on confirm";
    settle();
    ASSERT_EQ(sent("upgrade_core"), 1u);
    EXPECT_EQ(popOnHome(), nullptr) << "closed on success";
    EXPECT_EQ(textsShowing("进阶成功,科技+50"), 1);
    EXPECT_EQ(effectsPlayed(data::CORE_UPGRADE_EFFECT), 1);
    EXPECT_EQ(label(3), "强化");
    EXPECT_EQ(textOf(row(3), "name"), "/100") << "rank 1 at level 0";
    auto* picture = row(3)->getChildByName<engine::ImageView>("technology_model");
    EXPECT_EQ(picture->getImage().name, "Map/3.png") << "the picture stays until the list is built again";

    // Short of materials the dim button still opens the pop-up; its confirm is refused locally.
    place(3, 3, 100);
    // Only the client loses the material, so the refusal below must come from its own check.
    model().items.erase(kCrystal);
    list().updateCoreBnt();
    EXPECT_FALSE(button(3)->isBright());
    tapCore(3);
    ASSERT_NE(popOnHome(), nullptr);
    EXPECT_EQ(popOnHome()->params()->materials[0].ownnum, 0);
    tapNode(popOnHome()->Pop->findChildByName("button_sure"));
    settle();
    // Still the one request of the first advance.
    EXPECT_EQ(sent("upgrade_core"), 1u);
    EXPECT_EQ(textsShowing("进阶材料不足"), 1);
    EXPECT_NE(popOnHome(), nullptr) << "it stays open until its backdrop is tapped";
}

TEST_F(CoreList, ARankTenCoreIsFullAsSoonAsItExists) {
    enterHome();
    place(2, 110, 0);
    EXPECT_EQ(label(2), "已满级");
    EXPECT_EQ(textOf(row(2), "addnum"), "Tech: 13760");
    EXPECT_FALSE(shown(2, "label_cost_num_jinbi"));
    EXPECT_FALSE(shown(2, "image_cost"));
    // A full core has nothing to buy, so the tap may open no pop-up, send no request and leave no
    // button disabled.
    tapCore(2);
    settle();
    EXPECT_EQ(popOnHome(), nullptr);
    EXPECT_TRUE(button(2)->isEnabled());
    EXPECT_EQ(sent("upgrade_core") + sent("strengthen_core"), 0u);
}

TEST_F(CoreList, AFullLoginInPlaceBuildsTheListAgain) {
    enterHome();
    place(3, 3, 50);
    // The model is changed behind the list's back, as a new login would do, and the row still
    // shows the old state until reInitCore.
    model().unlockedCore.erase(3);
    model().lockedCore[3] = locked_core_record{3, 3};
    home()->reInitCore();
    EXPECT_EQ(label(3), "解锁");
    // Ten children and not twenty: the old rows must be removed when the new ones are built.
    EXPECT_EQ(home()->require<engine::ScrollView>("scrollview_strong")->getChildrenCount(), 10u);
}

}  // namespace
