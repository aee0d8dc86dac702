/*
 * Checks that a slider turns the x of a touch into a whole percent, that a loading bar cuts out
 * the filled part of its image, and that a text widget measures and breaks its lines. The slider
 * tests share a fixture whose listener appends the percent to seen_ at each event, so one string
 * shows both the values and their order. The loading bar and the texts are built without being put
 * into the scene, and their sizes are read back directly.
 */
#include <cmath>

#include "UiTest.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class Sliders : public UiTest {
protected:
    // A 300 x 20 bar centred at (300, 200): x 150..450, y 190..210; a 30 x 30 ball.
    Slider* slider() {
        auto s = Slider::create("images/bar.png", "images/ball.png");
        s->loadProgressBarTexture("images/bar_progress.png");
        s->setPosition(300, 200);
        Slider* raw = add(std::move(s));
        raw->addEventListener([this](Slider* sender, Slider::EventType) {
            seen_ += std::to_string(sender->getPercent()) + " ";
        });
        return raw;
    }
    std::string seen_;
};

}  // namespace

TEST_F(Sliders, DragSetsThePercentAndReportsEachChange) {
    Slider* s = slider();
    s->setPercent(40);
    EXPECT_EQ(s->getBallPosition(), Vec2(120, 10));
    // Off the ball, which covers x 255 to 285, so the slider jumps to (300 - 150) / 300 = 50
    // percent.
    down({300, 200});
    move({450, 205});
    move({600, 205});  // past the end: stays at 100, no event
    move({150, 180});  // off the bar vertically still slides
    up({150, 180});
    EXPECT_EQ(seen_, "50 100 0 ");
    EXPECT_EQ(s->getProgressWidth(), 0);
}

TEST_F(Sliders, PercentRoundsToTheNearestWholeStep) {
    struct Row {
        float x;  // from the bar's left edge
        int percent;
    };
    // One percent is 3 units wide: 1.4 / 3 = 0.47 rounds to 0, 1.6 / 3 = 0.53 to 1, and 298.6 / 3
    // = 99.53 to 100.
    const Row rows[] = {{0, 0}, {1.4f, 0}, {1.6f, 1}, {150, 50}, {298.4f, 99}, {298.6f, 100}, {300, 100}};
    Slider* s = slider();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.x);
        // The ball starts away from the tap, because a tap on the ball leaves the percent alone:
        // at 50 it covers x 135 to 165 from the bar's left edge, at 0 it covers -15 to 15. The
        // start also differs from the expected percent, so the tap has to change it.
        s->setPercent(r.percent == 50 ? 0 : 50);
        tap({150 + r.x, 200});
        EXPECT_EQ(s->getPercent(), r.percent);
    }
}

TEST_F(Sliders, BallReachesOutsideTheBarButTheRestDoesNot) {
    Slider* s = slider();
    s->setPercent(40);  // ball centred at (270, 200), 185..215 high
    tap({270, 214});
    EXPECT_EQ(s->getPercent(), 40) << "on the ball: taken, not moved";
    EXPECT_EQ(seen_, "");
    EXPECT_TRUE(s->canTakeTouchAt({270, 214}));
    EXPECT_FALSE(s->canTakeTouchAt({400, 214}));
}

TEST_F(Sliders, PercentFromCodeIsCutAndRaisesNothing) {
    Slider* s = slider();
    s->setPercent(150);
    EXPECT_EQ(s->getPercent(), 100);
    s->setPercent(-5);
    EXPECT_EQ(s->getPercent(), 0);
    EXPECT_EQ(seen_, "");
}

TEST_F(Sliders, LoadingBarFillsFromItsEnd) {
    auto bar = LoadingBar::create("images/bar.png", ImageSource::File, 62.5f);
    EXPECT_EQ(bar->getFilledRect(), Rect(0, 0, 187.5f, 20));
    bar->setDirection(LoadingBar::Direction::Right);
    // Filled from the right, the 187.5 wide piece starts at 300 - 187.5 = 112.5.
    EXPECT_EQ(bar->getFilledRect(), Rect(112.5f, 0, 187.5f, 20));
    bar->setPercent(120);
    EXPECT_EQ(bar->getPercent(), 100);
    bar->setPercent(std::nanf(""));
    EXPECT_EQ(bar->getPercent(), 100);
    bar->setPercent(-1);
    EXPECT_EQ(bar->getFilledRect().size.width, 0);
}

TEST(TextWidget, MeasuresWithTheLabelMetric) {
    struct Row {
        const char* name;
        const char* text;
        float fontSize;
        float areaWidth;
        int outline;
        Size content;
        std::vector<std::string> lines;
    };
    // At size 20 an ASCII letter is 10 wide, a CJK one 20, and a line is 1.2 x 20 = 24 high. So
    // "hello world" needs 110 and breaks at 100, while five letters fill an area of 50 exactly and
    // still fit.
    const Row rows[] = {
        {"ASCII half the size", "abc", 20, 0, 0, {30, 24}, {"abc"}},
        {"CJK the full size", "背包", 32, 0, 0, {64, 38.4f}, {"背包"}},
        {"outline on every side", "背包", 32, 0, 2, {68, 42.4f}, {"背包"}},
        {"other letters three quarters", "é", 20, 0, 0, {15, 24}, {"é"}},
        {"breaks at spaces", "hello world again", 20, 100, 0, {100, 72}, {"hello", "world", "again"}},
        {"breaks between CJK", "一二三四五", 20, 50, 0, {50, 72}, {"一二", "三四", "五"}},
        {"a long word breaks inside", "abcdefghijkl", 20, 50, 0, {50, 72}, {"abcde", "fghij", "kl"}},
        {"line breaks always", "a\n\nb", 20, 0, 0, {10, 72}, {"a", "", "b"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto t = Text::create(r.text, "fonts/W5.ttf", r.fontSize);
        if (r.outline) t->enableOutline({70, 60, 50, 255}, r.outline);
        if (r.areaWidth > 0) t->setTextAreaSize({r.areaWidth, 0});
        EXPECT_FLOAT_EQ(t->getContentSize().width, r.content.width);
        EXPECT_FLOAT_EQ(t->getContentSize().height, r.content.height);
        EXPECT_EQ(t->getLines(), r.lines);
    }
}

TEST(TextWidget, AreaHeightAndSetSizeWhenNotAdapting) {
    auto t = Text::create("背包ab", "fonts/W5.ttf", 20);
    EXPECT_EQ(t->getStringLength(), 4u);
    t->setContentSize({10, 10});
    EXPECT_EQ(t->getContentSize(), Size(60, 24)) << "the text decides its size";
    t->setTextAreaSize({100, 30});
    EXPECT_EQ(t->getContentSize(), Size(100, 30));
    t->ignoreContentAdaptWithSize(false);
    t->setContentSize({30, 80});
    EXPECT_EQ(t->getTextAreaSize(), Size(30, 80));
    // At width 30, "包ab" would need 40, so the break falls before "ab", which stays whole as a
    // word even though "包a" would fit.
    EXPECT_EQ(t->getLines(), (std::vector<std::string>{"背", "包", "ab"}));
}
