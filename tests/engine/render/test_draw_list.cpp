// What a frame drew, node by node: the record a screen's checks read instead of its pixels.
#include <nlohmann/json.hpp>

#include "RenderTest.h"
#include "engine/layered/HeadlessLayeredModelRuntime.h"
#include "engine/layered/LayeredModelView.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

using engine::DrawItem;
using engine::DrawList;
using engine::Rect;

// Tests draw the current scene into list_ with record(), then look nodes up by path with item().
// The list is a member, so it outlives the canvas and renderer of a frame and a second record()
// reuses it.
class DrawListTest : public RenderTest {
protected:
    // Canvas and renderer last for one call. The canvas has the size of the 640 x 1136 design
    // area, so one design point is one pixel and only y turns over: pixel y = 1136 - design y.
    const DrawList& record() {
        engine::Canvas canvas(640, 1136);
        engine::Renderer renderer;
        renderer.setDrawList(&list_);
        renderer.drawFrame(canvas);
        return list_;
    }
    // Compares whole paths, such as "panel/ok"; the first match wins and null means nothing was
    // recorded there. The pointer leads into list_, so look the node up again after another
    // record().
    const DrawItem* item(const std::string& path) const {
        for (const DrawItem& it : list_.items())
            if (it.path == path) return &it;
        return nullptr;
    }
    DrawList list_;
};

