#pragma once
// Fixture for drawing tests: the engine fixture with a full-screen background
// colour, pictures made on the fly in a temporary folder on the search paths,
// and frames drawn by the software renderer (no display).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../EngineTest.h"
#include "engine/platform/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

class RenderTest : public EngineTest {
protected:
    static constexpr engine::Color4B kBackground{20, 40, 60, 255};
    static constexpr engine::Color4B kRed{255, 0, 0, 255};
    static constexpr engine::Color4B kGreen{0, 255, 0, 255};
    static constexpr engine::Color4B kBlue{0, 0, 255, 255};
    static constexpr engine::Color4B kWhite{255, 255, 255, 255};

    struct Frame {
        rktest::Screenshot shot;
        engine::FrameStats stats;
    };

    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath(pictures_.path(), true);
        scene_->addChild(engine::LayerColor::create(kBackground), -100);
    }

    // A PNG of w x h pixels coloured by fill(x, y) (y down from the top row), on the search
    // paths under `name`.
    std::string picture(const std::string& name, int w, int h,
                        const std::function<engine::Color4B(int, int)>& fill) const {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const engine::Color4B c = fill(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        const std::string full = pictures_.write(name, "");
        EXPECT_TRUE(engine::writePng(full, w, h, rgba)) << name;
        return name;
    }
    std::string solid(const std::string& name, int w, int h, engine::Color4B c) const {
        return picture(name, w, h, [c](int, int) { return c; });
    }
    // Left half red, right half blue: shows where a picture lands and which way it faces.
    std::string halves(const std::string& name, int w = 40, int h = 20) const {
        return picture(name, w, h, [w](int x, int) { return x < w / 2 ? kRed : kBlue; });
    }

    template <class T>
    T* add(std::unique_ptr<T> node, int z = 0) {
        return scene_->addChild(std::move(node), z);
    }

    // The running scene drawn now, with what the renderer recorded.
    static Frame draw(int width = 640, int height = 1136) {
        engine::Canvas canvas(width, height);
        engine::Renderer renderer;
        renderer.drawFrame(canvas);
        return {rktest::Screenshot(canvas.toImage(), static_cast<float>(width) / 640),
                renderer.getFrameStats()};
    }
    static rktest::Screenshot shoot() { return rktest::Screenshot::take(); }

    rktest::TempDir pictures_{"rk-pictures"};
};
