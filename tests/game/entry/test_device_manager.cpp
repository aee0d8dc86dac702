// The device bridge: platform names, the network kind, and opening a page.
#include <gtest/gtest.h>

#include "controller/audio_manager.h"
#include "controller/device_manager.h"
#include "engine/device/HeadlessDevice.h"
#include "support/GameDriver.h"

namespace {

// Boots a fresh headless client for each table row, with the platform chosen in the options before
// boot, and checks the answers of the DeviceManager global that boot() sets up. The audio test
// sees the same choice through the file ending the audio manager picks. Device state such as the
// network kind is set on the running client, and opened addresses are read back from the headless
// device.
TEST(DeviceManager, PlatformNameOfEachTarget) {
    using engine::TargetPlatform;
    struct Row {
        TargetPlatform target;
        const char* name;
    } rows[] = {
        {TargetPlatform::Windows, "windows"}, {TargetPlatform::Mac, "mac"},
        {TargetPlatform::Android, "android"}, {TargetPlatform::IPhone, "ios"},
        {TargetPlatform::IPad, "ios"},        {TargetPlatform::Linux, "unknown"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        rktest::GameDriver game;
        game.options().platform = r.target;
        game.boot();
        // Ends the test when the global is null, since the next line reads through it.
        ASSERT_NE(DeviceManager, nullptr);
        EXPECT_EQ(DeviceManager->platform, r.name);
    }
}

TEST(DeviceManager, AudioTakesItsPlatformFromTheBridge) {
    struct Row {
        engine::TargetPlatform target;
        const char* effect;
    } rows[] = {{engine::TargetPlatform::Android, "sound/click.ogg"},
                {engine::TargetPlatform::Linux, "sound/click.wav"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.effect);
        rktest::GameDriver game;
        game.options().platform = r.target;
        game.boot();
        EXPECT_EQ(audio_manager::getInstance().effectPath("sound/click"), r.effect);
    }
}

TEST(DeviceManager, ThisBuildIsUnknown) {
    rktest::GameDriver game;
    game.boot();
    EXPECT_EQ(DeviceManager->platform, "unknown");
}

TEST(DeviceManager, NetworkKindAsksTheDeviceExceptOnWindows) {
    using engine::NetworkStatus;
    using engine::TargetPlatform;
    // Windows answers NETWORK_NONE for Wifi and Mobile alike; the other rows hand on what the
    // device reports.
    struct Row {
        TargetPlatform target;
        NetworkStatus device;
        int answer;
    } rows[] = {
        {TargetPlatform::Windows, NetworkStatus::Wifi, NETWORK_NONE},
        {TargetPlatform::Windows, NetworkStatus::Mobile, NETWORK_NONE},
        {TargetPlatform::Android, NetworkStatus::Wifi, NETWORK_WIFI},
        {TargetPlatform::Android, NetworkStatus::Mobile, NETWORK_MOBILE},
        {TargetPlatform::IPhone, NetworkStatus::None, NETWORK_NONE},
        {TargetPlatform::Linux, NetworkStatus::Wifi, NETWORK_WIFI},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(device_manager::platformName(r.target) + " " +
                     std::to_string(static_cast<int>(r.device)));
        rktest::GameDriver game;
        game.options().platform = r.target;
        game.boot();
        // Set after boot: the two Android rows start up identically yet expect different answers,
        // so the bridge has to ask the device at call time.
        game.device().setNetworkStatus(r.device);
        EXPECT_EQ(DeviceManager->getInternetConnectionStatus(), r.answer);
    }
}

TEST(DeviceManager, OpenUrlIsRecordedNotRun) {
    rktest::GameDriver game;
    game.boot();
    const std::string address = "https://download.test/client?v=1&x=$(touch /tmp/x)";
    DeviceManager->openURL(address);
    // Compares the whole list: one entry, with the & and the $(...) unchanged, so the address was
    // neither split nor expanded.
    EXPECT_EQ(game.device().getOpenedURLs(), std::vector<std::string>{address});
}

}  // namespace
