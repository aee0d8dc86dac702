#pragma once
// Device backend without a system: addresses handed to openURL are recorded,
// never opened and never passed to a shell; the network status is whatever
// was set (none until then).

#include <string>
#include <vector>

#include "engine/device/Device.h"

namespace engine {

class HeadlessDevice final : public Device {
public:
    void openURL(const std::string& address) override;
    NetworkStatus getNetworkStatus() const override { return status_; }

    void setNetworkStatus(NetworkStatus status) { status_ = status; }
    const std::vector<std::string>& getOpenedURLs() const { return opened_; }

private:
    NetworkStatus status_ = NetworkStatus::None;
    std::vector<std::string> opened_;
};

}  // namespace engine
