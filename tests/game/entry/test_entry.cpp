// Start-up through the real entry: the seed rule, view and timing, search
// paths and hot-update shadowing, the error handler, start-up failures,
// secrets, and the lifecycle hooks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "config.h"
#include "controller/app_lifecycle.h"
#include "controller/device_manager.h"
#include "data/Tables.h"
#include "data/constants.h"
#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/sdk/HeadlessChannelSdk.h"
#include "entry.h"
#include "support/GameDriver.h"

namespace {

// Boots the client through its real entry and checks what start-up leaves behind: the random
// stream, view, search paths, configuration, SDK keys and lifecycle hooks. Options, package
// folders and updated files are prepared before boot() wherever start-up itself has to read them.
// Files in the writable folder shadow packaged ones, so tests that write after boot show what is
// looked up again later. A configuration failure is logged and thrown out of boot(), while an
// exception in a running timer is logged and the frames go on.
engine::Director* director() {
    return engine::Director::getInstance();
}

// Gives the packaged configuration as text, so a test can change one value and keep the remaining
// keys as shipped. An unreadable file yields an empty string; the find() and replace() calls on it
// would then throw std::out_of_range.
std::string shippedConfig() {
    std::ifstream in(std::string(RK_RES_DIR) + "/config.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- Seed rule

TEST(SeedRule, ReversesTheTimeAndKeepsSixDigits) {
    // The last six digits are taken as text and reversed, so zeros inside them count: 1700000120
    // gives 000120, then 021000, which is 21000. A shorter time is not padded: 42 gives 24, where
    // padding to 000042 would give 240000.
    struct Row {
        int64_t seconds;
        uint64_t seed;
    } rows[] = {
        {1700120000, 21},     // last six 120000 -> "000021"
        {1700001000, 100},    // 001000 -> "000100"
        {1700000120, 21000},  // 000120 -> "021000"
        {1234567890, 98765},  // -> "098765"
        {1700000000, 0},      // all six zeros
        {42, 24},             // fewer than six digits
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.seconds);
        EXPECT_EQ(seedFromTime(r.seconds), r.seed);
    }
}

TEST(Entry, SeedsTheGameStreamFromTheClock) {
    rktest::GameDriver game;
    game.options().clockSeconds = 1700120000;
    game.boot();
    engine::Random expected(21);
    // Equal first draws prove more than the seed: had start-up already drawn from the game stream,
    // it would be ahead of the fresh one.
    EXPECT_EQ(engine::Random::game().nextU64(), expected.nextU64());
    EXPECT_TRUE(game.log().contains("entry: random seed 21"));
}

// ---- View, timing, first scene

TEST(Entry, DesktopStartCreatesTheWindowAndRunsTheUpdateScene) {
    rktest::GameDriver game;
    game.boot();
    engine::View* view = director()->getView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "Rk");
    EXPECT_EQ(view->getWindowRect(), engine::Rect(0, 0, 640, 1136));
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(640, 1136));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::ShowAll);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(director()->getProjection(), engine::Projection::TwoD);
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_EQ(game.sceneName(), "UpdateScene");
    ASSERT_NE(DeviceManager, nullptr);
    EXPECT_TRUE(game.log().contains("UpdateScene: entered"));
}

TEST(Entry, PhoneKeepsItsViewAndGetsTheDesignResolution) {
    rktest::GameDriver game;
    game.options().phoneFrame = engine::Size(1080, 2340);
    game.boot();
    engine::View* view = director()->getView();
    // The title shows that the phone's existing view was kept; the desktop start above makes one
    // titled "Rk".
    EXPECT_EQ(view->getTitle(), "phone");
    EXPECT_EQ(view->getFrameSize(), engine::Size(1080, 2340));
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(640, 1136));
}

TEST(Entry, UpdateSceneStandInGoesOnToTheLoginScene) {
    rktest::GameDriver game;
    game.boot();
    game.advance(2);
    EXPECT_EQ(director()->getRunningSceneName(), "LoginScene");
    EXPECT_TRUE(game.log().contains("LoginScene: entered"));
}

