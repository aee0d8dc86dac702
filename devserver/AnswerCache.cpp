#include "devserver/AnswerCache.h"

namespace devserver {

void AnswerCache::store(int64_t session, std::string body) {
    bodies_[session] = std::move(body);
    while (bodies_.size() > capacity_) bodies_.erase(bodies_.begin());
}

const std::string* AnswerCache::find(int64_t session) const {
    auto it = bodies_.find(session);
    return it == bodies_.end() ? nullptr : &it->second;
}

}  // namespace devserver
