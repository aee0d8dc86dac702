/*
 * Holds the process-wide device in a function-local static slot that both functions share, filled
 * with a headless one on first use.
 */
#include "engine/device/Device.h"

#include "engine/device/HeadlessDevice.h"

namespace engine {
namespace {

std::unique_ptr<Device>& instance() {
    static std::unique_ptr<Device> device;
    return device;
}

}  // namespace

Device& device() {
    auto& d = instance();
    if (!d) d = std::make_unique<HeadlessDevice>();
    return *d;
}

void setDevice(std::unique_ptr<Device> d) {
    // Any previous device is destroyed here, so references taken earlier from device() must not be
    // used afterwards.
    instance() = d ? std::move(d) : std::make_unique<HeadlessDevice>();
}

}  // namespace engine