// ---- Search paths

TEST(Entry, SearchPathsPutTheWritableFolderFirst) {
    rktest::GameDriver game;
    game.boot();
    const std::string w = game.writablePath();
    const std::string p = std::string(RK_SOURCE_DIR) + "/";
    // The whole list is compared, so order counts as well as content. Sound comes before effect in
    // the writable half and after it in the packaged half.
    const std::vector<std::string> expected = {
        w + "src/",        w + "res/",          w + "res/sound/",
        w + "res/effect/", w + "res/StageRes/", w + "res/StageRes/fonts/",
        p + "src/",        p + "res/",          p + "res/effect/",
        p + "res/sound/",  p + "res/StageRes/", p + "res/StageRes/fonts/",
    };
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected);
}

// A package of its own with a config, a sound, an effect and a layout; the
// writable folder brings updated copies of some of them.
class ShadowingTest : public ::testing::Test {
protected:
    // Fills the package and points the driver to it without booting. Each test calls boot()
    // itself, after writing the files that start-up should already find.
    void SetUp() override {
        package_.write("res/config.json", shippedConfig());
        package_.write("res/sound/click.wav", "packaged click");
        package_.write("res/effect/hit.png", "packaged hit");
        package_.write("res/StageRes/Bag.UiJson", "packaged layout");
        package_.write("res/StageRes/Shop.UiJson", "packaged shop");
        game_.options().packageRoot = package_.path();
    }

    std::string read(const std::string& name) const {
        return engine::FileUtils::getInstance()->getStringFromFile(name);
    }

    // Declared before game_, so it is destroyed after it and the package folder outlasts the
    // client that reads from it.
    rktest::TempDir package_{"rk-package"};
    rktest::GameDriver game_;
};

TEST_F(ShadowingTest, UpdatedFilesWinOverPackagedOnes) {
    std::string updated = shippedConfig();
    // The 7 characters replaced are 3.4.8 with its two quotes. This must be in place before
    // boot(), which loads the configuration.
    updated.replace(updated.find("\"3.4.8\""), 7, "\"3.5.0\"");
    game_.writeWritableFile("res/config.json", updated);
    game_.writeWritableFile("res/sound/click.wav", "updated click");
    game_.writeWritableFile("res/effect/hit.png", "updated hit");
    game_.writeWritableFile("res/StageRes/Bag.UiJson", "updated layout");
    game_.boot();

    EXPECT_EQ(config().version, "3.5.0");
    // Updated files are asked for by two names, which resolve through different search paths:
    // "sound/click.wav" through res/ and "click.wav" through res/sound/. Both must reach the
    // writable copy.
    struct Row {
        const char* name;
        const char* content;
    } rows[] = {
        {"sound/click.wav", "updated click"},      {"click.wav", "updated click"},
        {"effect/hit.png", "updated hit"},         {"hit.png", "updated hit"},
        {"StageRes/Bag.UiJson", "updated layout"}, {"Bag.UiJson", "updated layout"},
        {"StageRes/Shop.UiJson", "packaged shop"},  // not updated: the package's
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(read(r.name), r.content);
    }
}

TEST_F(ShadowingTest, ProgramFolderOfTheUpdateComesBeforeItsResources) {
    game_.writeWritableFile("src/Bag.UiJson", "from src");
    game_.writeWritableFile("res/StageRes/Bag.UiJson", "from res");
    game_.boot();
    // The bare name matches in src/ and in res/StageRes/ of the writable folder; src/ stands
    // earlier in the search paths and wins.
    EXPECT_EQ(read("Bag.UiJson"), "from src");
}

