#pragma once
// SMS service without a carrier: records each send (phone, zone, kind) and
// hands it to the listener, when one is set (a test forwards it to its local
// server, which stands in for the service's other end). Logs that it started
// and which credentials are present, and that a code was asked for; never a
// credential, a phone number or a code.

#include <functional>
#include <vector>

#include "engine/sdk/SmsService.h"

namespace engine {

struct SmsSend {
    std::string phone;
    std::string zone;
    int kind = SmsService::kTextMessage;
};

class HeadlessSmsService final : public SmsService {
public:
    using SendListener = std::function<void(const SmsSend& send)>;

    void start(const SmsCredentials& credentials) override;
    bool isStarted() const override { return started_; }
    void sendCode(const std::string& phone, const std::string& zone, int kind = kTextMessage) override;

    int getStartCount() const { return startCount_; }
    bool hasAppKey() const { return !credentials_.appKey.empty(); }
    bool hasAppSecret() const { return !credentials_.appSecret.empty(); }
    const std::vector<SmsSend>& getSends() const { return sends_; }
    void setSendListener(SendListener listener) { listener_ = std::move(listener); }

private:
    bool started_ = false;
    int startCount_ = 0;
    SmsCredentials credentials_;
    std::vector<SmsSend> sends_;
    SendListener listener_;
};

}  // namespace engine
