#include "engine/sdk/HeadlessSmsService.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

const char* presence(const std::string& value) {
    return value.empty() ? "missing" : "set";
}

}  // namespace

void HeadlessSmsService::start(const SmsCredentials& credentials) {
    credentials_ = credentials;
    started_ = true;
    ++startCount_;
    logf("SmsService: started (app key %s, secret %s)", presence(credentials.appKey),
         presence(credentials.appSecret));
}

void HeadlessSmsService::sendCode(const std::string& phone, const std::string& zone, int kind) {
    if (!started_) logLine("SmsService: a code was asked for before the service started");
    sends_.push_back({phone, zone, kind});
    logf("SmsService: a code was asked for (zone %s)", zone.c_str());
    if (listener_) {
        SendListener listener = listener_;  // it may replace itself or send again
        const SmsSend send = sends_.back();
        guard([&] { listener(send); });
    }
}

}  // namespace engine
