// Rising texts, their staggered groups and the boxed notice, on exact frames
// of the virtual clock (60 a second).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ShellTest.h"
#include "controller/global_func.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Label;

// Checks three kinds of message by exact frame: single rising labels, groups whose items show one
// after another, and a boxed notice with its lines. All of them hang below the running scene, so
// the tests find them by type, text or node name, and each steps call goes on from the frame the
// last one reached. Messages remove themselves when their time is up, so the end of a life is
// checked by searching the scene again and not through an old pointer. Expected colours pass
// through rgba, which narrows each channel to eight bits and makes the colour opaque.
engine::Color4B rgba(const data::Rgb& c) {
    return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255};
}

class RiseWordTest : public ShellTest {
protected:
    // Built anew on each call; a pointer taken from an earlier list must not be used once that
    // label's rise has ended.
    std::vector<Label*> labels() { return childrenOf<Label>(scene_); }
    // Gives the first label with exactly this text, or null, which is how a test sees that an item
    // has not shown yet.
    Label* labelWith(const std::string& text) {
        for (Label* l : labels()) {
            if (l->getString() == text) return l;
        }
        return nullptr;
    }
};

TEST_F(RiseWordTest, DefaultTextRisesFromTheCentreAndFadesOverThreeSeconds) {
    global_riseWord("金币不足");
    ASSERT_EQ(labels().size(), 1u);
    Label* l = labels()[0];
    EXPECT_EQ(l->getLocalZOrder(), 10000);
    EXPECT_EQ(l->getFontFile(), "fonts/new.ttf");
    EXPECT_FLOAT_EQ(l->getFontSize(), 32);
    EXPECT_EQ(l->getTextColor(), rgba(data::RISE_WORDS_WARNING));
    EXPECT_EQ(l->getOutlineColor(), engine::Color4B(70, 60, 50, 255));
    EXPECT_EQ(l->getOutlineSize(), 2);
    EXPECT_EQ(l->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(l->getPosition(), engine::Vec2(320, 568));

    // Half of the 180 frames: 568 + 100 = 668, and half of 255 is about 127.
    steps(90);
    EXPECT_NEAR(l->getPositionY(), 668, 0.01);
    EXPECT_NEAR(l->getOpacity(), 127, 1);
    steps(89);
    ASSERT_EQ(labels().size(), 1u);
    steps(1);  // frame 180: risen 200 px, faded, removed
    EXPECT_TRUE(labels().empty());
}

TEST_F(RiseWordTest, DelayedTextStandsStillAtFullOpacityThenRises) {
    global_riseWord("领取成功", RiseWordOptions()
                                    .withColor(data::RISE_WORDS_FAIL)
                                    .withDy(-40)
                                    .withDelay(0.5)
                                    .withPosition({100, 200})
                                    .withDuration(1));
    Label* l = labels().at(0);
    EXPECT_EQ(l->getTextColor(), rgba(data::RISE_WORDS_FAIL));
    steps(30);
    // The offset is added to the given position, 200 - 40 = 160, and half of the 200 px rise later
    // gives 260. Delay and rise take 30 + 60 frames, so the label is still there on frame 89 and
    // gone on frame 90.
    EXPECT_EQ(l->getPosition(), engine::Vec2(100, 160));
    EXPECT_EQ(l->getOpacity(), 255);
    steps(30);  // half of the 1 s rise
    EXPECT_NEAR(l->getPositionY(), 260, 0.01);
    steps(29);
    ASSERT_EQ(labels().size(), 1u);
    steps(1);
    EXPECT_TRUE(labels().empty());
}

TEST_F(RiseWordTest, SpriteSitsJustLeftOfTheTextAndLeavesWithIt) {
    // "ab" at size 32 with a 2 px outline is 2 x 16 + 4 = 36 wide; the sprite, 32 wide at x scale 2, 64.
    struct Row {
        int alignment;
        engine::Vec2 anchor;
        float spriteX;
    };
    // The left edge of the text follows its anchor: 320 - 18, 320 or 320 - 36. Another 32, half of
    // the sprite's 64, puts the sprite's centre where its right edge touches the text.
    const Row rows[] = {{RISE_ALIGN_CENTER, {0.5f, 0.5f}, 320 - 18 - 32},
                        {RISE_ALIGN_LEFT, {0.0f, 0.5f}, 320 - 32},
                        {RISE_ALIGN_RIGHT, {1.0f, 0.5f}, 320 - 36 - 32}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.alignment);
        auto sprite = engine::Sprite::create("effect/particle/fire.png");
        sprite->setScale(2, 3);
        // Taken before ownership moves into the RiseItem. It is good until the rise ends on frame
        // 180, so the last check searches the scene instead.
        engine::Sprite* sp = sprite.get();
        global_riseWord(RiseItem("ab", std::move(sprite)),
                        RiseWordOptions().withDy(10).withAlignment(row.alignment));
        Label* l = labelWith("ab");
        ASSERT_NE(l, nullptr);
        ASSERT_FLOAT_EQ(l->getContentSize().width, 36);
        EXPECT_EQ(l->getAnchorPoint(), row.anchor);
        EXPECT_EQ(sp->getParent(), scene_);
        EXPECT_EQ(sp->getLocalZOrder(), 10000);
        EXPECT_FLOAT_EQ(sp->getPositionX(), row.spriteX);
        EXPECT_FLOAT_EQ(sp->getPositionY(), 578);
        steps(90);
        EXPECT_NEAR(sp->getPositionY(), 678, 0.01);
        EXPECT_NEAR(sp->getOpacity(), l->getOpacity(), 1);
        steps(90);
        EXPECT_TRUE(childrenOf<engine::Sprite>(scene_).empty());
        EXPECT_TRUE(labels().empty());
    }
}

