#pragma once
// The application hooks for leaving and returning to the foreground. The
// entry forwards the platform's reports (engine::Application) to them; they
// stay empty until the session installs its handlers.

#include <functional>

struct AppLifecycleHooks {
    std::function<void()> appEnterBackground;
    std::function<void()> appEnterForeground;
};

AppLifecycleHooks& appLifecycleHooks();

// Routes engine::Application's background and foreground reports to the hooks above.
void installAppLifecycleHooks();
