// Where and how the renderer draws each kind of node.
#include <limits>

#include "RenderTest.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionFadeTR.h"
#include "engine/scene/AnimatedNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

class DrawNodes : public RenderTest {
protected:
    // Leaves the tolerance to sameColour()'s default; checks that need an exact colour compare
    // with EXPECT_EQ instead.
    static bool is(Color4B a, Color4B b) { return rktest::sameColour(a, b); }
};

TEST_F(DrawNodes, PicturesLandWhereTheirNodeIsAndFaceItsWay) {
    // A 40 x 20 picture, red on its left half and blue on its right, at (320, 568).
    const std::string file = halves("halves.png");
    struct Row {
        const char* name;
        // Runs after the position is set and before the sprite joins the scene, so each row
        // changes just one thing about the same starting sprite.
        std::function<void(engine::Sprite&)> set;
        // Unchanged, the picture spans x 300 to 340 and y 558 to 578, so its halves are centred at
        // 310 and 330. Scaled twice it spans 280 to 360 and 548 to 588. A quarter turn clockwise
        // brings the left, red end to the top: red at y 578, blue at 558.
        Vec2 red, blue;  // where each half shows
        Vec2 untouched;  // a point that stays background
    } rows[] = {
        {"plain", [](engine::Sprite&) {}, {310, 568}, {330, 568}, {345, 568}},
        {"anchored at its lower left",
         [](engine::Sprite& s) {
             s.setAnchorPoint({0, 0});
         },
         {330, 578},
         {350, 578},
         {310, 568}},
        {"scaled twice", [](engine::Sprite& s) { s.setScale(2); }, {290, 568}, {350, 568}, {320, 595}},
        {"flipped", [](engine::Sprite& s) { s.setFlippedX(true); }, {330, 568}, {310, 568}, {345, 568}},
        {"mirrored by a negative scale",
         [](engine::Sprite& s) { s.setScaleX(-1); },
         {330, 568},
         {310, 568},
         {345, 568}},
        {"turned a quarter clockwise",
         [](engine::Sprite& s) { s.setRotation(90); },
         {320, 578},
         {320, 558},
         {330, 568 + 15}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto sprite = engine::Sprite::create(file);
        sprite->setPosition(320, 568);
        r.set(*sprite);
        engine::Sprite* s = add(std::move(sprite));
        auto shot = shoot();
        EXPECT_TRUE(is(shot.at(r.red), kRed));
        EXPECT_TRUE(is(shot.at(r.blue), kBlue));
        EXPECT_TRUE(is(shot.at(r.untouched), kBackground));
        s->removeFromParent();
    }
}

TEST_F(DrawNodes, ParentTransformsCarryToChildren) {
    auto parent = engine::Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto child = engine::Sprite::create(halves("halves.png"));
    // The parent's scale applies to the offset as well as the size: 100 + 2 * 50 = 200 and 200 + 2
    // * 50 = 300. The picture spans x 160 to 240 and y 280 to 320, so y 325 lies just above it.
    child->setPosition(50, 50);  // at (200, 300) on screen, 80 x 40
    parent->addChild(std::move(child));
    add(std::move(parent));
    auto shot = shoot();
    EXPECT_TRUE(is(shot.at({165, 300}), kRed));
    EXPECT_TRUE(is(shot.at({235, 300}), kBlue));
    EXPECT_TRUE(is(shot.at({200, 325}), kBackground));
}

TEST_F(DrawNodes, ZOrderDecidesWhatIsOnTop) {
    // Red covers (240, 440) to (340, 540) and green (300, 500) to (400, 600); this is the square
    // they share.
    const Rect overlap(300, 500, 40, 40);
    // Siblings: the higher z on top, whatever the order they came in.
    auto a = engine::LayerColor::create(kRed, 100, 100);
    a->setPosition(240, 440);
    // Red comes first but with the higher z, so drawing in the order of arrival would wrongly
    // leave green on top.
    engine::Node* red = add(std::move(a), 2);
    auto b = engine::LayerColor::create(kGreen, 100, 100);
    b->setPosition(300, 500);
    engine::Node* green = add(std::move(b), 1);
    EXPECT_EQ(shoot().countUnlike(overlap, kRed), 0);
    // Changes the order of a node already in the scene: the next frame has to sort the siblings
    // again.
    green->setLocalZOrder(3);
    EXPECT_EQ(shoot().countUnlike(overlap, kGreen), 0);
    red->removeFromParent();
    green->removeFromParent();

    // A child with a negative z goes under its parent's own content, the others over it.
    auto parent = engine::LayerColor::create(kGreen, 100, 100);
    parent->setPosition(240, 440);
    auto under = engine::LayerColor::create(kRed, 100, 100);
    // Relative to the parent at (240, 440), this child covers (300, 500) to (400, 600) and the
    // other one (180, 380) to (280, 480). Each shares a 40 x 40 corner with the parent, and the
    // first and last probes below lie in those corners.
    under->setPosition(60, 60);
    auto over = engine::LayerColor::create(kBlue, 100, 100);
    over->setPosition(-60, -60);
    engine::Node* p = add(std::move(parent));
    p->addChild(std::move(under), -1);
    p->addChild(std::move(over), 0);
    auto shot = shoot();
    EXPECT_TRUE(is(shot.at({330, 530}), kGreen));  // parent over the child behind it
    EXPECT_TRUE(is(shot.at({370, 570}), kRed));    // that child where the parent is not
    EXPECT_TRUE(is(shot.at({250, 450}), kBlue));   // the child in front
}

TEST_F(DrawNodes, ColourCascadesOnlyWhenAsked) {
    const std::string file = solid("white.png", 40, 40, kWhite);
    for (bool cascade : {true, false}) {
        SCOPED_TRACE(cascade ? "cascading" : "not cascading");
        auto parent = engine::Node::create();
        parent->setColor({255, 0, 0});
        parent->setCascadeColorEnabled(cascade);
        auto child = engine::Sprite::create(file);
        // The picture is white, so the shown colour is the tint itself. Multiplied by the parent's
        // red, yellow loses its green and gives (255, 0, 0); without the cascade it stays yellow.
        child->setColor({255, 255, 0});
        child->setPosition(320, 568);
        parent->addChild(std::move(child));
        engine::Node* p = add(std::move(parent));
        EXPECT_TRUE(
            is(shoot().at({320, 568}), cascade ? Color4B(255, 0, 0, 255) : Color4B(255, 255, 0, 255)));
        p->removeFromParent();
    }
}

TEST_F(DrawNodes, NineSliceKeepsItsCornersWhereStretchingWouldNot) {
    // 30 x 30: a 10 pixel red frame around a green centre.
    const std::string file = picture("frame.png", 30, 30, [](int x, int y) {
        return x < 10 || x >= 20 || y < 10 || y >= 20 ? kRed : kGreen;
    });
    // With 30 pixels to a side the middle third leaves 10 pixel borders, just the width of the red
    // frame.
    auto nine = engine::Scale9Sprite::create(file);  // no insets: the middle third
    nine->setPreferredSize({200, 100});
    nine->setAnchorPoint({0, 0});
    nine->setPosition(100, 100);
    add(std::move(nine));
    auto stretched = engine::Sprite::create(file);
    // The same 200 x 100 size reached by scaling. The left border grows from 10 to about 67
    // points, so a point 30 in is still red here.
    stretched->setScale(200.0f / 30, 100.0f / 30);
    stretched->setAnchorPoint({0, 0});
    stretched->setPosition(100, 300);
    add(std::move(stretched));
    auto shot = shoot();
    // 30 points in from the left, halfway up: the kept 10 point frame is passed; stretched it is not.
    EXPECT_TRUE(is(shot.at({130, 150}), kGreen));
    EXPECT_TRUE(is(shot.at({130, 350}), kRed));
    EXPECT_TRUE(is(shot.at({105, 150}), kRed));
    // y 195 lies in the upper border, 190 to 200, which is stretched in length but not in
    // thickness.
    EXPECT_TRUE(is(shot.at({200, 195}), kRed));  // the top edge, stretched along
    EXPECT_TRUE(is(shot.at({200, 150}), kGreen));
}

TEST_F(DrawNodes, AtlasFramesShowTheirPartOfTheTexture) {
    // 40 x 20: red | blue squares; a rotated 10 x 20 picture stored turned (20 x 10) below them,
    // its left half (the stored top half) yellow and its right half cyan.
    const Color4B yellow{255, 255, 0, 255}, cyan{0, 255, 255, 255};
    picture("atlas.png", 40, 30, [&](int x, int y) {
        if (y < 20) return x < 20 ? kRed : kBlue;
        return y < 25 ? yellow : cyan;
    });
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFrame({"red", "atlas.png", Rect(0, 0, 20, 20), false, {}, {20, 20}});
    frames->addSpriteFrame({"blue", "atlas.png", Rect(20, 0, 20, 20), false, {}, {20, 20}});
    // For a turned frame the rectangle gives the size of the upright picture, 10 x 20, though its
    // pixels take up 20 x 10 from (0, 20) in the texture. Reading 10 x 20 pixels as they lie would
    // run past the texture's 30 rows.
    frames->addSpriteFrame({"turned", "atlas.png", Rect(0, 20, 10, 20), true, {}, {10, 20}});
    engine::TextureCache::getInstance()->addImage("atlas.png");
    struct Row {
        const char* frame;
        Vec2 at;
        Color4B left, right;
    } rows[] = {{"red", {100, 100}, kRed, kRed},
                {"blue", {200, 100}, kBlue, kBlue},
                {"turned", {300, 100}, yellow, cyan}};
    for (const Row& r : rows) {
        auto s = engine::Sprite::createWithSpriteFrameName(r.frame);
        s->setPosition(r.at);
        add(std::move(s));
    }
    auto shot = shoot();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frame);
        // Three points to each side stay inside the turned picture, which is only 10 wide, and
        // fall in different halves of it.
        EXPECT_TRUE(is(shot.at(r.at + Vec2(-3, 0)), r.left));
        EXPECT_TRUE(is(shot.at(r.at + Vec2(3, 0)), r.right));
    }
}

