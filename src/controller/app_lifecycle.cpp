#include "controller/app_lifecycle.h"

#include "engine/platform/Application.h"

AppLifecycleHooks& appLifecycleHooks() {
    static AppLifecycleHooks hooks;
    return hooks;
}

void installAppLifecycleHooks() {
    auto* app = engine::Application::getInstance();
    // Read at each report, so hooks installed later are the ones that run.
    app->setOnEnterBackground([] {
        if (auto hook = appLifecycleHooks().appEnterBackground) hook();
    });
    app->setOnEnterForeground([] {
        if (auto hook = appLifecycleHooks().appEnterForeground) hook();
    });
}
