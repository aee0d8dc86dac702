#pragma once
// The in-process game server joined to a GameDriver: a devserver on a free
// loopback port, pumped before every frame with the driver's virtual time,
// so client and server take turns on one thread.
//
//   rktest::GameDriver game;
//   auto* net = game.addExtension<rktest::SessionServer>();
//   int64_t guest = net->server().addPlayer("fresh");
//   game.boot();                      // the client's settings name this server
//   ...
//   net->server().requestsNamed("handshake");  // what it received
//   net->server().dropNextAnswers(1);          // faults, scripted handlers: devserver/Server.h
//
// Time: the server's clock is the driver's virtual time plus the time spent
// in background(), during which no frame runs (as on a phone, whose frame
// loop stops while the game is in the background). The session's Unix clock
// is the same time from DriverOptions::clockSeconds on, so departures and
// heartbeat answers agree with the server.
//
// The client identity the two share is drawn at random for each driver and
// handed to both as a setting.
//
// SMS: a code the client's (headless) SMS service is asked to send goes to
// this server's SMS stand-in, so a test reads it back with
// server().smsCodeFor(phone), as a player reads the message.

#include <cstdint>
#include <memory>
#include <string>

#include "devserver/Server.h"
#include "support/GameDriver.h"

namespace engine {
class Scene;
}

namespace rktest {

class SessionServer : public DriverExtension {
public:
    // `unixTimeOffset`: the Unix time at virtual time 0; give the driver's clockSeconds when it is not the
    // default.
    explicit SessionServer(int64_t unixTimeOffset = DriverOptions{}.clockSeconds);
    ~SessionServer() override;

    devserver::Server& server() { return *server_; }
    const std::string& identity() const { return config_.clientIdentity; }

    // Before boot: the players (and the client sessions) live in this SQLite file, so restart()
    // keeps them.
    void keepPlayersIn(const std::string& databasePath);
    // The server goes away (what it changed is in its file) and is not pumped until start().
    void stopServer();
    // A new server from the same file on the same port, as after a restart; false when it
    // cannot listen there.
    bool startServer();
    bool isServerUp() const { return server_ != nullptr; }

    double now() const;        // seconds: virtual time + time spent in background
    int64_t unixTime() const;  // the session's clock

    // The game goes to the background, `seconds` pass without a frame (the
    // server is pumped once at their end), and it comes back.
    void background(double seconds);

    // DriverExtension.
    void beforeBoot(Settings& settings) override;
    void afterBoot() override;
    void pump() override;
    void shutDown() override;

private:
    devserver::ServerConfig config_;
    std::unique_ptr<devserver::Server> server_;
    uint16_t port_ = 0;  // of the server that stopped
    double backgroundSeconds_ = 0;
};

// The main scene stand-in: an unnamed scene (the main scene has no name) in
// place of the running one, installed by one frame. The real main scene is
// later work; tests that need a scene other than the login and update scenes use this.
engine::Scene* showMainSceneStandIn(GameDriver& game);

}  // namespace rktest
