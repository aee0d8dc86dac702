/*
 * Checks that LayoutLoader turns a JSON layout into a widget tree with the values the document
 * gives, that bad fields are reported and replaced by defaults, and that unreadable documents give
 * null. Tests of the sample hand the tree to scene_ and look widgets up by path from there; the
 * others keep the returned tree themselves and search from its root. Reports are read through a
 * LogCapture, which has to exist before the load it watches. Sizes, tags and names checked for the
 * sample come from its document, so the two must change together.
 */
#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WidgetLookup.h"

using namespace engine;

namespace {

// The sample's tree belongs to scene_, so the raw pointers these helpers return are for looking
// only and must not be deleted.
class Layouts : public UiTest {
protected:
    Widget* loadSample() {
        std::unique_ptr<Widget> root = LayoutLoader::load("StageRes/sample.UiJson");
        // The move gives the tree to scene_. A failed load must not reach addChild, so it is
        // passed on as null for the caller to assert on.
        return root ? scene_->addChild(std::move(root)) : nullptr;
    }
    template <class T>
    T* at(const std::string& path) {
        // Null means either that the path leads nowhere or that the widget there is not a T, so a
        // non-null result also proves which class the loader built. The search starts above the
        // loaded tree, hence the leading "root" in the paths.
        return dynamic_cast<T*>(findWidgetByPath(scene_, path));
    }
};

}  // namespace

TEST_F(Layouts, SampleLoadsCleanAndItsWidgetsAreFoundByPathNameAndTag) {
    // Capturing has to begin before the load, otherwise the empty text expected below would prove
    // nothing.
    LogCapture log;
    Widget* root = loadSample();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.text(), "") << "the sample is valid";

    auto* ok = at<Button>("root/panel_main/button_ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleText(), "确定");
    EXPECT_EQ(ok->getTitleColor(), Color3B(255, 240, 112));
    // Path, name and tag must all lead to the very same object, so pointers are compared and not
    // fields.
    EXPECT_EQ(root->seekWidgetByName("button_ok"), ok);
    EXPECT_EQ(root->seekWidgetByTag(11), ok);

    auto* get2 = at<Button>("root/panel_main/listview_rows/row_2/button_get");
    ASSERT_NE(get2, nullptr);
    EXPECT_EQ(get2->getTag(), 32);
    EXPECT_EQ(root->seekWidgetByTag(33)->getParent()->getName(), "row_3");
    EXPECT_NE(at<ImageView>("root/panel_main/scrollview_info/image_role"), nullptr)
        << "paths step over the inner container";
    // Plain node lookups, as a test driver walks a path, see a list's rows too.
    const Node* list = scene_->findChildByName("listview_rows");
    EXPECT_EQ(list->getChildByName("row_2")->getChildByName("button_get"), get2);
    EXPECT_EQ(list->getChildByTag(31), nullptr) << "a tag deeper down is not a direct child";

    // The report names the first step that failed, "no_such", and the last parent reached,
    // "panel_main", even though another name follows in the path.
    EXPECT_EQ(root->findByPath("panel_main/no_such/button"), nullptr);
    EXPECT_TRUE(log.contains("no \"no_such\" under \"panel_main\""));
    EXPECT_EQ(root->seekWidgetByTag(999), nullptr);
    EXPECT_TRUE(log.contains("no widget with tag 999"));
}

