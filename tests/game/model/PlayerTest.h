#pragma once
// A client booted headless against the in-process server on the main scene
// stand-in, logged in as a guest of one of the server's fixture players, with
// helpers to run the login load and to step until something holds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game.h"
#include "controller/account/account_manager.h"
#include "controller/global_logout.h"
#include "devserver/Server.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "support/GameDriver.h"
#include "support/SessionServer.h"

namespace playertest {

class PlayerTest : public ::testing::Test {
public:
    void SetUp() override {
        net_ = game_.addExtension<rktest::SessionServer>();
        game_.boot();
        rktest::showMainSceneStandIn(game_);
    }

    network& session() { return network::getInstance(); }
    devserver::Server& server() { return net_->server(); }
    playermodel& model() { return playermodel::getInstance(); }
    Game& theGame() { return *game_.game(); }

    // Steps single frames until `done` holds; false after `seconds` without it.
    bool runUntil(const std::function<bool()>& done, double seconds = 10) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            game_.stepFrames(1);
        }
        return done();
    }

    // Connects and logs in as a guest of a new player made from `fixture`; its id.
    int64_t loginAs(const std::string& fixture) {
        const int64_t id = server().addPlayer(fixture);
        EXPECT_NE(id, 0);
        bool handshaken = false;
        EXPECT_TRUE(session().connect([&] { handshaken = true; }));
        EXPECT_TRUE(runUntil([&] { return handshaken; }));
        return loginAgainAs(id);
    }
    // The game login of an existing player on the open connection.
    int64_t loginAgainAs(int64_t id) {
        session().set_login_info(LOGININFO_PLAYERID, id);
        // The account backend logs the same guest in again at a full login in place.
        account_manager::getInstance().accountInfo.userid = id;
        account_manager::getInstance().currenttype = LOGINTYPE_GUEST;
        bool in = false;
        session().defaultAccountLogin([&](int result, const engine::Value&) { in = result == 1; });
        EXPECT_TRUE(runUntil([&] { return in; }));
        return id;
    }

    // Runs the login load of `id` to its end; false when it did not complete.
    bool load(int64_t id, double seconds = 10) {
        bool done = false;
        model().init(id, [&] { done = true; });
        return runUntil([&] { return done; }, seconds);
    }
    int64_t loginAndLoad(const std::string& fixture) {
        const int64_t id = loginAs(fixture);
        EXPECT_TRUE(load(id));
        return id;
    }

    // The answer of every later request of M comes from `answer`.
    template <class M>
    void script(std::function<typename M::Answer(const typename M::Request&)> answer) {
        server().on<M>([answer](devserver::Context&, const typename M::Request& r) { return answer(r); });
    }

    // Texts of labels and text widgets on the shown scene equal to `text`.
    int textsShowing(const std::string& text) const { return countTexts(game_.scene(), text); }
    bool logoutDialogShows(int code) const {
        return game_.find(LOGOUT_DIALOG_NAME) != nullptr && textsShowing(logoutTexts(code).title) >= 1;
    }

    static int countTexts(const engine::Node* node, const std::string& text) {
        if (!node) return 0;
        int n = 0;
        if (auto* label = dynamic_cast<const engine::Label*>(node); label && label->getString() == text) ++n;
        if (auto* t = dynamic_cast<const engine::Text*>(node); t && t->getString() == text) ++n;
        for (engine::Node* child : node->getChildren()) n += countTexts(child, text);
        return n;
    }
    // Direct children of the shown scene named `name`.
    int sceneChildrenNamed(const std::string& name) const {
        int n = 0;
        for (engine::Node* child : game_.scene()->getChildren()) n += child->getName() == name ? 1 : 0;
        return n;
    }

protected:
    rktest::GameDriver game_;
    rktest::SessionServer* net_ = nullptr;
};

}  // namespace playertest
