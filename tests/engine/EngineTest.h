#pragma once
// Fixture for engine tests: a clean director with a 640 x 1136 show-all view
// on a frame of the same size, and a running scene, so that frames can be
// stepped and touches dispatched in design coordinates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        engine::Application::getInstance()->reset();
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
        engine::setErrorHandler(nullptr);
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void steps(int n) { director()->stepFrames(n); }

    // Window point of a design point (the view maps y downwards).
    static engine::Vec2 win(float x, float y) { return director()->convertToUI({x, y}); }

    engine::Scene* scene_ = nullptr;
    std::vector<std::string> errors_;
};
