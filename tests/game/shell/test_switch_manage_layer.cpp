// The screen switcher: the first switch, the 18/24-frame timeline, kept and
// rebuilt screens, the stage under the home screen only, music, background and
// top bar, requests that are ignored or lost, input that comes back on every
// path, a cancel for a claimed touch, the alert relay and the reload.
#include <gtest/gtest.h>

#include "network/net_requesting.h"

#include "SwitcherTest.h"
#include "view/Layer/BagLayer.h"
#include "controller/alert_manager.h"
#include "data/audio_constants.h"
#include "engine/scene/Sprite.h"
#include "view/Layer/EquipLayer.h"
#include "network/net_requesting.h"
#include "view/Layer/arena/ArenaLayer.h"
#include "view/Layer/lab/LabLayer.h"

namespace {

// Takes the switcher through whole screen changes, counted in frames. build() makes the switcher
// with its home screen, request() asks for a screen and returns at once, and switchTo() is used
// where just the outcome matters. A request turns input off and slides the old screen out; at
// kInPlaceFrames the new one is in place and input returns, and at kPurgeFrames unused textures
// go. The active name and the background are static state of SwitchManageLayer, while the alert
// flags, the audio and the request pool are singletons the tests look into.
class SwitchManageLayerTest : public SwitcherTest {};

TEST_F(SwitchManageLayerTest, TheFirstSwitchBuildsTheFrameAndTheHomeScreenAtOnceWithInputOn) {
    build();
    EXPECT_EQ(active(), "FightLayer");
    EXPECT_EQ(switcher_->getName(), "SwitchManageLayer");
    EXPECT_TRUE(events()->isInputEnabled());
    EXPECT_FALSE(switcher_->isSwitching());
    ASSERT_NE(screen("FightLayer"), nullptr);
    ASSERT_NE(screen("SmallFightLayer"), nullptr);
    ASSERT_NE(screen("ListButton"), nullptr);
    ASSERT_NE(screen("TopcostLayer"), nullptr);
    EXPECT_TRUE(screen("SmallFightLayer")->isVisible());
    // The order is background 0, stage 1, home screen 2 and both bars 3, so the stage lies behind
    // the home screen and the bars stay on top.
    EXPECT_EQ(screen("FightLayer")->getLocalZOrder(), 2);
    EXPECT_EQ(screen("SmallFightLayer")->getLocalZOrder(), 1);
    EXPECT_EQ(screen("ListButton")->getLocalZOrder(), 3);
    EXPECT_EQ(screen("TopcostLayer")->getLocalZOrder(), 3);

    const auto* bg = SwitchManageLayer::bgLayer();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->res, data::UIBG);
    EXPECT_EQ(bg->obj->getLocalZOrder(), 0);
    auto* sprite = bg->obj->getChildByName<engine::Sprite>("bg");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(320, 568));

    EXPECT_TRUE(audio_manager::getInstance().infight);
    EXPECT_EQ(headlessAudio().musicPath(), data::MAIN_BGM);
    EXPECT_EQ(TopcostLayer::runninglayer, "FightLayer");
    EXPECT_EQ(bar()->activeButtonName(), "button_fight");
}