TEST_F(Layouts, FieldsOfEveryKindArrive) {
    ASSERT_NE(loadSample(), nullptr);
    auto* root = at<Layout>("root");
    EXPECT_EQ(root->getBackGroundColorType(), Layout::BackGroundColorType::Solid);
    EXPECT_EQ(root->getBackGroundColorOpacity(), 128);
    auto* panel = at<Layout>("root/panel_main");
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackGroundImage().size, Size(64, 64));
    // The stretched centre starts at 20 and is 24 long, which in a 64 by 64 image leaves a border
    // of 20 at the far side as well: 64 - 20 - 24 = 20.
    EXPECT_EQ(panel->getBackGroundImageCapInsets(), Rect(20, 20, 24, 24));

    auto* framed = at<Button>("root/panel_main/button_frame");
    EXPECT_EQ(framed->getContentSize(), Size(200, 88));
    EXPECT_EQ(framed->getScale(), 0.9f);
    EXPECT_EQ(framed->getNormalImage().source, ImageSource::Frame);
    EXPECT_EQ(framed->getCapInsets(), Rect(40, 0, 2, 2));
    EXPECT_FALSE(framed->isBright());
    EXPECT_TRUE(at<Button>("root/panel_main/button_ok")->isPressedActionEnabled());

    auto* title = at<Text>("root/panel_main/label_title");
    // The height is one line at 1.2 times the font size, 32 * 1.2 = 38.4, plus 4, so 42.4.
    EXPECT_EQ(title->getContentSize(), Size(68, 32 * 1.2f + 4));
    EXPECT_EQ(title->getOutlineColor(), Color4B(70, 60, 50, 255));
    EXPECT_EQ(title->getTextColor(), Color4B(255, 188, 79, 255));
    auto* desc = at<Text>("root/panel_main/label_desc");
    EXPECT_EQ(desc->getLines().size(), 3u);
    EXPECT_EQ(desc->getTextHorizontalAlignment(), TextHAlignment::Center);
    EXPECT_EQ(desc->getAnchorPoint(), Vec2(0.5f, 1));

    auto* list = at<ListView>("root/panel_main/listview_rows");
    EXPECT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getInnerContainerSize(), Size(500, 320));
    // Positions count from the bottom of the 320 high inner area, so a row's y falls as its index
    // rises.
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 110));
    EXPECT_TRUE(list->isBounceEnabled());
    auto* scroll = at<ScrollView>("root/panel_main/scrollview_info");
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(500, 1200));
    EXPECT_FALSE(scroll->isInertiaScrollEnabled());

    EXPECT_EQ(at<Slider>("root/panel_main/slider_count")->getPercent(), 40);
    auto* bar = at<LoadingBar>("root/panel_main/loading_exp");
    // The bar keeps fractions of a percent. 62.5 has an exact binary form, so comparing for
    // equality is sound.
    EXPECT_EQ(bar->getPercent(), 62.5f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);

    auto* input = at<EditBox>("root/panel_main/input_name");
    EXPECT_EQ(input->getContentSize(), Size(300, 40));
    EXPECT_EQ(input->getPlaceHolder(), "用户名/手机号");
    EXPECT_EQ(input->getPlaceholderFontColor(), Color3B(100, 100, 100));
    EXPECT_EQ(input->getMaxLength(), 20);
    EXPECT_EQ(input->getInputMode(), EditBox::InputMode::SingleLine);
    EXPECT_EQ(input->getInputFlag(), EditBox::InputFlag::InitialCapsWord);
    EXPECT_EQ(input->getReturnType(), EditBox::ReturnType::Done);
    // This is the size of the picture itself, which stays 40 by 30 although the box it fills is
    // 300 by 40.
    EXPECT_EQ(input->getBackground().size, Size(40, 30));
    EXPECT_FALSE(at<TextField>("root/panel_main/input_describle")->isVisible());

    auto* pages = at<PageView>("root/panel_main/pageview_banner");
    EXPECT_EQ(pages->getPageCount(), 3u);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);

    auto* icon = at<ImageView>("root/panel_main/image_icon");
    EXPECT_EQ(icon->getLocalZOrder(), 5);
    EXPECT_EQ(icon->getOpacity(), 200);
    EXPECT_EQ(icon->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(icon->getRotation(), 90);
    EXPECT_EQ(icon->getContentSize(), Size(64, 64));
}

TEST_F(Layouts, LoadedWidgetsAnswerTouchesByTheirPlace) {
    ASSERT_NE(loadSample(), nullptr);
    // The listeners hold a reference to this local while the widgets live on in scene_, so no
    // touch may be sent to them after the test body ends.
    std::string clicked;
    for (const char* path : {"root/panel_main/button_ok", "root/panel_main/listview_rows/row_2/button_get",
                             "root/panel_main/button_frame"}) {
        at<Widget>(path)->addClickEventListener([&clicked](Widget* w) { clicked += w->getName() + " "; });
    }
    // Taps go to screen positions, not to widgets, so the text also proves that the touch search
    // reaches a button inside a list row. The third button has a listener like the others, and its
    // name must stay out because the button is not bright.
    tap(centreOf(at<Widget>("root/panel_main/button_ok")));
    tap(centreOf(at<Widget>("root/panel_main/listview_rows/row_2/button_get")));
    tap(centreOf(at<Widget>("root/panel_main/button_frame")));  // not bright
    EXPECT_EQ(clicked, "button_ok button_get ");

    tap(centreOf(at<Widget>("root/panel_main/input_name")));
    EXPECT_TRUE(at<EditBox>("root/panel_main/input_name")->isEditing());
}

