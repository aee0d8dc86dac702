// The fixture scene of the window backend: what a screen needs to be readable.
#include <cstdlib>

#include "RenderTest.h"
#include "engine/render/FontStore.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Vec2;

// The ring of `width` points just outside `r`.
std::vector<Rect> ringAround(const Rect& r, float width) {
    // Strips above, below, left and right of r, with y running up. The first two are longer by
    // width at both ends and so hold the corners; the side strips are only as high as r, so no
    // point is counted twice. For (220, 560, 200, 80) and width 4 the upper strip is (216, 640,
    // 208, 4).
    return {Rect(r.getMinX() - width, r.getMaxY(), r.size.width + 2 * width, width),
            Rect(r.getMinX() - width, r.getMinY() - width, r.size.width + 2 * width, width),
            Rect(r.getMinX() - width, r.getMinY(), width, r.size.height),
            Rect(r.getMaxX(), r.getMinY(), width, r.size.height)};
}

// The tests read a shot in design points with y running up, while the boxes of placeholder records
// are in pixels with y running down. Heights therefore need 1136 - y when the two are compared.
class FixtureScene : public RenderTest {};

TEST_F(FixtureScene, ButtonRectangleDiffersFromTheBackground) {
    auto button = engine::Button::create(solid("ui/btn.png", 30, 30, {230, 140, 20, 255}));
    button->setScale9Enabled(true);
    button->setContentSize({200, 80});
    button->setPosition(320, 600);
    button->setTitleText("登录");
    button->setTitleFontSize(32);
    engine::Button* b = add(std::move(button));
    // The button is placed by its centre: 320 - 100 = 220 and 600 - 40 = 560.
    const Rect rect(220, 560, 200, 80);

    auto shot = shoot();
    EXPECT_EQ(shot.countLike(rect, kBackground), 0);
    EXPECT_TRUE(rktest::sameColour(shot.at({230, 570}), {230, 140, 20, 255}));
    // The stretched picture has to fill its rectangle exactly; a single stray pixel within 4
    // points of it fails.
    for (const Rect& ring : ringAround(rect, 4)) EXPECT_EQ(shot.countUnlike(ring, kBackground), 0);
    // The title's white ink sits on the button.
    EXPECT_GT(shot.countLike(rect, kWhite, 40), 50);

    // Dimmed without a picture of its own: still there, but darker.
    b->setBright(false);
    auto dimmed = shoot();
    EXPECT_EQ(dimmed.countLike(rect, kBackground), 0);
    // White dims to 128 further down, about half. The same factor takes this red from 230 to about
    // 115, well under the limit.
    EXPECT_LT(dimmed.at({230, 570}).r, 160);
    // With a picture of its own for the disabled look, that picture shows as it is.
    b->loadTextureDisabled(solid("ui/btn_off.png", 30, 30, {90, 90, 90, 255}));
    // Dimming on top of the disabled picture would bring 90 down to about 45, so this tells a
    // swapped picture from a swapped and darkened one.
    EXPECT_TRUE(rktest::sameColour(shoot().at({230, 570}), {90, 90, 90, 255}));
    // Any other widget that is not bright is dimmed too.
    auto image = engine::ImageView::create(solid("ui/img.png", 50, 50, kWhite));
    image->setPosition(320, 300);
    add(std::move(image))->setBright(false);
    EXPECT_TRUE(rktest::sameColour(shoot().at({320, 300}), {128, 128, 128, 255}));
}

TEST_F(FixtureScene, LabelBoxHasInk) {
    struct Row {
        const char* text;
        int outline;
    } rows[] = {{"Login", 0}, {"登录游戏", 0}, {"公告 Notice", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        auto label = engine::Label::createWithTTF(r.text, "fonts/new.ttf", 30);
        if (r.outline) label->enableOutline({0, 0, 0, 255}, r.outline);
        label->setPosition(320, 568);
        engine::Label* l = add(std::move(label));
        const engine::Size s = l->getContentSize();
        // The label is centred on its position, so the box reaches half its measured size to each
        // side of (320, 568). This ties the measured size to the drawn ink.
        const Rect box(320 - s.width / 2, 568 - s.height / 2, s.width, s.height);

        auto shot = shoot();
        // At least a twentieth of the box must be ink, whatever its colour, so an outline counts
        // here. The next check asks for the white fill itself.
        EXPECT_GT(shot.countUnlike(box, kBackground), shot.pixelCount(box) / 20);
        EXPECT_GT(shot.countLike(box, kWhite, 40), 0);
        // Nothing far outside the box (the real glyphs may run a little past the metric).
        const float margin = 20;
        // These two strips cover the full width below and above the label. What lies beside it is
        // not looked at.
        EXPECT_EQ(shot.countUnlike(Rect(0, 0, 640, box.getMinY() - margin), kBackground), 0);
        EXPECT_EQ(shot.countUnlike(Rect(0, box.getMaxY() + margin, 640, 1136), kBackground), 0);
        // Each row needs an empty scene, or the ink of the label before it would be counted again.
        l->removeFromParent();
    }
}

TEST_F(FixtureScene, ChineseTextsGetAFontWithTheirGlyphs) {
    // This test needs the real packaged font, so it points the resource root at the project's
    // resources.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(RK_RES_DIR "/");
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist("fonts/new.ttf"));
    engine::FontStore fonts;
    ASSERT_FALSE(fonts.getSystemFontPath().empty()) << "no font found (scripts/setup installs one)";
    // The packaged font lacks these glyphs: the system font draws them.
    const std::string file = fonts.chooseFile("fonts/new.ttf", "登录");
    // The font was chosen for two characters but has to cover three more as well: a font found for
    // one Chinese text should serve others.
    EXPECT_TRUE(engine::FontStore::covers(fonts.open(file, 20, 0), "登录用户名"));
}

