// The favour screen against the in-process server: the manager's unread set and
// percentages, refusals judged here that send nothing, the girls placed in the
// buildings, the girl's room with its tabs, gift sheet, tap talk and swipe.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "../home/HomeTest.h"
#include "controller/alert_manager.h"
#include "controller/goodwell_manager.h"
#include "controller/item_manager.h"
#include "data/FavorTables.h"
#include "data/constants.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "view/Layer/GoodwellChibi.h"
#include "view/Layer/GoodwellLayer.h"
#include "view/Layer/TalkLayer.h"

namespace {

using hometest::HomeTest;

constexpr int64_t kCake = 6700101;  // 100 points, any girl
constexpr int64_t kLily = 6700401;  // 800 points, girl 1 only

// The id of a girl's n-th event, counted from 1: girl 3's first is 20301, girl 9's second 20902.
int eventOf(int girl, int n) {
    return 20000 + girl * 100 + n;
}

// Enters the game with a chosen set of girls and opens the favour screen from there. Two states
// are in play: model() and favour() are the client's, serverPlayer() the server's. Several tests
// change just one of them, so that the two disagree and a refusal can be seen.
class FavourScreenTest : public HomeTest {
protected:
    // The game with girl 1 and the girls `owned`, none else, and `edit` on the server's player.
    void enterWith(std::vector<int> owned, const Edit& edit = {}) {
        id_ = loginGuestWith([&](devserver::Player& p) {
            p.guide_step = "1_1_1";
            // Contracts are cleared first, then granted to `owned`, and `edit` comes last so that
            // it can change what was set here. This happens on the server's player before the main
            // scene is entered.
            for (auto& [id, soul] : p.souls) soul.contract = id == 1;
            for (int girl : owned) p.souls[girl].contract = true;
            if (edit) edit(p);
        });
        enterMainScene(id_);
        game_.stepFrames(1);
    }
    // The live player on the server. A change made here after the login does not reach the client
    // by itself.
    devserver::Player& serverPlayer() { return *server().player(id_); }
    GoodwellLayer* openFavour() {
        switchTo("GoodwellLayer");
        game_.stepFrames(2);  // the unread events' answer builds building 1
        return GoodwellLayer::getInstance();
    }
    goodwell_manager& favour() { return goodwell_manager::getInstance(); }
    size_t sent(const char* name) { return server().requestsNamed(name).size(); }
    // A path that finds nothing gives an empty string, the same as a node without text. A test
    // that expects empty text should also check that the node is there.
    std::string texts(const std::string& path) const {
        std::string out;
        if (engine::Node* n = game_.find(path)) collectTexts(n, out);
        return out;
    }
    int64_t id_ = 0;
    // Looks only at the node's direct children, and a dot that is there but hidden counts as none.
    // The node must exist: it is dereferenced without a check.
    static bool hasDot(const engine::Node* node) {
        for (engine::Node* child : node->getChildren())
            if (child->getName() == alert_manager::kRedDotName && child->isVisible()) return true;
        return false;
    }
};

TEST_F(FavourScreenTest, TheEventsHerLevelOpensGiveTheShareOfThemDone) {
    enterWith({3});
    // Her three events open at levels 2, 6 and 10. The share is cut to a whole number, not
    // rounded: two of three is 66, not 67.
    for (const auto& [level, percent, open] : std::vector<std::tuple<int, int, int>>{
             {0, 0, 0}, {1, 0, 0}, {2, 33, 1}, {5, 33, 1}, {6, 66, 2}, {9, 66, 2}, {10, 100, 3}}) {
        const auto [shown, events] = favour().updateFavorEvents(3, level);
        EXPECT_EQ(shown, percent) << "level " << level;
        // The list holds the three events at each level tried; only their open flags change.
        ASSERT_EQ(events.size(), 3u);
        int opened = 0;
        for (const data::FavorEventEntry& e : events) opened += e.open ? 1 : 0;
        EXPECT_EQ(opened, open) << "level " << level;
        EXPECT_EQ(events.front().id, eventOf(3, 1));
    }
}

TEST_F(FavourScreenTest, ReadingTheLastUnreadEventSendsTheFavourAlertOffOnce) {
    enterWith({3}, [](devserver::Player& p) { p.favor_events_unread = {eventOf(1, 1), eventOf(3, 1)}; });
    bool got = false;
    favour().get_favor_event([&] { got = true; });
    ASSERT_TRUE(runUntil([&] { return got; }));
    EXPECT_TRUE(favour().check_soul_event(1));
    EXPECT_TRUE(favour().check_event_alert(eventOf(3, 1)));

    // Collects the show flag of the favour alert alone and skips alerts of other systems, so an
    // unrelated one cannot spoil the count.
    std::vector<bool> alerts;
    engine::ListenerHandle listener =
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            ALERT_SYSTEM_EVENT, [&](engine::EventCustom* e) {
                if (const auto* a = e->getDataAs<alert_system_event>(); a && a->system == data::ALERT_FAVOR)
                    alerts.push_back(a->show);
            });
    favour().update_event_alert(1, eventOf(1, 1));
    EXPECT_FALSE(favour().check_soul_event(1));
    EXPECT_TRUE(alerts.empty()) << "girl 3 still has one";
    favour().update_event_alert(3, eventOf(3, 1));
    // The second call for an event already read must send nothing, so exactly one false is
    // expected.
    favour().update_event_alert(3, eventOf(3, 1));
    EXPECT_EQ(alerts, std::vector<bool>{false});
    // The listener writes to a local vector by reference, so it is removed before that vector
    // ends.
    listener.remove();
}