TEST_F(ShadowingTest, TablesAreReadThroughTheSearchPaths) {
    package_.write("res/data/probe_data.json", "packaged table");
    game_.boot();
    EXPECT_EQ(data::loadTableFile("data/probe_data.json"), "packaged table");
    game_.writeWritableFile("res/data/probe_data.json", "updated table");
    // The same name was loaded a moment ago from the package, so this passes only if the path is
    // resolved and the file read again on each call.
    EXPECT_EQ(data::loadTableFile("data/probe_data.json"), "updated table");
    EXPECT_EQ(data::loadTableFile("data/no_such_data.json"), std::nullopt);
}

// ---- Error handler

TEST(ErrorHandler, LogsTheBlockAndReturnsTheText) {
    engine::LogCapture log;
    EXPECT_EQ(entryErrorHandler("bad thing", "  #0 frame\n  #1 frame\n"), "bad thing");
    // The logged message gains a line break that the returned text lacks, while the trace is
    // logged exactly as passed.
    const std::vector<std::string> expected = {std::string(40, '-'), "bad thing\n",
                                               "  #0 frame\n  #1 frame\n", std::string(40, '-')};
    EXPECT_EQ(log.lines(), expected);
}

TEST(ErrorHandler, TimerThatThrowsStopsButTheFramesGoOn) {
    rktest::GameDriver game;
    game.boot();
    int ticks = 0;
    auto* scheduler = director()->getScheduler();
    scheduler->scheduleOnce([](double) { throw std::runtime_error("timer failed"); }, 0);
    // Added after the throwing timer and due in the same frame. Three ticks in three frames show
    // that the exception cost the other timers nothing.
    scheduler->scheduleEveryFrame([&ticks](double) { ++ticks; });
    const uint64_t before = game.frame();
    game.stepFrames(3);

    EXPECT_EQ(game.frame(), before + 3);
    EXPECT_EQ(ticks, 3);
    const auto lines = game.log().lines();
    auto at = std::find(lines.begin(), lines.end(), "timer failed\n");
    ASSERT_NE(at, lines.end());
    // Guards the reads below, which look one line before the message and two after it.
    ASSERT_TRUE(at != lines.begin() && at + 2 < lines.end());
    EXPECT_EQ(*(at - 1), std::string(40, '-'));
    EXPECT_NE(at[1].find("  "), std::string::npos);  // the trace
    EXPECT_EQ(at[2], std::string(40, '-'));
}

TEST(StartUpError, MissingConfigIsLoggedAndRethrown) {
    rktest::TempDir emptyPackage{"rk-package"};
    rktest::GameDriver game;
    game.options().packageRoot = emptyPackage.path();
    EXPECT_THROW(game.boot(), ConfigError);
    EXPECT_TRUE(game.log().contains(std::string(40, '-')));
    EXPECT_TRUE(game.log().contains("\"config.json\" not found"));
    // Start-up stopped before the first scene and the device bridge were made, so code that runs
    // after a failed boot finds both null.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(DeviceManager, nullptr);
}

TEST(StartUpError, BrokenConfigIsLoggedAndRethrown) {
    // A cut-off object and a valid array give the same message, since the top level must be an
    // object. Types are strict: "8888" in quotes is not converted to a number. 70000 is an integer
    // but lies above 65535, the highest port.
    struct Row {
        const char* file;
        const char* message;
    } rows[] = {
        {"{\"version\": ", "not a JSON object"},
        {"[1, 2]", "not a JSON object"},
        {"{\"open_guide\": \"yes\"}", "\"open_guide\" must be a boolean"},
        {"{\"server_port\": \"8888\"}", "\"server_port\" must be an integer"},
        {"{\"server_port\": 70000}", "\"server_port\" is not a port number"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.file);
        rktest::TempDir package{"rk-package"};
        package.write("res/config.json", r.file);
        rktest::GameDriver game;
        game.options().packageRoot = package.path();
        EXPECT_THROW(game.boot(), ConfigError);
        EXPECT_TRUE(game.log().contains(r.message));
        EXPECT_EQ(director()->getRunningScene(), nullptr);
    }
}

// ---- Configuration

