// The reward pop-up: its row of rewards and line, its buttons, and the "pass"
// form that closes by itself, each close running one callback.
#include <gtest/gtest.h>

#include "UikitTest.h"
#include "controller/audio_manager.h"
#include "engine/ui/Text.h"
#include "view/Layer/PopLayer.h"
#include "view/Sprite/ItemSprite.h"

namespace {

using uikittest::UikitTest;

class PopGainTest : public UikitTest {
protected:
    // The scene owns the pop-up, so the pointer is good only while it is open. Tests that wait for
    // the close wrap it in a NodeRef.
    PopLayer* open(const PopParamsPtr& params) { return scene_->addChild(PopLayer::Gain(params), 999); }
    PopParamsPtr counting() {
        auto p = std::make_shared<PopParams>();
        // The frame is kept along with the count, because the "pass" test checks when the callback
        // ran and not only that it did.
        p->surecallback = [this] {
            ++sures_;
            sureFrames_.push_back(frame());
        };
        p->cancelcallback = [this] { ++cancels_; };
        return p;
    }
    std::vector<ItemSprite*> rewards(PopLayer* pop) {
        std::vector<ItemSprite*> out;
        // The cast is unchecked: it relies on the name "gain_icon" being given to ItemSprite nodes
        // only.
        for (engine::Node* n : findAll("gain_icon", pop)) out.push_back(static_cast<ItemSprite*>(n));
        return out;
    }
    int sures_ = 0;
    int cancels_ = 0;
    std::vector<uint64_t> sureFrames_;
};

TEST_F(PopGainTest, RewardsStandInOneCentredRowWithTheLineBelow) {
    auto p = counting();
    p->gold = 1250;
    p->diamond = 30;
    p->items = {{1100001, 2, std::nullopt}, {5011100, 1, PartOrder(3)}};
    p->description = "首通奖励";
    PopLayer* pop = open(p);
    // Gain() also hands the panel back through the parameters, so a caller that kept them can
    // reach it.
    EXPECT_EQ(p->panel.get(), pop->Pop);

    auto* row = find("gain_list", pop);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getPosition(), engine::Vec2(320, 640));
    const std::vector<ItemSprite*> icons = rewards(pop);
    ASSERT_EQ(icons.size(), 4u);
    // Icons stand 110 apart around the row's origin, so four start at -(3 * 110) / 2 = -165. Gold
    // comes first, then diamonds, then the items in the given order, which puts the part at index
    // 3.
    const float xs[] = {-165, -55, 55, 165};
    for (size_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(icons[k]->getPositionX(), xs[k]);
    EXPECT_EQ(icons[0]->equipId, (std::variant<int, std::string>(std::string("gold"))));
    EXPECT_EQ(icons[0]->getCountLabel()->getString(), "x1250");
    EXPECT_EQ(icons[3]->order, PartOrder(3));  // keyed by the part key 5011100-3
    ASSERT_NE(icons[0]->nameLabel, nullptr);

    auto* line = find<engine::Label>("gain_description", pop);
    ASSERT_NE(line, nullptr);
    // With a row at 640, the line lies 100 below it.
    EXPECT_EQ(line->getPosition(), engine::Vec2(320, 540));
    EXPECT_EQ(line->getFontSize(), 25);
}

TEST_F(PopGainTest, NoRewardsLeaveNoRowAndTheLineAtTheRowsPlace) {
    auto p = counting();
    // The amount may come as a text, and "0" must count as no reward just like an unset amount.
    // Otherwise an icon with nothing to give would appear.
    p->gold = "0";
    p->description = "挑战失败";
    PopLayer* pop = open(p);
    EXPECT_EQ(find("gain_list", pop), nullptr);
    EXPECT_EQ(pop->Layer_Gain_List(p).second, 0);
    // Without a row the line moves up from 540 to 640 and leaves no gap.
    EXPECT_EQ(find("gain_description", pop)->getPosition(), engine::Vec2(320, 640));

    auto bare = counting();
    PopLayer* plain = open(bare);
    EXPECT_EQ(find("gain_list", plain), nullptr);
    EXPECT_EQ(find("gain_description", plain), nullptr);
    EXPECT_NE(find("title", plain), nullptr);
    EXPECT_NE(find("button_sure", plain), nullptr);
}

TEST_F(PopGainTest, OpensWithTheRewardSoundAndTheCallersTexts) {
    // Audio is set up first because the reward sound is played while the pop-up opens.
    audio_manager::getInstance().init();
    auto p = counting();
    p->labels = PopLabels{};
    p->labels->title = "通关奖励";
    p->labels->des = "再接再厉";
    p->labels->button = "收下";
    p->system_figure = "systemrole/bag.png";
    PopLayer* pop = open(p);
    bool played = false;
    // Every recorded call is looked at, so other sounds played around the opening do not matter.
    for (const auto& call : headlessAudio().callsOf("playEffect"))
        played |= call.path == "sound/get_awards.wav";
    EXPECT_TRUE(played);
    EXPECT_EQ(find<engine::Text>("title", pop)->getString(), "通关奖励");
    EXPECT_EQ(find<engine::Text>("label", find("button_sure", pop))->getString(), "收下");
    EXPECT_EQ(find<engine::Label>("gain_des", pop)->getString(), "再接再厉");
    EXPECT_TRUE(find("image_system_figure", pop)->isVisible());
    // The panel starts transparent and is fully shown 15 frames later.
    EXPECT_EQ(pop->Pop->getOpacity(), 0);
    steps(15);
    EXPECT_EQ(pop->Pop->getOpacity(), 255);
}

// "pass": shown 4 s, faded out over 1 s, then closed in 0.2 s with the sure
// callback at the start of that close; a close by touch before runs only its own.
TEST_F(PopGainTest, ThePassFormClosesByItselfAndEveryCloseRunsOneCallback) {
    struct Case {
        const char* name;
        const char* tapped;  // at 4.9 s, or nothing
        int sures;
        int cancels;
    };
    for (const Case c : {Case{"by itself", nullptr, 1, 0}, Case{"button at 4.9 s", "button_sure", 1, 0},
                         Case{"backdrop at 4.9 s", "Pop_Gain", 0, 1}}) {
        SCOPED_TRACE(c.name);
        sures_ = cancels_ = 0;
        sureFrames_.clear();
        auto p = counting();
        p->poptype = "pass";
        engine::NodeRef<PopLayer> pop(open(p));
        // Times are counted in frames from here at 60 a second: 4.9 s is 294 frames, 4 s shown
        // plus 1 s of fading is 300, and the 0.2 s close adds 12 to reach 312.
        const uint64_t opened = frame();
        if (c.tapped) {
            // At frame 294 the panel is half-way through its fade but not yet closing by itself,
            // so the touch must win. The close then ends at 294 + 12 = 306.
            steps(294);
            tap(find(c.tapped, pop.get()));
            tapAt({320, 100});  // a second touch while closing does nothing
        }
        const uint64_t gone = opened + (c.tapped ? 294 + 12 : 312);  // 0.2 s after the close began
        while (frame() < gone - 1) steps(1);
        EXPECT_TRUE(pop) << "still fading on the frame before";
        steps(1);
        EXPECT_FALSE(pop) << "gone on frame " << gone - opened;
        // A second more runs past the frames where a timer left over from the "pass" form could
        // call the sure callback again, which the counts below would show.
        steps(60);
        EXPECT_EQ(sures_, c.sures);
        EXPECT_EQ(cancels_, c.cancels);
        if (!c.tapped) {
            ASSERT_EQ(sureFrames_.size(), 1u);
            // The callback belongs to the start of the close, at frame 300, and not to its end at
            // 312.
            EXPECT_EQ(sureFrames_[0], opened + 300);
        }
    }
}

TEST_F(PopGainTest, TheBackButtonStandsLeftOfTheSureButtonAndRunsItsOwnCallback) {
    int backs = 0;
    auto p = counting();
    p->backcallback = [&] { ++backs; };
    engine::NodeRef<PopLayer> pop(open(p));
    auto* sure = find<engine::Button>("button_sure", pop.get());
    auto* back = find<engine::Button>("button_back", pop.get());
    ASSERT_NE(back, nullptr);
    // The back button is one sure-button width plus 20 to the left, which leaves a gap of 20
    // between two buttons of equal width and anchor.
    EXPECT_FLOAT_EQ(back->getPositionX(), sure->getPositionX() - sure->getContentSize().width - 20);
    EXPECT_EQ(find<engine::Text>("label", back)->getString(), "继续冒险");
    steps(20);
    // The back button starts the close and runs only its own callback, so neither the sure nor the
    // cancel count may move.
    tap(back);
    tap(sure);  // closing: ignored
    steps(12);
    EXPECT_FALSE(pop);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(sures_, 0);
    EXPECT_EQ(cancels_, 0);
}

}  // namespace
