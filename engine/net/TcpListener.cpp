/*
 * Opens a non-blocking listening socket on the loopback address and hands out its connections as
 * TcpSocket objects. listenLoopback() builds the listener and gives it the descriptor only once
 * everything has succeeded. accept() then takes one connection at a time, and acceptAll() repeats
 * it until it gets a closed socket. The object owns its descriptor, with -1 meaning closed.
 */
#include "engine/net/TcpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

TcpListener::~TcpListener() {
    close();
}

// The source is left with -1, so only one of the two objects closes the descriptor.
TcpListener::TcpListener(TcpListener&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), port_(other.port_), family_(other.family_) {}

TcpListener& TcpListener::operator=(TcpListener&& other) noexcept {
    // Without this test, assigning a listener to itself would close its own socket.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        port_ = other.port_;
        family_ = other.family_;
    }
    return *this;
}

int TcpListener::systemBacklog() {
    std::ifstream in("/proc/sys/net/core/somaxconn");
    int value = 0;
    // When the file is missing or holds no positive number, the constant is used.
    if (in >> value && value > 0) return value;
    return SOMAXCONN;
}

TcpListener TcpListener::listenLoopback(AddressFamily family, uint16_t port, int backlog) {
    TcpListener listener;
    if (backlog < 0) backlog = systemBacklog();
    // Any counts as IPv4 here.
    bool v6 = family == AddressFamily::IPv6;
    int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        int err = errno;
        logf("listener: no %s socket: %s", v6 ? "IPv6" : "IPv4", std::strerror(err));
        return listener;
    }
    // Used for two options: SO_REUSEADDR allows binding while old connections on the port linger
    // in TIME_WAIT, and IPV6_V6ONLY keeps the IPv6 socket from taking IPv4 traffic.
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    // Large enough for either family, and zeroed so that unset fields are 0.
    sockaddr_storage ss{};
    socklen_t len = 0;
    if (v6) {
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &one, sizeof one);
        auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
        a->sin6_family = AF_INET6;
        a->sin6_addr = in6addr_loopback;
        a->sin6_port = htons(port);
        len = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in*>(&ss);
        a->sin_family = AF_INET;
        a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a->sin_port = htons(port);
        len = sizeof *a;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&ss), len) != 0 || ::listen(fd, backlog) != 0) {
        int err = errno;
        logf("listener: cannot listen on %s port %u: %s", v6 ? "[::1]" : "127.0.0.1", port,
             std::strerror(err));
        ::close(fd);
        return listener;
    }
    // getsockname reads len as the buffer size, so it is reset to the full size. The call fills in
    // the port the kernel chose when port was 0.
    len = sizeof ss;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len);
    listener.fd_ = fd;
    listener.family_ = v6 ? AddressFamily::IPv6 : AddressFamily::IPv4;
    listener.port_ = ntohs(v6 ? reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port
                              : reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
    return listener;
}

TcpSocket TcpListener::accept() {
    acceptError_ = 0;
    if (fd_ < 0) return {};
    for (;;) {
        // On Linux an accepted socket does not inherit these flags from the listener, so they are
        // asked for again.
        int fd = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) return TcpSocket(fd, family_);
        int err = errno;
        // A signal interrupted the call before a connection was taken, so it is tried again.
        if (err == EINTR) continue;
        // A client that gave up before we took it is not an error of ours.
        if (err == EAGAIN || err == EWOULDBLOCK || err == ECONNABORTED) return {};
        acceptError_ = err;
        if (err != EMFILE && err != ENFILE) {
            logf("listener: accept on port %u failed: %s", port_, std::strerror(err));
        }
        return {};
    }
}

std::vector<TcpSocket> TcpListener::acceptAll() {
    std::vector<TcpSocket> out;
    // A failure also ends the loop, but the connections taken before it are still returned.
    for (TcpSocket s = accept(); s.isOpen(); s = accept()) out.push_back(std::move(s));
    return out;
}

void TcpListener::close() {
    if (fd_ >= 0) ::close(fd_);
    // Makes a second close() harmless, so the destructor may follow an explicit one.
    fd_ = -1;
}

}  // namespace engine
