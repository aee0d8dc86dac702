#pragma once
// The channel SDK aggregator: its plug-ins (payment, share) and the session it
// starts with the application's credentials. The credentials are secrets: a
// backend keeps them for its plug-ins and never writes them to a log. The
// process-wide instance is channelSdk(); a headless backend serves until a
// platform backend is installed.

#include <memory>
#include <string>

namespace engine {

struct ChannelSdkCredentials {
    std::string appKey;
    std::string appSecret;
    std::string privateKey;
    std::string verifyAddress;  // the login-verification service (a web address)
};

class ChannelSdk {
public:
    virtual ~ChannelSdk() = default;

    virtual void loadAllPlugins() = 0;
    virtual void start(const ChannelSdkCredentials& credentials) = 0;
    virtual bool isStarted() const = 0;
};

ChannelSdk& channelSdk();                             // headless by default
void setChannelSdk(std::unique_ptr<ChannelSdk> sdk);  // null restores a fresh headless backend

}  // namespace engine
