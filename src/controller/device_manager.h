#pragma once
// The device bridge: the platform the program runs on, and the two requests
// it makes of the operating system (open a web page, tell the network kind).
// The Game owns it; DeviceManager is its given name (DeviceManager->platform).

#include <cstddef>
#include <string>

#include "engine/platform/Application.h"

inline constexpr int NETWORK_NONE = 0;
inline constexpr int NETWORK_WIFI = 1;
inline constexpr int NETWORK_MOBILE = 2;

class device_manager {
public:
    // Decides `platform` once, from the engine's target platform at this moment.
    device_manager();

    // "windows", "mac", "android", "ios" or "unknown".
    const std::string platform;

    // Asks the operating system to open the address in its browser.
    void openURL(const std::string& address) const;
    // NETWORK_NONE, NETWORK_WIFI or NETWORK_MOBILE; NETWORK_NONE on "windows" without asking.
    int getInternetConnectionStatus() const;

    static std::string platformName(engine::TargetPlatform target);
};

// The Game's bridge under its given name; null (DeviceManager == nullptr) without a Game.
struct device_manager_ref {
    device_manager* get() const;  // the current Game's
    device_manager* operator->() const { return get(); }
    device_manager& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};
inline constexpr device_manager_ref DeviceManager{};
