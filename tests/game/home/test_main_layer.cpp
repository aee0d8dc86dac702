// The hub: its gated and open buttons, the alert marks, the banner carousel,
// the overlays it opens and the hide toggle, played through the real switcher
// and touch dispatcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "HomeTest.h"
#include "controller/alert_manager.h"
#include "data/constants.h"
#include "engine/ui/ImageView.h"
#include "view/Layer/ActivityLayer.h"
#include "view/Layer/PublishnoticeLayer.h"
#include "view/Layer/ShareLayer.h"
#include "view/Layer/SignLayer.h"

namespace {

using hometest::HomeTest;

// Opens the hub, plays taps and drags on it, and checks the outcome in three places: the switch
// requests it makes, the overlays hung on it as children, and the resting places of its panels and
// banner. The tests log in with enterGame before openHub, and reach nodes by path from the running
// game. Slides, fades and server answers take time, so a test advances the clock or waits for a
// condition before it reads a position, a picture or an overlay that depends on them.
class MainLayerTest : public HomeTest {
protected:
    engine::Node* node(const std::string& path) const { return game_.find(path); }
    // The path must name an existing node, since the result of the lookup is used directly.
    engine::Vec2 at(const std::string& path) const { return node(path)->getPosition(); }
    // A dot is lit when its "on" child is visible. A missing dot or child reads as unlit, so a
    // false result alone does not prove that the dot is there.
    bool dotLit(int i) const {
        engine::Node* dot = node("image_notice/slide_dot" + std::to_string(i));
        return dot && dot->getChildByName("on") && dot->getChildByName("on")->isVisible();
    }
    // Gives an empty string when the node is missing or is no ImageView, so a comparison with a
    // picture name fails instead of stopping the run.
    std::string bannerPicture() const {
        auto* image = dynamic_cast<engine::ImageView*>(node("image_notice/image_activity"));
        return image ? image->getImage().name : "";
    }
    // A drag across the carousel by `dx` points, starting at its centre.
    void swipe(float dx) {
        // The drag takes two moves at a constant height and lifts where the second ended:
        // swipe(150) goes through +75 to +150. A positive dx turns to the banner before, a
        // negative one to the banner after.
        const engine::Vec2 c = game_.worldCentre(*node("image_notice"));
        game_.touchDown(c);
        game_.touchMove({c.x + dx / 2, c.y});
        game_.touchMove({c.x + dx, c.y});
        game_.touchUp({c.x + dx, c.y});
    }
};

// With the limited gates and ten stages passed, the arena (79), the labs (149) and the dungeons
// (119) are shut: each says which stage opens it, as the stage labels count stages.
TEST_F(MainLayerTest, AGatedButtonShowsItsStageAndOpensNothing) {
    enterGame([](devserver::Player& p) { p.levelmode[data::Difficulty::Easy].level = 11; });
    // The gates are set before the hub opens, because the lock labels are looked up on its buttons
    // straight afterwards.
    data::initConstants(true);
    MainLayer* hub = openHub();
    ASSERT_NE(hub, nullptr);
    struct Case {
        const char* button;
        const char* notice;
        const char* label;
    };
    // Stages count ten to a chapter, so gate 79 is 7 * 10 + 9, shown as 8-9. In the same way 149
    // reads 15-9 and 119 reads 12-9.
    const Case cases[] = {{"button_jingji", "通关第8-9关后开启竞技场！", "通关8-9解锁"},
                          {"button_market", "通关第15-9关后开启实验室！", "通关15-9解锁"},
                          {"button_maoxian", "通关第12-9关后开启冒险！", "通关12-9解锁"}};
    // Created after openHub, so that the switch to the hub itself is not among the requests seen.
    SwitchRequests requests;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        engine::Node* label = node(std::string(c.button) + "/" + MainLayer::kLockLabelName);
        ASSERT_NE(label, nullptr);
        std::string text;
        collectTexts(label, text);
        EXPECT_EQ(text, c.label);
        ASSERT_TRUE(game_.tap(c.button));
        game_.advance(0.3);
        EXPECT_EQ(blockWord(), c.notice);
        // A refused tap must leave the button enabled, or the player could not ask again.
        EXPECT_TRUE(static_cast<engine::Button*>(node(c.button))->isEnabled());
    }
    EXPECT_TRUE(requests.seen.empty());
    EXPECT_EQ(active(), "MainLayer");
    EXPECT_EQ(node("button_friend/" + std::string(MainLayer::kLockLabelName)), nullptr);  // gate 0
}

