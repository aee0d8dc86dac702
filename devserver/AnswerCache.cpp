#include "devserver/AnswerCache.h"

namespace devserver {

bool AnswerCache::store(int64_t session, std::string request, std::string answer) {
    given_[session] = Given{std::move(request), std::move(answer)};
    bool evicted = false;
    while (given_.size() > capacity_) {
        given_.erase(given_.begin());
        evicted = true;
    }
    return evicted;
}

const AnswerCache::Given* AnswerCache::find(int64_t session) const {
    auto it = given_.find(session);
    return it == given_.end() ? nullptr : &it->second;
}

}  // namespace devserver