TEST_F(DrawNodes, BarsAndRadialsShowTheirShare) {
    const std::string file = solid("green.png", 100, 100, kGreen);
    const Vec2 c(320, 568);
    // Probes: the centres of the picture's quarters.
    const Vec2 topRight = c + Vec2(25, 25), bottomRight = c + Vec2(25, -25), bottomLeft = c + Vec2(-25, -25),
               topLeft = c + Vec2(-25, 25);
    struct Row {
        const char* name;
        std::function<void(engine::ProgressTimer&)> set;
        std::vector<Vec2> shown, hidden;
    } rows[] = {
        {"bar from the left, half",
         [](engine::ProgressTimer& t) {
             t.setType(engine::ProgressType::Bar);
             t.setMidpoint({0, 0.5f});
             // The rate (1, 0) lets only the width follow the percentage. With the midpoint on the
             // left edge, 50 shows x 270 to 320.
             t.setBarChangeRate({1, 0});
             t.setPercentage(50);
         },
         {topLeft, bottomLeft},
         {topRight, bottomRight}},
        {"radial, a quarter",
         [](engine::ProgressTimer& t) { t.setPercentage(25); },
         {topRight},
         {bottomRight, bottomLeft, topLeft}},
        {"radial, three quarters the other way",
         [](engine::ProgressTimer& t) {
             // Reversed, the sweep runs anticlockwise from the top through upper left, lower left
             // and lower right, and 75 leaves only the upper right bare.
             t.setReverseDirection(true);
             t.setPercentage(75);
         },
         {topLeft, bottomLeft, bottomRight},
         {topRight}},
        {"radial, empty",
         [](engine::ProgressTimer& t) { t.setPercentage(0); },
         {},
         {topLeft, topRight, bottomLeft, bottomRight}},
        {"radial, full",
         [](engine::ProgressTimer& t) { t.setPercentage(100); },
         {topLeft, topRight, bottomLeft, bottomRight},
         {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto timer = engine::ProgressTimer::create(engine::Sprite::create(file));
        timer->setPosition(c);
        r.set(*timer);
        engine::Node* t = add(std::move(timer));
        auto shot = shoot();
        for (Vec2 p : r.shown) EXPECT_TRUE(is(shot.at(p), kGreen)) << p.x << "," << p.y;
        for (Vec2 p : r.hidden) EXPECT_TRUE(is(shot.at(p), kBackground)) << p.x << "," << p.y;
        t->removeFromParent();
    }
}

TEST_F(DrawNodes, LoadingBarsAndSlidersFillTheirPercent) {
    const std::string file = solid("bar.png", 200, 20, kGreen);
    for (auto direction : {engine::LoadingBar::Direction::Left, engine::LoadingBar::Direction::Right}) {
        const bool left = direction == engine::LoadingBar::Direction::Left;
        SCOPED_TRACE(left ? "from the left" : "from the right");
        auto bar = engine::LoadingBar::create(file, engine::ImageSource::File, 30);
        bar->setDirection(direction);
        bar->setPosition(320, 568);  // spans x 220 .. 420
        engine::Node* b = add(std::move(bar));
        auto shot = shoot();
        // 30 percent of 200 is 60 points: x 220 to 280 from the left, 360 to 420 from the right.
        // One probe lies inside the filled part and one 20 points beyond its end.
        EXPECT_TRUE(is(shot.at({left ? 230.0f : 410.0f, 568}), kGreen));
        EXPECT_TRUE(is(shot.at({left ? 300.0f : 340.0f, 568}), kBackground));
        b->removeFromParent();
    }
    auto slider = engine::Slider::create(solid("track.png", 200, 20, kBlue));
    slider->loadProgressBarTexture(file);
    slider->setPercent(50);
    slider->setPosition(320, 568);
    add(std::move(slider));
    auto shot = shoot();
    // Half of the track is filled, x 220 to 320. Both probes stay 70 points away from the middle,
    // where the fill ends.
    EXPECT_TRUE(is(shot.at({250, 568}), kGreen));
    EXPECT_TRUE(is(shot.at({390, 568}), kBlue));
}

TEST_F(DrawNodes, LabelsKeepToTheirAlignment) {
    struct Row {
        engine::TextHAlignment h;
        engine::TextVAlignment v;
        int column, row;  // the third of the box that holds the ink (0: left / top)
    } rows[] = {
        {engine::TextHAlignment::Left, engine::TextVAlignment::Top, 0, 0},
        {engine::TextHAlignment::Center, engine::TextVAlignment::Center, 1, 1},
        {engine::TextHAlignment::Right, engine::TextVAlignment::Bottom, 2, 2},
    };
    const Rect box(20, 418, 600, 300);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.column);
        auto label = engine::Label::createWithTTF("Go", "", 40, {600, 300}, r.h, r.v);
        label->setAnchorPoint({0, 0});
        label->setPosition(box.origin);
        engine::Node* l = add(std::move(label));
        auto shot = shoot();
        for (int col = 0; col < 3; ++col) {
            for (int row = 0; row < 3; ++row) {
                // Rows count from the top while y runs up, hence the subtraction: row 0 starts at
                // 718 - 100 = 618. The nine cells of 200 x 100 cover the whole box.
                const Rect third(box.getMinX() + col * 200, box.getMaxY() - (row + 1) * 100, 200, 100);
                const int ink = shot.countUnlike(third, kBackground);
                if (col == r.column && row == r.row) {
                    EXPECT_GT(ink, 100) << col << "," << row;
                } else {
                    // No ink at all may fall in the other eight cells, so the text has to be small
                    // enough to fit in one.
                    EXPECT_EQ(ink, 0) << col << "," << row;
                }
            }
        }
        l->removeFromParent();
    }
}

