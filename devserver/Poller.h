#pragma once
// Waits on the server's sockets (the listener and every connection) for a
// program that pumps in real time: epoll, level-triggered, so a socket with
// bytes left unread (a pump's read budget) is reported again. Every socket is
// known by a number the server gives it: kListener, or its connection id.
// Interest is in reading always, in writing only while bytes wait to go out.
// kWake is the player file's writer, readable after each commit.
//
// A Poller that could not be made (logged) reports nothing and wait() sleeps
// instead, at most kFallbackSeconds, so the server still runs.

#include <cstdint>
#include <vector>

namespace devserver {

class Poller {
public:
    static constexpr uint64_t kListener = 0;  // connection ids count from 1
    static constexpr uint64_t kWake = ~uint64_t{0};
    static constexpr double kFallbackSeconds = 0.005;

    Poller();
    ~Poller();
    Poller(const Poller&) = delete;
    Poller& operator=(const Poller&) = delete;

    bool isValid() const { return fd_ >= 0; }
    void add(int fd, uint64_t id);
    void setWriting(int fd, uint64_t id, bool on);
    void remove(int fd);  // before the socket closes

    // Blocks until a socket is ready or `seconds` pass (a signal ends it early too); the numbers of
    // the sockets ready, empty after the time-out.
    std::vector<uint64_t> wait(double seconds);

private:
    int fd_ = -1;
};

}  // namespace devserver
