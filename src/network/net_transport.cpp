/*
 * Opens a TCP socket, waiting for the connect on the calling thread, and from then on works from
 * scheduler ticks. The receive tick first writes what the outbox still holds, then reads towards
 * the current item, a length or a body, and hands a finished body to `frame`. A second timer
 * counts checks without a heartbeat. Both timers only report a loss through `lost`; the socket
 * stays until drop() or open() replaces it.
 */
#include "network/net_transport.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/net/Resolver.h"

namespace {

engine::Scheduler* scheduler() {
    return engine::Director::getInstance()->getScheduler();
}

}  // namespace

net_transport::~net_transport() {
    readTick_.cancel();
    watchTick_.cancel();
}

// Drops the old connection before the arguments are checked, so a false return leaves no socket
// open. The port range keeps the 16-bit cast from wrapping: 65536 would become 0.
bool net_transport::open(const std::string& host, int port, double timeoutSeconds) {
    drop();
    if (host.empty() || port < 1 || port > 65535) {
        engine::logf("network: no server address or port to connect to");
        return false;
    }
    std::string why;
    auto addresses = engine::resolveHost(host, static_cast<uint16_t>(port), engine::AddressFamily::Any, &why);
    if (addresses.empty()) {
        engine::logf("network: %s does not resolve: %s", host.c_str(), why.c_str());
        return false;
    }
    const auto family =
        engine::hasIPv6(addresses) ? engine::AddressFamily::IPv6 : engine::AddressFamily::IPv4;
    const auto timeout =
        std::chrono::milliseconds(static_cast<int64_t>(std::max(0.0, timeoutSeconds) * 1000));
    engine::ConnectResult started =
        engine::TcpSocket::startConnect(host, static_cast<uint16_t>(port), timeout, family);
    if (!started) {
        engine::logf("network: connect to %s:%d failed (%s)", host.c_str(), port,
                     engine::connectErrorName(started.error));
        return false;
    }
    // Only a completed connect counts: one still in progress when the time is up has failed.
    engine::TcpSocket& socket = started.socket;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    engine::ConnectState state = socket.pollConnect(timeout);
    while (state == engine::ConnectState::Connecting && std::chrono::steady_clock::now() < deadline) {
        // Rounds the remaining wait up: 0.4 ms left becomes 1 ms, where rounding down would give 0
        // and spin until the deadline.
        state = socket.pollConnect(
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    }
    if (state != engine::ConnectState::Connected || !socket.isOpen()) {
        const engine::ConnectError error =
            state == engine::ConnectState::Failed ? socket.connectError() : engine::ConnectError::TimedOut;
        engine::logf("network: connect to %s:%d failed (%s)", host.c_str(), port,
                     engine::connectErrorName(error));
        return false;  // `started` closes the socket
    }
    socket_ = std::move(socket);
    socket_.setNoDelay(true);
    misses_ = 0;  // the checks count the heartbeats of this connection, not those the last one missed
    return true;
}

// Resets the reader with the socket: a half-read length or body must not be completed with the
// first bytes of the next connection. Both timers stay scheduled.
void net_transport::drop() {
    socket_.close();
    socket_ = engine::TcpSocket();
    outbox_.clear();
    resetReader();
}

void net_transport::shutdown() {
    if (socket_.isOpen()) socket_.shutdown();
}

void net_transport::write(const std::string& frame) {
    if (!socket_.isOpen()) return;
    outbox_ += frame;
    flush();
}

void net_transport::flush() {
    if (outbox_.empty() || !socket_.isOpen()) return;
    // A zero timeout keeps the frame loop from waiting. Only the bytes taken leave the outbox: of
    // 300 queued with 120 taken, 180 stay in front of the next frame.
    engine::IoResult r = socket_.send(outbox_.data(), outbox_.size(), std::chrono::milliseconds(0));
    if (r.status == engine::IoStatus::Ok || r.status == engine::IoStatus::WouldBlock) {
        outbox_.erase(0, r.bytes);
        return;
    }
    // A broken connection shows up on the next read; the pool resends what matters.
    outbox_.clear();
}

// ============================================================ receive tick

void net_transport::resetReader() {
    wanted_ = 2;
    readingBody_ = false;
    held_.clear();
}

void net_transport::startReading() {
    // A running tick returns before the reset, which would throw away a partly read frame.
    if (readTick_.isScheduled()) return;
    resetReader();
    readTick_ = scheduler()->schedule([this](double) { readOnce(); }, NET_TICK_SECONDS);
}

void net_transport::stopReading() {
    readTick_.cancel();
    readTick_ = {};
}

void net_transport::readOnce() {
    if (!hooks_.connected() || !socket_.isOpen()) return;
    flush();

    // receive() is asked for no more than the item lacks, so this difference cannot wrap. After a
    // zero length it is 0: nothing is read and an empty body is delivered.
    const size_t missing = wanted_ - held_.size();
    engine::IoResult r;
    r.status = engine::IoStatus::Ok;
    if (missing > 0) {
        std::vector<char> buffer(missing);
        r = socket_.receive(buffer.data(), missing);
        held_.append(buffer.data(), r.bytes);
    }
    if (r.status == engine::IoStatus::Closed) {
        engine::logf("network: the server closed the connection");
        hooks_.lost();
        return;
    }
    if (held_.size() < wanted_) return;  // the rest comes on a later tick

    if (!readingBody_) {
        // Unsigned, since a plain char may be signed and turn 0xC8 into -56. Bytes 0x01 0x2C give
        // 1 * 256 + 44 = 300.
        const auto hi = static_cast<unsigned char>(held_[0]);
        const auto lo = static_cast<unsigned char>(held_[1]);
        wanted_ = static_cast<size_t>(hi) * 256 + lo;
        readingBody_ = true;
        held_.clear();
        return;  // the body is read from the next tick on
    }
    // The body leaves the reader before the hook runs, because the hook may drop or reopen the
    // connection, which clears held_.
    std::string body = std::move(held_);
    resetReader();
    hooks_.frame(body);
}

// ============================================================ heartbeat watch

void net_transport::startWatch() {
    if (watchTick_.isScheduled()) return;
    watchTick_ = scheduler()->schedule(
        [this](double) {
            if (!hooks_.connected()) {
                misses_ = 0;
                return;
            }
            // The count rises before the comparison, so with a limit of 3 the fourth silent check
            // reports the loss, 9 to 12 seconds after the last heartbeat.
            if (++misses_ > HEARTBEAT_MISS_LIMIT) {
                engine::logf("network: no heartbeat for %d checks", misses_);
                hooks_.lost();
            }
        },
        HEARTBEAT_CHECK_SECONDS);
}

void net_transport::stopWatch() {
    watchTick_.cancel();
    watchTick_ = {};
    misses_ = 0;
}
