#pragma once
// Fixtures of the server's tests over real sockets.
//
// ServerTest: a local server of `config()`, started in SetUp, and clients that
// log players in; `call` asks on the main client (or another) at the test's `now`.
// SavedServerTest: the same server keeping its players in a file of its own, read
// back as the server saved them, and restarted on the same file.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "RawClient.h"
#include "devserver/Player.h"
#include "devserver/PlayerDatabase.h"
#include "support/TempDir.h"

namespace devserver_test {

class ServerTest : public ::testing::Test {
protected:
    // The server's clock starts at `unixOffset`.
    explicit ServerTest(double unixOffset = 0) : unixOffset_(unixOffset) {}

    void SetUp() override { start(); }

    virtual devserver::ServerConfig config() const {
        devserver::ServerConfig c = testConfig();
        c.unixTimeOffset = unixOffset_;
        return c;
    }
    void start() {
        server = std::make_unique<devserver::Server>(config());
        ASSERT_TRUE(server->start());
    }
    // `player` logged in as a guest on a new client `on`.
    void login(std::unique_ptr<RawClient>& on, int64_t player) {
        on = std::make_unique<RawClient>(*server);
        ASSERT_TRUE(on->connect(now));
        ASSERT_TRUE(on->enterAsGuest(now, player));
    }
    // A new player of `fixture`, changed by `edit`, logged in on the main client; her id in `id`.
    void enterAs(const std::string& fixture, const std::function<void(devserver::Player&)>& edit = {}) {
        id = server->addPlayer(fixture);
        ASSERT_NE(id, 0);
        if (edit) edit(player());
        login(client, id);
    }

    devserver::Player& player() { return *server->player(id); }
    devserver::Player& player(int64_t playerid) { return *server->player(playerid); }
    // How many of `item` the player holds.
    int64_t held(int64_t item) {
        auto it = player().items.find(item);
        return it == player().items.end() ? 0 : it->second.itemcount;
    }
    template <class M>
    typename M::Answer call(const typename M::Request& request = {}, RawClient* on = nullptr) {
        return (on ? on : client.get())->call<M>(request, now);
    }

    std::unique_ptr<devserver::Server> server;
    std::unique_ptr<RawClient> client, other;
    int64_t id = 0;
    double now = 0;
    double unixOffset_;  // where the next start() sets the server's clock
};

class SavedServerTest : public ServerTest {
protected:
    // `folder` names the file's folder prefix.
    SavedServerTest(const char* folder, double unixOffset) : ServerTest(unixOffset), dir_(folder) {}

    devserver::ServerConfig config() const override {
        devserver::ServerConfig c = ServerTest::config();
        c.databasePath = file_;
        return c;
    }
    // The server goes and a new one starts on the same file; nobody is logged in.
    void restartServer() {
        client.reset();
        other.reset();
        server.reset();
        start();
    }
    // The player as the server's file holds it.
    nlohmann::json saved(int64_t playerid) const {
        devserver::PlayerDatabase db(file_);
        for (const devserver::Player& p : db.loadAll())
            if (p.playerid == playerid) return devserver::playerToJson(p);
        ADD_FAILURE() << "player " << playerid << " is not in the file";
        return {};
    }

    rktest::TempDir dir_;
    std::string file_ = dir_.path() + "players.sqlite";
};

}  // namespace devserver_test
