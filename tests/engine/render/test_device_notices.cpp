// The phone's notifications over the frame: a banner at the top of the design
// area for its time, the game's picture untouched elsewhere.
#include "RenderTest.h"
#include "engine/director/Director.h"
#include "engine/render/DeviceNotices.h"

namespace {

using DeviceNoticesTest = RenderTest;

engine::Rect bannerArea() {
    using engine::DeviceNotices;
    // The top banner's place with 4 units trimmed above and below and the sides left out, so its
    // outer edges do not affect the counts. y grows upwards, hence the subtraction from the height
    // of 1136.
    return engine::Rect(40, 1136 - DeviceNotices::kMargin - DeviceNotices::kBannerHeight + 4, 560,
                        DeviceNotices::kBannerHeight - 8);
}

rktest::Screenshot drawWith(engine::DeviceNotices& notices) {
    engine::Canvas canvas(640, 1136);
    engine::Renderer renderer;
    renderer.drawFrame(canvas);
    // Has to follow drawFrame on the same canvas, or the scene's full-screen background would
    // cover the banner.
    notices.drawOver(renderer, canvas);
    return rktest::Screenshot(canvas.toImage(), 1);
}

TEST_F(DeviceNoticesTest, ANoticeShowsAtTheTopForItsTimeAndLeavesTheRestOfTheFrame) {
    engine::DeviceNotices notices;
    const engine::Rect lower(0, 0, 640, 900);
    EXPECT_EQ(drawWith(notices).countUnlike(bannerArea(), kBackground), 0) << "nothing posted";

    notices.post("短信 13800001111", "验证码：123456");
    const rktest::Screenshot shot = drawWith(notices);
    // Each pixel in the area has to differ from the background, so a banner with holes fails too.
    EXPECT_EQ(shot.countUnlike(bannerArea(), kBackground), shot.pixelCount(bannerArea())) << "the banner";
    EXPECT_EQ(shot.countUnlike(lower, kBackground), 0) << "the game below is untouched";
    EXPECT_EQ(notices.getShownCount(), 1u);

    const double shown = engine::DeviceNotices::kShowSeconds;
    // Half a second before the limit the notice still shows; the further second below takes the
    // clock to half a second past it.
    engine::Director::getInstance()->advance(shown - 0.5);
    EXPECT_EQ(notices.getShownCount(), 1u);
    engine::Director::getInstance()->advance(1);
    EXPECT_EQ(notices.getShownCount(), 0u);
    EXPECT_EQ(drawWith(notices).countUnlike(bannerArea(), kBackground), 0) << "gone after its time";
}

TEST_F(DeviceNoticesTest, TheNewestIsOnTopAndAtMostThreeShow) {
    engine::DeviceNotices notices;
    for (int i = 0; i < 5; ++i) notices.post("短信", std::to_string(i));
    EXPECT_EQ(notices.getShownCount(), engine::DeviceNotices::kMaxShown);
    const rktest::Screenshot shot = drawWith(notices);
    // Banners stack downwards, each one banner height plus half a margin below the last. Two steps
    // down lies the third, and three steps down must be empty although five were posted.
    const float step = engine::DeviceNotices::kBannerHeight + engine::DeviceNotices::kMargin / 2;
    engine::Rect third = bannerArea();
    third.origin.y -= 2 * step;
    engine::Rect fourth = bannerArea();
    fourth.origin.y -= 3 * step;
    EXPECT_GT(shot.countUnlike(third, kBackground), 0);
    EXPECT_EQ(shot.countUnlike(fourth, kBackground), 0);
}

}  // namespace
