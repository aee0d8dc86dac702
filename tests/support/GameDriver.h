#pragma once
// Boots the real client headless and plays it from a test: virtual time, the
// real touch dispatcher, the engine lifecycle, the log captured.
//
//   rktest::GameDriver game;          // fresh engine state, a temporary writable folder
//   game.writeWritableFile("res/config.json", ...);  // optional: files a hot update would bring
//   game.boot();                      // the entry's start-up, as at launch
//   game.advance(0.5);                // 30 frames of 1/60 s
//   game.tap("LoginLayer/btn_enter"); // through the dispatcher, at the widget's world centre
//   EXPECT_TRUE(game.log().contains("..."));
//
// Node paths are names joined by '/': the first name is found at any depth
// below the running scene (depth first, in drawing order), each further name
// among the direct children of the node before it.
//
// Nothing of the machine leaks in: settings are only what the test gives (no
// environment, no settings file), the seed clock is fixed, the writable folder
// is new for each driver and removed with it. The game's state is the Game
// that boot() builds and the driver drops; the engine's singletons are reset
// around it.
//
// Extension points: a DriverExtension joins the loop. The session work adds an
// in-process local server this way: it takes a free loopback port and writes it
// into the settings before boot, is pumped before every frame (so one thread
// runs client and server in turn), offers the requests it received and the
// answers and faults a test scripts, and stops when the driver goes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "settings.h"
#include "support/TempDir.h"

class Game;

namespace engine {
class HeadlessChannelSdk;
class HeadlessDevice;
class HeadlessSmsService;
class Node;
class Scene;
}  // namespace engine

namespace rktest {

class GameDriver;

class DriverExtension {
public:
    virtual ~DriverExtension() = default;
    virtual void beforeBoot(Settings& settings) {}  // e.g. hand the client the server's address
    virtual void afterBoot() {}
    virtual void pump() {}  // before every frame
    virtual void shutDown() {}

protected:
    GameDriver* driver_ = nullptr;

private:
    friend class GameDriver;
};

struct DriverOptions {
    std::string packageRoot = RK_SOURCE_DIR;  // holds res/ (and src/)
    std::string artRoot;                      // the drawn pictures (RK_BINARY_DIR "/art"); "" none
    Settings settings;                        // hosts, ports and keys the client sees
    int64_t clockSeconds = 1700000000;        // the time the seed rule reads
    engine::TargetPlatform platform = engine::buildTargetPlatform();
    // When set, a view with this frame exists before start-up, as on a phone.
    std::optional<engine::Size> phoneFrame;
};

class GameDriver {
public:
    static constexpr int kTapTouchId = 0;

    explicit GameDriver(DriverOptions options = {});
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // ---- Before boot.
    DriverOptions& options() { return options_; }
    const std::string& writablePath() const { return writable_.path(); }
    std::string writeWritableFile(const std::string& relative, const std::string& content) const {
        return writable_.write(relative, content);
    }
    template <class T, class... Args>
    T* addExtension(Args&&... args) {
        auto ext = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = ext.get();
        raw->driver_ = this;
        extensions_.push_back(std::move(ext));
        return raw;
    }

    // Runs the entry's start-up. Throws what start-up threw (after the entry logged it).
    void boot();
    bool isBooted() const { return booted_; }
    // The Game that boot() built; null before boot, after a failed start-up and after dropGame().
    Game* game() const { return game_.get(); }
    // Drops the Game now (its socket closes, its timers stop); the engine stays as it is.
    void dropGame();

    // ---- Time: frames of exactly 1/60 s, extensions pumped before each.
    void advance(double seconds);
    void stepFrames(int frames);
    uint64_t frame() const;

    // ---- Input. Points are design points (y up). A tap is a down and an up at one point.
    bool tap(const std::string& path);  // false (and a test failure) when no node has that path
    void tapAt(engine::Vec2 point);
    bool touchDown(engine::Vec2 point, int id = kTapTouchId);  // whether a listener claimed it
    void touchMove(engine::Vec2 point, int id = kTapTouchId);
    void touchUp(engine::Vec2 point, int id = kTapTouchId);
    void pressBack();  // the back key pressed and released
    // Taps the edit box at `path` (opening its keyboard, as a player's tap does), deletes what it
    // holds and types `text` on the keyboard. False (and a test failure) when no edit box is there
    // or the tap did not reach it.
    bool type(const std::string& path, const std::string& text);
    // The Done key of the keyboard that types into the edit box at `path`: its editing ends.
    bool endEditing(const std::string& path);
    void enterBackground();
    void enterForeground();

    // ---- Looking.
    engine::Scene* scene() const;  // the running scene; during a transition the incoming one
    std::string sceneName() const;
    engine::Node* find(const std::string& path) const;
    engine::Vec2 worldCentre(const engine::Node& node) const;
    std::string dumpTree() const;
    const engine::LogCapture& log() const { return log_; }
    engine::HeadlessDevice& device() const;
    engine::HeadlessChannelSdk& channelSdk() const;
    engine::HeadlessSmsService& smsService() const;

private:
    void resetEngine();
    void frameOnce();

    engine::LogCapture log_;  // first member: it outlives everything that may log while the driver goes
    DriverOptions options_;
    TempDir writable_{"rk-writable"};
    std::vector<std::unique_ptr<DriverExtension>> extensions_;
    std::unique_ptr<Game> game_;
    bool booted_ = false;
    double remainder_ = 0;  // seconds short of a frame, carried to the next advance
};

}  // namespace rktest
