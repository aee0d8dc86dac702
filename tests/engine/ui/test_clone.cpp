/*
 * Checks that a cloned widget tree has the same state as its model but acts on its own. To compare
 * whole trees, describe writes each widget and its children as text, and the test compares the two
 * strings, so a mismatch shows the differing field. The other tests tap or type into clones and
 * confirm that callbacks and text do not pass between model and copy. A state that describe does
 * not write is not compared, so new widget properties need adding there.
 */
#include <sstream>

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

// The source is part of the text so that a file and an atlas frame of the same name compare as
// different. The size is cut to whole numbers, for example "a.png(120x60)", or
// "a.png@frame(120x60)" for a frame.
std::string image(const UiImage& i) {
    return i.name + (i.source == ImageSource::Frame ? "@frame" : "") + "(" +
           std::to_string(int(i.size.width)) + "x" + std::to_string(int(i.size.height)) + ")";
}

// Every state that the tests compare, one line per widget, children indented.
void describe(const Node* n, std::ostringstream& out, int depth) {
    // A node that is not a widget ends the walk here, so its whole subtree is left out of the
    // text.
    auto* w = dynamic_cast<const Widget*>(n);
    if (!w) return;
    const Vec2 p = w->getPosition(), a = w->getAnchorPoint();
    const Size s = w->getContentSize();
    out << std::string(depth * 2, ' ') << w->getWidgetType() << " '" << w->getName() << "' tag "
        << w->getTag() << " z " << w->getLocalZOrder() << " at " << p.x << "," << p.y << " size " << s.width
        << "x" << s.height << " anchor " << a.x << "," << a.y << " scale " << w->getScaleX() << ","
        << w->getScaleY() << " rot " << w->getRotation() << " vis " << w->isVisible() << " op "
        << int(w->getOpacity()) << " col " << int(w->getColor().r) << "/" << int(w->getColor().g) << "/"
        << int(w->getColor().b) << " touch " << w->isTouchEnabled() << " en " << w->isEnabled() << " bright "
        << w->isBright() << " swallow " << w->isSwallowTouches() << " adapt "
        << w->isIgnoreContentAdaptWithSize();
    // These checks are separate ifs, not an else chain, because a widget can match several types.
    // One that derives from another then prints the fields of both. Enum values are cast to int so
    // that they can be streamed.
    if (auto* x = dynamic_cast<const Layout*>(w))
        out << " bg " << int(x->getBackGroundColorType()) << "/" << int(x->getBackGroundColorOpacity()) << " "
            << image(x->getBackGroundImage()) << " clip " << x->isClippingEnabled();
    if (auto* x = dynamic_cast<const ScrollView*>(w))
        out << " dir " << int(x->getDirection()) << " inner " << x->getInnerContainerSize().height
            << " offset " << x->getScrollOffset().y << " bounce " << x->isBounceEnabled() << " inertia "
            << x->isInertiaScrollEnabled();
    if (auto* x = dynamic_cast<const ListView*>(w))
        out << " margin " << x->getItemsMargin() << " items " << x->getItemCount();
    if (auto* x = dynamic_cast<const PageView*>(w)) out << " page " << x->getCurrentPageIndex();
    if (auto* x = dynamic_cast<const Button*>(w))
        out << " " << image(x->getNormalImage()) << " " << image(x->getPressedImage()) << " "
            << image(x->getDisabledImage()) << " s9 " << x->isScale9Enabled() << " title '"
            << x->getTitleText() << "' " << x->getTitleFontName() << " " << x->getTitleFontSize() << " zoom "
            << x->isPressedActionEnabled();
    if (auto* x = dynamic_cast<const ImageView*>(w))
        out << " " << image(x->getImage()) << " s9 " << x->isScale9Enabled();
    if (auto* x = dynamic_cast<const Text*>(w))
        out << " '" << x->getString() << "' " << x->getFontName() << " " << x->getFontSize() << " outline "
            << x->getOutlineSize() << " area " << x->getTextAreaSize().width;
    if (auto* x = dynamic_cast<const TextField*>(w))
        out << " '" << x->getString() << "' ph '" << x->getPlaceHolder() << "' max " << x->getMaxLength();
    if (auto* x = dynamic_cast<const EditBox*>(w))
        out << " '" << x->getText() << "' ph '" << x->getPlaceHolder() << "' max " << x->getMaxLength()
            << " mode " << int(x->getInputMode()) << " flag " << int(x->getInputFlag()) << " ret "
            << int(x->getReturnType()) << " " << image(x->getBackground());
    if (auto* x = dynamic_cast<const Slider*>(w))
        out << " percent " << x->getPercent() << " " << image(x->getBarImage());
    if (auto* x = dynamic_cast<const LoadingBar*>(w))
        out << " percent " << x->getPercent() << " dir " << int(x->getDirection());
    out << "\n";
    // Children follow on their own lines, two spaces deeper. Their order is part of the text, so a
    // copy with the same children in another order does not match.
    for (const Node* c : lookupChildren(n)) describe(c, out, depth + 1);
}