// Bag -> Equip, asked for between frames: Bag slides out over 12 frames, is gone at
// the end of frame 18, when Equip is in place and starts sliding in (until frame 30);
// input is off until frame 18 and the purge comes on frame 24.
TEST_F(SwitchManageLayerTest, ASwitchFollowsItsTimeline) {
    build();
    switchTo("BagLayer");
    // Registering and releasing leaves an entry with a count of 0 in the pool. It stays until a
    // purge, so the frame in which it disappears is the frame of the purge.
    TextureManager->registerGlobalTexture("bg/left_behind.png");
    TextureManager->unregisterGlobalTexture("bg/left_behind.png");  // at 0, waiting for a purge

    request("EquipLayer");
    EXPECT_FALSE(events()->isInputEnabled());
    EXPECT_TRUE(switcher_->isSwitching());
    // Frame 12: the elements have reached their outside positions, but the screen itself lives on
    // for six more frames.
    steps(kSlideFrames);
    EXPECT_EQ(element("BagLayer", "panel_back/panel_right")->getPosition(), engine::Vec2(-569, 321));
    EXPECT_EQ(element("BagLayer", "panel_back/button_add_num")->getPosition(), engine::Vec2(800, 158));
    // 18 - 12 - 1 = 5 frames further, the last one on which the old screen still exists and the
    // new one doesn't.
    steps(kInPlaceFrames - kSlideFrames - 1);  // frame 17
    EXPECT_NE(BagLayer::getInstance(), nullptr);
    EXPECT_EQ(EquipLayer::getInstance(), nullptr);
    EXPECT_EQ(active(), "BagLayer");
    EXPECT_FALSE(events()->isInputEnabled());

    steps(1);  // frame 18
    EXPECT_EQ(BagLayer::getInstance(), nullptr);
    EXPECT_EQ(screen("BagLayer"), nullptr);
    ASSERT_NE(EquipLayer::getInstance(), nullptr);
    EXPECT_EQ(active(), "EquipLayer");
    EXPECT_TRUE(events()->isInputEnabled());
    EXPECT_FALSE(switcher_->isSwitching());
    // The new screen starts at its outside position in the very frame it appears, so it is not
    // seen at rest before it slides.
    EXPECT_EQ(element("EquipLayer", "panel_back/panel_model")->getPosition(), engine::Vec2(-630, 169));

    // 24 - 18 - 1 = 5 frames, one short of the purge.
    steps(kPurgeFrames - kInPlaceFrames - 1);  // frame 23
    EXPECT_EQ(TextureManager->globalpool.count("bg/left_behind.png"), 1u);
    steps(1);  // frame 24
    EXPECT_EQ(TextureManager->globalpool.count("bg/left_behind.png"), 0u);
    // Six more frames complete the slide in, which began at frame 18 and lasts 12.
    steps(30 - kPurgeFrames);  // frame 30
    EXPECT_EQ(element("EquipLayer", "panel_back/panel_model")->getPosition(), engine::Vec2(10, 169));
    EXPECT_EQ(element("EquipLayer", "panel_back/button_return")->getPosition(), engine::Vec2(53, 215));
}

TEST_F(SwitchManageLayerTest, TheHomeScreenIsKeptAndShownWithTheStageWhileOtherScreensAreBuiltAnew) {
    build();
    // A NodeRef turns empty when its node is destroyed, so it can tell a kept screen from one that
    // went and was built again.
    engine::NodeRef<engine::Node> home = screen("FightLayer");
    engine::Node* stage = screen("SmallFightLayer");

    request("ArenaLayer", std::nullopt, param("first"));
    steps(kPurgeFrames);
    engine::NodeRef<ArenaLayer> firstArena = ArenaLayer::getInstance();
    ASSERT_TRUE(firstArena);
    EXPECT_FALSE(home->isVisible());
    EXPECT_FALSE(stage->isVisible());
    EXPECT_FALSE(audio_manager::getInstance().infight);

    // The home screen already exists and is merely shown again, so this switch makes no new node
    // that could take the parameter.
    request("FightLayer", std::nullopt, param("not for the home screen"));
    steps(kPurgeFrames);
    EXPECT_EQ(engine::NodeRef<engine::Node>(screen("FightLayer")), home);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(stage->isVisible());
    EXPECT_EQ(screen("SmallFightLayer"), stage);
    EXPECT_TRUE(audio_manager::getInstance().infight);
    // The first arena is gone as soon as another screen takes over; it is not hidden and kept as
    // the home screen is.
    EXPECT_FALSE(firstArena);

    request("ArenaLayer", std::nullopt, param("second"));
    steps(kPurgeFrames);
    ASSERT_NE(ArenaLayer::getInstance(), nullptr);  // a new screen: the first one went
}

TEST_F(SwitchManageLayerTest, OnlyTheHomeScreenShowsTheStage) {
    build();
    // FightLayer stands between other screens, so the stage has to be hidden, shown and hidden
    // again in one run.
    for (const char* name : {"MainLayer", "BagLayer", "SignLayer", "MallLayer", "FightLayer", "ArenaLayer"}) {
        SCOPED_TRACE(name);
        switchTo(name);
        EXPECT_EQ(screen("SmallFightLayer")->isVisible(), std::string(name) == "FightLayer");
        EXPECT_TRUE(screen("ListButton")->isVisible());
    }
}

TEST_F(SwitchManageLayerTest, EachScreenPlaysItsMusicAndScreensWithoutMusicKeepWhatPlays) {
    build();
    struct Step {
        const char* screen;
        const char* music;  // playing after the switch
    };
    // The order matters: GoodwellLayer starts its own music, the next two have none and must leave
    // it playing, BagLayer brings back the main music, and SignLayer leaves that alone.
    const Step steps_[] = {{"GoodwellLayer", data::FAVOR_BGM},
                           {"UserInfoLayer", data::FAVOR_BGM},
                           {"HandOfMidasLayer", data::FAVOR_BGM},
                           {"BagLayer", data::MAIN_BGM},
                           {"SignLayer", data::MAIN_BGM}};
    for (const Step& s : steps_) {
        SCOPED_TRACE(s.screen);
        // Clears the record of calls but not the path that is playing, which the steps without
        // music still read.
        headlessAudio().clearCalls();
        switchTo(s.screen);
        EXPECT_EQ(headlessAudio().musicPath(), s.music);
    }
    headlessAudio().clearCalls();
    switchTo("MailLayer");  // the same music as before: no restart
    EXPECT_TRUE(headlessAudio().callsOf("playMusic").empty());
}

