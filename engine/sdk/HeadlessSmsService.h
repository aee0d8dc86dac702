#pragma once
// SMS service without a carrier: records each send (phone, zone, kind) and
// hands it to the listener, when one is set (a test forwards it to its local
// server, which stands in for the service's other end). Logs that it started
// and which credentials are present, and that a code was asked for; never a
// credential, a phone number or a code.
//
// With a relay folder it is the phone's side of a local server's SMS relay
// (rkdevserver --sms-dir): each send to a phone of digits writes an empty file
// outbox/PHONE; poll() takes each file inbox/PHONE that the other end wrote
// (the code as its first word) as a code that arrived on the phone: the
// arrival listener hears it (a window shows it as a notification) and
// takeCode(PHONE) hands it out once.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/SmsService.h"

namespace engine {

struct SmsSend {
    std::string phone;
    std::string zone;
    int kind = SmsService::kTextMessage;
};

struct SmsArrival {
    std::string phone;
    std::string code;
};

class HeadlessSmsService final : public SmsService {
public:
    using SendListener = std::function<void(const SmsSend& send)>;
    using ArrivalListener = std::function<void(const SmsArrival& arrival)>;

    void start(const SmsCredentials& credentials) override;
    bool isStarted() const override { return started_; }
    void sendCode(const std::string& phone, const std::string& zone, int kind = kTextMessage) override;

    int getStartCount() const { return startCount_; }
    bool hasAppKey() const { return !credentials_.appKey.empty(); }
    bool hasAppSecret() const { return !credentials_.appSecret.empty(); }
    const std::vector<SmsSend>& getSends() const { return sends_; }
    void setSendListener(SendListener listener) { listener_ = std::move(listener); }

    // ---- The relay ("" switches it off; the folders are made as needed).
    void setRelayFolder(const std::string& folder);
    const std::string& getRelayFolder() const { return relay_; }
    void poll();  // takes the codes that arrived since the last poll
    void setArrivalListener(ArrivalListener listener) { arrivalListener_ = std::move(listener); }
    // The last code that arrived for `phone` and was not taken yet.
    std::optional<std::string> takeCode(const std::string& phone);

private:
    bool started_ = false;
    int startCount_ = 0;
    SmsCredentials credentials_;
    std::vector<SmsSend> sends_;
    SendListener listener_;
    std::string relay_;
    std::map<std::string, std::string> arrived_;  // phone -> code not taken yet
    ArrivalListener arrivalListener_;
};

}  // namespace engine
