#pragma once
// The fixture of tests on the game: HeadlessScene with the packaged resources as the
// resource root, a fresh writable folder per test (so the device store starts empty),
// a fresh headless audio engine, a fresh Game (tables, audio service, texture counts,
// device store) and seeded random streams; it expects no error by the end of the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "Game.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/platform/Random.h"
#include "support/HeadlessScene.h"
#include "support/TempDir.h"

namespace rktest {

class GameScene : public HeadlessScene {
protected:
    // `folder` names the writable folder's prefix, so that suites run side by side never share one.
    explicit GameScene(const char* folder = "rk-game") : folder_(folder) {}

    void SetUp() override {
        resetEngine();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(RK_RES_DIR);
        // A folder of its own, so that runs side by side (two presets, repeats) never share a store.
        writableDir_.emplace(folder_);
        writable_ = std::filesystem::path(writableDir_->path());
        files->setWritablePath(writableDir_->path());

        engine::Application::getInstance()->reset();
        engine::setAudioEngine(std::make_unique<engine::HeadlessAudioEngine>());
        game_ = std::make_unique<Game>();
        engine::Random::seedAll(20240601);
        runScene();
    }

    void TearDown() override {
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        engine::setErrorHandler(nullptr);
        game_.reset();
        director()->reset();
        engine::setAudioEngine(nullptr);
        engine::FileUtils::getInstance()->reset();
        writableDir_.reset();
    }

    // A new Game, as a relaunch of the client builds it (the device store is reopened).
    void restartGame() {
        game_.reset();
        game_ = std::make_unique<Game>();
    }

    static engine::HeadlessAudioEngine& headlessAudio() {
        return static_cast<engine::HeadlessAudioEngine&>(engine::audio());
    }

    std::unique_ptr<Game> game_;
    std::optional<TempDir> writableDir_;
    std::filesystem::path writable_;

private:
    const char* folder_;
};

}  // namespace rktest
