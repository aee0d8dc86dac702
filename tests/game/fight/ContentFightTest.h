#pragma once
// Fixture of fights of the shipped content (the idle fights and the fight's
// costs): a clean director, the shipped resources as the search path and the
// tables' root, the shipped tables with the rows a test adds, and every error
// reported through the engine collected; a test that ends with one fails.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/TableSource.h"
#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "game/fight/FightTestSupport.h"

class ContentFightTest : public ::testing::Test {
protected:
    // Rows laid over the shipped tables, by file.
    virtual std::map<std::string, std::string> extraRows() const { return {}; }

    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(RK_RES_DIR);
        data::setResourceRoot(RK_RES_DIR);
        engine::setErrorHandler([this](const std::string& text, const std::string&) {
            errors_.push_back(text);
            return text;
        });
        tables_ = std::make_unique<fighttest::FightTables>(extraRows());
    }
    void TearDown() override {
        tables_.reset();
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        engine::setErrorHandler(nullptr);
        engine::FileUtils::getInstance()->reset();
        engine::Director::getInstance()->reset();
    }

    std::vector<std::string> errors_;
    std::unique_ptr<fighttest::FightTables> tables_;
};
