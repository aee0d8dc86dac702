#pragma once
// The session's byte pipe: the TCP socket, the reader of length-framed
// bodies, the outbox of bytes the socket has not taken yet, and the heartbeat
// watch. It knows nothing of messages: complete bodies go to `frame`, a
// closed socket or a silent server to `lost`. The facade (network.h) owns it.
//
// Timers (seconds of the frame loop):
//   receive tick   NET_TICK_SECONDS       one read per tick: the 2-byte length or the body it announced,
//                                         never both in one tick; `frame` runs inside it
//   heartbeat      HEARTBEAT_CHECK_SECONDS a loss when more than HEARTBEAT_MISS_LIMIT checks in a row
//                                         saw no heartbeat (heard() and a new connection reset the count)

#include <cstddef>
#include <functional>
#include <string>

#include "engine/net/TcpSocket.h"
#include "engine/scheduler/Scheduler.h"

inline constexpr double NET_TICK_SECONDS = 0.1;
inline constexpr double HEARTBEAT_CHECK_SECONDS = 3;
inline constexpr int HEARTBEAT_MISS_LIMIT = 3;

class net_transport {
public:
    struct Hooks {
        std::function<bool()> connected;                     // whether reads and checks count now
        std::function<void(const std::string& body)> frame;  // a complete body
        std::function<void()> lost;                          // closed by the server or no heartbeat
    };

    explicit net_transport(Hooks hooks) : hooks_(std::move(hooks)) {}
    ~net_transport();
    net_transport(const net_transport&) = delete;
    net_transport& operator=(const net_transport&) = delete;

    // ---- Socket.
    // A new socket to host:port (the old one is dropped first): the connect starts without waiting, then
    // waits on this thread until it completes, at most `timeoutSeconds`. True only once it completed;
    // false, logged, when it was refused, failed or was still in progress when the time was up (the
    // socket is closed then). IPv6 when the host resolves to any IPv6 address.
    bool open(const std::string& host, int port, double timeoutSeconds);
    // Closes the socket; the bytes held for a frame and those not yet written go with it.
    void drop();
    void shutdown();  // both directions; the socket stays
    bool isOpen() const { return socket_.isOpen(); }

    // Appends a frame to the outbox and writes what the socket takes at once; the rest goes first on
    // the next tick, so frames never interleave. Nothing without a socket.
    void write(const std::string& frame);

    // ---- Receive tick.
    void startReading();  // unless it runs; the reader then starts at a length
    void stopReading();
    bool isReading() const { return readTick_.isScheduled(); }
    void readOnce();  // the tick's body

    // ---- Heartbeat watch.
    void startWatch();  // unless it runs
    void stopWatch();   // and the count to 0
    bool isWatching() const { return watchTick_.isScheduled(); }
    void heard() { misses_ = 0; }
    int misses() const { return misses_; }

private:
    void resetReader();
    void flush();

    Hooks hooks_;
    engine::TcpSocket socket_;
    size_t wanted_ = 2;  // bytes of the current item: the length, or the body it announced
    bool readingBody_ = false;
    std::string held_;
    std::string outbox_;
    engine::TimerHandle readTick_;
    engine::TimerHandle watchTick_;
    int misses_ = 0;
};