TEST_F(FavourScreenTest, AGiftForAGirlNotOwnedOrWithNoneLeftTodayIsRefusedHereAndSendsNothing) {
    enterWith({3}, [](devserver::Player& p) { p.items[kCake] = {kCake, 5, {}}; });
    std::vector<int> results;
    // Girl 7 is not owned, which gives 2; girl 3 has no gift left today, which gives 4. Both are
    // judged from the client's state, and the second count is set to 0 in the client's model only.
    favour().giveGift(7, {{kCake, 1}}, [&](int r) { results.push_back(r); });
    model().gift_limit[3] = 0;
    favour().giveGift(3, {{kCake, 1}}, [&](int r) { results.push_back(r); });
    // Leaves time for a request to go out, so that the count of 0 below means something.
    game_.stepFrames(5);
    EXPECT_EQ(results, (std::vector<int>{2, 4}));
    EXPECT_EQ(sent("give_favor_gift"), 0u);
    EXPECT_EQ(model().gift_limit[3], 0);
}

TEST_F(FavourScreenTest, ARefusedGiftGivesItsCountBackAndTakesNoStock) {
    // The server holds no cake for the player: it refuses the gift as not enough of it.
    enterWith({3});
    model().gift_limit[3] = 4;
    // -1 marks that no answer has come yet. The day's count goes 4, 3, 4: taken when the gift is
    // sent and given back when the server refuses with 3.
    int result = -1;
    favour().giveGift(3, {{kCake, 1}}, [&](int r) { result = r; });
    EXPECT_EQ(model().gift_limit[3], 3) << "taken as it sends";
    ASSERT_TRUE(runUntil([&] { return result != -1; }));
    EXPECT_EQ(result, 3);
    EXPECT_EQ(model().gift_limit[3], 4);
}

TEST_F(FavourScreenTest, OwnedGirlsLiveInIdOrderFourABuildingAsWalkingChibis) {
    enterWith({3, 5, 6, 9});  // and girl 1, the fresh player's own
    GoodwellLayer* screen = openFavour();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->fightgirlid(), (std::vector<int>{1, 3, 5, 6, 9}));
    EXPECT_EQ(screen->shownBuilding(), 1);
    // Slots are numbered from 1 in each building. With 1, 3, 5, 6, 9 in order, the first four fill
    // building 1, and girl 9, the fifth, gets slot 1 of building 2. Five girls leave building 3
    // empty.
    EXPECT_EQ(screen->curroles(), (std::map<int, int>{{1, 1}, {2, 3}, {3, 5}, {4, 6}}));
    for (int slot = 1; slot <= 4; ++slot) EXPECT_NE(screen->chibi(slot), nullptr) << slot;

    ASSERT_TRUE(game_.tap("button_building/building2"));
    EXPECT_EQ(screen->shownBuilding(), 2);
    EXPECT_EQ(screen->curroles(), (std::map<int, int>{{1, 9}}));
    EXPECT_NE(screen->chibi(1), nullptr);
    EXPECT_EQ(screen->chibi(2), nullptr) << "an empty room has no chibi";
    EXPECT_NE(screen->room(4), nullptr) << "but is built";

    ASSERT_TRUE(game_.tap("button_building/building3"));
    EXPECT_TRUE(screen->curroles().empty());
}

