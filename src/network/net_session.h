#pragma once
// What the session's recovery (net_recovery) needs of the session: the facade
// network implements it. An interface, so that the recovery and the facade do
// not include each other.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/codec/Value.h"
#include "network/net_owner.h"
#include "network/net_requesting.h"
#include "proto/Messages.h"

class net_events;
class net_transport;

inline constexpr int NETSTATUS_DISCONNECTED = 0;  // no socket
inline constexpr int NETSTATUS_CONNECTING = 1;    // a connect is in progress
inline constexpr int NETSTATUS_CONNECTED = 2;     // socket up, requests are written
inline constexpr int NETSTATUS_RECONNECTING = 3;  // a resume is in progress
inline constexpr int NETSTATUS_FAILED = 4;        // the resume failed or was refused

inline constexpr int LOGININFO_PLAYERID = 2;  // slot of the game login's player id

using ConnectedCallback = std::function<void()>;

// Answer of the account backend's game login: result 1 with the player id
// (an integer), any other result with the server's message (a text).
using AccountLoginDone = std::function<void(int result, const engine::Value& value)>;

class net_session {
public:
    virtual ~net_session() = default;

    virtual int& sessionStatus() = 0;
    virtual const std::string& serverHost() const = 0;
    virtual int serverPort() const = 0;
    virtual double connectTimeout() const = 0;  // seconds
    virtual bool connect(ConnectedCallback connected) = 0;
    virtual void disconnect() = 0;
    // Sends a handshake; the session number used, 0 when nothing was encoded.
    virtual int64_t sendHandshake(const proto::handshake::Request& request,
                                  std::function<void(const proto::handshake::Answer&)> answered) = 0;
    virtual const engine::Value& login_info(int slot) const = 0;
    virtual const std::string& sessionKey() const = 0;
    virtual std::string clientIdentity() const = 0;
    virtual int64_t unixTime() const = 0;
    virtual void defaultAccountLogin(AccountLoginDone done) = 0;
    virtual void addWaitingLayer() = 0;
    virtual void removeWaitingLayer() = 0;
    virtual net_transport& transport() = 0;
    virtual net_requesting& pool() = 0;
    virtual net_events& events() = 0;
};
