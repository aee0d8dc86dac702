#pragma once
// Fixture for the shell's services: a clean director with the 640 x 1136 view
// and a running scene, the packaged resources as the resource root, a fresh
// writable folder per test (so the device store starts empty), a fresh
// headless audio engine, a fresh Game (audio service, texture counts, device
// store) and seeded random streams.

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <string>
#include <vector>

#include <memory>

#include "Game.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"
#include "engine/scene/SpriteFrameCache.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(RK_RES_DIR);
        // A folder of its own, so that runs side by side (two presets, repeats) never share a store.
        writableDir_.emplace("rk-shell");
        writable_ = std::filesystem::path(writableDir_->path());
        files->setWritablePath(writableDir_->path());

        engine::Application::getInstance()->reset();
        engine::setAudioEngine(std::make_unique<engine::HeadlessAudioEngine>());
        game_ = std::make_unique<Game>();
        engine::Random::seedAll(20240601);

        auto view = engine::View::createWithRect("Rk", engine::Rect(0, 0, 640, 1136));
        view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ShowAll);
        director()->setView(std::move(view));
        auto scene = engine::Scene::create("TestScene");
        scene_ = scene.get();
        director()->runWithScene(std::move(scene));
        engine::setErrorHandler([this](const std::string& text, const std::string&) {
            errors_.push_back(text);
            return text;
        });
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

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void steps(int n) { director()->stepFrames(n); }
    static engine::HeadlessAudioEngine& headlessAudio() {
        return static_cast<engine::HeadlessAudioEngine&>(engine::audio());
    }
    // Window point of a design point (the view maps y downwards).
    static engine::Vec2 win(float x, float y) { return director()->convertToUI({x, y}); }

    // The running scene's children of a type, in drawing order.
    template <class T>
    std::vector<T*> childrenOf(engine::Node* parent) const {
        std::vector<T*> out;
        for (engine::Node* n : parent->getChildren()) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
        }
        return out;
    }

    std::unique_ptr<Game> game_;
    engine::Scene* scene_ = nullptr;
    std::optional<rktest::TempDir> writableDir_;
    std::filesystem::path writable_;
    std::vector<std::string> errors_;
};