TEST_F(FavourScreenTest, UnreadEventsDotTheirBuildingTheirRoomTheTabAndTheEvent) {
    // Girl 9 is the fifth girl, so her dot belongs on building 2 and on its room 1. At level 2
    // only the first of her three events is open, hence the 33% further down.
    enterWith({3, 5, 6, 9}, [](devserver::Player& p) {
        p.souls[9].favorlevel = 2;
        p.favor_events_unread = {eventOf(9, 1)};
    });
    GoodwellLayer* screen = openFavour();
    EXPECT_FALSE(hasDot(game_.find("button_building/building1")));
    EXPECT_TRUE(hasDot(game_.find("button_building/building2")));
    ASSERT_TRUE(game_.tap("button_building/building2"));
    EXPECT_TRUE(hasDot(screen->room(1)));

    screen->initfavor(9);
    EXPECT_EQ(screen->shownTab(), GoodwellLayer::Tab::Files);
    EXPECT_TRUE(hasDot(game_.find("panel_right/event")));
    ASSERT_TRUE(game_.tap("panel_right/event"));
    engine::Node* row = game_.find("event_" + std::to_string(eventOf(9, 1)));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(hasDot(row));
    EXPECT_FALSE(hasDot(game_.find("event_" + std::to_string(eventOf(9, 2)))));
    EXPECT_NE(texts("events_done").find("33%"), std::string::npos);

    // Read: its talk opens, the dots go and the server keeps it read.
    ASSERT_TRUE(game_.tap("event_" + std::to_string(eventOf(9, 1))));
    // The talk opens only after the request, so the test waits for it. By then the client's dots
    // and the server's unread set must both be clear.
    ASSERT_TRUE(runUntil([&] { return TalkLayer::getInstance() != nullptr; }));
    EXPECT_EQ(TalkLayer::getInstance()->classType, eventOf(9, 1));
    EXPECT_FALSE(hasDot(game_.find("panel_right/event")));
    EXPECT_FALSE(favour().check_event_alert(eventOf(9, 1)));
    EXPECT_TRUE(serverPlayer().favor_events_unread.empty());
}

TEST_F(FavourScreenTest, ARefusedReadLeavesTheEventUnread) {
    enterWith({9}, [](devserver::Player& p) {
        p.souls[9].favorlevel = 2;
        p.favor_events_unread = {eventOf(9, 1)};
    });
    GoodwellLayer* screen = openFavour();
    // Changed after the screen has loaded, so the client still shows the event as open at level 2
    // and sends the read, which the server then refuses. The talk opens all the same, but the
    // event stays unread and keeps its dot.
    serverPlayer().souls[9].favorlevel = 1;  // the server no longer counts it open
    screen->initfavor(9);
    ASSERT_TRUE(game_.tap("panel_right/event"));
    ASSERT_TRUE(game_.tap("event_" + std::to_string(eventOf(9, 1))));
    ASSERT_TRUE(runUntil([&] { return TalkLayer::getInstance() != nullptr; }));
    EXPECT_TRUE(favour().check_event_alert(eventOf(9, 1)));
    EXPECT_TRUE(hasDot(game_.find("panel_right/event")));
}

TEST_F(FavourScreenTest, TheFileTabShowsWhatHerLevelOpensAndLocksTheRest) {
    enterWith({3}, [](devserver::Player& p) { p.souls[3].favorlevel = 4; });
    GoodwellLayer* screen = openFavour();
    screen->initfavor(3);
    int open = 0, locked = 0;
    for (const data::FavorFileRow& line : data::favorfile_data()) {
        // Rows with an id below 2 are left out; from 2 on each must have a lock node.
        if (line.id < 2) continue;
        engine::Node* lock = game_.find("file_lock_" + std::to_string(line.id));
        ASSERT_NE(lock, nullptr) << line.id;
        EXPECT_EQ(lock->isVisible(), line.unlock_level > 4) << line.id;
        const std::string value = texts("file_value_" + std::to_string(line.id));
        EXPECT_EQ(value.empty(), line.unlock_level > 4) << line.id;
        (line.unlock_level > 4 ? locked : open) += 1;
    }
    // Makes sure that level 4 really splits the table. With rows of one kind only, the loop would
    // pass without testing the other.
    EXPECT_GT(open, 0);
    EXPECT_GT(locked, 0);
}

