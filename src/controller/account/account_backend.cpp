/*
 * Turns the channel name into a backend the caller owns; every path returns an object, with
 * account_zembra as the default for names that match nothing.
 */
#include "controller/account/account_backend.h"

#include "controller/account/account_zembra.h"
#include "engine/base/Log.h"
#ifdef RK_TEST_ACCOUNT_BACKEND
#include "controller/account/account_test.h"
#endif

std::unique_ptr<account_manager> makeAccountBackend(const std::string& channel,
                                                    account_manager::Services services) {
    if (channel == ACCOUNT_CHANNEL_TEST) {
#ifdef RK_TEST_ACCOUNT_BACKEND
        return std::make_unique<account_test>(services);
#else
        // Without the build flag this branch only logs, then control leaves the if chain and
        // reaches the final return.
        engine::logf("account: this build has no test backend; the channel backend serves \"%s\"",
                     channel.c_str());
#endif
    } else if (channel != ACCOUNT_CHANNEL_ZEMBRA) {
        engine::logf(
            "account: no backend of this build serves the channel \"%s\"; the channel backend stands in",
            channel.c_str());
    }
    return std::make_unique<account_zembra>(services);
}
