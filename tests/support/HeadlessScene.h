#pragma once
// The fixture of tests on the headless engine: a clean director with a 640 x 1136
// show-all view on a frame of the same size and a running scene, so that frames can
// be stepped and touches dispatched in design coordinates; reported errors are
// collected in errors_. GameScene (GameScene.h) builds the game on it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

namespace rktest {

class HeadlessScene : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        engine::Application::getInstance()->reset();
        runScene();
    }

    void TearDown() override {
        engine::setErrorHandler(nullptr);
        resetEngine();
    }

    // The director and the file search paths as at launch.
    static void resetEngine() {
        director()->reset();
        engine::FileUtils::getInstance()->reset();
    }
    // The view and a running scene "TestScene", reported errors collected.
    void runScene() {
        auto view = engine::View::createWithRect("Rk", engine::Rect(0, 0, 640, 1136));
        view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ShowAll);
        director()->setView(std::move(view));
        startScene("TestScene");
    }
    // A running scene of that name (with no view), reported errors collected.
    void startScene(const char* name) {
        auto scene = engine::Scene::create(name);
        scene_ = scene.get();
        director()->runWithScene(std::move(scene));
        engine::setErrorHandler([this](const std::string& text, const std::string&) {
            errors_.push_back(text);
            return text;
        });
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void steps(int n) { director()->stepFrames(n); }
    static uint64_t frame() { return director()->getTotalFrames(); }
    // Window point of a design point (the view maps y downwards).
    static engine::Vec2 win(float x, float y) { return director()->convertToUI({x, y}); }

    engine::Scene* scene_ = nullptr;
    std::vector<std::string> errors_;
};

}  // namespace rktest