TEST_F(DrawNodes, CharacterMapLabelsDrawTheirCells) {
    // Cells "0".."3", 10 x 20 each, coloured red, green, blue, white.
    const Color4B cells[] = {kRed, kGreen, kBlue, kWhite};
    picture("digits.png", 40, 20, [&](int x, int) { return cells[x / 10]; });
    // A character's cell is its distance from '0': "3" takes cell 3, white, and "1" takes cell 1,
    // green. At 10 points each they end at x 120, so 125 is empty.
    auto label = engine::LabelAtlas::create("31", "digits.png", 10, 20, '0');
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    add(std::move(label));
    auto shot = shoot();
    EXPECT_TRUE(is(shot.at({105, 110}), kWhite));
    EXPECT_TRUE(is(shot.at({115, 110}), kGreen));
    EXPECT_TRUE(is(shot.at({125, 110}), kBackground));
}

// The smallest concrete animated node: it moves nothing and has no drawing of its own. Its class
// name matters, as it is expected as the first word of the placeholder's label.
class Puppet : public engine::AnimatedNode {
public:
    void advanceAnimation(double) override {}
};

TEST_F(DrawNodes, AnimatedNodesAreLabelledBoxesOfTheirSize) {
    auto puppet = std::make_unique<Puppet>();
    puppet->setName("hero");
    puppet->setContentSize({120, 160});
    puppet->setAnchorPoint({0.5f, 0});
    puppet->setPosition(320, 200);
    add(std::move(puppet));
    const Frame frame = draw();
    ASSERT_EQ(frame.stats.placeholders.size(), 1u);
    EXPECT_EQ(frame.stats.placeholders[0].label, "Puppet hero");
    // Anchored at the middle of its lower edge at (320, 200), the node spans x 260 to 380 and y
    // 200 to 360. The upper edge, 360, gives pixel y 776.
    EXPECT_EQ(frame.stats.placeholders[0].pixels, Rect(260, 1136 - 360, 120, 160));
    EXPECT_EQ(frame.shot.countLike(Rect(260, 200, 120, 100), kBackground), 0);  // below its label
    EXPECT_GT(frame.shot.countLike(Rect(260, 300, 120, 60), kWhite, 40), 20);   // the label
}

