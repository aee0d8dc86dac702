#pragma once
// The answers one client session was given, by request session number, each
// with the bytes of the request it answered, so that a resent request (same
// number, same bytes) is answered again with the same bytes instead of
// running twice, and a different request under a number already used is told
// apart from a resend. Client session numbers only grow, so the oldest entry
// is the lowest number; past `capacity` entries it goes. The client gives up
// on a request after about 30 s (longer across a reconnect), so a few hundred
// answers cover every resend. Kept in order of the numbers in one sequence, so
// a lookup is a binary search over neighbouring memory.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>

namespace devserver {

class AnswerCache {
public:
    static constexpr size_t kDefaultCapacity = 512;

    struct Given {
        std::string request;  // the body it answered, unframed
        std::string answer;   // the answer's body, unframed
    };

    explicit AnswerCache(size_t capacity = kDefaultCapacity) : capacity_(capacity == 0 ? 1 : capacity) {}

    // Whether older answers went to make room.
    bool store(int64_t session, std::string request, std::string answer);
    const Given* find(int64_t session) const;  // nullptr when not answered (or evicted)
    size_t size() const { return given_.size(); }
    int64_t lowest() const { return given_.empty() ? 0 : given_.front().first; }

private:
    size_t capacity_;
    std::deque<std::pair<int64_t, Given>> given_;  // by session number, rising
};

}  // namespace devserver
