/*
 * Both methods rest on one rule: the deque stays sorted by session number with no number twice, so
 * a glance at its back settles the usual case and a binary search the rest.
 */
#include "devserver/AnswerCache.h"

#include <algorithm>

namespace devserver {

namespace {

template <class Entries>
auto at(Entries& given, int64_t session) {
    return std::lower_bound(given.begin(), given.end(), session,
                            [](const auto& entry, int64_t number) { return entry.first < number; });
}

}  // namespace

bool AnswerCache::store(int64_t session, std::string request, std::string answer) {
    Given entry{std::move(request), std::move(answer)};
    if (given_.empty() || given_.back().first < session) {
        given_.emplace_back(session, std::move(entry));  // the usual case: numbers grow
    } else if (auto it = at(given_, session); it != given_.end() && it->first == session) {
        it->second = std::move(entry);
    } else {
        // A late number goes into its sorted place; if it is below all the others in a full cache,
        // the eviction below drops it again at once.
        given_.emplace(it, session, std::move(entry));
    }
    bool evicted = false;
    while (given_.size() > capacity_) {
        given_.pop_front();
        evicted = true;
    }
    return evicted;
}

const AnswerCache::Given* AnswerCache::find(int64_t session) const {
    if (given_.empty() || given_.back().first < session) return nullptr;  // a new number: the usual case
    auto it = at(given_, session);
    return it == given_.end() || it->first != session ? nullptr : &it->second;
}

}  // namespace devserver
