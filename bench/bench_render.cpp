// Drawing one frame of a busy scene in software (the canvas that windows and
// screenshots share): a few hundred sprites, some turning, nine-slice buttons
// with titles, labels in Chinese and Latin (some outlined), and a clipped
// scrolling list of rows with an image and a text each; and a frame of 100
// skeleton nodes, with their atlas picture or as figures of named boxes. The
// frame budget is 16.7 ms; the target is under 4 ms on one core.

#include <benchmark/benchmark.h>

#include "BenchCheck.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShaderProgram.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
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

// A fighter-like skeleton: six bones, five slots, an idle and an attack.
const char* const kFigure = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 60},
            {"name": "head", "parent": "body", "y": 50}, {"name": "arm", "parent": "body", "x": 20, "y": 20},
            {"name": "weapon", "parent": "arm", "x": 15}, {"name": "legs", "parent": "root", "y": 20}],
  "slots": [{"name": "legs", "bone": "legs", "attachment": "legs"},
            {"name": "body", "bone": "body", "attachment": "body"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "arm", "bone": "arm", "attachment": "arm"},
            {"name": "weapon", "bone": "weapon", "attachment": "weapon"}],
  "animations": [
    {"name": "idle", "frames": 30, "bones": {"body": [{"frame": 0, "y": 0}, {"frame": 15, "y": 4}, {"frame": 30, "y": 0}]}},
    {"name": "attack", "frames": 30, "bones": {"weapon": [{"frame": 0, "x": 0}, {"frame": 16, "x": 30}, {"frame": 30, "x": 0}]}}
  ]
})";
const char* const kRegions =
    R"("regions": {"legs": {"x": 0, "y": 0, "w": 40, "h": 40}, "body": {"x": 40, "y": 0, "w": 44, "h": 60},
                   "head": {"x": 84, "y": 0, "w": 36, "h": 36}, "arm": {"x": 0, "y": 60, "w": 30, "h": 14},
                   "weapon": {"x": 30, "y": 60, "w": 50, "h": 10}})";

// The skeleton, an atlas with its picture and one whose picture is absent.
void makeFigure(const std::string& dir) {
    std::ofstream(dir + "figure.json") << kFigure;
    std::ofstream(dir + "figure.atlas") << "{\"texture\": \"figure.png\", " << kRegions << "}";
    std::ofstream(dir + "bare.atlas") << "{\"texture\": \"absent.png\", " << kRegions << "}";
    const int w = 128, h = 80;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool edge = x % 40 < 2 || y % 60 < 2;
            rgba.insert(rgba.end(),
                        {uint8_t(x * 2), uint8_t(200 - y), uint8_t(90), uint8_t(edge ? 80 : 255)});
        }
    }
    writePng(dir + "figure.png", w, h, rgba);
}

// 100 fighters on the stage in ten rows, half facing left; as in a skill's hold of the screen,
// every tenth is darkened and every tenth flashes.
void buildSkeletonScene(bool pictures) {
    Director* d = Director::getInstance();
    auto scene = Scene::create("skeletons");
    scene->addChild(LayerColor::create({20, 30, 50, 255}));
    auto dark = ShaderProgram::createWithSources(
        "attribute vec4 a_position; void main() { gl_Position = a_position; }",
        "uniform sampler2D u_texture; varying vec2 v_texCoord; void main() {\n"
        "  vec4 c = texture2D(u_texture, v_texCoord);\n"
        "  gl_FragColor = vec4(c.r * 0.5, c.g * 0.5, c.b * 0.5, c.a);\n}");
    for (int i = 0; i < 100; ++i) {
        auto node = SkeletonNode::create("figure.json", pictures ? "figure.atlas" : "bare.atlas");
        node->setPosition(40.0f + 60 * (i % 10), 80.0f + 100 * (i / 10));
        if (i % 2) node->setScaleX(-1);
        if (i % 10 == 3) node->setProgram(dark);
        if (i % 10 == 7) node->setHitFlash(true);
        node->setAnimation(0, i % 3 ? "idle" : "attack", true);
        scene->addChild(std::move(node), i / 10);
    }
    d->runWithScene(std::move(scene));
    d->stepFrames(7);
}

// A director with the game's design size and a fresh resource folder on the search paths.
std::string setUpDirector(const char* name) {
    Director* d = Director::getInstance();
    d->reset();
    FileUtils::getInstance()->reset();
    auto view = View::createWithRect("Rk", Rect(0, 0, 640, 1136));
    view->setDesignResolutionSize(640, 1136, ResolutionPolicy::ShowAll);
    d->setView(std::move(view));
    const std::string dir =
        (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid())))
            .string() +
        "/";
    std::filesystem::create_directories(dir);
    FileUtils::getInstance()->addSearchPath(dir, true);
    return dir;
}

void drawFrames(benchmark::State& state) {
    Canvas canvas(640, 1136);
    Renderer renderer;
    renderer.drawFrame(canvas);  // textures decoded and texts rendered once, as after a screen's first frame
    for (auto _ : state) {
        renderer.drawFrame(canvas);
        benchmark::DoNotOptimize(canvas.getPixels());
    }
    benchcheck::expect(state, renderer.getFrameStats().drawCalls > 0, "nothing was drawn");
    state.counters["draw_calls"] = renderer.getFrameStats().drawCalls;
    state.counters["placeholders"] = static_cast<double>(renderer.getFrameStats().placeholders.size());
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DrawBusyFrameInSoftware(benchmark::State& state) {
    const std::string dir = setUpDirector("rk-bench-render");
    buildScene(makePictures(dir));
    drawFrames(state);
    Director::getInstance()->reset();
    std::filesystem::remove_all(dir);
}

// Argument 1: the atlas picture is there; 0: every slot is a named box.
void BM_DrawSkeletonsInSoftware(benchmark::State& state) {
    const std::string dir = setUpDirector("rk-bench-skeletons");
    makeFigure(dir);
    buildSkeletonScene(state.range(0) != 0);
    state.SetLabel(state.range(0) ? "atlas pictures" : "named boxes");
    drawFrames(state);
    Director::getInstance()->reset();
    std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_DrawBusyFrameInSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSkeletonsInSoftware)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

RK_BENCHMARK_MAIN();
