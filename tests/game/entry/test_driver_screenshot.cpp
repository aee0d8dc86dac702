// A test looks at the booted client's screen through the driver.
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "support/GameDriver.h"
#include "support/Screenshot.h"

namespace {

TEST(DriverScreenshot, ShowsTheDesignAreaWhateverThePhone) {
    // A wide phone: the frame letterboxes, the screenshot is the design area itself.
    rktest::DriverOptions options;
    options.phoneFrame = engine::Size(1920, 1080);
    rktest::GameDriver game(options);
    game.boot();
    auto scene = engine::Scene::create("Shot");
    scene->addChild(engine::LayerColor::create({0, 0, 80, 255}));
    auto button = engine::Button::create();
    button->setName("button_ok");
    button->setTitleText("确定");
    button->setTitleFontSize(40);
    button->setPosition(320, 568);
    scene->addChild(std::move(button));
    engine::Director::getInstance()->replaceScene(std::move(scene));
    game.stepFrames(1);

    const rktest::Screenshot shot = rktest::takeScreenshot(game);
    ASSERT_EQ(shot.image().width, 640);
    ASSERT_EQ(shot.image().height, 1136);
    EXPECT_TRUE(rktest::sameColour(shot.at({10, 10}), {0, 0, 80, 255}));
    // The title has ink around the button's centre.
    const engine::Vec2 c = game.worldCentre(*game.find("button_ok"));
    EXPECT_GT(shot.countUnlike(engine::Rect(c.x - 40, c.y - 24, 80, 48), {0, 0, 80, 255}), 100);
    // Half the size on request.
    EXPECT_EQ(rktest::takeScreenshot(game, 0.5f).image().width, 320);
}

}  // namespace
