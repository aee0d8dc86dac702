/*
 * Stands in for a channel session by recording the calls made to it; a repeated start replaces the
 * credentials.
 */
#include "engine/sdk/HeadlessChannelSdk.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

// Reduces a credential to whether it is empty, so start() can log it without its value.
const char* presence(const std::string& value) {
    return value.empty() ? "missing" : "set";
}

}  // namespace

void HeadlessChannelSdk::loadAllPlugins() {
    pluginsLoaded_ = true;
}

void HeadlessChannelSdk::start(const ChannelSdkCredentials& credentials) {
    credentials_ = credentials;
    started_ = true;
    ++startCount_;
    logf("ChannelSdk: started (app key %s, secret %s, private key %s, verification address %s)",
         presence(credentials.appKey), presence(credentials.appSecret), presence(credentials.privateKey),
         presence(credentials.verifyAddress));
}

}  // namespace engine
