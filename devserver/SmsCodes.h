#pragma once
// The stand-in for the SMS code service: the code last "sent" to each phone,
// with the time it stops being valid. Nothing is delivered anywhere; tests
// read the code with codeFor(). A code is used up by the change it allows,
// void after kMaxWrongTries wrong tries, and replaced by the next code sent to
// the same phone. Times are the server's
// clock in seconds (the `now` given to Server::pump).

#include <map>
#include <optional>
#include <string>

namespace devserver {

class SmsCodes {
public:
    static constexpr double kDefaultLifetime = 300.0;
    static constexpr int kMaxWrongTries = 5;  // per code: then it is void, and a new one must be sent

    explicit SmsCodes(double lifetimeSeconds = kDefaultLifetime) : lifetime_(lifetimeSeconds) {}
    void setLifetime(double seconds) { lifetime_ = seconds; }
    double lifetime() const { return lifetime_; }

    // A fresh six-digit code for `phone`, valid until now + lifetime; nullopt
    // (logged) when the random source fails.
    std::optional<std::string> send(const std::string& phone, double now);

    // The phone's code while it is valid.
    std::optional<std::string> codeFor(const std::string& phone, double now) const;

    // Whether `code` is the phone's valid code; does not use it up.
    bool matches(const std::string& phone, const std::string& code, double now) const;
    // As matches(), counting a wrong try against the phone's code; the last allowed wrong try voids it.
    bool check(const std::string& phone, const std::string& code, double now);
    void consume(const std::string& phone) { codes_.erase(phone); }

private:
    struct Sent {
        std::string code;
        double expires = 0;
        int wrongTries = 0;
    };
    double lifetime_;
    std::map<std::string, Sent> codes_;
};

}  // namespace devserver
