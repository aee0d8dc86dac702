/*
 * Keeps one shared set of hooks, built on first use.
 */
#include "network/relogin_hooks.h"

relogin_hooks& reloginHooks() {
    static relogin_hooks hooks;
    return hooks;
}

void resetReloginHooks() {
    reloginHooks() = {};
}