TEST_F(Layouts, BadFieldsAreReportedWithTheirPathAndLoadAsDefaults) {
    LogCapture log;
    // This tree is not added to scene_, so at() cannot find it. Paths below are relative to root
    // and leave its name out, and the casts are written by hand.
    std::unique_ptr<Widget> root = LayoutLoader::load("StageRes/bad_fields.UiJson");
    ASSERT_NE(root, nullptr);
    // Each entry is a part of a report, not the whole line, so most leave out the document name.
    // The index in children[n] counts entries of the document, including ones that end up not
    // being built.
    const char* expected[] = {
        "bad_fields.UiJson: root.size: expected an array of 2 numbers",
        "bad_fields.UiJson: root.colour: unknown field ignored",
        "root.children[0].type: unknown widget type \"Gizmo\"; built as a plain Widget",
        "root.children[1].image: image \"images/nowhere.png\" not found; shown empty",
        "root.children[2].normal: sprite frame \"public/nowhere.png\" not found; shown empty",
        "root.children[3].fontSize: a font size must be above 0",
        "root.children[3].opacity: 300 outside 0..255",
        "root.children[3].tag: expected a whole number",
        "root.children[3].text: expected a string",
        "root.children[4]: no \"type\"; built as a plain Widget",
        "root.children[5]: expected a widget object; left out",
    };
    for (const char* line : expected) EXPECT_TRUE(log.contains(line)) << line << "\n" << log.text();

    EXPECT_EQ(root->getContentSize(), Size());
    EXPECT_STREQ(root->findByPath("strange")->getWidgetType(), "Widget");
    // An unknown type costs a widget its class but not its children: the button inside the "Gizmo"
    // is still built.
    EXPECT_NE(dynamic_cast<Button*>(root->findByPath("strange/inside_strange")), nullptr);
    auto* missing = dynamic_cast<ImageView*>(root->findByPath("missing_picture"));
    ASSERT_NE(missing, nullptr);
    // The name survives although the picture was not found, while the size stays zero because
    // there is nothing to measure.
    EXPECT_EQ(missing->getImage().name, "images/nowhere.png");
    EXPECT_EQ(missing->getContentSize(), Size());
    auto* text = dynamic_cast<Text*>(root->findByPath("bad_text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getOpacity(), 255);
    EXPECT_EQ(text->getTag(), kInvalidTag);
    EXPECT_EQ(text->getFontSize(), 12);
    // The entries run from index 0 to 5. Number 4 has no type but still becomes a plain Widget,
    // and number 5 is no object and is dropped, so five of six remain.
    EXPECT_EQ(root->getChildrenCount(), 5u);
}

TEST_F(Layouts, UnreadableDocumentsGiveNothing) {
    struct Row {
        const char* name;
        std::string text;
        const char* report;
    };
    // The nesting is built from the inside out: d0 is the innermost widget and each turn wraps the
    // text so far in a new parent. After 99 turns d99 is outermost and the tree is 100 levels
    // deep, which must stay more than the loader's limit.
    std::string deep = R"({"type": "Layout", "name": "d0"})";
    for (int i = 1; i < 100; ++i)
        deep = R"({"type": "Layout", "name": "d)" + std::to_string(i) + R"(", "children": [)" + deep + "]}";
    const Row rows[] = {
        {"not JSON", "{\"version\": 1, \"root\": {", "doc.UiJson: not JSON"},
        {"not an object", "[1, 2]", "doc.UiJson: $: expected an object"},
        {"another version", R"({"version": 2, "root": {"type": "Layout"}})",
         "$.version: version 2 not supported"},
        {"no root", R"({"version": 1})", "$: no \"root\" widget"},
        {"root not a widget", R"({"root": "Layout"})", "$.root: expected an object"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A fresh capture for each row keeps a report from an earlier row from satisfying this
        // one.
        LogCapture log;
        EXPECT_EQ(LayoutLoader::loadFromString(r.text, "doc.UiJson"), nullptr);
        EXPECT_TRUE(log.contains(r.report)) << log.text();
    }

    LogCapture log;
    EXPECT_EQ(LayoutLoader::load("StageRes/broken.UiJson"), nullptr);
    EXPECT_EQ(LayoutLoader::load("StageRes/absent.UiJson"), nullptr);
    EXPECT_TRUE(log.contains("StageRes/broken.UiJson: not JSON"));
    EXPECT_TRUE(log.contains("StageRes/absent.UiJson: file not found"));

    // Too deep: cut at the limit, the rest still loads.
    log.clear();
    std::unique_ptr<Widget> root = LayoutLoader::loadFromString(R"({"root": )" + deep + "}", "deep.UiJson");
    ASSERT_NE(root, nullptr);
    // The limit appears here as text and below as kMaxDepth, so a change to the constant needs
    // this string changed too.
    EXPECT_TRUE(log.contains("nested deeper than 64; left out"));
    // The root counts as level 1 and each step down adds one. d99 is level 1 and d36 is level 64,
    // so d36 must be the last widget with d35 and everything inside it cut away.
    int depth = 1;
    for (Widget* w = root.get(); w->getChildrenCount() > 0; ++depth)
        w = static_cast<Widget*>(w->getChildren()[0]);
    EXPECT_EQ(depth, LayoutLoader::kMaxDepth);
}

TEST_F(Layouts, EveryTypeNamedInTheFormatLoads) {
    for (const char* type : {"Widget", "Layout", "Button", "ImageView", "Text", "TextField", "EditBox",
                             "ScrollView", "ListView", "PageView", "Slider", "LoadingBar"}) {
        SCOPED_TRACE(type);
        // An unknown type is also built as a "Widget", so for that name only the empty log shows
        // that the type was recognised.
        LogCapture log;
        // The document holds nothing but a type: neither a left out version nor a left out text,
        // image or size may cause a report.
        std::unique_ptr<Widget> w =
            LayoutLoader::loadFromString(std::string(R"({"root": {"type": ")") + type + "\"}}", "t.UiJson");
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->getWidgetType(), type);
        EXPECT_EQ(log.text(), "");
    }
}

TEST_F(Layouts, SizeAppliesToAdaptingWidgetsOnlyWhenTheyDoNotAdapt) {
    std::unique_ptr<Widget> root = LayoutLoader::loadFromString(R"({"root": {"type": "Layout", "children": [
        {"type": "Text", "name": "fixed", "text": "hello world again", "fontSize": 20,
         "size": [100, 80], "autoSize": false},
        {"type": "Text", "name": "free", "text": "hello world again", "fontSize": 20, "size": [100, 80]},
        {"type": "ImageView", "name": "stretched", "image": {"file": "images/icon.png"},
         "size": [40, 20], "autoSize": false},
        {"type": "ImageView", "name": "plain", "image": {"file": "images/icon.png"}, "size": [40, 20]}
    ]}})",
                                                                "sizes.UiJson");
    ASSERT_NE(root, nullptr);
    auto* fixed = dynamic_cast<Text*>(root->findByPath("fixed"));
    // At font size 20 a character is 10 wide, as the 17 characters of "free" taking 170 show.
    // "hello world" would need 110, more than the 100 given, so each word gets its own line.
    // Without "autoSize": false the same size field is ignored and the text stays one line, 20 *
    // 1.2 = 24 high.
    EXPECT_EQ(fixed->getContentSize(), Size(100, 80));
    EXPECT_EQ(fixed->getLines().size(), 3u) << "wraps to the size it was given";
    EXPECT_EQ(root->findByPath("free")->getContentSize(), Size(170, 24));
    EXPECT_EQ(root->findByPath("stretched")->getContentSize(), Size(40, 20));
    // The widget takes 80 by 80 from its picture and ignores the 40 by 20 in the document, since
    // adapting is the default.
    EXPECT_EQ(root->findByPath("plain")->getContentSize(), Size(80, 80));
}
