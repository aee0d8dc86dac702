#pragma once
// Fixture for the shared UI kit: a clean director with the 640 x 1136 view and a
// running scene, the packaged resources as the resource root with the kit's
// atlas loaded, a fresh writable folder, a fresh Game (tables, audio, texture
// counts) and seeded random streams. Taps go through the real touch dispatcher.

#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "engine/action/ActionManager.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "support/TempDir.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Widget.h"

namespace uikittest {

inline constexpr const char* kAtlas = "public1.plist";

// What a pop-up leaves behind: nodes below the scene, listeners, timers and actions.
struct Footprint {
    size_t nodes = 0, listeners = 0, timers = 0, actions = 0;
    bool operator==(const Footprint&) const = default;
};

inline void PrintTo(const Footprint& f, std::ostream* os) {
    *os << "{nodes " << f.nodes << ", listeners " << f.listeners << ", timers " << f.timers << ", actions "
        << f.actions << "}";
}

class UikitTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->setDefaultResourceRootPath(RK_RES_DIR);
        // A folder of its own, so that runs side by side (two presets, repeats) never share a store.
        writableDir_.emplace("rk-uikit");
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
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas));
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

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void steps(int n) { director()->stepFrames(n); }
    static uint64_t frame() { return director()->getTotalFrames(); }
    static engine::HeadlessAudioEngine& headlessAudio() {
        return static_cast<engine::HeadlessAudioEngine&>(engine::audio());
    }

    // A tap at a design point, or at the world centre of a node, through the dispatcher.
    static void tapAt(engine::Vec2 point) {
        auto* events = director()->getEventDispatcher();
        events->dispatchTouchBegan(0, director()->convertToUI(point));
        events->dispatchTouchEnded(0, director()->convertToUI(point));
    }
    static engine::Vec2 centreOf(const engine::Node& node) {
        const engine::Size s = node.getContentSize();
        return node.convertToWorldSpace({s.width / 2, s.height / 2});
    }
    static void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        tapAt(centreOf(*node));
    }

    // The first node of that name at any depth below `root` (the scene by default).
    template <class T = engine::Node>
    T* find(const std::string& name, engine::Node* root = nullptr) const {
        engine::Node* from = root ? root : scene_;
        return dynamic_cast<T*>(from->findChildByName(name));
    }
    // Every node of that name below `root`, depth first in drawing order.
    static void collect(engine::Node* root, const std::string& name, std::vector<engine::Node*>& out) {
        for (engine::Node* child : root->getChildren()) {
            if (child->getName() == name) out.push_back(child);
            collect(child, name, out);
        }
    }
    std::vector<engine::Node*> findAll(const std::string& name, engine::Node* root = nullptr) const {
        std::vector<engine::Node*> out;
        collect(root ? root : scene_, name, out);
        return out;
    }

    static size_t countNodes(const engine::Node* node) {
        size_t n = 1;
        for (engine::Node* child : node->getChildren()) n += countNodes(child);
        return n;
    }
    Footprint footprint() const {
        return {countNodes(scene_), director()->getEventDispatcher()->getListenerCount(),
                director()->getScheduler()->getTimerCount(),
                director()->getActionManager()->getNumberOfRunningActions()};
    }

    std::unique_ptr<Game> game_;
    engine::Scene* scene_ = nullptr;
    std::optional<rktest::TempDir> writableDir_;
    std::filesystem::path writable_;
    std::vector<std::string> errors_;
    engine::LogCapture log_;
};

}  // namespace uikittest
