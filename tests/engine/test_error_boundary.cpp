#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Error.h"

// Raises from a frame of its own (exported, never inlined and in one piece, so a trace names it).
[[noreturn, gnu::noinline]] void rkTestRaiseDeepInside() {
    throw std::runtime_error("boom");
}

namespace {

class ErrorBoundary : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setErrorHandler([this](const std::string& text, const std::string& trace) {
            texts_.push_back(text);
            traces_.push_back(trace);
            return text;
        });
    }
    void TearDown() override { engine::setErrorHandler(nullptr); }
    std::vector<std::string> texts_, traces_;
};

}  // namespace

TEST_F(ErrorBoundary, GuardReportsAndStopsTheCallback) {
    int reached = 0;
    EXPECT_FALSE(engine::guard([&] {
        ++reached;
        if (reached > 0) rkTestRaiseDeepInside();
        ++reached;
    }));
    EXPECT_EQ(reached, 1) << "the rest of the callback does not run";
    EXPECT_TRUE(engine::guard([&] {
        if (reached > 1) rkTestRaiseDeepInside();
        ++reached;
    }));
    EXPECT_EQ(reached, 2);
    EXPECT_FALSE(engine::guard([] { throw 42; }));
    EXPECT_EQ(texts_, (std::vector<std::string>{"boom", "unknown exception"}));
}

TEST_F(ErrorBoundary, TraceIsTheStackWhereTheErrorWasRaised) {
    engine::guard([] { rkTestRaiseDeepInside(); });
    ASSERT_EQ(traces_.size(), 1u);
    EXPECT_NE(traces_[0].find("rkTestRaiseDeepInside"), std::string::npos) << traces_[0];
    // An exception caught and handled meanwhile does not take the place of the one reported.
    engine::guard([] {
        try {
            throw std::logic_error("handled");
        } catch (const std::logic_error&) {
        }
        try {
            rkTestRaiseDeepInside();
        } catch (...) {
            throw;  // passed on: still the same throw
        }
    });
    ASSERT_EQ(traces_.size(), 2u);
    EXPECT_NE(traces_[1].find("rkTestRaiseDeepInside"), std::string::npos) << traces_[1];
}
