#pragma once
// A client booted headless against the in-process server, on the main scene
// stand-in, with helpers that bring the session to a known point from
// outside a frame (so the receive tick's phase is known: it fires on the
// frames tickBase() + 6k).

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/account/account_manager.h"
#include "controller/global_logout.h"
#include "controller/net_feedback.h"
#include "devserver/Server.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "network/net_requesting.h"
#include "network/net_waitinglayer.h"
#include "network/network.h"
#include "support/GameDriver.h"
#include "support/SessionServer.h"

namespace sessiontest {

inline constexpr int kTickFrames = 6;         // receive tick, 0.1 s
inline constexpr int kPoolFrames = 60;        // retry pool, 1 s
inline constexpr int kWatchFrames = 180;      // heartbeat watch, 3 s
inline constexpr int kReconnectFrames = 180;  // reconnect loop, 3 s

class SessionTest : public ::testing::Test {
public:
    void SetUp() override {
        net_ = game_.addExtension<rktest::SessionServer>();
        beforeBoot();
        game_.boot();
        rktest::showMainSceneStandIn(game_);
        // A message that answers before a game login, for plain request traffic.
        server().on(
            "get_server_time",
            [this](devserver::Context&, const engine::Record&) {
                return engine::Record{{"result", 1}, {"time", std::to_string(net_->unixTime())}};
            },
            devserver::Access::Session);
    }

    // What a fixture adds before the client boots (a player file, a relay).
    virtual void beforeBoot() {}

    network& session() { return network::getInstance(); }
    devserver::Server& server() { return net_->server(); }
    net_requesting& pool() { return net_requesting::getInstance(); }

    // Steps single frames until `done` holds; false after `seconds` without it.
    bool runUntil(const std::function<bool()>& done, double seconds = 5) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            game_.stepFrames(1);
        }
        return done();
    }

    // Connects from outside a frame and waits for the LOGIN handshake's answer.
    void connect() {
        tickBase_ = game_.frame();
        poolBase_ = game_.frame();
        bool handshaken = false;
        ASSERT_TRUE(session().connect([&] { handshaken = true; }));
        ASSERT_TRUE(runUntil([&] { return handshaken; }));
    }

    // A guest of the server, known to the device, logged in by the account
    // backend; the heartbeat watch starts in the answer's tick (watchBase()).
    int64_t loginGuest() {
        const int64_t id = server().addPlayer("fresh");
        connect();
        account_manager& accounts = account_manager::getInstance();
        accounts.accountInfo.userid = id;
        accounts.guestLogin({});
        bool in = false;
        accounts.login([&](int result, const engine::Value&) {
            in = result == 1;
            watchBase_ = game_.frame();
        });
        EXPECT_TRUE(runUntil([&] { return in; }));
        return id;
    }

    uint64_t tickBase() const { return tickBase_; }
    uint64_t poolBase() const { return poolBase_; }
    uint64_t watchBase() const { return watchBase_; }
    // The next receive tick at or after `frame`.
    uint64_t nextTick(uint64_t frame) const {
        const uint64_t k = (frame - tickBase_ + kTickFrames - 1) / kTickFrames;
        return tickBase_ + k * kTickFrames;
    }
    // Steps to the end of frame `frame` (counted as the director counts them).
    void stepTo(uint64_t frame) {
        ASSERT_GE(frame, game_.frame());
        game_.stepFrames(static_cast<int>(frame - game_.frame()));
    }

    std::vector<devserver::ReceivedRequest> received(const std::string& name) const {
        return net_->server().requestsNamed(name);
    }
    std::optional<devserver::ConnectionId> clientConnection() {
        auto open = server().connections();
        if (open.empty()) return std::nullopt;
        return open.back();
    }

    // Labels on the shown scene whose text is `text` (rising texts, dialog texts).
    int labelsShowing(const std::string& text) const { return countLabels(game_.scene(), text); }

    // The logout dialog of `code` is up, with its title and text.
    bool dialogShows(int code) const {
        const LogoutTexts texts = logoutTexts(code);
        return game_.find(LOGOUT_DIALOG_NAME) != nullptr && labelsShowing(texts.title) >= 1 &&
               labelsShowing(texts.text) >= 1;
    }

    static int countLabels(const engine::Node* node, const std::string& text) {
        if (!node) return 0;
        int n = 0;
        if (auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text) ++n;
        if (auto* t = dynamic_cast<const engine::Text*>(node); t && t->getString() == text) ++n;
        for (engine::Node* child : node->getChildren()) n += countLabels(child, text);
        return n;
    }

    rktest::GameDriver game_;
    rktest::SessionServer* net_ = nullptr;
    uint64_t tickBase_ = 0;
    uint64_t poolBase_ = 0;
    uint64_t watchBase_ = 0;
};

}  // namespace sessiontest
