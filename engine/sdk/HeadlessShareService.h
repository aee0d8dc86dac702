#pragma once
// The share plug-in of a machine without one: it records every share and waits
// until a test (or a scripted player) answers it.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/sdk/ShareService.h"

namespace engine {

class HeadlessShareService : public ShareService {
public:
    void setResultListener(ShareListener listener) override { listener_ = std::move(listener); }
    void share(const ShareInfo& info) override { shares_.push_back(info); ++pending_; }

    const std::vector<ShareInfo>& shares() const { return shares_; }  // every share call, in order
    bool hasListener() const { return static_cast<bool>(listener_); }
    size_t pending() const { return pending_; }
    // Answers the oldest share waiting through the listener; false when none waits.
    bool answer(ShareResult code, const std::string& message = {});

private:
    ShareListener listener_;
    std::vector<ShareInfo> shares_;
    size_t pending_ = 0;
};

HeadlessShareService& headlessShareService();  // the current service, made headless when it is not

}  // namespace engine