TEST_F(FavourScreenTest, TheGiftTabShowsGiftsForAnyGirlAndThoseSheLikes) {
    enterWith({3}, [](devserver::Player& p) {
        p.items[kCake] = {kCake, 2, {}};
        p.items[kLily] = {kLily, 1, {}};
    });
    GoodwellLayer* screen = openFavour();
    // Each cell is named by its item's id. The names are sorted so that the check does not depend
    // on the grid's order; a missing grid gives an empty list.
    const auto shownGifts = [&] {
        std::vector<std::string> names;
        auto* grid = dynamic_cast<engine::ScrollView*>(game_.find("gifts_grid"));
        if (grid)
            for (engine::Node* child : grid->getInnerContainer()->getChildren())
                names.push_back(child->getName());
        std::sort(names.begin(), names.end());
        return names;
    };
    screen->initfavor(1);
    ASSERT_TRUE(game_.tap("panel_right/gift"));
    EXPECT_EQ(shownGifts(), (std::vector<std::string>{std::to_string(kCake), std::to_string(kLily)}));
    // Opening a girl starts at her file tab, so the gift tab has to be tapped again.
    screen->initfavor(3);
    ASSERT_TRUE(game_.tap("panel_right/gift"));
    EXPECT_EQ(shownGifts(), std::vector<std::string>{std::to_string(kCake)});
}

TEST_F(FavourScreenTest, AGiftFromTheSheetRaisesHerFavourTakesTheStockAndOpensTheLevelTwoEvent) {
    enterWith({3}, [](devserver::Player& p) {
        p.souls[3].favorlevel = 1;
        // The cake's 100 points bring 3000 to 3100, which lifts her to level 2 with nothing left
        // over; hence the degree of 0 below.
        p.souls[3].favordegree = 3000;
        p.items[kCake] = {kCake, 2, {}};
    });
    GoodwellLayer* screen = openFavour();
    screen->initfavor(3);
    ASSERT_TRUE(game_.tap("panel_right/gift"));
    screen->giftsCallback(static_cast<int>(kCake));
    EXPECT_TRUE(game_.find("panel_confirm")->isVisible());
    ASSERT_TRUE(game_.tap("panel_confirm/button_sure"));
    // Reaching level 2 opens her first event, so its alert shows that the answer has been handled.
    // The stock, the day's count and the dot are checked only after it.
    ASSERT_TRUE(runUntil([&] { return favour().check_event_alert(eventOf(3, 1)); }));
    EXPECT_EQ(model().favor[3].favorlevel, 2);
    EXPECT_EQ(model().favor[3].favordegree, 0);
    EXPECT_EQ(item_manager::getInstance().getItemNumber(static_cast<int>(kCake)), 1);
    EXPECT_EQ(model().gift_limit[3], data::GIFT_LIMIT - 1);
    EXPECT_TRUE(favour().check_event_alert(eventOf(3, 1)));
    EXPECT_TRUE(hasDot(game_.find("panel_right/event")));
    EXPECT_NE(texts("gifts_left").find("9/10"), std::string::npos);
}

