/*
 * Keeps each non-empty address in call order, repeats included, so a caller can check what would
 * have been opened.
 */
#include "engine/device/HeadlessDevice.h"

#include "engine/base/Log.h"

namespace engine {

void HeadlessDevice::openURL(const std::string& address) {
    if (address.empty()) {
        logLine("Device::openURL: empty address ignored");
        return;
    }
    opened_.push_back(address);
    logf("Device::openURL: \"%s\" (headless: recorded, not opened)", address.c_str());
}

}  // namespace engine