TEST(Config, ShippedKeysAndValues) {
    rktest::GameDriver game;
    game.boot();
    const ConfigTable& c = config();
    EXPECT_EQ(c.server_addr, "127.0.0.1");
    EXPECT_EQ(c.server_port, 8888);
    EXPECT_EQ(c.version, "3.4.8");
    EXPECT_EQ(c.packagechannel, "zembra");
    EXPECT_EQ(c.clientmode, 1);
    EXPECT_FALSE(c.open_guide);
    EXPECT_FALSE(c.limit_open_system);
    EXPECT_FALSE(c.show_display_stats);
    EXPECT_FALSE(c.debug_on_mac_simulator);
    EXPECT_EQ(c.sayHello, "tapbody");
    EXPECT_EQ(c.payment_url, "");
    EXPECT_EQ(c.version_location, "");  // no update server set
    // The unlock gates follow limit_open_system, which is false in the shipped file; the reload
    // test below covers the true case.
    EXPECT_EQ(data::unlockGates().UNLOCK_LAB_HELP, data::unlockGatesFor(false).UNLOCK_LAB_HELP);
}

TEST(Config, PlacesComeFromTheSettings) {
    rktest::GameDriver game;
    game.options().settings.set(Settings::kServerAddr, "10.1.2.3");
    game.options().settings.set(Settings::kServerPort, "4242");
    game.options().settings.set(Settings::kUpdateServer, "http://updates.test:8080/");
    game.options().settings.set(Settings::kPaymentUrl, "https://pay.test/verify");
    game.boot();
    const ConfigTable& c = config();
    EXPECT_EQ(c.server_addr, "10.1.2.3");
    EXPECT_EQ(c.server_port, 4242);
    // The setting already ends in a slash, and the joined address has just one at that place.
    EXPECT_EQ(c.version_location, "http://updates.test:8080/rk_game_update/version.htm");
    EXPECT_EQ(c.src_location,
              "http://updates.test:8080/rk_game_update/android_zembra_up/android_zembra_update_package-");
    EXPECT_EQ(c.updateinfo_location, "http://updates.test:8080/rk_game_update/updateinfo.json");
    EXPECT_EQ(c.payment_url, "https://pay.test/verify");
}

TEST(Config, BadPortSettingFailsStartUp) {
    // 0 and 65536 lie just outside the range 1 to 65535. 88x starts with digits, so the port must
    // be refused unless the whole text is a number.
    for (const char* port : {"0", "65536", "88x", ""}) {
        SCOPED_TRACE(port);
        rktest::GameDriver game;
        game.options().settings.set(Settings::kServerPort, port);
        EXPECT_THROW(game.boot(), ConfigError);
    }
}

TEST(Config, MissingKeysKeepTheirDefaults) {
    rktest::TempDir package{"rk-package"};
    package.write("res/config.json", "{\"version\": \"4.0.0\"}");
    rktest::GameDriver game;
    game.options().packageRoot = package.path();
    game.boot();
    EXPECT_EQ(config().version, "4.0.0");
    EXPECT_EQ(config().server_port, 8888);
    EXPECT_EQ(config().packagechannel, "zembra");
    // A missing key is logged and its default used, unlike a key of the wrong type, which makes
    // boot() throw.
    EXPECT_TRUE(game.log().contains("\"clientmode\" missing"));
}