TEST_F(RiseWordTest, SuccessTextTakesTheSuccessColour) {
    global_riseSuccess("强化成功");
    EXPECT_EQ(labels().at(0)->getTextColor(), rgba(data::RISE_WORDS_SUCCESS));
    // A colour in the options wins over the success default. The first text is still on the scene,
    // so this one has to be found by its string.
    global_riseSuccess("x", RiseWordOptions().withColor({1, 2, 3}));
    EXPECT_EQ(labelWith("x")->getTextColor(), engine::Color4B(1, 2, 3, 255));
}

TEST_F(RiseWordTest, GroupStacksItemsAnIntervalApartEachFivePointsLower) {
    global_riseWords({"a", "b", "c"});
    // Item k shows at frame 36 k, 110 + 5 k below the centre.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::string text(1, static_cast<char>('a' + k));
        if (k > 0) {
            // The first item shows at once; each later one is checked one frame before it is due
            // and again on its frame, 36 after the item before.
            steps(35);
            EXPECT_EQ(labelWith(text), nullptr);
            steps(1);
        }
        Label* l = labelWith(text);
        ASSERT_NE(l, nullptr);
        // Gives y 458, 453 and 448 for the three items, each read on the frame where it appears,
        // before it has risen.
        EXPECT_EQ(l->getPosition(), engine::Vec2(320, 568 - 110 - 5 * k));
        EXPECT_EQ(l->getTextColor(), rgba(data::RISE_WORDS_SUCCESS));
        EXPECT_EQ(l->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
    // This is frame 72, when no rise has ended yet, so all three are on the scene together.
    EXPECT_EQ(labels().size(), 3u);
}

TEST_F(RiseWordTest, GroupItemsCarryTheirSpritesWhenTheyShow) {
    std::vector<RiseItem> items;
    items.emplace_back("金币");
    items.emplace_back("钻石", engine::Sprite::create("effect/particle/fire.png"));
    global_riseWords(std::move(items));
    // The sprite belongs to the second item, so it must stay off the scene until that item's text
    // shows on frame 36.
    EXPECT_TRUE(childrenOf<engine::Sprite>(scene_).empty());
    steps(36);
    auto sprites = childrenOf<engine::Sprite>(scene_);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0]->getPositionY(), labelWith("钻石")->getPositionY());
    steps(180);
    EXPECT_TRUE(childrenOf<engine::Sprite>(scene_).empty());
    EXPECT_TRUE(labels().empty());
}

