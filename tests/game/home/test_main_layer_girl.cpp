// The hub girl: her picture or the lead model, the tap-talk cycles with the
// favour they earn and the shake that ends them, her place beside the panels,
// and the look change reported with "set_sculpture", accepted or refused.
#include <gtest/gtest.h>

#include <any>
#include <set>

#include "HomeTest.h"
#include "controller/hubgirl_manager.h"
#include "controller/storage.h"
#include "data/DialogueTables.h"
#include "engine/layered/LayeredModelRuntime.h"
#include "engine/storage/KeyValueStore.h"
#include "fight/FightManager.h"
#include "view/Layer/R2dLayer.h"
#include "view/Layer/EquipLayer.h"
#include "view/Layer/MainLayer.h"

namespace {

using hometest::HomeTest;

// Taps the hub girl and checks her bubbles, her place, the favour requested and the look chosen on
// the roster. The chosen girl is kept in the key-value store, in the server's portrait and in the
// model, and an accepted change must reach all three. Talk cycle and pending greeting sit in the
// hubgirl_manager singleton and outlive a hub, while picture and queue are reached through the
// open hub's girl. A look change therefore shows only after openHub has been called again.
constexpr int kBlanche = 1;  // owned by the fresh player; talk groups of 3, 4 and 2 lines
constexpr int kErica = 2;    // offset 70

// The helpers fetch the hub, the girl and the roster anew at each call, so they follow a screen
// change, but the screen they ask must exist at that moment. Text helpers give an empty string
// when the bubble is absent.
class HubGirlTest : public HomeTest {
protected:
    // The game with `girl` chosen for the hub (the login takes her from the server's portrait) and
    // girl 2 owned as well.
    void enterWithGirl(int girl) {
        // Written before the login, so that the store and the server's portrait name the same girl
        // from the start.
        storage::keyValues().setInt(SHOWGIRL_STORAGE_KEY, girl);
        enterGame([girl](devserver::Player& p) {
            p.souls[kErica].contract = true;
            p.head_sculpture = girl;
        });
        // The idle fight behind the hub moves on no further (its state machine stops): a boss it
        // beats would cover her with its reward, at a time that depends on how the fight goes.
        FightManager::getInstance().unloop();
    }
    MainLayerGirl& girl() { return MainLayer::getInstance()->girl(); }
    hubgirl_manager& state() { return hubgirl_manager::getInstance(); }
    engine::Node* bubble(const char* name) const { return MainLayer::getInstance()->getChildByName(name); }
    std::string bubbleText(const char* name) const {
        std::string text;
        if (engine::Node* b = bubble(name)) collectTexts(b, text);
        return text;
    }
    // The group of the line the talk bubble shows.
    int groupShown() const {
        // Finds the row by its text, and the first match wins. The group is the classification
        // modulo 1000, so 1003 would give 3; 0 means that no row has this text.
        const std::string text = bubbleText(MainLayerGirl::kTalkName);
        for (const data::TalkLineRow& row : data::role_conversation_data().rows())
            if (row.dec == text) return row.classification % 1000;
        return 0;
    }
    // A tap on her, and the bubble's 3 s.
    void tapGirl() {
        // Steps a single frame, enough for the bubble to appear. A caller that wants the next line
        // must let kTalkSeconds pass first.
        ASSERT_TRUE(game_.tap(MainLayerGirl::kPictureName));
        game_.stepFrames(1);
    }
    // The shake runs on the background layer's object and not on the girl, and any action running
    // there counts as one.
    bool shaking() const { return SwitchManageLayer::bgLayer()->obj->getNumberOfRunningActions() > 0; }
    // The group must exist in the table, since the row found is used directly.
    static size_t groupSize(int soul, int group) {
        return data::conversation_class_data().find(data::talkGroupKey(soul, group))->lines.size();
    }
    const EquipLayerParam* roster() const { return EquipLayer::getInstance()->param().get(); }
    // From the hub with its panels hidden to the roster; the player leaves it with `chosen`.
    void chooseOnRoster(std::vector<formation_entry> chosen) {
        openHub();
        // The look button is visible only while the panels are hidden, so they have to be moved
        // away before it can be tapped.
        ASSERT_TRUE(game_.tap("button_allhide"));
        game_.advance(MainLayer::kPanelMoveSeconds);
        ASSERT_TRUE(game_.tap("button_change_model"));
        game_.stepFrames(kSwitchFrames);
        ASSERT_EQ(active(), "EquipLayer");
        ASSERT_NE(roster(), nullptr);
        // The copy comes first, because the list is then cleared and refilled in place. The
        // callback runs last, once the list holds the choice; an empty choice leaves it empty.
        offered = *roster()->battleinfos;
        roster()->battleinfos->clear();
        for (const formation_entry& entry : chosen) (*roster()->battleinfos)[entry.pos] = entry;
        roster()->callback();
    }
    formation_list offered;  // the list the hub handed the roster
};

TEST_F(HubGirlTest, CyclesOneToThreeSayAWholeGroupEachThenTheAnnoyedLinesEndInAShake) {
    enterWithGirl(kBlanche);
    openHub();
    ASSERT_NE(girl().picture(), nullptr);
    EXPECT_EQ(girl().picture()->getPosition().x, MainLayerGirl::kShownX);
    // Any of the three groups may come up, so the test reads which one it got and takes the number
    // of lines from the table. With 4 lines, the first tap says one and the inner loop the other
    // three; the cycle is checked before each of those taps and moves on with the last.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        tapGirl();
        const int group = groupShown();
        ASSERT_GE(group, 1);
        ASSERT_LE(group, 3);
        const size_t lines = groupSize(kBlanche, group);
        for (size_t said = 1; said < lines; ++said) {
            EXPECT_EQ(state().talkCycle, cycle);
            // The bubble has to be gone before the next tap, since a tap while it is up says no
            // new line.
            game_.advance(MainLayerGirl::kTalkSeconds);
            tapGirl();
            EXPECT_EQ(groupShown(), group);
        }
        EXPECT_EQ(state().talkCycle, cycle + 1);  // the tap that took the last line moved it on
        game_.advance(MainLayerGirl::kTalkSeconds);
    }
    // The cycle stands at 4 now, which selects the annoyed group. Its first line must not shake
    // the screen, the second does.
    tapGirl();
    EXPECT_EQ(groupShown(), data::TALK_AFTER_CYCLES % 1000);
    EXPECT_FALSE(shaking());
    game_.advance(MainLayerGirl::kTalkSeconds);
    tapGirl();
    EXPECT_TRUE(shaking());  // the last of the annoyed lines
    EXPECT_EQ(state().talkCycle, 4);

