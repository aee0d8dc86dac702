/*
 * Holds the process-wide share service and lets the headless one answer. Waiting shares are only
 * counted, so the listener hears a code and a message but not which share they belong to.
 */
#include "engine/sdk/ShareService.h"

#include <utility>

#include "engine/base/Error.h"
#include "engine/sdk/HeadlessShareService.h"

namespace engine {

namespace {

std::unique_ptr<ShareService>& instance() {
    static std::unique_ptr<ShareService> service;
    return service;
}

}  // namespace

ShareService& shareService() {
    auto& s = instance();
    if (!s) s = std::make_unique<HeadlessShareService>();
    return *s;
}

void setShareService(std::unique_ptr<ShareService> service) {
    instance() = service ? std::move(service) : std::make_unique<HeadlessShareService>();
}

HeadlessShareService& headlessShareService() {
    // A service of another kind is destroyed below, and its replacement starts without a listener.
    if (auto* headless = dynamic_cast<HeadlessShareService*>(&shareService())) return *headless;
    setShareService(nullptr);
    return static_cast<HeadlessShareService&>(shareService());
}

bool HeadlessShareService::answer(ShareResult code, const std::string& message) {
    if (pending_ == 0) return false;
    // Counted down first, so a listener that calls share() or answer() finds the right number.
    --pending_;
    if (listener_) {
        ShareListener listener = listener_;  // the listener may replace itself
        guard([&] { listener(code, message); });
    }
    return true;
}

}  // namespace engine
