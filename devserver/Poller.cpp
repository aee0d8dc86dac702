/*
 * Waits on many sockets through one epoll instance and returns the ids given at registration,
 * without saying which event occurred. Watching is level-triggered, so a socket left unread is
 * reported again by the next wait. Without epoll, registration does nothing and a wait sleeps
 * briefly and returns an empty list.
 */
#include "devserver/Poller.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/base/Log.h"

namespace devserver {

namespace {

constexpr int kEventsPerWait = 1024;

void control(int poller, int op, int fd, uint64_t id, uint32_t events) {
    epoll_event e{};
    e.events = events;
    e.data.u64 = id;
    if (::epoll_ctl(poller, op, fd, &e) != 0) {
        engine::logf("devserver: cannot watch socket %lld: %s", static_cast<long long>(id),
                     std::strerror(errno));
    }
}

}  // namespace

Poller::Poller() : fd_(::epoll_create1(EPOLL_CLOEXEC)) {
    if (fd_ < 0) engine::logf("devserver: no epoll (%s); the program polls instead", std::strerror(errno));
}

Poller::~Poller() {
    if (fd_ >= 0) ::close(fd_);
}

void Poller::add(int fd, uint64_t id) {
    if (fd_ >= 0 && fd >= 0) control(fd_, EPOLL_CTL_ADD, fd, id, EPOLLIN);
}

void Poller::setWriting(int fd, uint64_t id, bool on) {
    // EPOLL_CTL_MOD replaces the whole mask and the stored id, so both are passed again.
    if (fd_ >= 0 && fd >= 0) control(fd_, EPOLL_CTL_MOD, fd, id, EPOLLIN | (on ? EPOLLOUT : 0u));
}

void Poller::remove(int fd) {
    if (fd_ >= 0 && fd >= 0) ::epoll_ctl(fd_, EPOLL_CTL_DEL, fd, nullptr);
}

std::vector<uint64_t> Poller::wait(double seconds) {
    std::vector<uint64_t> ready;
    // The negated test also turns NaN into 0; a negative timeout would block without limit.
    if (!(seconds > 0)) seconds = 0;
    if (fd_ < 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(std::fmin(seconds, kFallbackSeconds)));
        return ready;
    }
    // Whole milliseconds, rounded up, so a timer is not woken for just before it is due.
    const int timeout = static_cast<int>(std::ceil(std::fmin(seconds, 3600.0) * 1000));
    epoll_event events[kEventsPerWait];
    const int n = ::epoll_wait(fd_, events, kEventsPerWait, timeout);
    // On failure, such as an interrupting signal, n is -1 and the list stays empty.
    for (int i = 0; i < n; ++i) ready.push_back(events[i].data.u64);
    return ready;
}

}  // namespace devserver
