#pragma once
// A non-blocking TCP connection over IPv4 or IPv6. connect() waits (up to a
// time-out) on the calling thread; startConnect() does not: the socket then
// reports the connect in progress (isConnecting) until pollConnect() says it
// completed or failed. Once connected nothing blocks: receive takes what has
// arrived and reports why it stopped, send waits at most its time-out for
// buffer space. A closed peer never raises SIGPIPE.
//
// Move-only; the destructor closes the connection.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/Resolver.h"

namespace engine {

enum class IoStatus {
    Ok,          // everything asked for was received or sent
    WouldBlock,  // not all there yet (receive) or no buffer space within the time-out (send)
    Closed,      // the peer closed or reset the connection, or the socket is not open
    Error,       // any other failure; see the error code
};

struct IoResult {
    IoStatus status = IoStatus::Error;
    size_t bytes = 0;  // moved before the status arose, also when it is not Ok
    int error = 0;     // errno for Error (and for Closed by reset)
};

enum class ConnectError { None, InvalidArgument, Resolve, Refused, TimedOut, Unreachable, Other };

enum class ConnectState {
    Connected,   // the handshake completed: bytes may flow
    Connecting,  // still in progress
    Failed,      // every address failed or the time-out passed; the socket is closed
};

const char* ioStatusName(IoStatus status);
const char* connectErrorName(ConnectError error);

struct ConnectResult;

class TcpSocket {
public:
    TcpSocket() = default;
    explicit TcpSocket(int fd, AddressFamily family);  // takes ownership of a connected, non-blocking fd
    ~TcpSocket();
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Resolves host and tries each of its addresses of the family in turn until
    // one connects; the time-out bounds the whole attempt.
    static ConnectResult connect(const std::string& host, uint16_t port, std::chrono::milliseconds timeout,
                                 AddressFamily family = AddressFamily::Any);
    // The same without waiting for the handshake: resolves host (as long as the system
    // resolver takes) and starts on its first address. A result that is not ok failed before
    // any traffic; otherwise its socket is open and connecting (or, rarely, connected at once).
    static ConnectResult startConnect(const std::string& host, uint16_t port,
                                      std::chrono::milliseconds timeout,
                                      AddressFamily family = AddressFamily::Any);
    // Checks a connect in progress, waiting at most `wait` (0: not at all). A failed address
    // hands over to the next one within the same time-out; Failed once none is left or the
    // time-out has passed, and then connectError() and connectDetail() say why. A socket that
    // is not connecting answers Connected when open, else Failed.
    ConnectState pollConnect(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    bool isConnecting() const;
    ConnectError connectError() const;         // None unless a started connect failed
    const std::string& connectDetail() const;  // what failed, for the log

    // Reads up to `wanted` bytes into buffer without blocking. Ok when all of
    // them came; otherwise the status says why it stopped and `bytes` how many
    // did arrive (they are in the buffer and must be kept). While connecting,
    // receive and send move nothing and answer WouldBlock.
    IoResult receive(void* buffer, size_t wanted);
    // One read of at most `wanted` bytes: Ok with what was there (a read short of
    // `wanted` took all there was), else as receive. For a caller told by a poller
    // that the socket is readable, which reports it again when more comes.
    IoResult receiveSome(void* buffer, size_t wanted);

    // Sends every byte, waiting at most `timeout` in all for buffer space.
    // Anything but Ok leaves the stream in an unknown state: close it.
    IoResult send(const void* data, size_t size,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(1000));

    // Sends small writes at once instead of holding them for the peer's
    // acknowledgement (Nagle); false when the socket is not open or refuses.
    bool setNoDelay(bool on = true);

    void shutdown();  // both directions; the socket stays open until close
    void close();

    bool isOpen() const { return fd_ >= 0; }
    AddressFamily family() const { return family_; }
    uint16_t localPort() const;
    int nativeHandle() const { return fd_; }  // for poll(); ownership stays here

private:
    IoResult read(void* buffer, size_t wanted, bool once);
    // A connect started without waiting, kept after it failed for connectError().
    struct Connecting {
        std::vector<ResolvedAddress> addresses;
        size_t next = 0;  // the next address to try; the current attempt is on next - 1
        std::chrono::steady_clock::time_point deadline;
        std::chrono::milliseconds timeout{0};
        bool failed = false;
        ConnectError error = ConnectError::Other;
        std::string detail;
    };
    // Starts the attempts from the next untried address on; false when none could start.
    bool startNextAddress();
    ConnectState failConnect(ConnectError error, std::string detail);

    int fd_ = -1;
    AddressFamily family_ = AddressFamily::Any;
    std::unique_ptr<Connecting> connecting_;  // set from startConnect until it completes; kept when it fails
};

struct ConnectResult {
    TcpSocket socket;
    ConnectError error = ConnectError::None;
    std::string detail;  // what failed, for the log

    explicit operator bool() const { return error == ConnectError::None; }
};

}  // namespace engine
