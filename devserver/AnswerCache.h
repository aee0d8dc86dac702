#pragma once
// The answers one client session was given, by request session number, so
// that a resent request (same number, same bytes) is answered again with the
// same bytes instead of running twice. Client session numbers only grow, so
// the oldest entry is the lowest number; past `capacity` entries it goes.
// The client gives up on a request after about 30 s (longer across a
// reconnect), so a few hundred answers cover every resend.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace devserver {

class AnswerCache {
public:
    static constexpr size_t kDefaultCapacity = 512;

    explicit AnswerCache(size_t capacity = kDefaultCapacity) : capacity_(capacity == 0 ? 1 : capacity) {}

    void store(int64_t session, std::string body);
    const std::string* find(int64_t session) const;  // nullptr when not answered (or evicted)
    size_t size() const { return bodies_.size(); }

private:
    size_t capacity_;
    std::map<int64_t, std::string> bodies_;  // answer bodies, unframed
};

}  // namespace devserver
