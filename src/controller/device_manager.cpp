/*
 * Names the platform once at construction and passes browser and network requests on to the
 * engine's device.
 */
#include "controller/device_manager.h"

#include "engine/device/Device.h"

device_manager::device_manager()
    : platform(platformName(engine::Application::getInstance()->getTargetPlatform())) {}

std::string device_manager::platformName(engine::TargetPlatform target) {
    switch (target) {
        case engine::TargetPlatform::Windows:
            return "windows";
        case engine::TargetPlatform::Mac:
            return "mac";
        case engine::TargetPlatform::Android:
            return "android";
        // iPhone and iPad share one name, so code that compares `platform` cannot tell them apart.
        case engine::TargetPlatform::IPhone:
        case engine::TargetPlatform::IPad:
            return "ios";
        default:
            return "unknown";
    }
}

void device_manager::openURL(const std::string& address) const {
    engine::device().openURL(address);
}

int device_manager::getInternetConnectionStatus() const {
    if (platform == "windows") return NETWORK_NONE;
    switch (engine::device().getNetworkStatus()) {
        case engine::NetworkStatus::Wifi:
            return NETWORK_WIFI;
        case engine::NetworkStatus::Mobile:
            return NETWORK_MOBILE;
        // Any status other than Wifi or Mobile counts as no connection, so callers need handle
        // only the three NETWORK_ values.
        default:
            return NETWORK_NONE;
    }
}
