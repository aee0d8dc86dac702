// The lab hub through the driver: room buttons from the lab state, lock texts,
// opening the room screens and the preset room, the red dots and the
// countdown that ends an upgrade while the hub is open.

#include "LabTest.h"
#include "controller/alert_manager.h"
#include "view/Layer/lab/CompoundLabLayer.h"
#include "view/Layer/lab/GoldLabLayer.h"

namespace labtest {
namespace {

// Opens the hub on lab states written to the local server and checks what its buttons show, which
// rooms open and when the state is asked for again. Changes made through lab() reach an open hub
// only by a new request, caused by another preset room, updateAlert() or a countdown that has run
// out. The preset room is static state of LabLayer, so it is set before a hub exists as well as
// while one is open.
class LabHub : public LabTest {};

// Looks the text up anew on each call, so it can be polled across a rebuild of the buttons, where
// a kept pointer could go stale.
engine::Text* levelOf(LabLayer* hub, int labtype) {
    return hub->roomButton(labtype)->getChildByName("lv")->getChildByName<engine::Text>("num");
}
// A dot is a child that is there or not, so its presence is tested and not its visibility.
bool dotOn(LabLayer* hub, int labtype) {
    return hub->roomButton(labtype)->getChildByName(alert_manager::kRedDotName) != nullptr;
}

TEST_F(LabHub, RoomsShowTheirLevelOrLockTextAndALockedRoomSaysItOnEveryTap) {
    lab().rooms[1].status = 0;
    lab().rooms[3].level = 4;
    LabLayer* hub = openHub();
    EXPECT_EQ(levelOf(hub, 4)->getString(), "4");
    engine::Node* lock = hub->roomButton(2)->getChildByName("adven_unlock_0");
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->isVisible());
    EXPECT_EQ(lock->getChildByName<engine::Text>("Label_84")->getString(), "需要灵械娘达到XXX级解锁");
    for (int i = 0; i < 2; ++i) {
        game_.tapAt(game_.worldCentre(*hub->roomButton(2)));
        game_.stepFrames(2);
        EXPECT_TRUE(noticeShows("需要灵械娘达到XXX级解锁"));
        // The second tap has to raise a notice of its own, so time is run for the first one to go.
        game_.advance(3);
    }
    EXPECT_EQ(hub->getChildByName("GoldLab"), nullptr);

    game_.tapAt(game_.worldCentre(*hub->roomButton(4)));
    game_.stepFrames(2);
    EXPECT_NE(hub->getChildByName("CompoundLab"), nullptr);
    EXPECT_EQ(hub->currentRoom(), "CompoundLabLayer");
}

TEST_F(LabHub, APresetRoomOpensByItselfOnceAndALockedPresetOnlySaysSo) {
    LabLayer::setSwitchLabType("CompoundLabLayer");
    LabLayer* hub = openHub();
    EXPECT_NE(hub->getChildByName("CompoundLab"), nullptr);
    hub->updateLabInfos(labs().record());  // a rebuild, as after a started upgrade
    int open = 0;
    // Children are counted by name because getChildByName would find one screen just as well if
    // the rebuild had opened a second.
    for (engine::Node* child : hub->getChildren()) open += child->getName() == "CompoundLab";
    EXPECT_EQ(open, 1);

    // The current room named again: nothing more; another room: the rooms are reloaded.
    const size_t asks = asked("get_lab_info");
    LabLayer::setSwitchLabType("CompoundLabLayer");
    game_.stepFrames(5);
    EXPECT_EQ(asked("get_lab_info"), asks);
    // Only the server knows of this lock so far. The notice further down therefore shows that the
    // hub judged the preset by the reloaded rooms.
    lab().rooms[0].status = 0;
    LabLayer::setSwitchLabType("CommandLayer");
    EXPECT_EQ(hub->getChildByName("CompoundLab"), nullptr) << "the open room closes at once";
    ASSERT_TRUE(runUntil([&] { return noticeShows("需要通关XXX关解锁"); }));
    EXPECT_EQ(hub->getChildByName("CenterLab"), nullptr);

    hub->removeFromParent();
    // A preset left behind would open its room in the next hub, since it belongs to the class and
    // not to one hub.
    EXPECT_EQ(LabLayer::presetRoom(), "") << "cleared when the hub leaves";
}

TEST_F(LabHub, RedDotsLightForAFullStoreAndAMadeChip) {
    lab().gold_stored = 64800;  // the level-1 limit exactly
    lab().compound_status = 2;
    lab().compound_product = 1200102;
    lab().compound_end = server().unixTime() - 1;
    LabLayer* hub = openHub();
    EXPECT_TRUE(dotOn(hub, 2));
    EXPECT_TRUE(dotOn(hub, 4));
    EXPECT_FALSE(dotOn(hub, 1));
    EXPECT_FALSE(dotOn(hub, 3));

    // One coin under the limit puts the dot out, although the gold room's own bar rounds 64799 of
    // 64800 up to 100 %.
    lab().gold_stored = 64799;
    lab().compound_status = 1;
    serverPlayer().assist_jobs = {{1, 1, 2, 0, {3040101}}};  // a finished job on the server's board
    serverPlayer().assist_jobs_renewed = server().unixTime();
    hub->updateAlert();
    EXPECT_TRUE(runUntil([&] { return dotOn(hub, 1); }, 2)) << "a finished job";
    // A dot that should be gone is checked only after some more frames, so that late answers have
    // their say too.
    game_.stepFrames(30);
    EXPECT_FALSE(dotOn(hub, 2));
    EXPECT_FALSE(dotOn(hub, 4));
}

TEST_F(LabHub, AnUpgradeThatEndsWhileTheHubIsOpenRebuildsTheButtonsAndTheRoomScreenFollows) {
    lab().rooms[0].level = 3;
    lab().levelup_lab = 2;
    lab().levelup_end = server().unixTime() + 3;
    LabLayer* hub = openHub();
    EXPECT_EQ(levelOf(hub, 2)->getString(), "1");
    game_.tapAt(game_.worldCentre(*hub->roomButton(2)));
    game_.stepFrames(30);
    auto* gold = GoldLabLayer::getInstance();
    ASSERT_NE(gold, nullptr);
    // This pointer may be kept: the room's screen stays while the hub rebuilds its buttons, and
    // the same caption is read again afterwards.
    auto* caption = gold->findChildByName("button_upgrade")->getChildByName<engine::Text>("label");
    EXPECT_EQ(caption->getString(), "正在升级");
    // The limit of 8 s covers the 3 s countdown and the exchange with the server that follows it.
    ASSERT_TRUE(runUntil([&] { return levelOf(hub, 2)->getString() == "2"; }, 8));
    ASSERT_TRUE(runUntil([&] { return caption->getString() == "车间升级"; }, 3));
    ASSERT_TRUE(runUntil([&] { return gold->level() == 2; }, 3)) << "the room asks for its new level";
}

}  // namespace
}  // namespace labtest
