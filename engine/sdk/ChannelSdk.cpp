/*
 * Keeps the process-wide backend in one owning pointer; installing another destroys the old one,
 * so a reference from channelSdk() must not be held across that.
 */
#include "engine/sdk/ChannelSdk.h"

#include "engine/sdk/HeadlessChannelSdk.h"

namespace engine {
namespace {

std::unique_ptr<ChannelSdk>& instance() {
    static std::unique_ptr<ChannelSdk> sdk;
    return sdk;
}

}  // namespace

ChannelSdk& channelSdk() {
    auto& s = instance();
    if (!s) s = std::make_unique<HeadlessChannelSdk>();
    return *s;
}

void setChannelSdk(std::unique_ptr<ChannelSdk> sdk) {
    instance() = sdk ? std::move(sdk) : std::make_unique<HeadlessChannelSdk>();
}

}  // namespace engine
