/*
 * Keeps unanswered requests by session number, resends their bytes on a timer and gives up after
 * the last allowed send. Paths that remove an entry take it out of the map before running its
 * callbacks, so those may file or cancel requests themselves. Watches are told before the reader
 * or the give-up callback runs.
 */
#include "network/net_requesting.h"

#include <vector>

#include "engine/base/Error.h"
#include "engine/director/Director.h"

net_requesting::~net_requesting() {
    unschedule();
}

void net_requesting::registerRequesting(int64_t session, std::string package, Owner owner,
                                        AnswerReader reader, GiveUpCallback giveUp) {
    Entry entry;
    entry.package = std::move(package);
    entry.owner = std::move(owner);
    entry.reader = std::move(reader);
    entry.giveUp = std::move(giveUp);
    Entry& slot = requestingPool_[session];
    std::vector<Entry::Watch> replaced = std::move(slot.watches);
    slot = std::move(entry);
    // Told once the new entry is in place, so a callback that looks up this number finds the
    // replacement.
    tellLeft(std::move(replaced));
}

bool net_requesting::exeResponse(int64_t session, std::string_view body) {
    auto it = requestingPool_.find(session);
    if (it == requestingPool_.end()) return false;
    // An answer whose owner is gone is still read, with `deliver` false, so that the codec can
    // close its session.
    const bool deliver = !it->second.owner.isGone();
    AnswerReader reader = std::move(it->second.reader);
    std::vector<Entry::Watch> watches = std::move(it->second.watches);
    requestingPool_.erase(it);  // before the callbacks, which may file new requests
    tellLeft(std::move(watches));
    if (reader) engine::guard([&] { reader(body, deliver); });
    return true;
}

void net_requesting::cancelRequest(int64_t session) {
    auto it = requestingPool_.find(session);
    if (it == requestingPool_.end()) return;
    std::vector<Entry::Watch> watches = std::move(it->second.watches);
    requestingPool_.erase(it);
    if (transport_.forget) transport_.forget(session);
    tellLeft(std::move(watches));
}

bool net_requesting::watch(int64_t session, Owner owner, std::function<void()> left) {
    auto it = requestingPool_.find(session);
    if (it == requestingPool_.end() || !left) return false;
    it->second.watches.push_back({std::move(owner), std::move(left)});
    return true;
}

void net_requesting::giveUp(Entry& entry) {
    tellLeft(std::move(entry.watches));
    GiveUpCallback notify = std::move(entry.giveUp);
    if (notify && !entry.owner.isGone()) engine::guard([&] { notify(); });
}

void net_requesting::tellLeft(std::vector<Entry::Watch> watches) {
    for (Entry::Watch& w : watches) {
        if (!w.owner.isGone()) engine::guard([&] { w.left(); });
    }
}

void net_requesting::sendAllRequestAgain() {
    for (auto& [session, entry] : requestingPool_) {
        send(entry.package);
        entry.time = REQUEST_RESEND_TICKS;
        // No limit is checked here, but the send counts: an entry at 5 goes to 6 and is dropped
        // when its wait next runs out.
        ++entry.sendcount;
    }
}

void net_requesting::clearAllRequest() {
    std::map<int64_t, Entry> cleared = std::move(requestingPool_);
    // A moved-from map has unspecified content, so it is emptied explicitly before callbacks can
    // use the pool.
    requestingPool_.clear();
    for (auto& [session, entry] : cleared) giveUp(entry);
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
    // Collected first, because callbacks run on dropping may change the map while it is being
    // walked.
    std::vector<int64_t> dropped;
    for (auto& [session, entry] : requestingPool_) {
        if (entry.owner.isGone()) entry.giveUp = nullptr;  // frees what it holds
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
        auto it = requestingPool_.find(session);
        // A callback of an entry dropped earlier in this loop may have removed this one already.
        if (it == requestingPool_.end()) continue;
        Entry entry = std::move(it->second);
        requestingPool_.erase(it);
        if (transport_.forget) transport_.forget(session);
        giveUp(entry);
    }
}

void net_requesting::send(const std::string& frame) const {
    // Without a transport nothing is written, yet the callers still count the send.
    if (transport_.send) transport_.send(frame);
}
