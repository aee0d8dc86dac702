// Answers and pushes belong to an owner: a screen gone is never called, what
// it leaves behind still lands for the others, and a manager's listeners live
// exactly as long as the manager.
#include <memory>
#include <variant>

#include "SessionFixture.h"
#include "network/net_dispatcher.h"
#include "proto/Messages.h"

namespace sessiontest {
namespace {

using SessionOwners = SessionTest;
using proto::get_server_time;
using proto::push::offline_alert;

// An owner that is no scene node: it holds just an OwnerToken, so destroying the Manager ends the
// token, and the listeners registered under it go too. A screen's ownership ends with
// removeFromParent instead.
struct Manager {
    OwnerToken owner;
};

TEST_F(SessionOwners, AScreenRemovedWithARequestInFlightIsNeverCalled) {
    connect();
    // The scene takes the node and hands back a plain pointer, which is not used again once
    // removeFromParent has run.
    engine::Node* screen = game_.scene()->addChild(engine::Node::create());
    auto manager = std::make_unique<Manager>();
    int screenCalls = 0, managerCalls = 0, laterCalls = 0;
    session().rpc<get_server_time>({}, screen, [&](const get_server_time::Answer&) { ++screenCalls; });
    session().rpc<get_server_time>({}, manager->owner,
                                   [&](const get_server_time::Answer&) { ++managerCalls; });
    // No frame runs between the two requests and this removal, so the screen's answer can only
    // come in after its owner has gone.
    screen->removeFromParent();
    // Waiting on the request made second gives the screen's answer time to arrive; a count of 0
    // checked right after the removal would prove nothing.
    ASSERT_TRUE(runUntil([&] { return managerCalls == 1; }));
    EXPECT_EQ(screenCalls, 0);
    EXPECT_TRUE(pool().requestingPool().empty());  // its answer was read, not left waiting

    // The reader is still in step: the next answer lands.
    session().rpc<get_server_time>({}, manager->owner, [&](const get_server_time::Answer&) { ++laterCalls; });
    ASSERT_TRUE(runUntil([&] { return laterCalls == 1; }));
    EXPECT_FALSE(game_.log().contains("does not decode"));
    // One request from the screen and two from the manager: losing the owner neither withdraws a
    // request nor causes a resend, which would make four.
    EXPECT_EQ(received("get_server_time").size(), 3u);
}

TEST_F(SessionOwners, APushListenerOfARemovedScreenHearsNothingOthersStillDo) {
    loginGuest();
    engine::Node* screen = game_.scene()->addChild(engine::Node::create());
    int screenHeard = 0;
    net_dispatcher::getInstance().registerListener<offline_alert>(screen, [&](const offline_alert::Request&) {
        ++screenHeard;
        return std::nullopt;
    });
    server().push(*clientConnection(), "offline_alert", engine::Record{{"msg", "one"}});
    game_.advance(1);
    // Shows the listener did work, so a count still at 1 after the second push is down to the
    // removal.
    EXPECT_EQ(screenHeard, 1);

    screen->removeFromParent();
    server().push(*clientConnection(), "offline_alert", engine::Record{{"msg", "two"}});
    game_.advance(1);
    EXPECT_EQ(screenHeard, 1);
    EXPECT_EQ(labelsShowing("two"), 1);  // the feedback's listener still hears it
}

TEST_F(SessionOwners, AManagersListenersLiveAsLongAsTheManager) {
    loginGuest();
    int pushes = 0, events = 0;
    auto manager = std::make_unique<Manager>();
    net_dispatcher::getInstance().registerListener<offline_alert>(manager->owner,
                                                                  [&](const offline_alert::Request&) {
                                                                      ++pushes;
                                                                      return std::nullopt;
                                                                  });
    // The bool adds 1 for a net_closed and 0 for other events.
    session().events().listen(manager->owner,
                              [&](const net_event& e) { events += std::holds_alternative<net_closed>(e); });
    server().push(*clientConnection(), "offline_alert", engine::Record{{"msg", "a"}});
    game_.advance(1);
    EXPECT_EQ(pushes, 1);
    // The manager's listener and one that was there before it.
    EXPECT_EQ(net_dispatcher::getInstance().listenerCount(offline_alert::kName), 2u);

    manager.reset();
    // The count drops with the reset itself, before another frame runs.
    EXPECT_EQ(net_dispatcher::getInstance().listenerCount(offline_alert::kName), 1u);
    server().push(*clientConnection(), "offline_alert", engine::Record{{"msg", "b"}});
    game_.advance(1);
    // Closed only after the reset, so a net_closed raised here finds no manager: events stays 0,
    // and pushes keeps the 1 from "a".
    session().closeForLogout(LOGOUT_NETWORK);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace sessiontest
