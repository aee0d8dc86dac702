#pragma once
// The SMS verification-code service: started once with the application's key
// and secret (secrets: a backend keeps them and never writes them to a log),
// it sends a text code to a phone number. It reports nothing back; the game
// server checks the code that the player types. The process-wide instance is
// smsService(); a headless backend serves until a platform backend is
// installed.

#include <memory>
#include <string>

namespace engine {

struct SmsCredentials {
    std::string appKey;
    std::string appSecret;
};

class SmsService {
public:
    static constexpr int kTextMessage = 0;  // request kind: the code as a text message

    virtual ~SmsService() = default;

    virtual void start(const SmsCredentials& credentials) = 0;
    virtual bool isStarted() const = 0;
    // Asks for a code to be sent to `phone` in `zone` (a calling code without "+", e.g. "86").
    virtual void sendCode(const std::string& phone, const std::string& zone, int kind = kTextMessage) = 0;
};

SmsService& smsService();                             // headless by default
void setSmsService(std::unique_ptr<SmsService> sms);  // null restores a fresh headless backend

}  // namespace engine
