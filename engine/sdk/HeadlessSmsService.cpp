/*
 * Keeps every requested send in memory and, with a relay folder set, also leaves an empty file for
 * it in outbox. In the other direction poll() drains inbox into a map from phone to code, which
 * takeCode() empties one entry at a time. Listeners run last, from a local copy and inside guard,
 * once the object's own state is up to date.
 */
#include "engine/sdk/HeadlessSmsService.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/base/Error.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* presence(const std::string& value) {
    return value.empty() ? "missing" : "set";
}

// A phone names a file of the relay: digits only, so it cannot leave its folder.
bool isPhoneName(const std::string& phone) {
    return !phone.empty() && phone.size() <= 20 &&
           std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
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
    // Only logged: the send is still recorded, relayed and passed to the listener.
    if (!started_) logLine("SmsService: a code was asked for before the service started");
    sends_.push_back({phone, zone, kind});
    logf("SmsService: a code was asked for (zone %s)", zone.c_str());
    if (!relay_.empty()) {
        if (isPhoneName(phone)) {
            std::error_code ignored;
            fs::create_directories(fs::path(relay_) / "outbox", ignored);
            // The temporary stream creates the file and closes it at once. The name is the whole
            // message, so two sends to one phone leave a single file until the other end takes it.
            std::ofstream(fs::path(relay_) / "outbox" / phone);
        } else {
            logLine("SmsService: the number is not a phone; not relayed");
        }
    }
    if (listener_) {
        SendListener listener = listener_;  // it may replace itself or send again
        // Copied because a nested sendCode() may grow sends_ and move its elements.
        const SmsSend send = sends_.back();
        guard([&] { listener(send); });
    }
}

void HeadlessSmsService::setRelayFolder(const std::string& folder) {
    relay_ = folder;
    if (relay_.empty()) return;
    std::error_code ignored;
    for (const char* box : {"outbox", "inbox"}) fs::create_directories(fs::path(relay_) / box, ignored);
}

void HeadlessSmsService::poll() {
    if (relay_.empty()) return;
    std::error_code error;
    std::vector<SmsArrival> arrivals;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(relay_) / "inbox", error)) {
        const std::string phone = entry.path().filename().string();
        if (!isPhoneName(phone)) continue;  // a file still being written ends in ".part"
        std::string code;
        {
            // The block closes the stream before the file is removed; Windows refuses to delete a
            // file that is open this way.
            std::ifstream in(entry.path());
            in >> code;
        }
        std::error_code ignored;
        fs::remove(entry.path(), ignored);
        // An empty file is used up as well, but counts as no arrival.
        if (code.empty()) continue;
        arrived_[phone] = code;
        arrivals.push_back({phone, code});
    }
    if (!arrivalListener_) return;
    ArrivalListener listener = arrivalListener_;
    // The whole batch is stored by now, so a listener can already call takeCode().
    for (const SmsArrival& arrival : arrivals) guard([&] { listener(arrival); });
}

std::optional<std::string> HeadlessSmsService::takeCode(const std::string& phone) {
    auto it = arrived_.find(phone);
    if (it == arrived_.end()) return std::nullopt;
    std::string code = std::move(it->second);
    arrived_.erase(it);
    return code;
}

}  // namespace engine
