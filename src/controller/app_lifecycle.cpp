#include "controller/app_lifecycle.h"

#include "engine/platform/Application.h"
#include "network/network.h"

void installAppLifecycleHooks() {
    AppLifecycleHooks& hooks = appLifecycleHooks();
    if (!hooks.appEnterBackground) hooks.appEnterBackground = appEnterBackground;
    if (!hooks.appEnterForeground) hooks.appEnterForeground = appEnterForeground;
    auto* app = engine::Application::getInstance();
    // Read at each report, so hooks installed later are the ones that run.
    app->setOnEnterBackground([] {
        if (auto hook = appLifecycleHooks().appEnterBackground) hook();
    });
    app->setOnEnterForeground([] {
        if (auto hook = appLifecycleHooks().appEnterForeground) hook();
    });
}
