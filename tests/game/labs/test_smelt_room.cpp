// The smelt room through the driver against the local server: the candidates
// and the slots, the picker, smelting with its result lines and the reveal of
// new parts, the forge with its goods and paid refreshes, the room's upgrade
// button at the top level, and how the room is reached.

#include "LabTest.h"
#include "controller/component_manager.h"
#include "controller/item_manager.h"
#include "data/ComponentTable.h"
#include "data/constants.h"
#include "engine/ui/Text.h"
#include "view/Layer/lab/SmeltLayer.h"
#include "view/Sprite/ItemsPanel.h"

namespace labtest {
namespace {

// Drives the smelt room's two panels, smelting and forge, by taps and checks slots, notices,
// points and requests. bag() writes the parts to the server and reloads the account, and open()
// then builds the room from what the client holds, so bag() comes first. Where exact awards or a
// refusal are needed, script() replaces the server's answer; the other requests get the local
// server's own. Most effects need frames, so checks wait with runUntil, while those on a button's
// dimming right after a tap must come before the answer.
constexpr int kGreenPart = 5021100;  // quality 2, anyone, slot 1
constexpr int kWhitePart = 5011100;  // quality 1, anyone, slot 1
constexpr int kWhiteTank = 5011201;  // quality 1, tanks only, slot 1
constexpr int kDodgePart = 5012100;  // the "developed" bag: order 1 at level 0, order 2 locked

// Fixture with helpers to fill the bag, open the room and read it. Slots and goods count from 0 in
// code, but the widgets button_1 and forge_1 count from 1.
class SmeltRoom : public LabTest {
public:
    // The server's bag of parts, loaded into the client: {item id, {level, locked} per piece}.
    void bag(std::vector<std::pair<int64_t, std::vector<std::pair<int64_t, bool>>>> parts) {
        devserver::Player& p = serverPlayer();
        // Removes the parts the account already has and keeps all other items. An id without a row
        // in the component table gives null and stays. The iterator moves on by erase()'s return
        // value, because erasing invalidates the old one.
        for (auto it = p.items.begin(); it != p.items.end();) {
            const data::ComponentRow* row = data::component_data().tryFind(static_cast<int>(it->first));
            it = row && row->bag_item_type == data::kITEM_COMPONENT ? p.items.erase(it) : std::next(it);
        }
        // The server keeps the number of pieces apart from the stacks, so it is built up again
        // with them: three pieces of one id add 3, not 1.
        p.component_count = 0;
        for (const auto& [id, pieces] : parts) {
            devserver::ItemStack stack{id, static_cast<int64_t>(pieces.size()), {}};
            for (const auto& [level, locked] : pieces)
                stack.component_attrs.push_back({1, level, {}, locked});
            p.component_count += static_cast<int64_t>(pieces.size());
            p.items[id] = stack;
        }
        // The client sees the new bag only by loading the account again. A failed ASSERT leaves
        // just this helper, and the calling test runs on.
        ASSERT_TRUE(load(id_));
    }
    // Fetches the lab state first, so room levels set through lab() before this call are the ones
    // shown. Two frames are enough here, as the slots are filled from the bag the client already
    // has.
    SmeltLayer* open() {
        fetchLabInfo();
        SmeltLayer* room = game_.scene()->addChild(SmeltLayer::create(false), 10, "SmeltLab");
        game_.stepFrames(2);
        return room;
    }
    // Gives the whole row as {item id, order} pairs with {0, 0} for an empty slot, so one
    // comparison covers content, sequence and gaps.
    static std::vector<std::pair<int, int>> slots(SmeltLayer* room) {
        std::vector<std::pair<int, int>> out;
        for (int k = 0; k < SmeltLayer::kSlots; ++k)
            out.push_back(room->slot(k) ? std::pair{room->slot(k)->itemid, room->slot(k)->order}
                                        : std::pair{0, 0});
        return out;
    }
    // The number is a text named label_num inside a node of the same name, hence the two searches.
    std::string points(SmeltLayer* room) {
        return room->findChildByName("label_num")->findChildByName<engine::Text>("label_num")->getString();
    }
    void smelt(SmeltLayer* room) { tapIn(room, "button_sure"); }
    // k starts at 1, so forgeCell(room, 1) belongs to forgeGoods()[0].
    engine::Widget* forgeCell(SmeltLayer* room, int k) {
        return room->findChildByName<engine::Widget>("forge_" + std::to_string(k));
    }
};

TEST_F(SmeltRoom, UnlockedPartsFillTheSlotsInOrderAndALockedOneIsNeverOffered) {
    // Traced through the sorting: the three white level-0 pieces are kWhitePart 2, kWhiteTank 1
    // and the locked kWhitePart 3, which drops out. By item id 5011100 comes before 5011201. The
    // white piece of level 2 follows, and the green one is last although its level is 0, since
    // quality counts first.
    bag({{kWhiteTank, {{0, false}}},
         {kWhitePart, {{2, false}, {0, false}, {0, true}}},
         {kGreenPart, {{0, false}}}});
    SmeltLayer* room = open();
    // Quality, then level, then item id, then order.
    EXPECT_EQ(slots(room),
              (std::vector<std::pair<int, int>>{
                  {kWhitePart, 2}, {kWhiteTank, 1}, {kWhitePart, 1}, {kGreenPart, 1}, {0, 0}, {0, 0}}));
    EXPECT_EQ(room->candidates().size(), 4u);

    // The picker lists every candidate, marks those placed, and offers a change or a removal.
    tapIn(room, "button_5");
    // button_5 is the fifth slot, which is empty, so all four candidates sit in other slots and
    // each cell has to carry the mark 2.
    auto* picker = room->getChildByName<ItemsPanel>("smelt_picker");
    ASSERT_NE(picker, nullptr);
    // The picker fills its list over several frames; counting the cells earlier could find too
    // few.
    ASSERT_TRUE(runUntil([&] { return !picker->isFeeding(); }, 1));
    ASSERT_EQ(picker->getCells().size(), 4u);
    for (ItemsPanelCell* cell : picker->getCells()) EXPECT_EQ(cell->used, 2) << "placed in another slot";
    picker->exit();
    game_.stepFrames(2);

    // button_1 is slot(0), which holds a part, so the picker's action here is a removal and not a
    // placing.
    tapIn(room, "button_1");
    picker = room->getChildByName<ItemsPanel>("smelt_picker");
    ASSERT_TRUE(runUntil([&] { return !picker->isFeeding(); }, 1));
    game_.tapAt(game_.worldCentre(*picker->getActionButton()));  // 卸下 of the first, selected
    game_.stepFrames(2);
    EXPECT_FALSE(room->slot(0).has_value());
}

TEST_F(SmeltRoom, TheTabsNameTheirPanelsAndKeepTheirCaptionsAsTheyTurn) {
    bag({});
    SmeltLayer* room = open();
    // A missing or hidden label gives "(none)", so a lost caption fails as a readable difference
    // and not as a null pointer.
    const auto caption = [&](const char* tab) {
        auto* label = room->findChildByName(tab)->findChildByName<engine::Text>("label");
        return label && label->isVisible() ? label->getString() : std::string("(none)");
    };
    EXPECT_EQ(caption("button_smelt"), "熔炼");
    EXPECT_EQ(caption("button_bulid"), "零件打造");
    tapIn(room, "button_bulid");  // the caption takes no touch of its own
    // The turn to the other panel is waited for, as it need not be done in the frame of the tap.
    ASSERT_TRUE(runUntil([&] { return room->findChildByName("framepanel_build")->isVisible(); }, 1));
    tapIn(room, "button_smelt");
    ASSERT_TRUE(runUntil([&] { return room->findChildByName("framepanel")->isVisible(); }, 1));
    EXPECT_EQ(caption("button_smelt"), "熔炼");
    EXPECT_EQ(caption("button_bulid"), "零件打造");
}

TEST_F(SmeltRoom, SmeltingNothingSendsNothing) {
    bag({});
    SmeltLayer* room = open();
    smelt(room);
    EXPECT_TRUE(runUntil([&] { return noticeShows("需要至少一个进行熔炼！！！"); }, 1));
    EXPECT_EQ(asked("smelt_component"), 0u);
    EXPECT_TRUE(room->findChildByName<engine::Button>("button_sure")->isBright());
}

TEST_F(SmeltRoom, ASmeltShowsItsPointsAndRefundsAndFillsTheSlotsAgain) {
    bag({{kWhitePart, {{0, false}, {0, false}, {0, false}}}});
    // The scripted answer fixes the numbers: three awards of 10 points without a new part make the
    // single line of +30.
    script<proto::smelt_component>([](const proto::smelt_component::Request&) {
        proto::smelt_component::Answer a;
        a.result = 1;
        a.smeltawards = {{10, std::nullopt, std::nullopt},
                         {10, std::nullopt, std::nullopt},
                         {10, std::nullopt, std::nullopt}};
        // The 52 is the stock after the refund, not the amount given back. A client that held 50
        // would show a refund of 2, so the old stock is read before the smelt.
        a.return_items = {{1100001, 1100001, 52, {}}};
        return a;
    });
    const int before = model().component_smeltnum;
    const int crystals = item_manager::getInstance().getItemNumber(1100001);
    SmeltLayer* room = open();
    smelt(room);
    // Has to be checked straight after the tap, before the answer lights the button again.
    EXPECT_FALSE(room->findChildByName<engine::Button>("button_sure")->isBright()) << "while the smelt runs";
    ASSERT_TRUE(runUntil([&] { return textsShowing(" 熔炼点+30") == 1; }, 2));
    EXPECT_TRUE(
        runUntil([&] { return textsShowing("返还1级魂能结晶 * " + std::to_string(52 - crystals)) == 1; }, 1))
        << "the refund line, 0.5 s later";
    game_.advance(1);
    EXPECT_EQ(points(room), std::to_string(before + 30));
    EXPECT_EQ(model().component_smeltnum, before + 30);
    EXPECT_TRUE(room->candidates().empty()) << "the three pieces are gone";
    EXPECT_TRUE(room->findChildByName<engine::Button>("button_sure")->isBright());
}

TEST_F(SmeltRoom, NewPartsAreRevealedOneAfterAnotherEachForTwoAndAHalfSecondsUnlessTapped) {
    bag({{kWhitePart, {{0, false}, {0, false}}}});
    script<proto::smelt_component>([](const proto::smelt_component::Request&) {
        proto::smelt_component::Answer a;
        a.result = 1;
        a.items = {{kGreenPart, kGreenPart, 2, {{1, 0, {}, false}, {1, 0, {}, false}}}};
        // Each award names its new part by item id and order, so the two pieces of the one green
        // stack are revealed separately.
        a.smeltawards = {{12, kGreenPart, 1}, {12, kGreenPart, 2}};
        return a;
    });
    SmeltLayer* room = open();
    // Both reveals use this one widget, so the second part shows as the panel becoming visible
    // again after it was closed.
    auto* reveal = room->findChildByName<engine::Widget>("panel_new");
    smelt(room);
    ASSERT_TRUE(runUntil([&] { return reveal->isVisible(); }, 1));
    EXPECT_EQ(reveal->findChildByName<engine::Text>("label_name")->getString(),
              data::component_data().find(kGreenPart)->name);
    game_.tapAt({320, 300});  // too early: taps count from 0.5 s on
    game_.stepFrames(2);
    EXPECT_TRUE(reveal->isVisible());
    game_.advance(0.6);
    game_.tapAt({320, 300});
    game_.stepFrames(2);
    EXPECT_FALSE(reveal->isVisible()) << "a tap closes the first";
    ASSERT_TRUE(runUntil([&] { return reveal->isVisible(); }, 1)) << "the second follows";
    // 2.4 s and then 0.2 s put the checks on either side of the 2.5 s limit, at about 2.4 s and
    // 2.6 s.
    game_.advance(2.4);
    EXPECT_TRUE(reveal->isVisible());
    game_.advance(0.2);
    EXPECT_FALSE(reveal->isVisible()) << "closed by itself 2.5 s after it showed";
    game_.advance(0.5);
    // Both white pieces went into the smelt, so the two candidates can only be the green ones.
    EXPECT_EQ(room->candidates().size(), 2u) << "the two new pieces are candidates";
}

TEST_F(SmeltRoom, ARefusedOrUnknownAnswerBringsTheButtonBack) {
    // 0 is the plain refusal and 7 stands for a result the client does not know; both must end in
    // the same notice and a usable button.
    for (int64_t result : {0, 7}) {
        SCOPED_TRACE(result);
        bag({{kWhitePart, {{0, false}}}});  // a refusal of 0 takes the client's bag from the (empty) answer
        script<proto::smelt_component>([result](const proto::smelt_component::Request&) {
            proto::smelt_component::Answer a;
            a.result = result;
            return a;
        });
        SmeltLayer* room = open();
        smelt(room);
        ASSERT_TRUE(runUntil([&] { return noticeShows("熔炼失败~~~"); }, 1));
        EXPECT_TRUE(room->findChildByName<engine::Button>("button_sure")->isBright());
        room->removeFromParent();
        // Lets the notice of the first round go, so that the second round waits for its own.
        game_.advance(3);
    }
}

TEST_F(SmeltRoom, TheForgeSellsEachGoodOnceForSmeltPoints) {
    bag({});
    // bag() has already loaded the account, so points set after it need a second load to reach the
    // client.
    serverPlayer().component_smeltnum = 100000;
    ASSERT_TRUE(load(id_));
    SmeltLayer* room = open();
    tapIn(room, "button_bulid");
    ASSERT_TRUE(runUntil([&] { return room->forgeGoods().size() == 4u; }, 2));
    EXPECT_TRUE(room->findChildByName("framepanel_build")->isVisible());
    EXPECT_FALSE(room->findChildByName("framepanel")->isVisible());
    // Copied, so the price is worked out from the good as it was offered, whatever the purchase
    // does to the list.
    const proto::market_good good = room->forgeGoods()[0].good;
    // The price is the number of pieces times the smelt points of one piece; a part without such a
    // price counts as 0.
    const int64_t price =
        good.item_number *
        data::component_data().find(static_cast<int>(good.itemtype))->price_smeltsnum.value_or(0);
    auto* buy = forgeCell(room, 1)->findChildByName<engine::Button>("button_qianghua");
    EXPECT_EQ(buy->findChildByName<engine::Text>("label_cost_num_jinbi")->getString(),
              global_trans_number(static_cast<double>(price)));
    EXPECT_TRUE(buy->isBright());
    game_.tapAt(game_.worldCentre(*buy));
    ASSERT_TRUE(runUntil([&] { return !buy->isBright(); }, 2));
    EXPECT_EQ(points(room), std::to_string(100000 - price));
    EXPECT_EQ(serverPlayer().component_smeltnum, 100000 - price);

    game_.advance(3);
    game_.tapAt(game_.worldCentre(*buy));  // dim, still asks
    // The second request shows that a dimmed button does not stop the tap: the sold-out text comes
    // only after the server has been asked again.
    ASSERT_TRUE(runUntil([&] { return asked("market_buy") == 2; }, 2));
    EXPECT_TRUE(runUntil([&] { return textsShowing("已售罄") >= 1; }, 1));
}

TEST_F(SmeltRoom, TheForgeRefreshCostsFortyAndStopsAfterTwentyADay) {
    bag({});
    SmeltLayer* room = open();
    tapIn(room, "button_bulid");
    auto* renew = room->findChildByName<engine::Button>("button_renew");
    ASSERT_TRUE(runUntil([&] { return renew->isVisible(); }, 2));
    EXPECT_EQ(renew->findChildByName<engine::Text>("cost")->getString(), "40");
    game_.tapAt(game_.worldCentre(*renew));
    game_.stepFrames(2);
    PopLayer* pop = popIn(room);
    ASSERT_NE(pop, nullptr);
    EXPECT_FALSE(renew->isBright()) << "dim while the pop-up is open";
    EXPECT_GE(countTexts(pop, "刷新零件打造"), 1);
    // Takes the pop-up away without confirming it, so no refresh is sent and the count at the end
    // stays 0.
    pop->removeFromParent();

    devserver::MarketState& forge = serverPlayer().trade.markets[data::MARKET_TYPE_COMPONENT];
    // The used refreshes belong to a day, held as whole days of Unix time (172800 s is day 2), so
    // the day is set along with the 20.
    forge.refreshDay = server().unixTime() / 86400;
    forge.refreshUsed = 20;
    // Makes the open room ask for the forge again, which brings it the used-up count. The button
    // then lights up but shows no cost icon.
    room->updateBuildPanel();
    ASSERT_TRUE(runUntil([&] { return renew->isBright(); }, 2));
    EXPECT_FALSE(renew->findChildByName("cost_icon")->isVisible());
    game_.tapAt(game_.worldCentre(*renew));
    EXPECT_TRUE(runUntil([&] { return noticeShows("今日刷新次数已用完，请明日再来!"); }, 1));
    EXPECT_EQ(popIn(room), nullptr);
    EXPECT_EQ(asked("refresh_market"), 0u);
}

TEST_F(SmeltRoom, TheRefreshButtonIsDimWhileItsRequestIsOutAndLitAfterARefusal) {
    bag({});
    script<proto::refresh_market>([](const proto::refresh_market::Request&) {
        proto::refresh_market::Answer a;
        a.result = 0;
        return a;
    });
    // Plenty for the cost of 40, so the refusal comes from the scripted answer and not from an
    // empty purse.
    model().diamond = 1000;
    SmeltLayer* room = open();
    tapIn(room, "button_bulid");
    auto* renew = room->findChildByName<engine::Button>("button_renew");
    ASSERT_TRUE(runUntil([&] { return renew->isVisible(); }, 2));
    game_.tapAt(game_.worldCentre(*renew));
    game_.stepFrames(2);
    PopLayer* pop = popIn(room);
    ASSERT_NE(pop, nullptr);
    tapIn(pop, "button_sure");
    // Checked with the request still out. isDimmed() is the room's own note on the button and
    // isBright() the widget's look, and the two have to agree.
    EXPECT_TRUE(room->isDimmed(renew)) << "while the refresh is out";
    EXPECT_FALSE(renew->isBright());
    ASSERT_TRUE(runUntil([&] { return !room->isDimmed(renew); }, 2));
    EXPECT_EQ(asked("refresh_market"), 1u);
    EXPECT_TRUE(renew->isBright()) << "the player may ask again";
}

TEST_F(SmeltRoom, AtTheTopLevelTheUpgradeButtonSaysSoAndOpensNothing) {
    // The command centre is raised as well, so that its level cannot be what stands in the way of
    // the upgrade.
    lab().rooms[0].level = 10;
    lab().rooms[2].level = 10;
    SmeltLayer* room = open();
    EXPECT_EQ(room->findChildByName("title_bg")->findChildByName<engine::Text>("num")->getString(), "10");
    tapIn(room, "button_upgrade");
    EXPECT_TRUE(runUntil([&] { return noticeShows("打造车间已满级"); }, 1));
    EXPECT_EQ(popIn(room), nullptr);
}

TEST_F(SmeltRoom, ARequestForTheRoomOpensTheHubOnIt) {
    // First without a request, as a control: a hub opened plainly must not bring up the smelt
    // room.
    LabLayer* hub = openHub();
    EXPECT_EQ(hub->getChildByName("SmeltLab"), nullptr);
    hub->removeFromParent();
    // Set only after the first hub has left, because a leaving hub clears the preset and would
    // wipe an earlier request.
    LabLayer::setSwitchLabType("SmeltLayer");
    hub = openHub();
    ASSERT_TRUE(runUntil([&] { return hub->getChildByName("SmeltLab") != nullptr; }, 1));
    EXPECT_NE(SmeltLayer::getInstance(), nullptr);
}

}  // namespace
}  // namespace labtest
