/*
 * Brings the client from nothing to its first scene and hands the finished Game to the caller.
 * runEntry installs the error handler and then lets runSteps work through the helpers, which act
 * on the engine's shared objects. The order matters: the Game reads its tables through the search
 * paths, so these are set before it is built. A failure is reported once and rethrown, and the
 * handler stays installed until resetEntry.
 */
#include "entry.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>

#include "Game.h"
#include "config.h"
#include "controller/app_lifecycle.h"
#include "controller/global_log.h"
#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/sdk/ChannelSdk.h"
#include "view/Scene/UpdateScene.h"

namespace {

// The parentheses matter: with braces the two values would be taken as a list of two characters.
const std::string kRule(40, '-');

// The order is the search order, so it decides which file wins when two folders hold the same
// name.
const char* const kWritableFolders[] = {"src",        "res",          "res/sound",
                                        "res/effect", "res/StageRes", "res/StageRes/fonts"};
const char* const kPackageFolders[] = {"src",       "res",          "res/effect",
                                       "res/sound", "res/StageRes", "res/StageRes/fonts"};

int64_t wallClockSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void setUpView() {
    auto* director = engine::Director::getInstance();
    if (!director->getView()) {
        director->setView(engine::View::createWithRect("Rk", engine::Rect(0, 0, SIZE_X, SIZE_Y)));
    }
    // Outside the check above, so a view that existed before start-up gets the design resolution
    // too.
    director->getView()->setDesignResolutionSize(SIZE_X, SIZE_Y, engine::ResolutionPolicy::ShowAll);
    director->setAnimationInterval(1.0 / 60);
    director->setProjection(engine::Projection::TwoD);
}

void setUpSearchPaths(const EntryOptions& options) {
    auto* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(options.packageRoot);
    files->setSearchPaths(entrySearchPaths(files->getWritablePath(), options.artRoot));
}

// Tables are read like any resource, so an updated table file shadows the packaged one.
std::optional<std::string> readThroughSearchPaths(const std::string& relativePath) {
    auto* files = engine::FileUtils::getInstance();
    // A missing table gives nullopt, which the caller can tell apart from a file that exists but
    // is empty.
    if (!files->isFileExist(relativePath)) return std::nullopt;
    return files->getStringFromFile(relativePath);
}

void startChannelSdk(const Settings& settings) {
    auto& sdk = engine::channelSdk();
    sdk.loadAllPlugins();
    sdk.start({settings.getOr(Settings::kSdkAppKey, ""), settings.getOr(Settings::kSdkAppSecret, ""),
               settings.getOr(Settings::kSdkPrivateKey, ""), settings.getOr(Settings::kSdkVerifyUrl, "")});
}

void seedRandom(const EntryOptions& options) {
    // A clock passed in the options fixes the time the seed is derived from, which makes a run
    // repeatable.
    const int64_t now = options.clockSeconds ? options.clockSeconds() : wallClockSeconds();
    const uint64_t seed = seedFromTime(now);
    engine::Random::seedAll(seed);
    // uint64_t is unsigned long on some platforms, so the cast is needed to match %llu.
    cclog("entry: random seed %llu", static_cast<unsigned long long>(seed));
}

std::unique_ptr<Game> runSteps(const EntryOptions& options) {
    setUpView();
    setUpSearchPaths(options);
    startChannelSdk(options.settings);
    GameOptions game;
    game.config = readConfig(options.settings);
    game.settings = options.settings;
    game.tableLoader = readThroughSearchPaths;
    // `game` is moved from here, so later steps ask `built` for the configuration. If one of them
    // throws, unwinding destroys the Game.
    auto built = std::make_unique<Game>(std::move(game));
    installAppLifecycleHooks();
    seedRandom(options);
    engine::Director::getInstance()->setDisplayStats(built->config().show_display_stats);
    engine::Director::getInstance()->runWithScene(UpdateScene::createScene());
    return built;
}

}  // namespace

std::string entryErrorHandler(const std::string& text, const std::string& trace) {
    cclog("%s", kRule.c_str());
    // The text is passed as an argument, not as the format, so a percent sign in an error message
    // prints as it is.
    cclog("%s\n", text.c_str());
    cclog("%s", trace.c_str());
    cclog("%s", kRule.c_str());
    return text;
}

// With an art folder the list has 18 entries, six writable, six art and six package; without one
// it has 12.
std::vector<std::string> entrySearchPaths(const std::string& writablePath, const std::string& artRoot) {
    // Absolute, so that a relative writable folder is not taken below the package root.
    auto folderOf = [](const std::string& path) {
        std::string full = std::filesystem::absolute(path).string();
        // The folder names are appended directly, so the separator has to be there, but not twice.
        if (!full.empty() && full.back() != '/') full += '/';
        return full;
    };
    const std::string writable = folderOf(writablePath);
    std::vector<std::string> paths;
    for (const char* folder : kWritableFolders) paths.push_back(writable + folder);
    if (!artRoot.empty()) {
        const std::string art = folderOf(artRoot);
        for (const char* folder : kPackageFolders) paths.push_back(art + folder);
    }
    for (const char* folder : kPackageFolders) paths.emplace_back(folder);  // below the package root
    return paths;
}

std::unique_ptr<Game> runEntry(const EntryOptions& options) {
    // Installed before the first step, so that an error in any of them finds the handler in place.
    engine::setErrorHandler(entryErrorHandler);
    try {
        return runSteps(options);
    } catch (const std::exception& e) {
        engine::reportError(e.what());
        // A bare throw passes on the original exception with its type intact.
        throw;
    } catch (...) {
        engine::reportError("unknown exception");
        throw;
    }
}

void resetEntry() {
    engine::setErrorHandler(nullptr);
}