TEST_F(SwitchManageLayerTest, TheHubBringsItsOwnBackgroundAndEveryOtherScreenTheSharedOne) {
    build();
    // Remembered so that the end of the test can show that a change of background swaps the
    // picture and keeps the layer node.
    engine::Node* layer = SwitchManageLayer::bgLayer()->obj.get();
    // Finds the sprite anew on each call, so it makes no difference whether a switch changes the
    // sprite or replaces it.
    auto picture = [&] { return layer->getChildByName<engine::Sprite>("bg")->getTexturePath(); };
    switchTo("MainLayer");
    EXPECT_EQ(SwitchManageLayer::bgLayer()->res, data::MAINBG);
    EXPECT_EQ(picture(), data::MAINBG);
    switchTo("BagLayer");
    EXPECT_EQ(SwitchManageLayer::bgLayer()->res, data::UIBG);
    EXPECT_EQ(picture(), data::UIBG);
    EXPECT_EQ(SwitchManageLayer::bgLayer()->obj.get(), layer);
}

TEST_F(SwitchManageLayerTest, TheTopBarSlidesInAnewBetweenTwoScreensThatShowItAndGoesForOthers) {
    build();
    switchTo("BagLayer");
    engine::Node* topBar = screen("TopcostLayer");
    request("EquipLayer");
    steps(kInPlaceFrames);
    EXPECT_EQ(screen("TopcostLayer"), topBar);
    // The same bar node is put back to 1162, 100 above its resting height of 1062, in the frame
    // the new screen arrives, and needs the usual slide to come down again.
    EXPECT_EQ(element("TopcostLayer", "panel_back/panel_topcost")->getPosition(), engine::Vec2(0, 1162));
    EXPECT_EQ(TopcostLayer::runninglayer, "EquipLayer");
    steps(kSlideFrames);
    EXPECT_EQ(element("TopcostLayer", "panel_back/panel_topcost")->getPosition(), engine::Vec2(0, 1062));

    // The global gold label belongs to the top bar. It has to turn empty together with the bar, or
    // code that updates the gold text would write to a node that is gone.
    EXPECT_TRUE(global_gold_label);
    // topBar is a plain pointer and says nothing about the node's life, so a reference is taken
    // before the switch that removes the bar.
    engine::NodeRef<engine::Node> bar = topBar;
    switchTo("UserInfoLayer");
    EXPECT_EQ(screen("TopcostLayer"), nullptr);
    EXPECT_FALSE(bar);
    EXPECT_FALSE(global_gold_label);
    switchTo("BagLayer");
    EXPECT_NE(screen("TopcostLayer"), nullptr);
}