// Each open button asks for its screen once; a second tap during the switch does nothing.
TEST_F(MainLayerTest, AnOpenButtonAsksForItsScreenOnce) {
    enterGame();
    const std::pair<const char*, const char*> buttons[] = {
        {"button_jingji", "ArenaLayer"},   {"button_market", "LabLayer"},       {"button_friend", "GoodwellLayer"},
        {"button_maoxian", "InstanceLayer"}, {"button_photo", "PhotoLayer"},    {"button_mail", "MailLayer"},
        {"button_task", "TaskLayer"},       {"button_twist", "TwisteggLayer"}, {"button_shangdian", "MallLayer"},
        {"button_set", "UserInfoLayer"}};
    for (const auto& [button, screen] : buttons) {
        SCOPED_TRACE(button);
        // The round before ended on another screen, so each one opens the hub again and starts a
        // new record of requests; the count below is then for this button alone.
        openHub();
        SwitchRequests requests;
        ASSERT_TRUE(game_.tap(button));
        // Aimed at the same point before the switch frames are stepped. Its own result is not
        // checked: what matters is that the number of requests stays at one.
        game_.tapAt(game_.worldCentre(*node(button)));
        ASSERT_EQ(requests.seen.size(), 1u);
        EXPECT_EQ(requests.seen[0].layerName, screen);
        // The request is made at the tap, but the active screen is checked only after the frames a
        // switch needs.
        game_.stepFrames(kSwitchFrames);
        EXPECT_EQ(active(), screen);
    }
}

TEST_F(MainLayerTest, MarksFollowTheAlertFlagsWhileTheHubIsOpenAndWhenItIsBuilt) {
    enterGame();
    alert_manager::getInstance().dispatch_alert(data::ALERT_MAIL);  // raised while another screen shows
    MainLayer* hub = openHub();
    EXPECT_TRUE(alert_manager::isShining(hub->systemButton(data::ALERT_MAIL)));

    // Sends the event straight through the dispatcher, without going through alert_manager, so the
    // checks below depend on the open hub listening for it.
    auto raise = [](int code, bool show) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ALERT_SYSTEM_EVENT,
                                                                                   alert_system_event{code, show});
    };
    raise(data::ALERT_ARENA, true);
    // The arena's mark is a red dot added as a child of its button, while mail and sign-in are
    // checked for shining. A lowered dot is removed, not hidden, hence the null check further
    // down.
    EXPECT_NE(node("button_jingji/" + std::string(alert_manager::kRedDotName)), nullptr);
    raise(data::ALERT_SIGN, true);
    EXPECT_TRUE(alert_manager::isShining(hub->systemButton(data::ALERT_SIGN)));
    raise(data::ALERT_ADVENTURE, true);  // no hub button: nothing to mark
    EXPECT_EQ(hub->systemButton(data::ALERT_ADVENTURE), nullptr);

    // Only the arena and mail flags are lowered. Sign-in stays raised, to show that lowering one
    // flag leaves the marks of the others alone.
    raise(data::ALERT_ARENA, false);
    raise(data::ALERT_MAIL, false);
    EXPECT_EQ(node("button_jingji/" + std::string(alert_manager::kRedDotName)), nullptr);
    EXPECT_FALSE(alert_manager::isShining(hub->systemButton(data::ALERT_MAIL)));
    EXPECT_TRUE(alert_manager::isShining(hub->systemButton(data::ALERT_SIGN)));
}

TEST_F(MainLayerTest, TheCarouselWrapsBothWaysAndASwipeRestartsItsRhythm) {
    enterGame();
    MainLayer* hub = openHub();
    EXPECT_EQ(hub->bannerShown(), 1);
    EXPECT_TRUE(dotLit(1));
    EXPECT_EQ(bannerPicture(), "zhucheng3/secondlist/activity.png");

    swipe(150);  // to the right: the banner before the first is the last
    EXPECT_EQ(hub->bannerShown(), 4);
    EXPECT_TRUE(dotLit(4));
    EXPECT_FALSE(dotLit(1));
    // The banner number and the dots change at once, the picture only with the fade, so the
    // picture is read just after the fade has ended.
    game_.advance(MainLayer::kBannerFadeSeconds + 0.05);
    EXPECT_EQ(bannerPicture(), "zhucheng3/secondlist/activity4.png");
    // Brings the time since the swipe to 3.9 s, whatever the fade lasts: the 0.05 and the fade
    // already spent are taken off. The next 0.2 s makes 4.1 s, past the 4 s turn, and banner 4
    // wraps forward to 1.
    game_.advance(3.9 - MainLayer::kBannerFadeSeconds - 0.05);
    EXPECT_EQ(hub->bannerShown(), 4);  // 4 s from the swipe, not from the last turn
    game_.advance(0.2);
    EXPECT_EQ(hub->bannerShown(), 1);

    // Two swipes to the left go from 1 through 2 to 3. The second comes without waiting for the
    // first fade, so a running fade must not block a turn.
    swipe(-150);
    swipe(-150);
    EXPECT_EQ(hub->bannerShown(), 3);
    swipe(60);  // too short for a swipe: a tap on banner 3, nothing turns
    EXPECT_EQ(hub->bannerShown(), 3);
}

