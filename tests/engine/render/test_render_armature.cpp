// Armature nodes drawn as their bones: pictures at the pose, the pose moving
// with the animation, opacity cascading, replaced displays, and a named box
// for a node without an armature.
#include <algorithm>

#include "RenderTest.h"
#include "engine/armature/ArmatureNode.h"

namespace {

using engine::ArmatureDisplay;
using engine::ArmatureNode;
using engine::Color4B;
using engine::Vec2;

// A badge: a 40 x 40 base with a 20 x 20 star 60 above it; "slide" moves the base 100 to the
// right over 10 frames at 60 fps, the star with it.
const char* const kBadge = R"({"armatures": {"badge": {
  "bones": [{"name": "base", "displays": [{"file": "base.png"}]},
            {"name": "star", "parent": "base", "y": 60, "displays": [{"file": "star.png"}]}],
  "animations": {"slide": {"frames": 10, "bones": {"base": [{"frame": 0, "x": 0}, {"frame": 10, "x": 100}]}}}
}}})";

class DrawArmatures : public RenderTest {
protected:
    static constexpr Vec2 kAt{320, 400};

    void SetUp() override {
        RenderTest::SetUp();
        pictures_.write("badge.UiJson", kBadge);
        solid("base.png", 40, 40, kRed);
        solid("star.png", 20, 20, kBlue);
        solid("gold.png", 20, 20, kGreen);
    }

    ArmatureNode* badge(const std::string& file = "badge.UiJson") {
        auto node = ArmatureNode::create(file, "badge");
        node->setPosition(kAt);
        return add(std::move(node));
    }

    static bool is(Color4B a, Color4B b) { return rktest::sameColour(a, b, 3); }
};

TEST_F(DrawArmatures, BonesShowTheirPicturesAtThePose) {
    ArmatureNode* n = badge();
    Frame setup = draw();
    EXPECT_TRUE(is(setup.shot.at({320, 400}), kRed));
    EXPECT_TRUE(is(setup.shot.at({320, 460}), kBlue));
    EXPECT_TRUE(is(setup.shot.at({320, 430}), kBackground));
    EXPECT_TRUE(setup.stats.placeholders.empty());

    n->play("slide");
    steps(5);  // half way: the base at (370, 400)
    auto half = shoot();
    EXPECT_TRUE(is(half.at({370, 400}), kRed));
    EXPECT_TRUE(is(half.at({370, 460}), kBlue));
    EXPECT_TRUE(is(half.at({320, 400}), kBackground));
    steps(5);
    auto end = shoot();
    EXPECT_TRUE(is(end.at({420, 400}), kRed));
    EXPECT_TRUE(is(end.at({420, 460}), kBlue));

    EXPECT_TRUE(n->replaceDisplay("star", ArmatureDisplay::file("gold.png")));
    EXPECT_TRUE(is(shoot().at({420, 460}), kGreen));
    n->setOpacity(0);  // as a fade out leaves it: the bones' pictures go with it
    auto faded = shoot();
    EXPECT_TRUE(is(faded.at({420, 400}), kBackground));
    EXPECT_TRUE(is(faded.at({420, 460}), kBackground));
}

TEST_F(DrawArmatures, ANodeWithoutAnArmatureIsANamedBox) {
    badge("absent.UiJson");
    const Frame frame = draw();
    ASSERT_EQ(frame.stats.placeholders.size(), 1u);
    EXPECT_EQ(frame.stats.placeholders[0].label, "ArmatureNode badge");
    EXPECT_TRUE(frame.stats.placeholders[0].pixels.containsPoint({320, 1136 - 400}));
}

}  // namespace
