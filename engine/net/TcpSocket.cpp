/*
 * Opens TCP connections without blocking and moves bytes over them. A connect resolves the host,
 * then startNextAddress opens a socket for one address at a time while pollConnect waits for the
 * outcome and moves on to the next address after a failure. The pair fd_ and connecting_ holds the
 * state: a null connecting_ with an fd means connected, a set one means in progress or failed.
 * receive and receiveSome share read, and both read and send check that state before they touch
 * the descriptor. Errno values are turned into the public enums here, so callers see a status
 * first and the raw code second.
 */
#include "engine/net/TcpSocket.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Errors after which the connection is gone for good, as if the peer closed it.
bool isConnectionGone(int err) {
    // ETIMEDOUT counts as closed here, while classifyConnectErrno makes it TimedOut: read and send
    // ask this only after the handshake, when it means that an established peer stopped answering.
    return err == ECONNRESET || err == EPIPE || err == ECONNABORTED || err == ETIMEDOUT || err == ENOTCONN ||
           err == ENETRESET;
}

// Used for failures of socket(), of connect() and of a handshake that ends later. A machine
// without IPv6, for example, can fail in socket() with EAFNOSUPPORT, which becomes Unreachable.
ConnectError classifyConnectErrno(int err) {
    switch (err) {
        case ECONNREFUSED:
            return ConnectError::Refused;
        case ETIMEDOUT:
            return ConnectError::TimedOut;
        case ENETUNREACH:
        case EHOSTUNREACH:
        case EADDRNOTAVAIL:
        case EAFNOSUPPORT:
            return ConnectError::Unreachable;
        default:
            return ConnectError::Other;
    }
}

// Milliseconds left until the deadline, rounded up so a wait never ends early.
int millisecondsLeft(Clock::time_point deadline) {
    // With 0.3 ms left this gives 1. Rounding down would give 0 and turn the last fraction of a
    // wait into a busy loop or an early time-out.
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A negative number must not reach poll(), which would take it as "wait for ever".
    if (left <= 0) return 0;
    return left > 0x7fffffff ? 0x7fffffff : static_cast<int>(left);
}

// Waits until fd is ready for `events` or the deadline passes; false on time-out.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        // The time left is worked out again on each pass, so a signal that interrupts poll() does
        // not lengthen the wait. A positive result may also mean an error or hang-up on fd, so
        // true says only that the next call will not have to wait.
        pollfd p{fd, events, 0};
        int rc = ::poll(&p, 1, millisecondsLeft(deadline));
        if (rc > 0) return true;
        if (rc == 0) return false;
        if (errno != EINTR) return true;  // let the next call report the error
    }
}

}  // namespace

const char* ioStatusName(IoStatus status) {
    switch (status) {
        case IoStatus::Ok:
            return "ok";
        case IoStatus::WouldBlock:
            return "would block";
        case IoStatus::Closed:
            return "closed";
        case IoStatus::Error:
            return "error";
    }
    return "?";
}

const char* connectErrorName(ConnectError error) {
    switch (error) {
        case ConnectError::None:
            return "none";
        case ConnectError::InvalidArgument:
            return "invalid argument";
        case ConnectError::Resolve:
            return "name not resolved";
        case ConnectError::Refused:
            return "refused";
        case ConnectError::TimedOut:
            return "timed out";
        case ConnectError::Unreachable:
            return "unreachable";
        case ConnectError::Other:
            return "failed";
    }
    return "?";
}

// connecting_ stays null, so pollConnect answers Connected at once for a valid fd.
TcpSocket::TcpSocket(int fd, AddressFamily family) : fd_(fd), family_(family) {}

TcpSocket::~TcpSocket() {
    close();
}

TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), family_(other.family_), connecting_(std::move(other.connecting_)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    // Without this test a self-move would close the connection it is meant to keep. close() comes
    // first because overwriting fd_ would leak the descriptor held until now.
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
        family_ = other.family_;
        connecting_ = std::move(other.connecting_);
    }
    return *this;
}

ConnectResult TcpSocket::connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout,
                                 AddressFamily family) {
    ConnectResult result = startConnect(host, port, timeout, family);
    if (!result) return result;
    // The deadline set at the start bounds the wait, whatever `wait` says.
    if (result.socket.pollConnect(timeout) == ConnectState::Connected) return result;
    // Error and detail live in the socket's connecting_, so they are copied out before the socket
    // is replaced by an empty one.
    result.error = result.socket.connectError();
    result.detail = result.socket.connectDetail();
    result.socket = TcpSocket();
    return result;
}

