/*
 * Checks which picture a button or image view shows and which size it reports. Touch tests put the
 * button into the scene and send fingers through the dispatcher, while size tests read a widget
 * that stands alone. Expected sizes come from the fixture pictures, such as 120x60 for the normal
 * button picture, so changing those files changes the results.
 */
#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

using namespace engine;

namespace {
class ButtonImage : public UiTest {};
}  // namespace

TEST_F(ButtonImage, ShownPictureFollowsTheStateAndFallsBackToNormal) {
    auto full =
        Button::create("images/button_normal.png", "images/button_pressed.png", "images/button_disabled.png");
    auto bare = Button::create("images/button_normal.png");
    // The scene takes ownership here and the raw pointers serve for the rest of the test. The
    // buttons stand 268 points apart, so a finger on one does not touch the other.
    Button* b = add(std::move(full));
    Button* n = add(std::move(bare));
    b->setPosition(320, 568);
    n->setPosition(320, 300);

    down({320, 568});
    EXPECT_EQ(b->getShownImage().name, "images/button_pressed.png");
    up({320, 568});
    EXPECT_EQ(b->getShownImage().name, "images/button_normal.png");
    b->setEnabled(false);
    EXPECT_EQ(b->getShownImage().name, "images/button_disabled.png");

    down({320, 300});
    // The state changes even without a picture for it; only the shown picture falls back to
    // normal.
    EXPECT_EQ(n->getState(), Button::State::Pressed);
    EXPECT_EQ(n->getShownImage().name, "images/button_normal.png") << "no pressed picture";
    up({320, 300});
    n->setBright(false);
    EXPECT_EQ(n->getShownImage().name, "images/button_normal.png") << "no disabled picture";
}

TEST_F(ButtonImage, ContentSizeIsThePictureUnlessNineSliced) {
    auto b = Button::create("images/button_normal.png");
    EXPECT_EQ(b->getContentSize(), Size(120, 60));
    // The requested size is remembered though it has no effect yet. Turning nine-slicing on brings
    // 300x88 into force without setting it again, and turning it off returns to the picture's
    // size.
    b->setContentSize({300, 88});
    EXPECT_EQ(b->getContentSize(), Size(120, 60)) << "a plain picture keeps its size";
    b->setScale9Enabled(true);
    b->setCapInsets({40, 0, 2, 2});
    EXPECT_EQ(b->getContentSize(), Size(300, 88));
    b->setScale9Enabled(false);
    EXPECT_EQ(b->getContentSize(), Size(120, 60));

    auto framed = Button::create("public/button_6.png", "", "", ImageSource::Frame);
    EXPECT_EQ(framed->getContentSize(), Size(110, 48)) << "a frame's original size";
    EXPECT_EQ(framed->getNormalImage().texturePath, "images/atlas.png");
    // The area in the atlas is 100x44, smaller than the frame's original 110x48. Layout has to use
    // the original size, not the packed one.
    EXPECT_EQ(framed->getNormalImage().textureRect, Rect(0, 0, 100, 44));
}

TEST_F(ButtonImage, MissingPictureIsEmptyButKeepsItsName) {
    // Must exist before the widgets are created, so that messages about their pictures are
    // captured.
    LogCapture log;
    auto b = Button::create("images/none.png");
    auto i = ImageView::create("public/none.png", ImageSource::Frame);
    EXPECT_EQ(b->getNormalImage().name, "images/none.png");
    EXPECT_FALSE(b->getNormalImage().found);
    EXPECT_EQ(b->getContentSize(), Size());
    EXPECT_EQ(i->getImage().name, "public/none.png");
    EXPECT_EQ(i->getContentSize(), Size());
    EXPECT_TRUE(log.contains("images/none.png"));
    EXPECT_TRUE(log.contains("public/none.png"));
}

TEST_F(ButtonImage, PressedZoomWhileHeldWithTheActionOn) {
    Button* b = add(Button::create("images/button_normal.png"));
    b->setPosition(320, 568);
    // The zoom is added to 1, so 0.2 gives a scale of 1.2 while pressed. It applies to the
    // renderer only, and only once the pressed action is enabled.
    b->setZoomScale(0.2f);
    down({320, 568});
    EXPECT_EQ(b->getRendererScale(), 1.0f) << "action off";
    up({320, 568});
    b->setPressedActionEnabled(true);
    down({320, 568});
    EXPECT_FLOAT_EQ(b->getRendererScale(), 1.2f);
    // The button is 60 high and centred at y 568, so 700 is well outside it. The zoom ends as the
    // finger leaves, before it is lifted.
    move({320, 700});
    EXPECT_EQ(b->getRendererScale(), 1.0f) << "finger off the button";
    up({320, 700});
    EXPECT_EQ(b->getScale(), 1.0f) << "the node itself is never scaled";
}

TEST_F(ButtonImage, TitleIsMeasuredWithTheLabelMetric) {
    auto b = Button::create("images/button_normal.png");
    b->setTitleText("确定 OK");
    b->setTitleFontName("fonts/new.ttf");
    // The font size is set after the text, so the measured size has to follow later changes.
    b->setTitleFontSize(30);
    // two CJK characters (30 each), a space and two ASCII letters (15 each); one line of 36
    EXPECT_EQ(b->getTitleSize(), Size(105, 36));
    b->setTitleFontSize(0);
    EXPECT_EQ(b->getTitleFontSize(), 30) << "a size of 0 is refused";
}

TEST_F(ButtonImage, ImageViewAdaptsToItsPictureUntilToldNotTo) {
    auto view = ImageView::create("images/icon.png");
    EXPECT_EQ(view->getContentSize(), Size(80, 80));
    EXPECT_FALSE(view->isTouchEnabled());
    // Kept but not applied while the view adapts to its picture. It takes effect when adapting is
    // turned off, and then survives loading another picture.
    view->setContentSize({40, 20});
    EXPECT_EQ(view->getContentSize(), Size(80, 80));
    view->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(view->getContentSize(), Size(40, 20));
    view->loadTexture("images/ball.png");
    EXPECT_EQ(view->getContentSize(), Size(40, 20));
    view->ignoreContentAdaptWithSize(true);
    EXPECT_EQ(view->getContentSize(), Size(30, 30));
    // Nine-slicing uses the stored 40x20 even though adapting is on again. With no insets set, the
    // 30x30 picture is cut into thirds, so the middle starts at 10,10 and is 10x10.
    view->setScale9Enabled(true);
    EXPECT_EQ(view->getContentSize(), Size(40, 20));
    EXPECT_EQ(view->getEffectiveCapInsets(), Rect(10, 10, 10, 10)) << "no insets: the middle third";
}