// Starts the walk at depth 0. Neither the parent nor the running state is written, so a detached
// copy can equal a model that sits inside a tree.
std::string describe(const Node* n) {
    std::ostringstream out;
    describe(n, out, 0);
    return out.str();
}

class Clones : public UiTest {};

}  // namespace

TEST_F(Clones, CloneOfALoadedTreeKeepsEveryState) {
    std::unique_ptr<Widget> root = LayoutLoader::load("StageRes/sample.UiJson");
    ASSERT_NE(root, nullptr);
    // This points into the tree that root owns, so root has to stay alive until the last
    // comparison.
    Widget* panel = root->findByPath("panel_main");
    // States changed after loading are copied too.
    static_cast<ListView*>(panel->findByPath("listview_rows"))->jumpToBottom();
    // The layout file has to give these names the expected types, since static_cast does not check
    // them.
    static_cast<EditBox*>(panel->findByPath("input_name"))->setText("typed");
    panel->findByPath("button_ok")->setEnabled(false);

    std::unique_ptr<Widget> copy = panel->clone();
    // The clone comes back without a parent and not running, and the caller owns it until it is
    // added somewhere.
    EXPECT_EQ(copy->getParent(), nullptr);
    EXPECT_FALSE(copy->isRunning());
    EXPECT_EQ(describe(copy.get()), describe(panel));
    // Guards the comparison above: if the scroll were missing from the text, two equal strings
    // would prove nothing about it.
    EXPECT_NE(describe(panel).find("offset 70"), std::string::npos) << "the description sees the scroll";
}

TEST_F(Clones, CallbacksStayWithTheModelAndCopiesActAlone) {
    auto rowModel = Layout::create();
    rowModel->setContentSize({400, 100});
    auto b = Button::create("images/button_normal.png");
    b->setName("button_get");
    b->setPosition(200, 50);
    rowModel->addChild(std::move(b));
    auto label = Text::create("model", "fonts/W5.ttf", 20);
    label->setName("name");
    rowModel->addChild(std::move(label));
    int modelClicks = 0;
    // Set before any clone is made, so a clone that copied callbacks would raise modelClicks when
    // tapped.
    rowModel->findByPath("button_get")->addClickEventListener([&](Widget*) { ++modelClicks; });

    auto l = ListView::create();
    // Three rows of 100 match the height of 300, so the middle row can be tapped without
    // scrolling.
    l->setContentSize({400, 300});
    ListView* list = add(std::move(l));
    std::vector<std::string> clicked;
    for (int i = 0; i < 3; ++i) {
        Widget* r = list->pushBackCustomItem(rowModel->clone());
        static_cast<Text*>(r->findByPath("name"))->setString("row " + std::to_string(i));
        // The row pointer is captured by value because it is local to the loop pass, while clicked
        // outlives the loop. The label is read at click time and from the callback's own row, so
        // the text shows which copy answered.
        r->findByPath("button_get")->addClickEventListener([&clicked, r](Widget*) {
            clicked.push_back(static_cast<Text*>(r->findByPath("name"))->getString());
        });
    }
    // Items count from 0, so this is the second row, labelled "row 1".
    tap(centreOf(list->getItem(1)->findByPath("button_get")));
    EXPECT_EQ(clicked, std::vector<std::string>{"row 1"});
    EXPECT_EQ(modelClicks, 0);
    EXPECT_EQ(static_cast<Text*>(rowModel->findByPath("name"))->getString(), "model");

    // A clone made without setting a callback has none.
    Widget* bare = list->pushBackCustomItem(rowModel->clone());
    // The fourth row lies below the visible 300 points, so the list has to scroll before a tap can
    // reach its button.
    list->jumpToBottom();
    tap(centreOf(bare->findByPath("button_get")));
    EXPECT_EQ(modelClicks, 0);
    // Still the one entry from the earlier tap: the new clone has no callback from the model and
    // none from the other rows.
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(Clones, CopiesOfTextInputsKeepTheirRules) {
    auto box = EditBox::create({280, 45}, "login/editBoxBG.png", ImageSource::Frame);
    box->setMaxLength(3);
    box->setInputFlag(EditBox::InputFlag::Password);
    box->setInputMode(EditBox::InputMode::SingleLine);
    // clone returns a plain Widget pointer. The cast checks that the copy is really an EditBox,
    // and copy stays its owner while c is used.
    std::unique_ptr<Widget> copy = box->clone();
    auto* c = dynamic_cast<EditBox*>(copy.get());
    ASSERT_NE(c, nullptr);
    // Five characters go in and three stay. The limit counts characters, not UTF-8 bytes: each of
    // these takes three bytes, so a limit of 3 bytes would leave only one. The password flag then
    // shows one star for each character kept.
    c->insertText("用户名测试");
    EXPECT_EQ(c->getText(), "用户名");
    EXPECT_EQ(c->getDisplayedText(), "***");
    // The model stays empty, so the two boxes share their rules but not their text.
    EXPECT_EQ(box->getText(), "");
}