ConnectResult TcpSocket::startConnect(const std::string& host, uint16_t port,
                                      std::chrono::milliseconds timeout, AddressFamily family) {
    ConnectResult result;
    if (host.empty() || port == 0) {
        result.error = ConnectError::InvalidArgument;
        result.detail = "host and port are required";
        return result;
    }
    std::string why;
    auto addresses = resolveHost(host, port, family, &why);
    if (addresses.empty()) {
        result.error = ConnectError::Resolve;
        result.detail = host + ": " + why;
        return result;
    }
    TcpSocket& s = result.socket;
    s.connecting_ = std::make_unique<Connecting>();
    s.connecting_->addresses = std::move(addresses);
    // The clock starts after resolveHost has returned, so time spent on the lookup is not counted.
    // The deadline is set once and shared by all addresses.
    s.connecting_->deadline = Clock::now() + timeout;
    s.connecting_->timeout = timeout;
    if (!s.startNextAddress()) {
        result.error = s.connectError();
        result.detail = s.connectDetail();
        result.socket = TcpSocket();
    }
    return result;
}

bool TcpSocket::startNextAddress() {
    Connecting& c = *connecting_;
    while (c.next < c.addresses.size()) {
        // next moves on before the attempt, so the address being tried is at next - 1, as
        // pollConnect expects. After the first call starts on index 0, next is 1.
        const ResolvedAddress& a = c.addresses[c.next++];
        int af = a.family == AddressFamily::IPv6 ? AF_INET6 : AF_INET;
        int fd = ::socket(af, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
        if (fd < 0) {
            c.error = classifyConnectErrno(errno);
            c.detail = a.address + ": " + std::strerror(errno);
            continue;
        }
        int err = 0;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(a.raw.data()), a.rawLength) != 0) err = errno;
        // EINTR does not cancel a connect: the handshake goes on in the background, just as with
        // EINPROGRESS, and pollConnect picks up its result.
        if (err == 0 || err == EINPROGRESS || err == EINTR) {
            fd_ = fd;
            family_ = a.family;
            // This frees the object that c and a refer to, so family_ is copied before it and
            // nothing may use them after it.
            if (err == 0) connecting_.reset();  // connected at once
            return true;
        }
        ::close(fd);
        c.error = classifyConnectErrno(err);
        c.detail = a.address + ": " + std::strerror(err);
    }
    c.failed = true;
    return false;
}

// Ends a started connect for good but keeps connecting_, from which connectError and connectDetail
// answer. The detail comes by value because pollConnect passes the very string that is overwritten
// here.
ConnectState TcpSocket::failConnect(ConnectError error, std::string detail) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    connecting_->failed = true;
    connecting_->error = error;
    connecting_->detail = std::move(detail);
    return ConnectState::Failed;
}

ConnectState TcpSocket::pollConnect(std::chrono::milliseconds wait) {
    if (!connecting_) return fd_ >= 0 ? ConnectState::Connected : ConnectState::Failed;
    Connecting& c = *connecting_;
    if (c.failed) return ConnectState::Failed;
    const Clock::time_point until = std::min(Clock::now() + wait, c.deadline);
    for (;;) {
        const std::string& address = c.addresses[c.next - 1].address;
        if (!waitFor(fd_, POLLOUT, until)) {
            // The caller's wait ran out but not the connect's own time. With a wait of 0 and two
            // seconds to the deadline, the attempt goes on and a later call checks it again.
            if (Clock::now() < c.deadline) return ConnectState::Connecting;
            // The time-out covers every address.
            return failConnect(ConnectError::TimedOut,
                               address + ": no answer within " + std::to_string(c.timeout.count()) + " ms");
        }
        // Writable means only that the handshake ended, not how. SO_ERROR holds the outcome, 0 for
        // success.
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err == 0) {
            connecting_.reset();
            return ConnectState::Connected;
        }
        ::close(fd_);
        // Cleared at once, because failConnect closes any fd_ it finds and would otherwise close
        // the same number twice.
        fd_ = -1;
        c.error = classifyConnectErrno(err);
        c.detail = address + ": " + std::strerror(err);
        if (millisecondsLeft(c.deadline) == 0) return failConnect(ConnectError::TimedOut, c.detail);
        // If the addresses that remain fail at once, startNextAddress has already put the last
        // one's error into c, and that is what gets reported.
        if (!startNextAddress()) return failConnect(c.error, c.detail);
        // A null connecting_ means the new address connected at once. c is then dangling, so the
        // loop must not go round again.
        if (!connecting_) return ConnectState::Connected;
    }
}

