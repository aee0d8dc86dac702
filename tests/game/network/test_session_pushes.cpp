// Pushes from the server, the logout dialogs, and the waiting overlay.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <thread>

#include "SessionFixture.h"
#include "engine/armature/ArmatureNode.h"
#include "engine/net/TcpListener.h"
#include "engine/ui/Button.h"
#include "network/net_dispatcher.h"
#include "view/Layer/DialogLayer.h"

namespace sessiontest {
namespace {

using SessionPush = SessionTest;

// The answer goes out in the tick that read the push's body, under the push's
// own session number: the server reads it in the pump right after that tick.
TEST_F(SessionPush, AHeartbeatIsAnsweredInTheTickThatReadIt) {
    loginGuest();
    server().stopHeartbeats();
    game_.advance(1);
    server().clearRecords();
    ASSERT_TRUE(server().push(*clientConnection(), "heartbeat"));
    const uint64_t written = game_.frame() + 1;
    const uint64_t bodyTick = nextTick(written) + kTickFrames;
    stepTo(bodyTick);
    EXPECT_TRUE(server().pushAnswers().empty());
    game_.stepFrames(1);  // the server's pump before the next frame
    ASSERT_EQ(server().pushAnswers().size(), 1u);
    const auto& answer = server().pushAnswers()[0];
    ASSERT_EQ(server().pushes().size(), 1u);
    EXPECT_EQ(answer.session, server().pushes()[0].session.value());
    EXPECT_DOUBLE_EQ(answer.time * 60, static_cast<double>(bodyTick));
    EXPECT_EQ(answer.fields.getText("platform"), "windows");
    EXPECT_EQ(answer.fields.getText("power"), "0");
    EXPECT_EQ(answer.fields.getInteger("msg"), net_->unixTime());
}

// The watch counts the checks of one connection: the connection after a logout starts from none,
// whatever the one before had counted (a count carried over lost the next session at once).
TEST_F(SessionPush, ANewConnectionStartsTheHeartbeatCountFromNone) {
    loginGuest();
    server().stopHeartbeats();
    game_.advance(HEARTBEAT_MISS_LIMIT * HEARTBEAT_CHECK_SECONDS);
    ASSERT_EQ(session().heartbeatMisses(), HEARTBEAT_MISS_LIMIT);
    global_logout(LOGOUT_MAINTENANCE);
    connect();
    EXPECT_EQ(session().heartbeatMisses(), 0);
    game_.advance(HEARTBEAT_CHECK_SECONDS);
    EXPECT_EQ(session().heartbeatMisses(), 1);
    EXPECT_FALSE(game_.log().contains("no heartbeat"));
}

// Threads that keep the machine's loopback busy, as other programs on a loaded machine do: each
// bounces blocks over its own loopback connection until the noise goes.
class LoopbackNoise {
public:
    explicit LoopbackNoise(int threads) {
        for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { bounce(); });
    }
    ~LoopbackNoise() {
        stop_ = true;
        for (std::thread& t : threads_) t.join();
    }
    int64_t bounced() const { return bounced_; }

private:
    void bounce() {
        engine::TcpListener listener = engine::TcpListener::listenLoopback(engine::AddressFamily::IPv4);
        engine::ConnectResult a = engine::TcpSocket::connect(
            "127.0.0.1", listener.port(), std::chrono::seconds(5), engine::AddressFamily::IPv4);
        if (!a) return;
        std::vector<engine::TcpSocket> accepted;
        for (int i = 0; i < 500 && accepted.empty(); ++i) {
            accepted = listener.acceptAll();
            if (accepted.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (accepted.empty()) return;
        engine::TcpSocket& b = accepted.front();
        std::vector<char> block(16384, 'n');
        std::vector<char> in(block.size());
        while (!stop_) {
            if (a.socket.send(block.data(), block.size()).status != engine::IoStatus::Ok) return;
            size_t got = 0;
            while (got < in.size() && !stop_) {
                engine::IoResult r = b.receive(in.data() + got, in.size() - got);
                got += r.bytes;
                if (r.status == engine::IoStatus::Closed || r.status == engine::IoStatus::Error) return;
            }
            ++bounced_;
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<int64_t> bounced_{0};
    std::vector<std::thread> threads_;
};

// Over a long run with the machine's loopback busy, every heartbeat is read and answered within the
// frames it takes on a quiet machine: the watch never counts past the checks
// between two beats, and the session is never lost and resumed.
TEST_F(SessionPush, EveryHeartbeatOfALongRunUnderLoadIsAnsweredWithinItsFrames) {
    LoopbackNoise noise(3);
    loginGuest();
    server().clearRecords();
    int mostMisses = 0;
    for (int second = 0; second < 1800; ++second) {  // half an hour of virtual time
        game_.advance(1);
        mostMisses = std::max(mostMisses, session().heartbeatMisses());
    }
    EXPECT_GT(noise.bounced(), 0);
    EXPECT_FALSE(game_.log().contains("no heartbeat"));
    EXPECT_LE(mostMisses, 2);
    EXPECT_TRUE(received("handshake").empty()) << "the session was resumed";

    const std::vector<devserver::SentPush> beats = server().pushesNamed("heartbeat");
    ASSERT_GE(beats.size(), 359u);  // one every 5 s
    std::map<int64_t, double> sentAt;
    for (const devserver::SentPush& p : beats) sentAt[p.session.value()] = p.time;
    std::vector<int> frames;  // from each push to the pump that read its answer
    for (const devserver::PushAnswer& a : server().pushAnswers()) {
        if (a.name != "heartbeat") continue;
        frames.push_back(static_cast<int>(std::lround((a.time - sentAt.at(a.session)) * 60)));
    }
    EXPECT_GE(frames.size() + 1, beats.size());  // only the last may still be on its way
    ASSERT_FALSE(frames.empty());
    // At most: to the tick that reads the length, the tick after it that reads the body and
    // answers, and the pump before the next frame.
    EXPECT_LE(*std::max_element(frames.begin(), frames.end()), 2 * kTickFrames + 1);
}

TEST_F(SessionPush, OfflineAlertRisesAndChattingChangesNothing) {
    loginGuest();
    server().stopHeartbeats();
    server().clearRecords();
    const size_t children = game_.scene()->getChildrenCount();
    server().push(*clientConnection(), "chatting",
                  engine::Record{{"name", "a"}, {"msg", "b"}, {"time", "c"}});
    game_.advance(1);
    EXPECT_EQ(game_.scene()->getChildrenCount(), children);
    server().push(*clientConnection(), "offline_alert", engine::Record{{"msg", "离线提醒"}});
    game_.advance(1);
    EXPECT_EQ(labelsShowing("离线提醒"), 1);
    EXPECT_TRUE(server().pushAnswers().empty());
}

// Every listener of a push runs in order; the last one's value is the answer,
// and one that throws counts as giving none. The session's own heartbeat
// listener comes first.
TEST_F(SessionPush, EveryListenerRunsAndTheLastOneAnswers) {
    using proto::push::heartbeat;
    loginGuest();
    server().stopHeartbeats();
    game_.advance(1);
    auto& d = net_dispatcher::getInstance();
    std::vector<int> order;
    d.registerListener<heartbeat>(Owner(),
                                  [&](const heartbeat::Request&) -> std::optional<heartbeat::Answer> {
                                      order.push_back(1);
                                      return heartbeat::Answer{7, "1", "probe"};
                                  });
    CallbackHandle thrower = d.registerListener<heartbeat>(
        Owner(), [&](const heartbeat::Request&) -> std::optional<heartbeat::Answer> {
            order.push_back(2);
            throw std::runtime_error("listener fault");
        });
    EXPECT_EQ(d.listenerCount(heartbeat::kName), 3u);

    server().clearRecords();
    server().push(*clientConnection(), "heartbeat");
    game_.advance(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(server().pushAnswers().empty());  // the last one gave nothing
    EXPECT_EQ(session().heartbeatMisses(), 0);

    thrower.remove();
    server().push(*clientConnection(), "heartbeat");
    game_.advance(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    ASSERT_EQ(server().pushAnswers().size(), 1u);
    EXPECT_EQ(server().pushAnswers()[0].fields.getText("platform"), "probe");
}

// "logout_order" carries the code; each code has its dialog over everything,
// and confirming leaves for the login scene, except code 3, which ends the program.
TEST(SessionLogout, LogoutOrderShowsTheDialogOfItsCode) {
    struct Row {
        int order;
        int shownAs;
        bool ends;
    };
    for (const Row row : {Row{1, 1, false}, Row{2, 2, false}, Row{3, 3, true}, Row{4, 4, false},
                          Row{5, 5, false}, Row{9, 5, false}}) {
        SCOPED_TRACE(row.order);
        rktest::GameDriver game;
        auto* net = game.addExtension<rktest::SessionServer>();
        game.boot();
        rktest::showMainSceneStandIn(game);
        int released = 0;
        auto& s = network::getInstance();
        s.events().listen(Owner(), [&](const net_event& e) {
            if (auto* closed = std::get_if<net_closed>(&e); closed && closed->code == row.order) ++released;
        });
        ASSERT_TRUE(s.connect());
        game.advance(0.5);
        s.rpc<proto::get_server_time>({}, Owner(), [](const proto::get_server_time::Answer&) {});
        net->server().push(net->server().connections().back(), "logout_order",
                           engine::Record{{"order", row.order}});
        game.advance(0.5);

        auto* dialog = dynamic_cast<DialogLayer*>(game.find(LOGOUT_DIALOG_NAME));
        ASSERT_NE(dialog, nullptr) << "the message box";
        EXPECT_EQ(dialog->getLocalZOrder(), LOGOUT_DIALOG_Z);
        EXPECT_EQ(dialog->getPanel()->getChildByName(DialogLayer::kFrameName)->getContentSize(),
                  engine::Size(500, 250));
        const LogoutTexts texts = logoutTexts(row.shownAs);
        if (*texts.title) {
            EXPECT_EQ(SessionTest::countLabels(dialog, texts.title), 1);
        }
        if (*texts.text) {
            EXPECT_EQ(SessionTest::countLabels(dialog, texts.text), 1);
        }
        EXPECT_EQ(s.status, NETSTATUS_DISCONNECTED);
        EXPECT_TRUE(net_requesting::getInstance().requestingPool().empty());
        EXPECT_FALSE(net_requesting::getInstance().isScheduled());
        EXPECT_EQ(released, 1);

        // The shade takes a tap beside the box; only the button confirms.
        game.tapAt({20, 20});
        game.stepFrames(1);
        ASSERT_NE(game.find(LOGOUT_DIALOG_NAME), nullptr);
        ASSERT_TRUE(game.tap(LOGOUT_CONFIRM_PATH));
        game.stepFrames(2);
        if (row.ends) {
            EXPECT_TRUE(engine::Director::getInstance()->isEnded());
        } else {
            EXPECT_EQ(game.sceneName(), "LoginScene");
        }
    }
}

TEST_F(SessionPush, OnTheLoginSceneLogoutOrderGoesToTheScenesLogout) {
    std::vector<int> codes;
    login_scene_routes::getInstance().setLogout(Owner(), [&](int code) { codes.push_back(code); });
    engine::Director::getInstance()->replaceScene(engine::Scene::create("LoginScene"));
    game_.stepFrames(1);
    connect();
    server().push(*clientConnection(), "logout_order", engine::Record{{"order", 2}});
    game_.advance(0.5);
    EXPECT_EQ(codes, std::vector<int>{2});
    EXPECT_EQ(game_.find(LOGOUT_DIALOG_NAME), nullptr);
}

using SessionWaitingLayer = SessionTest;

TEST_F(SessionWaitingLayer, CountsItsHoldersAndBlocksTouchesWhileUp) {
    auto& w = net_waitinglayer::getInstance();
    w.removeWaitingLayer();
    EXPECT_EQ(w.reference(), 0);
    EXPECT_EQ(w.obj(), nullptr);

    int clicks = 0;
    auto button = engine::Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({640, 1136});
    button->addClickEventListener([&](engine::Widget*) { ++clicks; });
    game_.scene()->addChild(std::move(button));
    game_.tapAt({320, 568});
    EXPECT_EQ(clicks, 1);

    w.addWaitingLayer();
    w.addWaitingLayer();
    ASSERT_NE(w.obj(), nullptr);
    EXPECT_EQ(w.obj()->getLocalZOrder(), WAITING_LAYER_Z);
    game_.stepFrames(5);
    EXPECT_EQ(w.obj()->getChildByName(WAITING_SPINNER_NAME), nullptr);
    game_.stepFrames(1);  // the spinner 0.1 s later, on the 6th frame
    auto* spinner = w.obj()->getChildByName<engine::ArmatureNode>(WAITING_SPINNER_NAME);
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->hasArmature());
    EXPECT_EQ(spinner->getPosition(), engine::Vec2(320, 568));
    EXPECT_EQ(spinner->getCurrentAnimation(), WAITING_SPINNER_ANIMATION);
    game_.stepFrames(15);  // its ring turns once a second: a quarter turn
    EXPECT_NEAR(spinner->getBone("ring")->getRotation(), 90, 1e-3);
    game_.tapAt({320, 568});
    EXPECT_EQ(clicks, 1);

    w.removeWaitingLayer();
    EXPECT_NE(w.obj(), nullptr);
    w.removeWaitingLayer();
    EXPECT_EQ(w.obj(), nullptr);
    EXPECT_EQ(game_.find(WAITING_LAYER_NAME), nullptr);
    game_.tapAt({320, 568});
    EXPECT_EQ(clicks, 2);
}

// The session holds one reference at most; a clear takes it, so its next add holds again.
TEST_F(SessionWaitingLayer, TheSessionHoldsOneReferenceAndAClearTakesIt) {
    auto& w = net_waitinglayer::getInstance();
    session().addWaitingLayer();
    session().addWaitingLayer();
    EXPECT_EQ(w.reference(), 1);
    w.clearWaitingLayer();
    EXPECT_EQ(w.obj(), nullptr);
    session().addWaitingLayer();
    EXPECT_EQ(w.reference(), 1);
    EXPECT_NE(w.obj(), nullptr);
    session().removeWaitingLayer();
    EXPECT_EQ(w.reference(), 0);
    EXPECT_EQ(w.obj(), nullptr);
}

}  // namespace
}  // namespace sessiontest
