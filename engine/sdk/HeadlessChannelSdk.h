#pragma once
// Channel SDK without plug-ins: records that the plug-ins were loaded and that
// the session started, and keeps the credentials it was started with for the
// plug-ins that a platform build adds. Logs which credentials are present,
// never their values.

#include "engine/sdk/ChannelSdk.h"

namespace engine {

class HeadlessChannelSdk final : public ChannelSdk {
public:
    void loadAllPlugins() override;
    void start(const ChannelSdkCredentials& credentials) override;
    bool isStarted() const override { return started_; }

    bool arePluginsLoaded() const { return pluginsLoaded_; }
    int getStartCount() const { return startCount_; }
    const ChannelSdkCredentials& getCredentials() const { return credentials_; }

private:
    bool pluginsLoaded_ = false;
    bool started_ = false;
    int startCount_ = 0;
    ChannelSdkCredentials credentials_;
};

}  // namespace engine