TEST_F(MainLayerTest, TheEventsBannerOpensOneOverlayAndTheBannersComeBackWhenItCloses) {
    enterGame();
    MainLayer* hub = openHub();
    ASSERT_TRUE(game_.tap("image_notice"));
    game_.stepFrames(1);
    int overlays = 0;
    // Counts the children by type, since a lookup by name would find one overlay and not notice a
    // second.
    for (engine::Node* child : hub->getChildren()) overlays += dynamic_cast<ActivityLayer*>(child) != nullptr;
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(hub->getChildByName("ActivityLayer")->getLocalZOrder(), MainLayer::kActivityZ);
    EXPECT_FALSE(hub->ispanelgo());
    // Time for the panels to slide; this one moves 300 points up, from y 955 to 1255.
    game_.advance(0.25);
    EXPECT_EQ(at("panel_thirdlist"), engine::Vec2(122, 1255));  // slid out

    ASSERT_TRUE(game_.tap("ActivityLayer/ActivityRoot/image_contact"));  // on its background: it closes
    game_.advance(0.5);
    EXPECT_EQ(hub->getChildByName("ActivityLayer"), nullptr);
    EXPECT_TRUE(hub->ispanelgo());
    // ispanelgo is already true here, but the panel gets more time to arrive before its place is
    // checked.
    game_.advance(0.5);
    EXPECT_EQ(at("panel_thirdlist"), engine::Vec2(122, 955));
}

TEST_F(MainLayerTest, TheNoticeBannerOpensTheBoardOnlyWhenTheServerSendsTheList) {
    enterGame();
    MainLayer* hub = openHub();
    swipe(-150);
    swipe(-150);  // banner 3
    // This answer carries 0 and an empty list; the one further down carries 1 and an entry. The
    // handler is replaced between two taps on the same banner, so the answer alone decides whether
    // the board opens.
    server().on<proto::get_notice_id>(
        [](devserver::Context&, const proto::get_notice_id::Request&) { return proto::get_notice_id::Answer{0, {}}; });
    ASSERT_TRUE(game_.tap("image_notice"));
    // The answer comes back after a while, so the test waits for the flag and not for a fixed
    // time. Only then does the absence of the board mean anything.
    ASSERT_TRUE(runUntil([&] { return hub->ispanelgo(); }));
    EXPECT_EQ(received("get_notice_id").size(), 1u);
    EXPECT_EQ(hub->getChildByName(PublishnoticeLayer::kClassName), nullptr);

    server().on<proto::get_notice_id>([](devserver::Context&, const proto::get_notice_id::Request&) {
        return proto::get_notice_id::Answer{1, {proto::notice_entry{7, 2, "停服维护", "2017-08-21 10:00:00"}}};
    });
    ASSERT_TRUE(game_.tap("image_notice"));
    ASSERT_TRUE(runUntil([&] { return hub->getChildByName(PublishnoticeLayer::kClassName) != nullptr; }));
    EXPECT_EQ(hub->getChildByName(PublishnoticeLayer::kClassName)->getLocalZOrder(), MainLayer::kNoticeZ);
    EXPECT_FALSE(hub->ispanelgo());
}

TEST_F(MainLayerTest, SignInSlidesThePanelsAwayUntilItClosesAndShareOpensItsSheet) {
    enterGame();
    MainLayer* hub = openHub();
    ASSERT_TRUE(game_.tap("button_sign"));
    game_.advance(0.25);
    auto* sign = hub->getChildByName<SignLayer>("SignLayer");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->getLocalZOrder(), MainLayer::kSignZ);
    // The button stays disabled as long as the sign-in layer is open, which keeps a second tap
    // from opening another; closing the layer enables it again.
    EXPECT_FALSE(static_cast<engine::Button*>(node("button_sign"))->isEnabled());
    // The shown place is x 210, so the panel has moved 300 points to the right.
    EXPECT_EQ(at("panel_sencondlist"), engine::Vec2(510, 696));

    ASSERT_TRUE(game_.tap("SignLayer/SignLayer/button_close"));
    game_.advance(0.25);  // faded out and gone; the panels slide back
    EXPECT_EQ(hub->getChildByName("SignLayer"), nullptr);
    EXPECT_TRUE(static_cast<engine::Button*>(node("button_sign"))->isEnabled());
    game_.advance(0.5);
    EXPECT_EQ(at("panel_sencondlist"), engine::Vec2(210, 696));

    ASSERT_TRUE(game_.tap("button_share"));
    // Looked up without advancing the clock: the sheet is expected on the hub as soon as the tap
    // returns.
    ASSERT_NE(hub->getChildByName("ShareLayer"), nullptr);
    EXPECT_EQ(hub->getChildByName("ShareLayer")->getLocalZOrder(), MainLayer::kShareZ);
    // An overlay is a child of the hub and not a switch, so the active screen stays the same.
    EXPECT_EQ(active(), "MainLayer");
}