bool TcpSocket::isConnecting() const {
    return connecting_ && !connecting_->failed;
}

ConnectError TcpSocket::connectError() const {
    return connecting_ && connecting_->failed ? connecting_->error : ConnectError::None;
}

// Returns a reference: on failure it points into connecting_ and ends with close() or a move,
// otherwise it is the lasting empty string.
const std::string& TcpSocket::connectDetail() const {
    static const std::string none;
    return connecting_ && connecting_->failed ? connecting_->detail : none;
}

IoResult TcpSocket::receive(void* buffer, size_t wanted) {
    return read(buffer, wanted, false);
}

IoResult TcpSocket::receiveSome(void* buffer, size_t wanted) {
    return read(buffer, wanted, true);
}

// Fills the buffer from the start until `wanted` bytes are in, or, with `once`, until the first
// recv that brings data. If 100 are wanted and the peer sends 60 and then closes, the full read
// gives Closed with bytes = 60. Asking for 0 bytes on a connected socket gives Ok without a recv.
IoResult TcpSocket::read(void* buffer, size_t wanted, bool once) {
    IoResult r;
    if (fd_ < 0) {
        r.status = IoStatus::Closed;
        return r;
    }
    // Only a connect in progress gets here: a failed one has fd_ = -1 and was answered Closed
    // above.
    if (isConnecting()) {
        r.status = IoStatus::WouldBlock;
        return r;
    }
    auto* out = static_cast<unsigned char*>(buffer);
    while (r.bytes < wanted) {
        ssize_t n = ::recv(fd_, out + r.bytes, wanted - r.bytes, MSG_DONTWAIT);
        if (n > 0) {
            r.bytes += static_cast<size_t>(n);
            if (once) break;
            continue;
        }
        // The length asked for is above zero inside the loop, so 0 can only mean that the peer
        // ended its side.
        if (n == 0) {
            r.status = IoStatus::Closed;
            return r;
        }
        int err = errno;
        if (err == EINTR) continue;
        if (err == EAGAIN || err == EWOULDBLOCK) {
            r.status = IoStatus::WouldBlock;
        } else {
            r.status = isConnectionGone(err) ? IoStatus::Closed : IoStatus::Error;
            r.error = err;
        }
        return r;
    }
    r.status = IoStatus::Ok;
    return r;
}

IoResult TcpSocket::send(const void* data, size_t size, std::chrono::milliseconds timeout) {
    IoResult r;
    if (fd_ < 0) {
        r.status = IoStatus::Closed;
        return r;
    }
    if (isConnecting()) {
        r.status = IoStatus::WouldBlock;
        return r;
    }
    // One deadline for the whole call: partial progress does not extend it.
    Clock::time_point deadline = Clock::now() + timeout;
    const auto* in = static_cast<const unsigned char*>(data);
    while (r.bytes < size) {
        ssize_t n = ::send(fd_, in + r.bytes, size - r.bytes, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            r.bytes += static_cast<size_t>(n);
            continue;
        }
        // A send that returns 0 sets no errno, so it is handled as a full buffer.
        int err = n < 0 ? errno : EAGAIN;
        if (err == EINTR) continue;
        if (err == EAGAIN || err == EWOULDBLOCK) {
            // With a timeout of 0 a full buffer ends the call without polling, after whatever
            // fitted was sent.
            if (millisecondsLeft(deadline) == 0 || !waitFor(fd_, POLLOUT, deadline)) {
                r.status = IoStatus::WouldBlock;
                return r;
            }
            continue;
        }
        r.status = isConnectionGone(err) ? IoStatus::Closed : IoStatus::Error;
        r.error = err;
        return r;
    }
    r.status = IoStatus::Ok;
    return r;
}

bool TcpSocket::setNoDelay(bool on) {
    if (fd_ < 0) return false;
    int value = on ? 1 : 0;
    return ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) == 0;
}

void TcpSocket::shutdown() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

// Can be called repeatedly, since fd_ is -1 after the first time. It also drops a failed connect's
// record, so connectError goes back to None.
void TcpSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    connecting_.reset();
}

uint16_t TcpSocket::localPort() const {
    if (fd_ < 0) return 0;
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return 0;
    // The port sits in a different struct per family and in network byte order; ntohs turns it
    // into the host's number.
    if (ss.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
    return ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port);
}

}  // namespace engine
