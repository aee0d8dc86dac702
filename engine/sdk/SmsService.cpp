/*
 * Keeps the process-wide SMS service in one owning pointer, created on first use; installing
 * another destroys the old one and invalidates references to it.
 */
#include "engine/sdk/SmsService.h"

#include "engine/sdk/HeadlessSmsService.h"

namespace engine {
namespace {

std::unique_ptr<SmsService>& instance() {
    static std::unique_ptr<SmsService> sms;
    return sms;
}

}  // namespace

SmsService& smsService() {
    auto& s = instance();
    if (!s) s = std::make_unique<HeadlessSmsService>();
    return *s;
}

void setSmsService(std::unique_ptr<SmsService> sms) {
    instance() = sms ? std::move(sms) : std::make_unique<HeadlessSmsService>();
}

}  // namespace engine
