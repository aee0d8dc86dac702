// Drawing one frame of a busy scene in software (the canvas that windows and
// screenshots share): a few hundred sprites, some turning, nine-slice buttons
// with titles, labels in Chinese and Latin (some outlined), and a clipped
// scrolling list of rows with an image and a text each. The frame budget is
// 16.7 ms; the target is under 4 ms on one core.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int kSprites = 400;
constexpr int kButtons = 12;
constexpr int kLabels = 60;
constexpr int kRows = 30;

// Pictures made for the run: a few sizes and colours, with alpha edges.
std::vector<std::string> makePictures(const std::string& dir) {
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) {
        const int w = 32 + 16 * (i % 4), h = 32 + 12 * (i % 3);
        std::vector<uint8_t> rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
                rgba.insert(rgba.end(), {uint8_t(40 * i), uint8_t(255 - 30 * i), uint8_t(x * 4),
                                         uint8_t(edge ? 96 : 255)});
            }
        }
        const std::string name = "bench/pic" + std::to_string(i) + ".png";
        std::filesystem::create_directories(dir + "bench");
        writePng(dir + name, w, h, rgba);
        names.push_back(name);
    }
    return names;
}

void buildScene(const std::vector<std::string>& pictures) {
    Director* d = Director::getInstance();
    auto scene = Scene::create("bench");
    scene->addChild(LayerColor::create({20, 30, 50, 255}));
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = scene->addChild(Sprite::create(pictures[i % pictures.size()]), i % 3);
        s->setPosition(static_cast<float>((i * 37) % 640), static_cast<float>((i * 53) % 1136));
        if (i % 10 == 0) s->setRotation(static_cast<float>(i % 90));
        if (i % 7 == 0) s->setOpacity(160);
    }
    for (int i = 0; i < kButtons; ++i) {
        auto b = Button::create(pictures[i % pictures.size()]);
        b->setScale9Enabled(true);
        b->setContentSize({180, 64});
        b->setTitleText(i % 2 ? "开始战斗" : "Start");
        b->setTitleFontSize(26);
        b->setPosition(120.0f + 200 * (i % 3), 120.0f + 80 * (i / 3));
        scene->addChild(std::move(b), 5);
    }
    for (int i = 0; i < kLabels; ++i) {
        auto l = Label::createWithTTF(i % 2 ? "金币 12345" : "Level 42 经验", "", 18 + i % 4 * 2);
        if (i % 3 == 0) l->enableOutline({0, 0, 0, 255}, 1);
        l->setPosition(static_cast<float>(60 + (i * 97) % 520), static_cast<float>(400 + (i * 29) % 700));
        scene->addChild(std::move(l), 6);
    }
    auto list = ListView::create();
    list->setContentSize({560, 400});
    list->setPosition(40, 600);
    list->setItemsMargin(6);
    for (int i = 0; i < kRows; ++i) {
        auto row = Layout::create();
        row->setContentSize({560, 60});
        row->setBackGroundColorType(Layout::BackGroundColorType::Solid);
        row->setBackGroundColor({60, 70, 90});
        auto icon = ImageView::create(pictures[i % pictures.size()]);
        icon->setPosition(40, 30);
        row->addChild(std::move(icon));
        auto text = Text::create("第 " + std::to_string(i + 1) + " 关 Stage", "", 22);
        text->setPosition(300, 30);
        row->addChild(std::move(text));
        list->pushBackCustomItem(std::move(row));
    }
    scene->addChild(std::move(list), 7);
    d->runWithScene(std::move(scene));
    d->stepFrames(2);
}

void BM_DrawBusyFrameInSoftware(benchmark::State& state) {
    Director* d = Director::getInstance();
    d->reset();
    FileUtils::getInstance()->reset();
    auto view = View::createWithRect("Rk", Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::ShowAll);
    d->setView(std::move(view));
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("rk-bench-render-" + std::to_string(getpid()))).string() +
        "/";
    FileUtils::getInstance()->addSearchPath(dir, true);
    buildScene(makePictures(dir));

    Canvas canvas(640, 1136);
    Renderer renderer;
    renderer.drawFrame(canvas);  // textures decoded and texts rendered once, as after a screen's first frame
    for (auto _ : state) {
        renderer.drawFrame(canvas);
        benchmark::DoNotOptimize(canvas.getPixels());
    }
    state.counters["draw_calls"] = renderer.getFrameStats().drawCalls;
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    d->reset();
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_DrawBusyFrameInSoftware)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
