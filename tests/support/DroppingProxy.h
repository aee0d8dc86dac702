#pragma once
// A TCP relay between the client and the in-process server, pumped before
// every frame like the server, that a test tells to cut its connections (the
// client sees the socket close) or to refuse new ones for a while (its
// listener closed, so connects fail). While the server is down the relay
// takes a connection and closes it at once.
//
//   auto* net = game.addExtension<rktest::SessionServer>();
//   auto* proxy = game.addExtension<rktest::DroppingProxy>(*net);  // after the server: the client dials it
//   game.boot();
//   proxy->cut();
//   proxy->setRefusing(true);

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/TcpListener.h"
#include "engine/net/TcpSocket.h"
#include "support/GameDriver.h"
#include "support/SessionServer.h"

namespace rktest {

class DroppingProxy : public DriverExtension {
public:
    explicit DroppingProxy(SessionServer& upstream);

    void cut();  // every relayed connection closes, both ways
    void setRefusing(bool refusing);
    bool isRefusing() const { return !listener_.isOpen(); }
    int relayed() const { return relayed_; }  // connections relayed to the server so far

    // DriverExtension.
    void beforeBoot(Settings& settings) override;
    void pump() override;
    void shutDown() override;

private:
    struct Pair {
        engine::TcpSocket client;
        engine::TcpSocket server;
        std::string toServer;
        std::string toClient;
    };
    static bool move(engine::TcpSocket& from, std::string& buffer, engine::TcpSocket& to);

    SessionServer& upstream_;
    engine::TcpListener listener_;
    uint16_t port_ = 0;
    uint16_t upstreamPort_ = 0;
    std::vector<Pair> pairs_;
    int relayed_ = 0;
};

}  // namespace rktest
