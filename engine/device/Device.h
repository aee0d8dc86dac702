#pragma once
// The device's own services that the game asks for: opening a web page in the
// system browser and telling how the device reaches the network. The
// process-wide instance is device(); a headless backend serves until a
// platform backend is installed.

#include <memory>
#include <string>

namespace engine {

// Codes as the platform reports them.
enum class NetworkStatus { None = 0, Wifi = 1, Mobile = 2 };

class Device {
public:
    virtual ~Device() = default;

    // Hands the address to the system browser. Nothing is returned; a refusal is logged.
    virtual void openURL(const std::string& address) = 0;
    virtual NetworkStatus getNetworkStatus() const = 0;
};

Device& device();                                // the process-wide device (headless by default)
void setDevice(std::unique_ptr<Device> device);  // null restores a fresh headless device

}  // namespace engine