TEST_F(FixtureScene, ClippedChildDrawsNothingOutsideItsClip) {
    // Each kind of holder is built to clip to this same square, so one pair of checks serves all
    // the rows.
    const Rect clip(270, 518, 100, 100);
    enum class Clip { Panel, Stencil, InvertedStencil, NestedPanels, PanelWithoutClipping };
    struct Row {
        const char* name;
        Clip kind;
        bool childInside;   // the child shows inside the clip
        bool childOutside;  // and around it
    } rows[] = {
        {"panel", Clip::Panel, true, false},
        {"stencil", Clip::Stencil, true, false},
        {"inverted stencil", Clip::InvertedStencil, false, true},
        {"nested panels", Clip::NestedPanels, true, false},
        {"panel without clipping", Clip::PanelWithoutClipping, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto child = engine::LayerColor::create(kRed, 400, 400);
        // With the holder at (270, 518) the layer spans x 120 to 520 and y 368 to 768. That is
        // more than the clip and the 30 point ring around it, so any red cut away was cut by the
        // clip.
        child->setPosition(-150, -150);  // far past the clip on every side
        engine::Node* holder = nullptr;
        if (r.kind == Clip::Stencil || r.kind == Clip::InvertedStencil) {
            // The stencil draws nothing itself; its 100 x 100 size is the shape that clips.
            auto stencil = engine::Node::create();
            stencil->setContentSize({100, 100});
            auto node = engine::ClippingNode::create(std::move(stencil));
            node->setInverted(r.kind == Clip::InvertedStencil);
            node->setPosition(clip.origin);
            node->addChild(std::move(child));
            holder = add(std::move(node));
        } else {
            auto panel = engine::Layout::create();
            panel->setContentSize({100, 100});
            panel->setPosition(clip.origin);
            panel->setClippingEnabled(r.kind != Clip::PanelWithoutClipping);
            if (r.kind == Clip::NestedPanels) {
                // An inner clipping panel reaching past the outer one is cut by both.
                auto inner = engine::Layout::create();
                inner->setContentSize({300, 300});
                // The inner panel spans x 170 to 470, past the ring at 240 to 400. Were the inner
                // clip to replace the outer one instead of being cut by it, red would show in the
                // ring.
                inner->setPosition(-100, -100);
                inner->setClippingEnabled(true);
                // Puts the layer at the same place as in the other rows: 270 - 100 - 50 = 120.
                child->setPosition(-50, -50);
                inner->addChild(std::move(child));
                panel->addChild(std::move(inner));
            } else {
                panel->addChild(std::move(child));
            }
            holder = add(std::move(panel));
        }
        auto shot = shoot();
        if (r.childInside) {
            EXPECT_EQ(shot.countUnlike(clip, kRed), 0);
        } else {
            EXPECT_EQ(shot.countUnlike(clip, kBackground), 0);
        }
        for (const Rect& ring : ringAround(clip, 30)) {
            if (r.childOutside) {
                EXPECT_EQ(shot.countUnlike(ring, kRed), 0);
            } else {
                EXPECT_EQ(shot.countUnlike(ring, kBackground), 0);
            }
        }
        // The next row's holder stands on the same square, so this one has to go first.
        holder->removeFromParent();
    }
}

TEST_F(FixtureScene, OpacityZeroDrawsNothing) {
    const std::string file = solid("ui/white.png", 100, 100, kWhite);
    struct Row {
        const char* name;
        uint8_t parentOpacity;
        bool parentCascades;
        uint8_t childOpacity;
        // visible is what the row sets on the children, shows is what the screen should give. They
        // differ where an opacity of 0 hides a node that is still visible.
        bool visible;
        bool shows;
    } rows[] = {
        {"child at 0", 255, true, 0, true, false},
        {"parent at 0, cascading", 0, true, 255, true, false},
        {"parent at 0, not cascading", 0, false, 255, true, true},
        {"invisible", 255, true, 255, false, false},
        {"all there", 255, true, 255, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto parent = engine::Node::create();
        parent->setOpacity(r.parentOpacity);
        parent->setCascadeOpacityEnabled(r.parentCascades);
        parent->setPosition(320, 568);
        auto sprite = engine::Sprite::create(file);
        sprite->setOpacity(r.childOpacity);
        sprite->setVisible(r.visible);
        parent->addChild(std::move(sprite));
        // A widget with a title and a label too: their texts follow the same rule.
        auto text = engine::Label::createWithTTF("Opacity", "", 30);
        text->setOpacity(r.childOpacity);
        text->setVisible(r.visible);
        // Above the sprite, whose upper edge is 50 points over the parent's position, so the two
        // do not overlap.
        text->setPosition(0, 100);
        parent->addChild(std::move(text));
        engine::Node* p = add(std::move(parent));

        auto shot = shoot();
        const Rect all(0, 0, 640, 1136);
        if (r.shows) {
            // Looks 10 points inside the 100 x 100 sprite, clear of its edges. The label matters
            // in the other branch, where the whole screen must stay background.
            EXPECT_EQ(shot.countUnlike(Rect(280, 528, 80, 80), kWhite), 0);
        } else {
            EXPECT_EQ(shot.countUnlike(all, kBackground), 0);
        }
        p->removeFromParent();
    }
    // Half opacity blends halfway.
    auto sprite = engine::Sprite::create(file);
    sprite->setOpacity(128);
    sprite->setPosition(320, 568);
    add(std::move(sprite));
    const Color4B c = shoot().at({320, 568});
    // 128 of 255 is just over a half: white over the background's red of 20 gives about 138, over
    // its blue of 60 about 158. The tolerance of 3 leaves room for rounding.
    EXPECT_NEAR(c.r, (255 + 20) / 2, 3);
    EXPECT_NEAR(c.b, (255 + 60) / 2, 3);
}

TEST_F(FixtureScene, PlaceholderNamesItsFile) {
    // Pictures that are not there, as screens name them before their art exists.
    auto widgets = engine::LayoutLoader::loadFromString(R"({"root": {"type": "Layout", "size": [640, 1136],
        "children": [
          {"type": "Button", "name": "btn", "position": [320, 900], "size": [200, 80], "scale9": true,
           "normal": {"file": "public/btn_ok.png"}, "title": {"text": "确定", "size": 28}},
          {"type": "ImageView", "name": "img", "position": [320, 700], "size": [120, 60], "autoSize": false,
           "image": {"file": "public/banner.png"}}
        ]}})",
                                                        "fixture");
    ASSERT_TRUE(widgets);
    add(std::move(widgets));
    auto sprite = engine::Sprite::create("girls/hero.png");  // no size: a box around its place
    sprite->setPosition(320, 400);
    add(std::move(sprite));

    // draw() returns the statistics along with the shot; the placeholder records are needed here,
    // not only pixels.
    const Frame frame = draw();
    struct Row {
        const char* name;
        // Worked out from the centres in the JSON: the button at (320, 900) with 200 x 80 starts
        // at (220, 860), the image at (320, 700) with 120 x 60 at (260, 670).
        Rect design;  // where its box is, design points
    } rows[] = {{"public/btn_ok.png", Rect(220, 860, 200, 80)},
                {"public/banner.png", Rect(260, 670, 120, 60)}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto it = std::find_if(frame.stats.placeholders.begin(), frame.stats.placeholders.end(),
                               [&](const engine::PlaceholderRecord& p) { return p.label == r.name; });
        ASSERT_NE(it, frame.stats.placeholders.end());
        EXPECT_NEAR(it->pixels.getMinX(), r.design.getMinX(), 0.5);
        // The record's smallest y is the upper edge: for the button 1136 - 940 = 196.
        EXPECT_NEAR(it->pixels.getMinY(), 1136 - r.design.getMaxY(), 0.5);
        EXPECT_NEAR(it->pixels.size.width, r.design.size.width, 0.5);
        EXPECT_NEAR(it->pixels.size.height, r.design.size.height, 0.5);
        // The box has to cover the node's whole area, leaving no background showing through.
        EXPECT_EQ(frame.shot.countLike(r.design, kBackground), 0);
        // Its name is written in it.
        EXPECT_GT(frame.shot.countLike(r.design, kWhite, 40), 20);
    }
    auto hero = std::find_if(frame.stats.placeholders.begin(), frame.stats.placeholders.end(),
                             [](const engine::PlaceholderRecord& p) { return p.label == "girls/hero.png"; });
    ASSERT_NE(hero, frame.stats.placeholders.end());
    EXPECT_TRUE(hero->pixels.containsPoint({320, 1136 - 400}));
    // With no size to go by, the box must at least be wider than its name at font size 14, so that
    // the name can be read.
    EXPECT_GT(hero->pixels.size.width, engine::Label::measureWidth("girls/hero.png", 14));
}

}  // namespace
