/*
 * Relays bytes between the game client and the test's server over paired sockets, one pair for
 * each accepted connection. Nothing moves by itself: each pump accepts waiting clients, dials the
 * server for them and then shifts bytes both ways through the pair's two buffers. The listener
 * doubles as the refusing flag, since refusing means that it is closed.
 */
#include "support/DroppingProxy.h"

#include <gtest/gtest.h>

namespace rktest {

DroppingProxy::DroppingProxy(SessionServer& upstream)
    : upstream_(upstream), listener_(engine::TcpListener::listenLoopback(engine::AddressFamily::IPv4)) {
    if (!listener_.isOpen()) ADD_FAILURE() << "DroppingProxy: no loopback port";
    port_ = listener_.port();
}

void DroppingProxy::beforeBoot(Settings& settings) {
    upstreamPort_ = upstream_.server().port();
    // Replaces the port in the client's settings, so this must run after the server's own
    // beforeBoot; extensions run in the order they were added.
    settings.set(Settings::kServerPort, std::to_string(port_));
}

void DroppingProxy::cut() {
    pairs_.clear();
}

void DroppingProxy::setRefusing(bool refusing) {
    if (refusing == isRefusing()) return;
    if (refusing) {
        listener_.close();
        return;
    }
    // The same port again, because the client was given it at boot. Pairs already relayed are
    // untouched by either switch.
    listener_ = engine::TcpListener::listenLoopback(engine::AddressFamily::IPv4, port_);
    if (!listener_.isOpen()) ADD_FAILURE() << "DroppingProxy: cannot listen on port " << port_ << " again";
}

// Reads what `from` has into `buffer` and writes what `to` takes; false once either side closed.
bool DroppingProxy::move(engine::TcpSocket& from, std::string& buffer, engine::TcpSocket& to) {
    char bytes[16384];
    for (;;) {
        engine::IoResult r = from.receive(bytes, sizeof bytes);
        buffer.append(bytes, r.bytes);
        if (r.status == engine::IoStatus::Ok) continue;
        if (r.status != engine::IoStatus::WouldBlock) return false;
        break;
    }
    if (buffer.empty()) return true;
    // A zero timeout keeps the single test thread from waiting on a full socket; what was not
    // taken stays at the front of the buffer for the next pump.
    engine::IoResult w = to.send(buffer.data(), buffer.size(), std::chrono::milliseconds(0));
    buffer.erase(0, w.bytes);
    return w.status == engine::IoStatus::Ok || w.status == engine::IoStatus::WouldBlock;
}

void DroppingProxy::pump() {
    if (listener_.isOpen()) {
        for (engine::TcpSocket& client : listener_.acceptAll()) {
            if (!upstream_.isServerUp()) continue;  // taken and closed: the server is away
            engine::ConnectResult r = engine::TcpSocket::connect(
                "127.0.0.1", upstreamPort_, std::chrono::milliseconds(500), engine::AddressFamily::IPv4);
            if (!r) continue;
            client.setNoDelay();
            r.socket.setNoDelay();
            pairs_.push_back(Pair{std::move(client), std::move(r.socket), {}, {}});
            ++relayed_;
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const bool open =
            move(it->client, it->toServer, it->server) && move(it->server, it->toClient, it->client);
        it = open ? it + 1 : pairs_.erase(it);
    }
}

void DroppingProxy::shutDown() {
    pairs_.clear();
    listener_.close();
}

}  // namespace rktest