TEST_F(RiseWordTest, ScatteredGroupsDrawTheirOffsetsFromTheCosmeticStreamAlone) {
    // The cosmetic draws in order: r once per call, then s for each item as it shows; the game
    // stream, which decides play, is left where it was.
    engine::Random::seedAll(77);
    const int b = -110 + static_cast<int>(engine::Random::cosmetic().nextInt(1, 10));
    int s[3];
    for (int& v : s) v = static_cast<int>(engine::Random::cosmetic().nextInt(1, 3));
    // The first number of the game stream for this seed; getting the same one after the group has
    // shown means that nothing was drawn from it in between.
    const uint64_t nextGameDraw = engine::Random::game().nextU64();
    engine::Random::seedAll(77);

    const std::vector<data::Rgb> colours = {data::RISE_WORDS_FAIL, data::RISE_WORDS_WARNING, {10, 20, 30}};
    global_riseWords3({"x", "y", "z"}, colours,
                      RiseWordsOptions().withPosition({300, 500}).withAlignment(RISE_ALIGN_LEFT));
    EXPECT_TRUE(labels().empty());
    int frame = 0;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const int showAt = 12 + 36 * k;  // 0.2 s + k x 0.6 s
        // frame holds the clock's place, so each pass stops one frame short of showAt: 11 steps to
        // frame 11, then 35 each to frames 47 and 83. At that point only the k earlier items may
        // be there.
        steps(showAt - 1 - frame);
        EXPECT_EQ(labels().size(), static_cast<size_t>(k));
        steps(1);
        frame = showAt;
        Label* l = labelWith(std::string(1, static_cast<char>('x' + k)));
        ASSERT_NE(l, nullptr);
        EXPECT_FLOAT_EQ(l->getPositionY(), 500 + b - 5 * k + s[k]);
        EXPECT_FLOAT_EQ(l->getPositionX(), 300);
        EXPECT_EQ(l->getTextColor(), rgba(colours[k]));
        EXPECT_EQ(l->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    }
    EXPECT_EQ(engine::Random::game().nextU64(), nextGameDraw);
}

TEST_F(RiseWordTest, FirstScatteredItemStartsBetween97And108Below) {
    std::set<float> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::seedAll(seed);
        global_riseWords2({"q"});
        steps(12);
        Label* l = labelWith("q");
        ASSERT_NE(l, nullptr);
        // The distance is 110 - r - s, with r from 1 to 10 and s from 1 to 3: at most 110 - 1 - 1
        // = 108 and at least 110 - 10 - 3 = 97.
        const float below = 568 - l->getPositionY();
        EXPECT_GE(below, 97);
        EXPECT_LE(below, 108);
        EXPECT_EQ(l->getTextColor(), rgba(data::RISE_WORDS_SUCCESS));
        seen.insert(below);
        // Its rise is not over, and left in place it would be the "q" that labelWith finds for the
        // next seed.
        l->removeFromParent();
    }
    EXPECT_GT(seen.size(), 5u);  // the offsets do vary
}

TEST_F(RiseWordTest, MissingColourFallsBackAndIsLogged) {
    // Made before the call, so the message is caught whether it is logged at once or when the item
    // shows. It counts items from one: "item 2" is "y".
    engine::LogCapture log;
    global_riseWords3({"x", "y"}, {data::RISE_WORDS_FAIL});
    steps(48);
    EXPECT_EQ(labelWith("y")->getTextColor(), rgba(data::RISE_WORDS_SUCCESS));
    EXPECT_TRUE(log.contains("no colour for item 2"));
}

TEST_F(RiseWordTest, ReplacedSceneTakesTheItemsNotYetShown) {
    global_riseWords({"a", "b"});
    steps(10);
    // "b" is due on frame 36, after this change on frame 10, and the 60 frames that follow run
    // well past it. An empty new scene shows that the waiting item went with the old one.
    director()->replaceScene(engine::Scene::create("Next"));
    steps(60);
    engine::Scene* next = director()->getRunningScene();
    ASSERT_EQ(next->getName(), "Next");
    EXPECT_TRUE(childrenOf<Label>(next).empty());
}

class BlockWordsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The box's frame is looked up by sprite frame name, so the sheet has to be loaded before
        // a notice is shown. A failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("public0.plist"));
    }
    engine::Node* box() { return scene_->getChildByName("global_blockword"); }
    // An empty list when there is no box, so callers need no check of their own after the notice
    // has gone.
    std::vector<Label*> texts() { return box() ? childrenOf<Label>(box()) : std::vector<Label*>{}; }
};

TEST_F(BlockWordsTest, SingleTextBoxAndItsTimings) {
    global_ShowBlockWords("背包已满");
    engine::Node* b = box();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getLocalZOrder(), 999);
    EXPECT_EQ(b->getContentSize(), engine::Size(400, 58));
    EXPECT_EQ(b->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(b->getPosition(), engine::Vec2(320, 568));
    auto frames = childrenOf<engine::Scale9Sprite>(b);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]->getSpriteFrameName(), "public/new/whitebg.png");
    // 12 wider than the box and centred on it, so it reaches 6 past each side.
    EXPECT_EQ(frames[0]->getPreferredSize(), engine::Size(412, 58));
    EXPECT_EQ(frames[0]->getPosition(), engine::Vec2(200, 29));
    EXPECT_FLOAT_EQ(frames[0]->getScale(), 0.1f);

    steps(5);
    EXPECT_TRUE(texts().empty());
    steps(1);  // 0.1 s: the frame has grown and the text is in
    EXPECT_FLOAT_EQ(frames[0]->getScale(), 1.0f);
    ASSERT_EQ(texts().size(), 1u);
    Label* t = texts()[0];
    EXPECT_EQ(t->getString(), "背包已满");
    EXPECT_EQ(t->getPosition(), engine::Vec2(200, 30));
    EXPECT_FLOAT_EQ(t->getFontSize(), 32);
    EXPECT_EQ(t->getFontFile(), "fonts/new.ttf");
    EXPECT_EQ(t->getTextColor(), rgba(data::RISE_WORDS_WARNING));

    steps(24);  // 0.5 s: the fade to 50 begins
    EXPECT_EQ(b->getOpacity(), 255);
    // The fade runs from 255 to 50 over frames 30 to 120. On frame 75 that is 255 - 102.5, about
    // 152; on frame 119 it is 255 - 205 x 89 / 90, about 52.
    steps(45);  // half of the fade
    EXPECT_NEAR(b->getOpacity(), 152, 1);
    steps(15);  // 1.5 s: the squash begins
    EXPECT_FLOAT_EQ(b->getScaleY(), 1.0f);
    EXPECT_LT(b->getOpacity(), 255);
    // The squash takes six frames, up to frame 96, and flattens the height alone while the fade
    // goes on beside it.
    steps(6);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.0f);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
    steps(23);  // frame 119
    ASSERT_EQ(box(), b);
    EXPECT_NEAR(b->getOpacity(), 52, 1);                   // 89 of the fade's 90 frames
    EXPECT_EQ(t->getDisplayedOpacity(), b->getOpacity());  // the texts fade with the box
    steps(1);                                              // 2 s
    EXPECT_EQ(box(), nullptr);
}