TEST_F(SwitchManageLayerTest, RequestsThatNameNothingToShowAreIgnoredWithInputLeftOn) {
    build();
    struct Case {
        const char* name;
        const char* logged;  // nullptr: silent
    };
    // Asking for the screen already shown and asking for the empty name are ignored in silence. A
    // name outside the registry and SettingLayer, which is registered but has no create function,
    // each leave their own message in the log.
    const Case cases[] = {{"FightLayer", nullptr},
                          {"", nullptr},
                          {"RankLayer", "no screen is named \"RankLayer\""},
                          {"ChooseLayer", "no screen is named \"ChooseLayer\""},
                          {"SettingLayer", "\"SettingLayer\" has no screen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request(c.name);
        // Looked at before a frame passes: an accepted request turns input off at once, so input
        // still on means that no switch began.
        EXPECT_TRUE(events()->isInputEnabled());
        EXPECT_FALSE(switcher_->isSwitching());
        steps(kPurgeFrames);
        EXPECT_EQ(active(), "FightLayer");
        if (c.logged) {
            EXPECT_TRUE(log().contains(c.logged));
        }
    }
}

TEST_F(SwitchManageLayerTest, ARequestDuringASwitchIsLost) {
    build();
    request("BagLayer");
    steps(6);  // 0.1 s later
    request("EquipLayer");
    // Far more frames than a switch takes, so a request that had been queued instead of dropped
    // would have brought up EquipLayer by now.
    steps(60);
    EXPECT_EQ(active(), "BagLayer");
    EXPECT_EQ(screen("EquipLayer"), nullptr);
    EXPECT_TRUE(log().contains("a switch is under way; \"EquipLayer\" is ignored"));
    switchTo("EquipLayer");  // accepted once the switch is done
    EXPECT_EQ(active(), "EquipLayer");
}

TEST_F(SwitchManageLayerTest, AnAlertRaisedDuringASwitchStillSetsItsFlagAndReachesTheHub) {
    build();
    switchTo("MainLayer");
    request("BagLayer");
    steps(3);
    // Sent as an event while the hub is on its way out, so the flag must be set by a listener that
    // does not depend on the hub being active.
    events()->dispatchCustomEvent(ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_MAIL, true});
    EXPECT_TRUE(alert_manager::getInstance().mail);
    steps(kPurgeFrames);
    switchTo("MainLayer");
    // Fetched after the return to the hub, because the one from before the switch was removed
    // together with its buttons.
    engine::Button* mail = MainLayer::getInstance()->systemButton(data::ALERT_MAIL);
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(alert_manager::isShining(mail));  // the new hub shows the flag set meanwhile
    events()->dispatchCustomEvent(ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_MAIL, false});
    // An event without a system changes nothing: although it says true, the mail flag cleared just
    // before must stay down.
    events()->dispatchCustomEvent(ALERT_SYSTEM_EVENT, alert_system_event{std::nullopt, true});  // no system
    EXPECT_FALSE(alert_manager::getInstance().mail);
    EXPECT_FALSE(alert_manager::isShining(mail));
}

// Has the signature of LayerInfo::createLayer, so it can replace a screen's create function in a
// copied table.
std::unique_ptr<engine::Node> throwingScreen(const std::any&) {
    throw std::runtime_error("the bag screen failed to build");
}

