#include "network/net_requesting.h"

#include <memory>
#include <vector>

#include "engine/base/Error.h"
#include "engine/director/Director.h"

namespace {

std::unique_ptr<net_requesting>& instance() {
    static std::unique_ptr<net_requesting> p;
    return p;
}

}  // namespace

net_requesting& net_requesting::getInstance() {
    if (!instance()) instance() = std::make_unique<net_requesting>();
    return *instance();
}

void net_requesting::resetInstance() {
    if (instance()) instance()->unschedule();
    instance().reset();
}

void net_requesting::registerRequesting(int64_t session, std::string package, RequestCallback callback) {
    Entry entry;
    entry.package = std::move(package);
    entry.callback = std::move(callback);
    requestingPool_[session] = std::move(entry);
}

void net_requesting::exeResponse(int64_t session, const engine::Record& answer) {
    auto it = requestingPool_.find(session);
    if (it == requestingPool_.end()) return;
    RequestCallback callback = std::move(it->second.callback);
    requestingPool_.erase(it);  // before the callback, which may file new requests
    if (callback) engine::guard([&] { callback(answer); });
}

void net_requesting::sendAllRequestAgain() {
    for (auto& [session, entry] : requestingPool_) {
        send(entry.package);
        entry.time = REQUEST_RESEND_TICKS;
        ++entry.sendcount;
    }
}

void net_requesting::clearAllRequest() {
    requestingPool_.clear();
    if (transport_.forgetAll) transport_.forgetAll();
}

void net_requesting::schedule() {
    if (tick_.isScheduled()) return;
    tick_ = engine::Director::getInstance()->getScheduler()->schedule([this](double) { tick(); },
                                                                      REQUEST_TICK_SECONDS);
}

void net_requesting::unschedule() {
    tick_.cancel();
    tick_ = {};
}

void net_requesting::tick() {
    std::vector<int64_t> dropped;
    for (auto& [session, entry] : requestingPool_) {
        if (--entry.time >= 0) continue;
        if (entry.sendcount >= REQUEST_MAX_SENDS) {
            dropped.push_back(session);
            continue;
        }
        send(entry.package);
        entry.time = REQUEST_RESEND_TICKS;
        ++entry.sendcount;
    }
    for (int64_t session : dropped) {
        requestingPool_.erase(session);
        if (transport_.forget) transport_.forget(session);
    }
}

void net_requesting::send(const std::string& frame) const {
    if (transport_.send) transport_.send(frame);
}