TEST_F(BlockWordsTest, ListLinesStackFromTheTopInTheirColours) {
    const std::vector<data::Rgb> colours = {data::RISE_WORDS_FAIL, data::RISE_WORDS_SUCCESS, {1, 2, 3}};
    global_ShowBlockWords(std::vector<std::string>{"一", "二", "三"},
                          BlockWordsOptions().withColors(colours).withPosition({100, 900}).withDuration(1));
    engine::Node* b = box();
    ASSERT_NE(b, nullptr);
    // The height is 20 plus 38 a line, here 20 + 3 x 38 = 134. The same sum gives the 96, 58 and
    // 20 of the tests with two lines, one line and none.
    EXPECT_EQ(b->getContentSize(), engine::Size(400, 134));
    EXPECT_EQ(b->getPosition(), engine::Vec2(100, 900));
    steps(6);
    auto lines = texts();
    ASSERT_EQ(lines.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The first line is 29 below the top edge and the others follow 38 apart: y 105, 67 and
        // 29.
        EXPECT_EQ(lines[k]->getPosition(), engine::Vec2(200, 134 - 29 - 38 * k));
        EXPECT_FLOAT_EQ(lines[k]->getFontSize(), 30);
        EXPECT_EQ(lines[k]->getTextColor(), rgba(colours[k]));
    }
    steps(53);
    EXPECT_NE(box(), nullptr);
    steps(1);  // the 1 s duration
    EXPECT_EQ(box(), nullptr);
}

TEST_F(BlockWordsTest, OneColourForEveryLineAndABracedListIsALine) {
    global_ShowBlockWords({"只有一行"}, BlockWordsOptions().withColor(data::RISE_WORDS_FAIL));
    EXPECT_EQ(box()->getContentSize(), engine::Size(400, 58));
    steps(6);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0]->getPosition(),
              engine::Vec2(200, 29));  // a list's first line, not the single text's place
    EXPECT_FLOAT_EQ(texts()[0]->getFontSize(), 30);
    EXPECT_EQ(texts()[0]->getTextColor(), rgba(data::RISE_WORDS_FAIL));
}

TEST_F(BlockWordsTest, SecondNoticeReplacesTheFirstAtOnce) {
    global_ShowBlockWords("第一条");
    engine::Node* first = box();
    // The first text would come in on frame 6, so it is still waiting when the second notice takes
    // over the box.
    steps(3);  // 0.05 s
    global_ShowBlockWords(std::vector<std::string>{"第二条", "下一行"});
    ASSERT_EQ(box(), first);  // the one box, reused
    int named = 0;
    // Adds one for each child with the name, since a lookup by name could not reveal a second box.
    for (engine::Node* n : scene_->getChildren()) named += n->getName() == "global_blockword";
    EXPECT_EQ(named, 1);
    EXPECT_EQ(box()->getContentSize(), engine::Size(400, 96));

    std::set<std::string> seen;
    int frame = 3;
    // Collects each text shown until the box goes; "第一条" missing from the set means that the
    // waiting text was dropped. The limit of 400 ends the loop if the box never leaves.
    while (box() && frame < 400) {
        for (Label* t : texts()) seen.insert(t->getString());
        steps(1);
        ++frame;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"第二条", "下一行"}));
    EXPECT_EQ(frame, 3 + 120);  // the timings restarted with the second notice
}

TEST_F(BlockWordsTest, EmptyListShowsAnEmptyBox20High) {
    global_ShowBlockWords(std::vector<std::string>{});
    // Looks at all 119 frames before the 2 s end, so a text coming in at any point would be
    // noticed.
    for (int frame = 1; frame < 120; ++frame) {
        steps(1);
        ASSERT_NE(box(), nullptr) << frame;
        ASSERT_TRUE(texts().empty()) << frame;
    }
    EXPECT_EQ(box()->getContentSize(), engine::Size(400, 20));
    EXPECT_EQ(childrenOf<engine::Scale9Sprite>(box()).at(0)->getPreferredSize(), engine::Size(412, 20));
    steps(1);
    EXPECT_EQ(box(), nullptr);
}

TEST_F(BlockWordsTest, ReusedBoxIsResetFromItsSquash) {
    global_ShowBlockWords("a");
    // Frame 100 lies between the end of the squash on 96 and the removal on 120, so the box being
    // reused has no height and is partly faded.
    steps(100);  // squashed and fading
    global_ShowBlockWords("b");
    EXPECT_FLOAT_EQ(box()->getScaleY(), 1.0f);
    EXPECT_EQ(box()->getOpacity(), 255);
    steps(6);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0]->getString(), "b");
}

}  // namespace