TEST_F(DrawNodes, ScrollViewsClipTheirContentAndShowBarsWhileScrolling) {
    auto view = engine::ScrollView::create();
    view->setContentSize({200, 200});
    view->setInnerContainerSize({200, 600});
    view->setPosition(220, 468);
    // The content is three times as high as the 200 point window, so it would show outside without
    // clipping.
    auto item = engine::LayerColor::create(kRed, 200, 600);
    view->addChild(std::move(item));
    engine::ScrollView* v = add(std::move(view));
    auto still = shoot();
    EXPECT_EQ(still.countUnlike(Rect(220, 468, 200, 200), kRed), 0);
    EXPECT_EQ(still.countUnlike(Rect(220, 668, 200, 100), kBackground), 0);
    v->scrollToBottom(1, false);
    // At 60 steps a second this is a sixth of the one second scroll, so the shot is taken while
    // the view still moves.
    steps(10);
    auto moving = shoot();
    // A bar at the right edge, over the content.
    EXPECT_GT(moving.countUnlike(Rect(410, 468, 10, 200), kRed), 0);
    // Apart from the strip at the right edge the content must stay pure red, so the bar may not
    // reach into these 180 points.
    EXPECT_EQ(moving.countUnlike(Rect(220, 468, 180, 200), kRed), 0);
}

