#pragma once
// Fixture for checks of the packaged resources: a clean director and the
// source tree's res/ as the resource root.

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

class PackagedResTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(RK_RES_DIR);
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
    }
};
