// rkgame --screenshot against rkdevserver over real sockets: the login scene,
// and the main scene after a minute of play, each a picture with ink under its
// main buttons. Where the buttons stand is read from the same screens booted
// in-process, so the probes follow the layouts.
#include <gtest/gtest.h>

#include <map>

#include "../login/LoginTest.h"
#include "SceneFlowTest.h"
#include "engine/render/Image.h"
#include "support/ProgramRun.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"
#include "view/Scene/LoginScene.h"

namespace {

// The colour most pixels of the picture have: what the screen shows where nothing stands.
engine::Color4B dominantColour(const engine::Image& image) {
    std::map<uint32_t, int> counts;
    const uint8_t* p = image.rgba.data();
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        ++counts[(uint32_t(p[i]) << 16) | (uint32_t(p[i + 1]) << 8) | p[i + 2]];
    }
    uint32_t best = 0;
    int most = -1;
    for (auto [colour, n] : counts) {
        if (n > most) best = colour, most = n;
    }
    return engine::Color4B(uint8_t(best >> 16), uint8_t(best >> 8), uint8_t(best), 255);
}

// The design rectangle of the node at `path` on the scene `game` runs.
engine::Rect rectOf(const rktest::GameDriver& game, const std::string& path) {
    engine::Node* node = game.find(path);
    EXPECT_NE(node, nullptr) << path << "\n" << game.dumpTree();
    if (!node) return {};
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// rkgame's picture against rkdevserver after `script` and `seconds`; each
// rectangle must hold pixels unlike the picture's background.
void expectInkUnder(const std::string& script, const std::string& seconds,
                    const std::vector<std::string>& extra,
                    const std::map<std::string, engine::Rect>& buttons) {
    rktest::ProgramRun run_;
    std::string error;
    ASSERT_TRUE(run_.startServer(error)) << error;
    const std::string file = run_.runFolder() + "shot.png";
    std::vector<std::string> args = extra;
    args.insert(args.end(), {"--screenshot", file});
    auto [code, output] = run_.play(script, seconds, args);
    ASSERT_EQ(code, 0) << output;
    ASSERT_NE(output.find("screenshot 640 x 1136 written"), std::string::npos) << output;
    std::optional<engine::Image> image = engine::loadPngImage(file);
    ASSERT_TRUE(image) << file;
    const rktest::Screenshot shot(std::move(*image), 1);
    const engine::Color4B background = dominantColour(shot.image());
    for (const auto& [path, rect] : buttons) {
        SCOPED_TRACE(path);
        ASSERT_GT(rect.size.width * rect.size.height, 0);
        EXPECT_GT(shot.countUnlike(rect, background) * 100, shot.pixelCount(rect)) << output;
    }
}

using LoginSceneShot = logintest::LoginTest;

TEST_F(LoginSceneShot, TheLoginSceneShowsItsLoginButtons) {
    bootToLogin();
    std::map<std::string, engine::Rect> buttons;
    for (const char* path : {"panel_login/button_fastlogin", "panel_login/button_login"}) {
        buttons[path] = rectOf(game_, path);
    }
    expectInkUnder("", "5", {}, buttons);
}

// A script's end stops the program on its own frame: the picture is that frame, not a blank one.
TEST_F(LoginSceneShot, AScriptThatEndsLeavesItsLastFrameInThePicture) {
    bootToLogin();
    std::map<std::string, engine::Rect> buttons;
    buttons["panel_login/button_fastlogin"] = rectOf(game_, "panel_login/button_fastlogin");
    rktest::TempDir dir{"rk-script"};
    const std::string script = dir.write("end.txt", "scene LoginScene\nwait 1\nend\n");
    expectInkUnder("", "60", {"--script", script}, buttons);
}

using MainSceneShot = scenetest::SceneFlowTest;

// The server keeps the wall clock (heartbeats), so the minute is played in real time.
TEST_F(MainSceneShot, TheMainSceneAfterAMinuteShowsItsBottomBar) {
    enterMainScene(loginGuest());
    game_.advance(1);
    std::map<std::string, engine::Rect> buttons;
    for (const char* name : {"button_main", "button_fight", "button_equ", "button_bag", "button_task"}) {
        buttons[name] = rectOf(game_, std::string("list_back/") + name);
    }
    expectInkUnder("guest_start.txt", "62", {"--realtime"}, buttons);
}

}  // namespace