TEST_F(DrawNodes, TheDesignAreaIsShownWholeAndLetterboxed) {
    auto marker = engine::LayerColor::create(kRed, 640, 10);  // the bottom rows of the design area
    add(std::move(marker));
    auto outside = engine::LayerColor::create(kGreen, 100, 100);
    outside->setPosition(-100, 500);  // left of the design area: never shown
    add(std::move(outside));
    // Twice as wide as the design's shape: scale 1, bars of 320 pixels left and right.
    const Frame frame = draw(1600, 1136);
    // These checks read the image itself, in pixels with y running down, because the black bars
    // lie outside the design area.
    const engine::Image& img = frame.shot.image();
    EXPECT_EQ(img.at(100, 600), Color4B(0, 0, 0, 255));
    EXPECT_EQ(img.at(1500, 600), Color4B(0, 0, 0, 255));
    // The 640 wide design area is centred in 1600 pixels, so it starts at (1600 - 640) / 2 = 480
    // and ends at 1120.
    EXPECT_TRUE(is(img.at(480 + 5, 600), kBackground));
    // The marker's 10 points at the bottom are pixel rows 1126 to 1135, so row 1130 runs through
    // it.
    EXPECT_TRUE(is(img.at(480 + 5, 1130), kRed));
    EXPECT_TRUE(is(img.at(480 + 635, 1130), kRed));
    EXPECT_EQ(img.at(470, 1130), Color4B(0, 0, 0, 255));
}