    // The waits of kTalkSeconds between taps kept the cycle going; 21 s is long enough to set it
    // back to 1.
    game_.advance(21);  // a long pause starts again
    tapGirl();
    EXPECT_EQ(state().talkCycle, 1);
    EXPECT_LE(groupShown(), 3);
}

TEST_F(HubGirlTest, ATapWhileABubbleIsUpOnlyTakesTheGreetingAway) {
    enterWithGirl(kBlanche);
    openHub();
    tapGirl();
    const std::string said = bubbleText(MainLayerGirl::kTalkName);
    const size_t waiting = girl().queue().size();
    // Called directly, to have a greeting and a talk bubble up at the same time.
    girl().greet(kBlanche);
    ASSERT_NE(bubble(MainLayerGirl::kGreetingName), nullptr);
    game_.advance(1);
    tapGirl();
    EXPECT_EQ(bubble(MainLayerGirl::kGreetingName), nullptr);
    EXPECT_EQ(bubbleText(MainLayerGirl::kTalkName), said);
    EXPECT_EQ(girl().queue().size(), waiting);
    // Together with the second before the tap this makes 3.1 s since the line appeared, just past
    // its 3 s. The tap in between must not have started the time again.
    game_.advance(2.1);
    EXPECT_EQ(bubble(MainLayerGirl::kTalkName), nullptr);
    EXPECT_FALSE(girl().isTalking());
}

TEST_F(HubGirlTest, ALineWithFavourAsksForItAndShowsWhatTheServerGave) {
    enterWithGirl(kBlanche);
    openHub();
    tapGirl();
    // The label is the last thing to appear, after the server's answer, so waiting for it covers
    // the request and the model as well.
    ASSERT_TRUE(runUntil([&] { return labelsShowing("好感度+10") == 1; }));
    const auto asked = server().requestsOf<proto::add_favor_degree>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].soulid, kBlanche);
    EXPECT_EQ(asked[0].favor, 10);
    EXPECT_EQ(model().favor[kBlanche].favordegree, 10);
}

TEST_F(HubGirlTest, AGirlNotOwnedTalksWithoutAskingForFavour) {
    // Sets only the portrait, to a girl the player does not own; enterWithGirl would also write
    // the store and give Erica.
    enterGame([](devserver::Player& p) { p.head_sculpture = 5; });
    openHub();
    ASSERT_NE(girl().picture(), nullptr);
    tapGirl();
    EXPECT_EQ(labelsShowing("未拥有次灵械娘"), 1);
    // Gives a request time to reach the server, so that the empty list below means none was sent.
    game_.advance(1);
    EXPECT_TRUE(server().requestsOf<proto::add_favor_degree>().empty());
    EXPECT_NE(bubble(MainLayerGirl::kTalkName), nullptr);
}