TEST_F(FavourScreenTest, ATapOnHerTalksAtMostOnceInThreeSecondsAndASwipeGoesRound) {
    enterWith({3, 5});
    GoodwellLayer* screen = openFavour();
    screen->initfavor(3);
    ASSERT_TRUE(game_.tap("panel_left/image_role"));
    ASSERT_NE(screen->getChildByName(GoodwellLayer::kTalkName), nullptr);
    const size_t queued = screen->talkQueue().size();
    // At 2.9 seconds the tap is still held off and adds nothing to the queue. Another 0.2 passes
    // the three seconds: the talk is gone, and the next tap starts one again.
    game_.advance(2.9);
    ASSERT_TRUE(game_.tap("panel_left/image_role"));
    EXPECT_EQ(screen->talkQueue().size(), queued) << "gated";
    game_.advance(0.2);
    EXPECT_EQ(screen->getChildByName(GoodwellLayer::kTalkName), nullptr);
    EXPECT_FALSE(screen->isTalking());
    ASSERT_TRUE(game_.tap("panel_left/image_role"));
    EXPECT_NE(screen->getChildByName(GoodwellLayer::kTalkName), nullptr);

    // Swipes: more than 200 points to the right is the next girl, round; 200 itself is none.
    engine::Node* scroll = game_.find("panel_role/scroll");
    ASSERT_NE(scroll, nullptr);
    const engine::Vec2 c = game_.worldCentre(*scroll);
    // From left of the middle, clear of her picture's button, which takes its own touches.
    const auto swipe = [&](float dx) {
        const float from = c.x - 100;
        game_.touchDown({from, c.y});
        game_.touchMove({from + dx, c.y});
        game_.touchUp({from + dx, c.y});
        game_.stepFrames(1);
    };
    // The girls go round as 1, 3, 5, starting from 3. Two swipes right give 5 and then 1 past the
    // end; 200 either way changes nothing; three swipes left give 5, 3, 1.
    for (const auto& [dx, girl] : std::vector<std::pair<float, int>>{
             {201, 5}, {201, 1}, {200, 1}, {-200, 1}, {-201, 5}, {-201, 3}, {-201, 1}}) {
        swipe(dx);
        EXPECT_EQ(screen->currentGirl(), girl) << dx;
    }
    EXPECT_TRUE(screen->talkQueue().empty());
}

// The walker drawn from a seeded source: where it starts, its first draw after 10 s, its turns.
TEST(GoodwellChibiWalk, StartsFromItsDrawTurnsAtTheEdgesAndDrawsAgainOnItsCountdown) {
    using State = GoodwellChibi::State;
    // The four rows fit a start at the width divided by the draw: 600, 300, 200 and 100 for 1, 2,
    // 3 and 6. Draws 3 and 6 both start walking left.
    for (const auto& [r, state, x] : std::vector<std::tuple<int, State, float>>{{1, State::WalkRight, 600},
                                                                                {2, State::Idle, 300},
                                                                                {3, State::WalkLeft, 200},
                                                                                {6, State::WalkLeft, 100}}) {
        const auto [s, at] = GoodwellChibi::start(r, 600);
        EXPECT_EQ(s, state) << r;
        EXPECT_FLOAT_EQ(at, x) << r;
    }

    // At the right edge it walks left whatever it drew, at the left edge right.
    engine::Random random(7);
    // Built without a node, so the walk can be stepped with no scene. It stands at 100 in a room
    // 100 wide, on the right edge and heading out, so a single step must turn it and move it back
    // in.
    GoodwellChibi walker(nullptr, 100, State::WalkRight, 100, random);
    walker.step();
    EXPECT_EQ(walker.state(), State::WalkLeft);
    EXPECT_LT(walker.x(), 100);
    GoodwellChibi back(nullptr, 100, State::WalkLeft, 0, random);
    back.step();
    EXPECT_EQ(back.state(), State::WalkRight);
    // Turning at an edge is no new draw: the countdown has only lost the one frame of this step.
    EXPECT_EQ(back.countdown(), GoodwellChibi::kFirstChangeFrames - 1);

    // One seed, one walk; it keeps to its room and draws only after its first 10 s.
    engine::Random a(11), b(11);
    GoodwellChibi one(nullptr, 300, State::Idle, 150, a), two(nullptr, 300, State::Idle, 150, b);
    // Stops one frame short of the first draw, so both walkers must still be idle where they
    // started.
    for (int f = 1; f < GoodwellChibi::kFirstChangeFrames; ++f) one.step(), two.step();
    EXPECT_EQ(one.state(), State::Idle);
    EXPECT_FLOAT_EQ(one.x(), 150);
    bool moved = false;
    for (int f = 0; f < 60 * 60; ++f) {
        one.step();
        two.step();
        ASSERT_EQ(one.state(), two.state());
        // The room runs from 0 to 300; the limits allow one point beyond each edge.
        ASSERT_GE(one.x(), -1);
        ASSERT_LE(one.x(), 301);
        moved = moved || one.x() != 150;
    }
    // A walker that never moved would pass the limits and the comparison above without proving
    // anything.
    EXPECT_TRUE(moved);
}

}  // namespace