TEST_F(DrawNodes, FadeShowsTheOldSceneThenTheNew) {
    auto next = engine::Scene::create("next");
    next->addChild(engine::LayerColor::create(kGreen));
    director()->replaceScene(engine::TransitionFade::create(1.0, std::move(next)));
    steps(15);  // a quarter: the old scene under a half-dark cover
    Color4B c = shoot().at({320, 568});
    // More blue than green means the old scene's background is still the one showing; blue below
    // its full value means the cover has darkened it.
    EXPECT_GT(c.b, c.g);
    EXPECT_LT(c.b, kBackground.b);
    // 15 + 30 = 45 steps of the 60 that one second takes. The scenes change over at the half, so
    // the green is now coming back from dark and is not yet full.
    steps(30);  // three quarters: the new one
    c = shoot().at({320, 568});
    EXPECT_GT(c.g, c.b);
    EXPECT_LT(c.g, 255);
    // 65 steps in all, past the end of the fade, so nothing of the cover may be left.
    steps(20);
    EXPECT_TRUE(is(shoot().at({320, 568}), kGreen));
}

TEST_F(DrawNodes, TileFadeUncoversTheNewSceneFromTheBottomLeft) {
    auto next = engine::Scene::create("next");
    next->addChild(engine::LayerColor::create(kGreen));
    director()->replaceScene(engine::TransitionFadeTR::create(1.0, std::move(next)));
    steps(30);  // halfway: the lower left tiles are gone, the upper right ones still show the old scene
    auto shot = shoot();
    // Only the two opposite corners are fixed, as the fade reaches them first and last. The counts
    // below just ask that both scenes are on screen at once, whatever the pattern of tiles.
    EXPECT_TRUE(is(shot.at({10, 10}), kGreen));
    EXPECT_TRUE(is(shot.at({630, 1126}), kBackground));
    EXPECT_GT(shot.countLike(Rect(0, 0, 640, 1136), kGreen), 0);
    EXPECT_GT(shot.countLike(Rect(0, 0, 640, 1136), kBackground), 0);
}

TEST_F(DrawNodes, AbsurdGeometryDrawsNothingAndStopsNothing) {
    const std::string file = solid("white.png", 40, 40, kWhite);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row {
        const char* name;
        std::function<void(engine::Node&)> set;
    } rows[] = {
        {"not a number", [&](engine::Node& n) { n.setPosition(nan, nan); }},
        {"far away", [](engine::Node& n) { n.setPosition(1e30f, -1e30f); }},
        {"scaled to nothing", [](engine::Node& n) { n.setScale(0); }},
        {"scaled past any screen",
         [](engine::Node& n) {
             n.setScale(1e20f);
             n.setPosition(-1e3f, -1e3f);
         }},
        {"turned by not a number", [&](engine::Node& n) { n.setRotation(nan); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto holder = engine::Node::create();
        holder->setPosition(320, 568);
        // One child for each way of drawing: plain picture, text, nine slices and a partial sweep.
        // All get the row's transform from the holder.
        holder->addChild(engine::Sprite::create(file));
        holder->addChild(engine::Label::createWithTTF("名字", "", 20));
        auto nine = engine::Scale9Sprite::create(file);
        nine->setPreferredSize({100, 50});
        holder->addChild(std::move(nine));
        auto timer = engine::ProgressTimer::create(engine::Sprite::create(file));
        timer->setPercentage(60);
        holder->addChild(std::move(timer));
        // Comes after setPosition(), so a row that sets a position replaces the one in the middle
        // of the screen.
        r.set(*holder);
        engine::Node* h = add(std::move(holder));
        const Frame frame = draw();
        EXPECT_FALSE(frame.shot.isEmpty());
        // At that scale the pictures may rightly cover the whole screen, so this row only has to
        // come through with a frame. The others must leave the background untouched.
        if (std::string(r.name) != "scaled past any screen") {
            EXPECT_EQ(frame.shot.countUnlike(Rect(0, 0, 640, 1136), kBackground), 0);
        }
        h->removeFromParent();
    }
}

}  // namespace