TEST_F(DrawListTest, NamesEachDrawnNodeWithWhatItPaintedWhereInDrawingOrder) {
    auto panel = engine::Layout::create();
    panel->setName("panel");
    panel->setContentSize({640, 1136});
    auto button = engine::Button::create(solid("ui/btn.png", 20, 20, kRed));
    button->setName("ok");
    button->setScale9Enabled(true);
    button->setContentSize({200, 80});
    button->setPosition(320, 600);
    button->setTitleText("确定");
    panel->addChild(std::move(button));
    // Full-width characters at size 20 take about 20 points each: two need 40 of the 50, a third
    // would need 60. The zero height sets no limit, as all three lines are expected.
    auto text = engine::Text::create("一二三四五六", "", 20);
    text->setName("note");
    text->setTextAreaSize({50, 0});  // wraps: two characters a line
    text->setPosition(100, 900);
    panel->addChild(std::move(text));
    auto missing = engine::ImageView::create("ui/none.png");
    missing->setName("icon");
    // Stops the node from taking its size from the picture, so that the 64 x 64 set next stands.
    missing->ignoreContentAdaptWithSize(false);
    missing->setContentSize({64, 64});
    missing->setPosition(500, 900);
    panel->addChild(std::move(missing));
    add(std::move(panel));

    record();
    EXPECT_EQ(list_.screen(), Rect(0, 0, 640, 1136));
    // The background colour layer, unnamed, comes first: later items lie over earlier ones.
    ASSERT_FALSE(list_.items().empty());
    EXPECT_EQ(list_.items().front().path, "<LayerColor>");
    EXPECT_TRUE(list_.items().front().fills);

    const DrawItem* ok = item("panel/ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->type, "Button");
    EXPECT_TRUE(ok->pictures && ok->tappable && ok->button);
    // Centred at (320, 600), the button spans x 220 to 420 and y 560 to 640. Its top edge, 640,
    // becomes the box's smallest pixel y, 496.
    EXPECT_EQ(ok->box, Rect(220, 1136 - 640, 200, 80));  // pixels, y down
    ASSERT_EQ(ok->lines.size(), 1u);
    EXPECT_EQ(ok->lines[0], "确定");
    // The title's ink lies inside the button.
    EXPECT_GE(ok->lineInk[0].getMinX(), ok->box.getMinX());
    EXPECT_LE(ok->lineInk[0].getMaxX(), ok->box.getMaxX());

    const DrawItem* note = item("panel/note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->lines, (std::vector<std::string>{"一二", "三四", "五六"}));
    EXPECT_FLOAT_EQ(note->wrapWidth, 50);
    EXPECT_FALSE(note->tappable);

    // A missing picture is a placeholder, not a picture or a fill of the node.
    const DrawItem* icon = item("panel/icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->placeholders, (std::vector<std::string>{"ui/none.png"}));
    EXPECT_FALSE(icon->pictures || icon->fills);
    EXPECT_TRUE(icon->lines.empty()) << "the placeholder's label is not a text of the screen";

    // Nothing is recorded without a list, and each frame starts a fresh one.
    const size_t count = list_.items().size();
    // The scene has not changed, so a list that kept the last frame's items would hold twice the
    // count here.
    record();
    EXPECT_EQ(list_.items().size(), count);
}

TEST_F(DrawListTest, KeepsWhatAClipHidesOutOfTheInkAndWritesJson) {
    auto clip = engine::Layout::create();
    clip->setName("clip");
    clip->setClippingEnabled(true);
    clip->setContentSize({100, 100});
    clip->setPosition(0, 0);
    auto sprite = engine::Sprite::create(solid("ui/wide.png", 300, 50, kGreen));
    sprite->setName("wide");
    sprite->setAnchorPoint({0, 0});
    clip->addChild(std::move(sprite));
    add(std::move(clip));

    record();
    const DrawItem* wide = item("clip/wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->box, Rect(0, 1136 - 50, 300, 50));
    EXPECT_EQ(wide->clip, Rect(0, 1136 - 100, 100, 100));
    // The ink is the box cut by the clip: x 0 to 300 against 0 to 100, rows 1086 to 1136 against
    // 1036 to 1136, which leaves 100 x 50 at (0, 1086).
    EXPECT_EQ(wide->ink, Rect(0, 1136 - 50, 100, 50));

    const nlohmann::json doc = nlohmann::json::parse(list_.toJson());
    ASSERT_TRUE(doc["items"].is_array());
    bool found = false;
    for (const auto& j : doc["items"]) {
        // doc is const, so operator[] cannot add a missing key: each item has to carry a "path".
        if (j["path"] != "clip/wide") continue;
        found = true;
        EXPECT_EQ(j["ink"], nlohmann::json({0, 1086, 100, 50}));
        EXPECT_EQ(j["type"], "Sprite");
        // An absent "pictures" key reads as false and fails the check instead of throwing.
        EXPECT_TRUE(j.value("pictures", false));
    }
    EXPECT_TRUE(found);
}

// A layered model's parts are drawn as pictures of its textures, mirrored or not.
TEST_F(DrawListTest, DrawsTheLayeredModelsPartsFromTheirTextures) {
    pictures_.write("girl.model.json", R"({
      "version": 1, "name": "girl", "canvas": [0.5, 2], "textures": 1,
      "parts": [{"id": "body", "texture": 0, "region": [0, 0, 32, 64], "place": [-0.25, -0.5, 0.5, 1.5]}],
      "idle": "idle", "motions": {"idle": [{"seconds": 1}]}
    })");
    solid("girl_512/texture_00.png", 64, 64, kRed);
    // Drops any runtime set before, so the model is loaded into the one layeredModels() gives when
    // none is set. The same call at the end keeps this one from staying installed.
    engine::setLayeredModelRuntime(nullptr);
    engine::LayeredModelRuntime& models = engine::layeredModels();
    ASSERT_TRUE(models.loadModel("girl", "", "girl.model.json"));
    models.setModelTexture("girl", 0, "girl_512/texture_00.png");
    models.setModelPosition("girl", {0.5f, 1});
    auto* view = add(engine::LayeredModelView::create());
    for (bool mirrored : {false, true}) {
        models.setModelMirrored("girl", mirrored);
        // Called after the mirror flag changes and before the frame is drawn, so that the view's
        // parts follow the flag.
        view->syncParts();
        record();
        const DrawItem* body = item("<LayeredModelView>/girl/body");
        ASSERT_NE(body, nullptr) << "mirrored " << mirrored;
        EXPECT_TRUE(body->pictures) << "mirrored " << mirrored;
        EXPECT_TRUE(body->placeholders.empty());
        EXPECT_GT(body->ink.size.width, 0) << "mirrored " << mirrored;
        const DrawItem* own = item("<LayeredModelView>");
        // Both outcomes are allowed: no item for the view itself, or one without a placeholder.
        EXPECT_TRUE(!own || own->placeholders.empty()) << "the view draws no box of its own";
    }
    engine::setLayeredModelRuntime(nullptr);
}

}  // namespace
