#pragma once
// A non-blocking TCP connection over IPv4 or IPv6. Connecting waits (up to a
// time-out) on the calling thread; once connected nothing blocks: receive
// takes what has arrived and reports why it stopped, send waits at most its
// time-out for buffer space. A closed peer never raises SIGPIPE.
//
// Move-only; the destructor closes the connection.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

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

    // Reads up to `wanted` bytes into buffer without blocking. Ok when all of
    // them came; otherwise the status says why it stopped and `bytes` how many
    // did arrive (they are in the buffer and must be kept).
    IoResult receive(void* buffer, size_t wanted);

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
    int fd_ = -1;
    AddressFamily family_ = AddressFamily::Any;
};

struct ConnectResult {
    TcpSocket socket;
    ConnectError error = ConnectError::None;
    std::string detail;  // what failed, for the log

    explicit operator bool() const { return error == ConnectError::None; }
};

}  // namespace engine