TEST_F(HubGirlTest, SheAndHerBubblesMoveWithThePanels) {
    enterWithGirl(kErica);
    MainLayer* hub = openHub();
    const float offset = 70;
    EXPECT_EQ(girl().offset(), 70);
    EXPECT_FLOAT_EQ(girl().picture()->getPositionX(), MainLayerGirl::kShownX + offset);
    ASSERT_TRUE(game_.tap("button_allhide"));
    game_.advance(MainLayerGirl::kMoveSeconds);
    EXPECT_FLOAT_EQ(girl().picture()->getPositionX(), MainLayerGirl::kHiddenX + offset);
    // Opens the bubble while the panels are hidden, at x 320 + 70 = 390. It is still up when the
    // panels return and must slide to 200 + 70 = 270 with her.
    tapGirl();
    EXPECT_EQ(bubble(MainLayerGirl::kTalkName)->getPosition(), engine::Vec2(320 + offset, 600));
    ASSERT_TRUE(game_.tap("button_allhide"));
    game_.advance(MainLayerGirl::kMoveSeconds);
    EXPECT_EQ(bubble(MainLayerGirl::kTalkName)->getPosition(), engine::Vec2(200 + offset, 600));
    EXPECT_TRUE(hub->isPanelShown());
}

TEST_F(HubGirlTest, AnAcceptedLookChangeStoresTheGirlAndSheGreetsOnTheNextHub) {
    enterWithGirl(kBlanche);
    chooseOnRoster({{1, kErica, std::nullopt, std::nullopt}});
    EXPECT_EQ(roster()->showtype, SHOW_TYPE_MAIN);
    EXPECT_EQ(roster()->soulid, kBlanche);
    // The roster was offered one filled slot, position 1 with the current girl.
    EXPECT_EQ(offered, (formation_list{{1, {1, kBlanche, std::nullopt, std::nullopt}}}));
    // The model changes only when the server has accepted, so this waits for the answer and not
    // just for the request.
    ASSERT_TRUE(runUntil([&] { return model().showgirl == kErica; }));
    const auto sent = server().requestsOf<proto::set_sculpture>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sculpture, kErica);
    EXPECT_EQ(model().head_sculpture, kErica);
    EXPECT_EQ(storage::keyValues().getInt(SHOWGIRL_STORAGE_KEY), kErica);
    EXPECT_EQ(server().player(model().playerid)->head_sculpture, kErica);

    // Set away from 1, so that the reset by the new girl's greeting can be seen.
    state().talkCycle = 3;
    openHub();
    game_.stepFrames(1);
    EXPECT_EQ(girl().shownGirl(), kErica);
    EXPECT_EQ(bubbleText(MainLayerGirl::kGreetingName),
              data::role_conversation_data().find(data::greetingLineId(kErica))->dec);
    EXPECT_EQ(state().talkCycle, 1);
    // The greeting is used up by this hub, so a later one would not repeat it.
    EXPECT_FALSE(state().pendingGreeting());
}

TEST_F(HubGirlTest, ARefusedLookChangeChangesNothing) {
    enterWithGirl(kBlanche);
    const int portrait = model().head_sculpture;
    server().on<proto::set_sculpture>(
        [](devserver::Context&, const proto::set_sculpture::Request&) { return proto::set_sculpture::Answer{0}; });
    chooseOnRoster({{1, kErica, std::nullopt, std::nullopt}});
    ASSERT_TRUE(runUntil([&] { return server().requestsOf<proto::set_sculpture>().size() == 1; }));
    // A refusal leaves nothing to wait for. The extra second lets the answer arrive, so that the
    // unchanged values are read after it and not before.
    game_.advance(1);
    EXPECT_EQ(model().showgirl, kBlanche);
    EXPECT_EQ(model().head_sculpture, portrait);
    EXPECT_EQ(storage::keyValues().getInt(SHOWGIRL_STORAGE_KEY), kBlanche);
    openHub();
    game_.stepFrames(1);
    EXPECT_EQ(girl().shownGirl(), kBlanche);
    EXPECT_EQ(bubble(MainLayerGirl::kGreetingName), nullptr);
}

TEST_F(HubGirlTest, ClearingTheSlotBringsTheLeadModelBackOnTheNextHub) {
    enterWithGirl(kBlanche);
    chooseOnRoster({});
    ASSERT_TRUE(runUntil([&] { return model().showgirl == 0; }));
    EXPECT_EQ(server().requestsOf<proto::set_sculpture>().at(0).sculpture, 0);
    // The default of -1 tells a stored 0 from a missing key: clearing the slot must write 0, not
    // just drop the entry.
    EXPECT_EQ(storage::keyValues().getInt(SHOWGIRL_STORAGE_KEY, -1), 0);
    MainLayer* hub = openHub();
    game_.stepFrames(1);
    // Without a chosen girl there is no picture; the lead model hangs on the hub in its place, and
    // no greeting is said.
    EXPECT_EQ(girl().picture(), nullptr);
    ASSERT_NE(hub->getChildByName<R2dLayer>(MainLayerGirl::kLeadModelName), nullptr);
    EXPECT_EQ(hub->getChildByName(MainLayerGirl::kLeadModelName)->getLocalZOrder(), MainLayerGirl::kLeadModelZ);
    EXPECT_TRUE(engine::layeredModels().hasModel(R2dLayer::kModelName));
    EXPECT_EQ(bubble(MainLayerGirl::kGreetingName), nullptr);
}

}  // namespace