// The banner shows whole above the bottom bar and lies over none of the hub's buttons.
TEST_F(MainLayerTest, TheBannerSitsAboveTheBottomBarClearOfTheButtons) {
    enterGame();
    ASSERT_NE(openHub(), nullptr);
    // Turns two opposite corners into world points and orders them, so a mirrored node still gives
    // a rectangle of positive size. Corners at (300, 50) and (100, 90) give origin (100, 50) and
    // size 200 by 40.
    const auto box = [](const engine::Node& n) {
        const engine::Size s = n.getContentSize();
        const engine::Vec2 a = n.convertToWorldSpace({0, 0}), b = n.convertToWorldSpace({s.width, s.height});
        return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    };
    engine::Node* banner = node("image_notice");
    engine::Node* bar = node("listButtonPanel/bg");
    ASSERT_TRUE(banner && bar);
    EXPECT_EQ(at("image_notice"), MainLayer::kNoticeShown);
    // The banner's lower edge may touch the top of the bar, but not go below it.
    EXPECT_GE(box(*banner).getMinY(), box(*bar).getMaxY());
    std::vector<engine::Node*> buttons;
    // Walks the tree downwards and turns back at the banner, so neither it nor anything inside it
    // is compared with its own box. A std::function is used because the lambda calls itself.
    std::function<void(engine::Node*)> collect = [&](engine::Node* n) {
        if (n == banner) return;
        if (dynamic_cast<engine::Button*>(n) && n->isVisible()) buttons.push_back(n);
        for (engine::Node* c : n->getChildren()) collect(c);
    };
    collect(node("mainLayerPanel"));
    // Without a button the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(buttons.empty());
    for (engine::Node* b : buttons) EXPECT_FALSE(box(*b).intersectsRect(box(*banner))) << b->getName();
}

TEST_F(MainLayerTest, TheToggleHidesAndShowsThePanelsAndANewHubStartsShown) {
    enterGame();
    MainLayer* hub = openHub();
    // These two pointers belong to this hub. After the switch to the bag and back, the test looks
    // the nodes up again and does not use them.
    auto* toggle = static_cast<engine::Button*>(node("button_allhide"));
    auto* change = static_cast<engine::Button*>(node("button_change_model"));
    EXPECT_FALSE(change->isVisible());

    ASSERT_TRUE(game_.tap("button_allhide"));
    EXPECT_FALSE(toggle->isTouchEnabled());  // until the turn ends
    game_.advance(MainLayer::kPanelMoveSeconds);
    EXPECT_FALSE(hub->isPanelShown());
    EXPECT_EQ(at("panel_thirdlist"), MainLayer::kThirdListHidden);
    EXPECT_EQ(at("panel_sencondlist"), MainLayer::kSecondListHidden);
    EXPECT_EQ(at("image_notice"), MainLayer::kNoticeHidden);
    EXPECT_FLOAT_EQ(toggle->getRotation(), 180);
    EXPECT_TRUE(toggle->isTouchEnabled());
    EXPECT_TRUE(change->isVisible());
    // Full opacity shows that the button has finished appearing, not merely that it was made
    // visible.
    EXPECT_EQ(change->getOpacity(), 255);

    ASSERT_TRUE(game_.tap("button_allhide"));
    game_.advance(MainLayer::kPanelMoveSeconds);
    EXPECT_TRUE(hub->isPanelShown());
    EXPECT_EQ(at("panel_thirdlist"), MainLayer::kThirdListShown);
    EXPECT_EQ(at("image_notice"), MainLayer::kNoticeShown);
    EXPECT_FLOAT_EQ(toggle->getRotation(), 0);
    EXPECT_FALSE(change->isVisible());

    // Leaves the hub with its panels hidden, so that a new hub taking over the old state would
    // fail the checks below.
    ASSERT_TRUE(game_.tap("button_allhide"));
    game_.advance(MainLayer::kPanelMoveSeconds);
    switchTo("BagLayer");
    hub = openHub();
    EXPECT_TRUE(hub->isPanelShown());
    EXPECT_EQ(at("panel_sencondlist"), MainLayer::kSecondListShown);
    EXPECT_FLOAT_EQ(node("button_allhide")->getRotation(), 0);
    EXPECT_FALSE(node("button_change_model")->isVisible());
}

}  // namespace
