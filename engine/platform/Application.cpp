/*
 * Keeps one process-wide record of whether the application is in the background and runs the
 * matching hook when that changes. Only a real change gets through, so hooks fire in alternation.
 */
#include "engine/platform/Application.h"

#include "engine/base/Error.h"

namespace engine {

TargetPlatform buildTargetPlatform() {
#if defined(_WIN32)
    return TargetPlatform::Windows;
#elif defined(__APPLE__)
    return TargetPlatform::Mac;
#elif defined(__ANDROID__)
    return TargetPlatform::Android;
#else
    return TargetPlatform::Linux;
#endif
}

Application* Application::getInstance() {
    static Application* app = new Application;
    return app;
}

Application::Application() : platform_(buildTargetPlatform()) {}

void Application::applicationDidEnterBackground() {
    if (background_) return;
    // Set before the hook runs, so the hook sees the new state and a repeated report from inside
    // it returns at once.
    background_ = true;
    if (onBackground_) guard(onBackground_);
}

void Application::applicationWillEnterForeground() {
    if (!background_) return;
    background_ = false;
    if (onForeground_) guard(onForeground_);
}

void Application::reset() {
    onBackground_ = nullptr;
    onForeground_ = nullptr;
    background_ = false;
    platform_ = buildTargetPlatform();
}

}  // namespace engine