TEST_F(SwitchManageLayerTest, AScreenWhoseCreateThrowsIsLoggedAndInputComesBack) {
    // Works on a copy, which leaves the registry as it is for other tests.
    std::vector<LayerInfo> table = layerInfoTable();
    for (LayerInfo& info : table) {
        if (info.name == "BagLayer") info.createLayer = throwingScreen;
    }
    // The state receives the address of this local table, so the table must stay alive as long as
    // it is in use; the nullptr at the end of the test undoes this. It is set before build(), so
    // the switcher works with the changed table from its first switch.
    SwitchManageState::getInstance().useTable(&table);
    build();
    switchTo("BagLayer");
    EXPECT_TRUE(events()->isInputEnabled());
    // The switch still runs to its end after the exception: the bag counts as the active screen
    // although no node exists for it. The next switch therefore has to cope with leaving a screen
    // that was never built.
    EXPECT_EQ(active(), "BagLayer");
    EXPECT_EQ(screen("BagLayer"), nullptr);
    EXPECT_TRUE(log().contains("BagLayer: 不能创建层对象，异常！"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "the bag screen failed to build");
    errors_.clear();
    switchTo("EquipLayer");  // nothing to remove
    EXPECT_EQ(active(), "EquipLayer");
    EXPECT_TRUE(events()->isInputEnabled());
    SwitchManageState::getInstance().useTable(nullptr);
}

TEST_F(SwitchManageLayerTest, LeavingTheSceneMidSwitchPutsInputBackAndForgetsEverything) {
    build();
    request("BagLayer");
    steps(3);
    // Three frames in, input is off and the bag is not built yet. Leaving the scene has to undo
    // this by itself, because the frame that would turn input back on won't be reached.
    switcher_->removeFromParent();
    EXPECT_TRUE(events()->isInputEnabled());
    // The active name and the background are static, so they would survive the switcher if it did
    // not clear them on its way out.
    EXPECT_FALSE(SwitchManageLayer::activeLayerName());
    EXPECT_EQ(SwitchManageLayer::bgLayer(), nullptr);
    EXPECT_EQ(screen("FightLayer"), nullptr);
    // Steps past the points where the switch would have finished, so anything still scheduled for
    // it would show itself now.
    steps(kPurgeFrames);
    EXPECT_TRUE(events()->isInputEnabled());
}

TEST_F(SwitchManageLayerTest, AButtonHeldWhenASwitchBeginsHearsACancelAndNeverClicks) {
    build();
    auto button = engine::Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({200, 100});
    button->setPosition(320, 700);
    int clicks = 0;
    std::vector<engine::TouchEventType> heard;
    button->addClickEventListener([&](engine::Widget*) { ++clicks; });
    button->addTouchEventListener([&](engine::Widget*, engine::TouchEventType t) { heard.push_back(t); });
    // The high order puts the button in front, so the touch at its centre reaches it and not
    // something beneath.
    engine::Button* held = scene_->addChild(std::move(button), 100);
    steps(1);

    events()->dispatchTouchBegan(3, win(320, 700));
    EXPECT_TRUE(held->isHighlighted());
    // The request itself cancels the held touch, before a single frame is stepped; otherwise the
    // button would stay highlighted while input is off.
    request("BagLayer");
    EXPECT_FALSE(held->isHighlighted());
    steps(kPurgeFrames);
    // The finger is lifted with the same touch id after input has come back. The touch was already
    // cancelled, so the button hears neither an end nor a click.
    events()->dispatchTouchEnded(3, win(320, 700));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(heard, (std::vector<engine::TouchEventType>{engine::TouchEventType::Began,
                                                          engine::TouchEventType::Cancelled}));
}

TEST_F(SwitchManageLayerTest, AReturnScreenRaisesAddReturnTitleAfterTheSwitchOnly) {
    build();
    std::vector<std::string> titles;
    events()->addCustomEventListener(ADD_RETURN_TITLE_EVENT, [&](engine::EventCustom* e) {
        // Copies the name out of the event, so the list doesn't depend on the event's data after
        // the dispatch.
        titles.push_back(e->getDataAs<add_return_title_event>()->layerName);
    });
    request("ShopLayer", std::string("MallLayer"));
    // One frame before the new screen is in place nothing may have been raised, as the title is
    // meant for a screen that doesn't exist yet.
    steps(kInPlaceFrames - 1);
    EXPECT_TRUE(titles.empty());
    steps(1);
    EXPECT_EQ(titles, std::vector<std::string>{"MallLayer"});
    steps(kPurgeFrames);
    switchTo("BagLayer");
    // A switch requested without a return screen raises no event, so the count stays at 1.
    EXPECT_EQ(titles.size(), 1u);
}

TEST_F(SwitchManageLayerTest, AfterAReloginTheActiveScreenReloadsWhenItCanAndTheHomeScreenDoesNot) {
    build();
    events()->dispatchCustomEvent(RELOAD_LAYER_EVENT);
    switchTo("MarketLayer");
    // Counted after the switch, so requests made while the market opened are not mistaken for the
    // reload's.
    const size_t filed = net_requesting::getInstance().requestingPool().size();
    events()->dispatchCustomEvent(RELOAD_LAYER_EVENT);  // the market asks for its goods again
    EXPECT_GT(net_requesting::getInstance().requestingPool().size(), filed);
    switchTo("BagLayer");
    events()->dispatchCustomEvent(RELOAD_LAYER_EVENT);  // nothing to reload
    switchTo("LabLayer");
    ASSERT_NE(LabLayer::getInstance(), nullptr);
    // Taken once the lab is open, for the same reason; here the reload must add exactly one
    // request.
    const size_t asked = net_requesting::getInstance().requestingPool().size();
    events()->dispatchCustomEvent(RELOAD_LAYER_EVENT);  // the lab hub asks for the lab state again
    EXPECT_EQ(net_requesting::getInstance().requestingPool().size(), asked + 1);
}

TEST_F(SwitchManageLayerTest, ARequestForTheSmeltRoomOpensTheLabHubOnIt) {
    build();
    // SmeltLayer has an entry of its own, yet the request ends with LabLayer as the active name
    // and the room noted in presetRoom().
    switchTo("SmeltLayer");
    EXPECT_EQ(active(), "LabLayer");
    ASSERT_NE(LabLayer::getInstance(), nullptr);
    EXPECT_EQ(LabLayer::presetRoom(), "SmeltLayer") << "the hub opens the room once its rooms are known";
}

TEST_F(SwitchManageLayerTest, SlidingANameWithoutEntryOrWithoutScreenIsLoggedAndDoesNothing) {
    build();
    // The two calls fail at different stages: CommedLayer has no entry in the registry, while
    // BagLayer has one but no node, because just the home screen has been built. Each leaves its
    // own message.
    SwitchManageLayer::switchAniUIElemen("CommedLayer", true);
    EXPECT_TRUE(log().contains("CommedLayer: 不能根据名字找到对应层信息，异常！"));
    SwitchManageLayer::switchAniUIElemen("BagLayer", false);
    EXPECT_TRUE(log().contains("BagLayer: 没有存在层对象，没法执行后续操作，退出！"));
}

}  // namespace
