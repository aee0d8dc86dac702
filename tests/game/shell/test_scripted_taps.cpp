// The taps of an unattended run: each path once, in order, when its node shows.
#include <gtest/gtest.h>

#include "ShellTest.h"
#include "engine/ui/Button.h"
#include "program.h"
#include "scripted_taps.h"

namespace {

// Plays a list of scene paths against real buttons and records the clicks in order. The buttons
// sit under a common panel that SetUp adds, and the tapper works through its list as frames are
// stepped, stopping at a path whose node is not showing yet. The last test checks that the command
// line delivers the same kind of list.
class ScriptedTapsTest : public ShellTest {
protected:
    engine::Button* button(const char* name, float x, std::vector<std::string>& clicks) {
        auto b = engine::Button::create();
        b->setName(name);
        // Turns off sizing by content, so the size set next holds and the tap has an area to hit.
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize({100, 60});
        b->setPosition(x, 500);
        // Keeps a reference to the caller's vector, which must outlive the button.
        b->addClickEventListener([&clicks, name](engine::Widget*) { clicks.push_back(name); });
        return panel_->addChild(std::move(b));
    }
    void SetUp() override {
        ShellTest::SetUp();
        auto panel = engine::Node::create();
        panel->setName("panel");
        panel_ = scene_->addChild(std::move(panel));
    }
    engine::Node* panel_ = nullptr;
};

TEST_F(ScriptedTapsTest, EachPathIsTappedOnceInOrderWhenItsNodeShows) {
    std::vector<std::string> clicks;
    button("first", 100, clicks)->setVisible(false);
    button("second", 300, clicks);
    // "second" is visible from the start but stands behind the hidden first. "panel/missing" never
    // appears, so it must stay pending without causing further clicks.
    installScriptedTaps({"panel/first", "second", "panel/missing"});
    steps(5);
    EXPECT_TRUE(clicks.empty());  // the first waits, and so does everything after it
    panel_->getChildByName("first")->setVisible(true);
    steps(3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second"}));
    steps(5);
    EXPECT_EQ(clicks.size(), 2u);
    EXPECT_EQ(findScenePath("panel/second"), panel_->getChildByName("second"));
    // A path reads from parent to child, so the reversed one finds nothing although both nodes
    // exist.
    EXPECT_EQ(findScenePath("second/panel"), nullptr);
}

TEST_F(ScriptedTapsTest, TheProgramTakesItsTapsInOrder) {
    std::string error;
    auto options = parseProgramOptions({"--tap", "a/b", "--seconds", "3", "--tap", "c"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->taps, (std::vector<std::string>{"a/b", "c"}));
    // A --tap without a path after it makes the whole parse fail.
    EXPECT_FALSE(parseProgramOptions({"--tap"}, error));
}

}  // namespace