TEST(Config, ReloadTakesAnUpdatedFileAndKeepsTheOldOneWhenBroken) {
    rktest::GameDriver game;
    game.options().settings.set(Settings::kServerAddr, "10.9.9.9");
    game.boot();
    std::string updated = shippedConfig();
    updated.replace(updated.find("\"3.4.8\""), 7, "\"3.4.9\"");
    // The replaced lengths must match the searched text: 26 characters here, from the opening
    // quote of the key to the end of false.
    updated.replace(updated.find("\"limit_open_system\": false"), 26, "\"limit_open_system\": true");
    const std::string path = game.writeWritableFile("res/config.json", updated);

    // Boot read the packaged file; the copy written since then takes its place at this reload.
    EXPECT_TRUE(reloadConfig());
    EXPECT_EQ(config().version, "3.4.9");
    EXPECT_TRUE(config().limit_open_system);
    EXPECT_EQ(config().server_addr, "10.9.9.9");  // the settings of the first load
    EXPECT_EQ(data::unlockGates().UNLOCK_LAB_HELP, data::unlockGatesFor(true).UNLOCK_LAB_HELP);

    game.writeWritableFile("res/config.json", "{ not json");
    // The same kind of broken file makes boot() throw. A reload returns false instead and leaves
    // the values of the last good load, here 3.4.9.
    EXPECT_FALSE(reloadConfig());
    EXPECT_EQ(config().version, "3.4.9");
    EXPECT_TRUE(game.log().contains("the configuration in force is kept"));

    // With the writable copy gone, the search falls through to the package.
    std::remove(path.c_str());
    EXPECT_TRUE(reloadConfig());  // the packaged file again
    EXPECT_EQ(config().version, "3.4.8");
}

TEST(Config, DisplayStatsFollowTheSwitch) {
    std::string on = shippedConfig();
    on.replace(on.find("\"show_display_stats\": false"), 27, "\"show_display_stats\": true");
    rktest::GameDriver game;
    // Written before boot(), because the display switch is applied during start-up.
    game.writeWritableFile("res/config.json", on);
    game.boot();
    EXPECT_TRUE(director()->isDisplayStats());
}

// ---- Channel SDK and secrets

TEST(Secrets, SdkGetsItsKeysInOrderAndNoLogLineShowsThem) {
    // Four distinct values, so two credentials handed over in the wrong order would show up in the
    // comparisons below.
    const std::string key = "APPKEY-5f1c", secret = "SECRET-91ab", privateKey = "PRIVATE-77de";
    const std::string verify = "http://127.0.0.1:8003/verify";
    rktest::GameDriver game;
    game.options().settings.set(Settings::kSdkAppKey, key);
    game.options().settings.set(Settings::kSdkAppSecret, secret);
    game.options().settings.set(Settings::kSdkPrivateKey, privateKey);
    game.options().settings.set(Settings::kSdkVerifyUrl, verify);
    game.boot();

    auto& sdk = game.channelSdk();
    EXPECT_TRUE(sdk.arePluginsLoaded());
    EXPECT_EQ(sdk.getStartCount(), 1);
    EXPECT_EQ(sdk.getCredentials().appKey, key);
    EXPECT_EQ(sdk.getCredentials().appSecret, secret);
    EXPECT_EQ(sdk.getCredentials().privateKey, privateKey);
    EXPECT_EQ(sdk.getCredentials().verifyAddress, verify);

    // Start-up, a few frames, an error and a reload: none of it may show a secret.
    director()->getScheduler()->scheduleOnce([](double) { throw std::runtime_error("late failure"); }, 0);
    game.advance(2);
    reloadConfig();
    // Makes sure the log was really captured; on an empty one the loop below would pass without
    // checking a line.
    ASSERT_TRUE(game.log().contains("ChannelSdk: started"));
    for (const auto& line : game.log().lines()) {
        // The verify address is left out of the search: it is a setting, but not one of the
        // secrets.
        for (const auto& s : {key, secret, privateKey}) EXPECT_EQ(line.find(s), std::string::npos) << line;
    }
}

// ---- Lifecycle hooks

TEST(Entry, LifecycleReportsReachTheHooksInstalledLater) {
    rktest::GameDriver game;
    game.boot();
    std::vector<std::string> calls;
    // Installed after boot, so the reports must look the hooks up when they fire. The lambdas hold
    // calls by reference, which has to live until both reports are through.
    appLifecycleHooks().appEnterBackground = [&] { calls.push_back("background"); };
    appLifecycleHooks().appEnterForeground = [&] { calls.push_back("foreground"); };
    game.enterBackground();
    game.enterForeground();
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground"}));
}

}  // namespace
