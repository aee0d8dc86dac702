#pragma once
// The application hooks for leaving and returning to the foreground. The
// entry forwards the platform's reports (engine::Application) to them; start-up
// fills them with the session's appEnterBackground and appEnterForeground.

#include <functional>

struct AppLifecycleHooks {
    std::function<void()> appEnterBackground;
    std::function<void()> appEnterForeground;
};

AppLifecycleHooks& appLifecycleHooks();  // the Game's; it removes the routes when it goes

// Fills the hooks that are empty with the session's and routes
// engine::Application's background and foreground reports to them.
void installAppLifecycleHooks();
