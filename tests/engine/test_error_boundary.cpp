#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/base/Error.h"
#include "engine/base/Log.h"

TEST(ErrorBoundary, GuardReportsAndStopsTheCallback) {
    engine::LogCapture log;
    bool after = false;
    bool ok = engine::guard([&] {
        throw std::runtime_error("boom");
        after = true;
    });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(after);
    EXPECT_TRUE(log.contains("boom"));
}
