#pragma once
// A listening TCP socket on the loopback address, for servers run inside the
// process (the local game server stand-in and tests). Port 0 takes a free port;
// port() tells which. Accepting never blocks. The backlog defaults to the
// system's maximum, so a burst of clients waits in the kernel's queue instead
// of retrying its handshake.

#include <cstdint>
#include <vector>

#include "engine/net/TcpSocket.h"

namespace engine {

class TcpListener {
public:
    TcpListener() = default;
    ~TcpListener();
    TcpListener(TcpListener&& other) noexcept;
    TcpListener& operator=(TcpListener&& other) noexcept;
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Binds 127.0.0.1 (IPv4) or ::1 (IPv6) and listens; a listener that is not
    // open (logged) when the family has no loopback or the port is taken.
    static constexpr int kSystemBacklog = -1;  // the kernel's maximum (somaxconn), else SOMAXCONN
    static TcpListener listenLoopback(AddressFamily family, uint16_t port = 0, int backlog = kSystemBacklog);
    static int systemBacklog();

    // The next pending connection, non-blocking; a closed socket when none waits
    // or accepting failed (acceptError() says why).
    TcpSocket accept();
    // Every pending connection, until the queue is empty or accepting fails; none waits: empty.
    std::vector<TcpSocket> acceptAll();
    // The errno of the last accept that failed for a reason of this process or
    // system (0: the last one did not): EMFILE and ENFILE (out of file
    // descriptors) are left to the caller to log, who may want to stop trying
    // until a descriptor frees; other failures are logged here.
    int acceptError() const { return acceptError_; }

    void close();
    bool isOpen() const { return fd_ >= 0; }
    uint16_t port() const { return port_; }
    AddressFamily family() const { return family_; }
    int nativeHandle() const { return fd_; }  // for poll(); ownership stays here

private:
    int fd_ = -1;
    int acceptError_ = 0;
    uint16_t port_ = 0;
    AddressFamily family_ = AddressFamily::Any;
};

}  // namespace engine
