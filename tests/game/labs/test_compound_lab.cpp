// The compound room's screen through the driver: choosing a chip puts in its
// diagram and product, a missing diagram is greyed and leads to how to obtain
// it, the confirmation's times, a synthesis running to a quick harvest, the
// finished state and the delayed return.

#include "LabTest.h"
#include "controller/item_manager.h"
#include "view/Layer/lab/CompoundLabLayer.h"
#include "view/Sprite/ItemSprite.h"
#include "view/Sprite/ItemsPanel.h"

namespace labtest {
namespace {

// The helpers drive the screen as a player does, so a chip must be among the client's items before
// choose() can find it. Tests that start a synthesis also need the chip and its diagram on the
// server, which runs the job.
class CompoundLab : public LabTest {
public:
    CompoundLabLayer* open() {
        CompoundLabLayer* screen =
            game_.scene()->addChild(CompoundLabLayer::create(false), 10, "CompoundLab");
        // The record is empty until the server has answered; the slots and the button text depend
        // on it.
        EXPECT_TRUE(runUntil([&] { return screen->record().has_value(); }));
        return screen;
    }
    // Opens the picker from slot 1 and chooses `chip`.
    void choose(CompoundLabLayer* screen, int chip) {
        tapIn(screen, "button_1");
        auto* picker = screen->getChildByName<ItemsPanel>("compound_picker");
        ASSERT_NE(picker, nullptr);
        // The picker fills its cells over several frames, so looking too early could miss the
        // chip.
        ASSERT_TRUE(runUntil([&] { return !picker->isFeeding(); }, 1));
        for (ItemsPanelCell* cell : picker->getCells()) {
            if (cell->itemid == chip) {
                game_.tapAt(game_.worldCentre(*cell));
                game_.stepFrames(1);
            }
        }
        // Stops here if the chip had no cell or the tap missed, before the action button confirms
        // a wrong choice.
        ASSERT_EQ(picker->getSelected() ? picker->getSelected()->itemid : 0, chip);
        game_.tapAt(game_.worldCentre(*picker->getActionButton()));
        game_.stepFrames(2);
    }
    // Null when the slot holds no icon; the button itself must exist.
    ItemSprite* icon(CompoundLabLayer* screen, int slot) {
        return screen->findChildByName("button_" + std::to_string(slot))
            ->getChildByName<ItemSprite>(CompoundLabLayer::kIconName);
    }
    // The same button shows each state: 开始合成 when idle, 快速收获 while running and 收获晶体 when finished.
    std::string actionText(CompoundLabLayer* screen) {
        return screen->findChildByName("button_gainawards")
            ->getChildByName<engine::Text>("label")
            ->getString();
    }
};

TEST_F(CompoundLab, OnlyLabChipsAreOffered) {
    struct Case {
        int id;
        bool chip;
    } cases[] = {{1200101, true},  {1200505, true},  {1200100, false},
                 {1200110, false}, {1210101, false}, {1100001, false}};
    // 1210101 is the diagram that belongs to chip 1200101, so diagrams are kept out of the picker
    // as well.
    for (const Case& c : cases) EXPECT_EQ(CompoundLabLayer::isLabChip(c.id), c.chip) << c.id;
}

TEST_F(CompoundLab, AChosenChipBringsItsDiagramAndProductAndAMissingDiagramLeadsToHowToObtainIt) {
    // Put on the client only, which is enough here because no synthesis is requested.
    item_manager::getInstance().putItem(12, 1200102, 1);
    CompoundLabLayer* screen = open();
    EXPECT_EQ(actionText(screen), "开始合成");
    choose(screen, 1200102);
    EXPECT_EQ(screen->slotItem(1), 1200102);
    // For chip 1200102 the diagram is the chip's id plus 10000, and the product in slot 3 is the
    // id plus 1, the next level.
    EXPECT_EQ(screen->slotItem(2), 1210102);
    EXPECT_EQ(screen->slotItem(3), 1200103);
    ASSERT_NE(icon(screen, 2), nullptr);
    EXPECT_EQ(icon(screen, 2)->getOpacity(), 60) << "the diagram is not held";
    EXPECT_EQ(icon(screen, 2)->getColor().r, 112);
    tapIn(screen, "button_2");
    EXPECT_TRUE(runUntil([&] { return noticeShows("尚未拥有该物品"); }, 1));
    PopLayer* howTo = popIn(game_.scene());
    ASSERT_NE(howTo, nullptr) << "how to obtain it, on the running scene";
    howTo->removeFromParent();

    item_manager::getInstance().putItem(14, 1210101, 1);
    choose(screen, 1200101);
    EXPECT_EQ(icon(screen, 2)->getOpacity(), 255);
    // Lets the earlier notice disappear, or the check below would find its text again.
    game_.advance(3);
    // An unchanged child count shows that tapping a held diagram opens no pop-up.
    const size_t pops = game_.scene()->getChildrenCount();
    tapIn(screen, "button_2");
    EXPECT_FALSE(noticeShows("尚未拥有该物品"));
    EXPECT_EQ(game_.scene()->getChildrenCount(), pops);
}

TEST_F(CompoundLab, ATopLevelChipChangesNothing) {
    item_manager::getInstance().putItem(12, 1200105, 1);
    CompoundLabLayer* screen = open();
    // A valid choice first, so that the refused one has something to leave in place.
    choose(screen, 1200101);
    choose(screen, 1200105);
    // 1200105 is the highest level and has no next chip to make, so the notice appears and the
    // slots keep 1200101 and its product 1200102.
    EXPECT_TRUE(runUntil([&] { return noticeShows("芯片已满级"); }, 1));
    EXPECT_EQ(screen->slotItem(1), 1200101);
    EXPECT_EQ(screen->slotItem(3), 1200102);
}

TEST_F(CompoundLab, ASynthesisStartsAfterTheConfirmationAndIsHarvestedAtOnceForDiamonds) {
    lab().rooms[3].level = 4;  // speed_up 0.2
    item_manager::getInstance().putItem(12, 1200102, 1);
    item_manager::getInstance().putItem(14, 1210102, 1);
    // The server needs the two items as well, since it checks and uses them up itself.
    serverPlayer().items[1200102] = {1200102, 1, {}};
    serverPlayer().items[1210102] = {1210102, 1, {}};
    // The login loaded the room at level 1, so the raised level has to be fetched before the
    // screen opens.
    fetchLabInfo();
    CompoundLabLayer* screen = open();
    EXPECT_EQ(screen->level(), 4);
    choose(screen, 1200102);
    tapIn(screen, "button_gainawards");
    PopLayer* confirm = popIn(screen);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(countTexts(confirm, "消耗卷轴与晶体花费60min合成更高级晶体"), 1);
    // The speed-up is taken off the time: 60 × (1 - 0.2) = 48 minutes.
    EXPECT_EQ(countTexts(confirm, "4级车间,时间加速120%,只需48min"), 1);
    tapIn(confirm, "button_sure");
    ASSERT_TRUE(runUntil([&] { return noticeShows("开始合成~~~"); }));
    ASSERT_TRUE(runUntil([&] { return actionText(screen) == "快速收获"; }));
    EXPECT_EQ(item_manager::getInstance().getItemNumber(1200102), 0);
    auto* clock = screen->findChildByName("timeleft_bg")->getChildByName<engine::Text>("label");
    const int64_t left = screen->record()->remain_time;
    // 48 minutes are 2880 seconds; the lower bound leaves room for the time that passes while the
    // answers arrive.
    EXPECT_GT(left, 2870);
    EXPECT_LE(left, 2880) << "48 min at most";
    EXPECT_EQ(clock->getString(), LabUpgradeFlow::clock(left));
    game_.advance(2);
    EXPECT_EQ(clock->getString(), LabUpgradeFlow::clock(left - 2)) << "counted down each second";

    tapIn(screen, "button_gainawards");
    PopLayer* quick = popIn(screen);
    ASSERT_NE(quick, nullptr);
    const int64_t diamonds = model().diamond;
    tapIn(quick, "button_sure");
    ASSERT_TRUE(runUntil([&] { return noticeShows("快速收获成功"); }));
    // 2878 / 240 is just under 12, and a started span counts in full.
    EXPECT_EQ(model().diamond, diamonds - 12) << "about 2878 s: twelve started four-minute spans";
    EXPECT_EQ(item_manager::getInstance().getItemNumber(1200103), 1);
    ASSERT_TRUE(runUntil([&] { return actionText(screen) == "开始合成"; }));
}

TEST_F(CompoundLab, AFinishedChipIsHarvestedAndTheReturnWaitsHalfASecond) {
    lab().compound_status = 2;
    lab().compound_crystal = 1200101;
    lab().compound_scroll = 1210101;
    lab().compound_product = 1200102;
    // One second in the past, so the synthesis is over when the screen asks.
    lab().compound_end = server().unixTime() - 1;
    CompoundLabLayer* screen = open();
    EXPECT_EQ(actionText(screen), "收获晶体");
    // The used chip is nearly transparent, while the product is fully opaque.
    EXPECT_EQ(icon(screen, 1)->getOpacity(), 20);
    EXPECT_EQ(icon(screen, 3)->getOpacity(), 255);
    // The loaded player may already hold some of the product, so the gain is measured against
    // this.
    const int held = item_manager::getInstance().getItemNumber(1200102);
    tapIn(screen, "button_gainawards");
    ASSERT_TRUE(runUntil([&] { return actionText(screen) == "开始合成"; }));
    EXPECT_EQ(item_manager::getInstance().getItemNumber(1200102), held + 1);
    PopLayer* reward = popIn(screen);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(countTexts(reward, "恭喜获得"), 1) << "the reward pop-up on the screen";
    // Taken away so that it does not cover the return button for the tap below.
    reward->removeFromParent();

    // The reference does not keep the screen alive, so it can tell when the screen is gone.
    engine::NodeRef<CompoundLabLayer> ref(screen);
    tapIn(screen, "button_return");
    // 0.3 seconds is short of the half-second delay, and the second step brings the total to 0.6,
    // past it.
    game_.advance(0.3);
    EXPECT_TRUE(ref.isAlive());
    game_.advance(0.3);
    EXPECT_FALSE(ref.isAlive());
}

}  // namespace
}  // namespace labtest
