#pragma once
// The application's lifecycle as the platform reports it. The game installs
// its hooks; the platform layer (or the test driver) reports the changes.
// Hooks run under engine::guard.

#include <functional>

namespace engine {

enum class TargetPlatform { Linux, Windows, Mac, Android, IPhone, IPad };

class Application {
public:
    static Application* getInstance();

    void setOnEnterBackground(std::function<void()> hook) { onBackground_ = std::move(hook); }
    void setOnEnterForeground(std::function<void()> hook) { onForeground_ = std::move(hook); }

    // Called by the platform or the driver. A repeated call in the same state does nothing.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
    bool isInBackground() const { return background_; }

    // The platform this build targets; settable so tests can play another one.
    TargetPlatform getTargetPlatform() const { return platform_; }
    void setTargetPlatform(TargetPlatform p) { platform_ = p; }

    void reset();  // no hooks, foreground, the build's own platform

private:
    Application();
    std::function<void()> onBackground_;
    std::function<void()> onForeground_;
    bool background_ = false;
    TargetPlatform platform_;
};

TargetPlatform buildTargetPlatform();  // what this build was compiled for

}  // namespace engine
