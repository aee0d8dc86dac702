// The three presenters of a new girl that no screen opens: the chain of steps
// of ShowNewRole, the timings of the new-figure banner and its confirm, and
// the head picker of the defence lineup.

#include <gtest/gtest.h>

#include "UikitTest.h"
#include "engine/scene/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "view/Layer/ChangeFigureLayer.h"
#include "view/Layer/ShowNewRole.h"
#include "view/Layer/UnlockFigureLayer.h"

namespace {

using uikittest::UikitTest;

// UikitTest supplies the scene, the frame stepping and the lookup and tap helpers; each test adds
// its own presenter to scene_.
class RevealPresenters : public UikitTest {};

TEST_F(RevealPresenters, ShowNewRoleRunsItsStepsAndASecondGirlReusesBackdropAndBox) {
    ShowNewRole* show = scene_->addChild(ShowNewRole::create(), 999);
    show->setNewRole("role/a.png", "", "desc", "expression/a.png");
    show->setNewRole("role/a.png", "A", "", "expression/a.png");
    EXPECT_TRUE(show->steps().empty()) << "a missing name or description is ignored";

    show->setNewRole("role/a.png", "Alice", "the first", "expression/a.png");
    // The first step is entered inside the call itself, before a single frame has run.
    EXPECT_EQ(show->steps(), std::vector<std::string>{"BGLayer"});
    // The counts and durations here work out to 60 steps a second: 36 / 60 = 0.6, 18 / 60 = 0.3,
    // 24 / 60 = 0.4.
    steps(36);  // the rows come into view over 0.6 s
    EXPECT_EQ(show->steps().back(), "BGSprite");
    steps(18);  // 0.3 s
    EXPECT_EQ(show->steps().back(), "MainSprite");
    EXPECT_EQ(show->getChildByName("BGSprite")->getOpacity(), 126);
    steps(24);  // 0.4 s
    // The whole list is compared, so the order of the five steps that follow MainSprite counts as
    // well as their presence.
    EXPECT_EQ(show->steps(),
              (std::vector<std::string>{"BGLayer", "BGSprite", "MainSprite", "InfoBG", "NameLabel",
                                        "DescLabel", "ShowParticle", "ShowStar"}));
    EXPECT_FLOAT_EQ(show->getChildByName("MainSprite")->getScale(), 0.7f);
    // The pointer is taken once and read again after the second girl, which works only because the
    // presenter keeps this node instead of building a new box.
    engine::Node* box = show->getChildByName("GridNode")->getChildByName("InfoBox");
    EXPECT_EQ(box->getChildByName<engine::Label>("NameLabel")->getString(), "Alice");
    EXPECT_EQ(box->getChildByName<engine::Label>("DescLabel")->getString(), "the first");

    // The picture decides whether a call counts as a new girl: a new name and description with the
    // picture already shown leave the list at its 8 steps.
    show->setNewRole("role/a.png", "Beth", "the second", "");
    EXPECT_EQ(show->steps().size(), 8u) << "the same picture again is ignored";
    // An empty expression does not stop the call, unlike an empty name or description. The 60
    // steps are fewer than the 78 of the first run, so the new name has to be in place by then.
    show->setNewRole("role/b.png", "Beth", "the second", "");
    steps(60);
    EXPECT_EQ(box->getChildByName<engine::Label>("NameLabel")->getString(), "Beth");
    EXPECT_EQ(findAll("BGLayer", show).size(), 1u);
    EXPECT_EQ(findAll("GridNode", show).size(), 1u);
    EXPECT_EQ(findAll("MainSprite", show).size(), 1u);
    std::vector<engine::Node*> stars;
    // collect appends its matches to the vector, so a second set of stars would raise the total to
    // 12, where a lookup by name alone could miss it.
    for (int k = 1; k <= 6; ++k) collect(box, "star_" + std::to_string(k), stars);
    EXPECT_EQ(stars.size(), 6u) << "the stars are added once";

    tapAt({320, 568});  // it swallows every touch and never closes by itself
    steps(600);
    EXPECT_NE(find("ShowNewRole"), nullptr);
}

TEST_F(RevealPresenters, TheNewFigureBannerSlidesInItsWordsThenItsButtonWhichClosesIt) {
    UnlockFigureLayer* banner = scene_->addChild(UnlockFigureLayer::create(), 999);
    engine::Node* words = banner->getChildByName("words");
    engine::Button* confirm = banner->confirmButton();
    EXPECT_LT(words->getPositionX(), 0.f);
    EXPECT_EQ(find<engine::Label>("words_text", banner)->getString(), "哇塞，你获得了一个新的武械娘！");
    // Nothing moves for 96 / 60 = 1.6 s; the next 12 steps bring the words in by 1.8 s, and the
    // button starts only then, so it is still off the left edge when the words have arrived.
    steps(96);  // 1.6 s
    EXPECT_LT(words->getPositionX(), 0.f) << "still waiting";
    steps(12);  // 0.2 s
    EXPECT_FLOAT_EQ(words->getPositionX(), 320);
    EXPECT_LT(confirm->getPositionX(), 0.f);
    steps(12);  // 1.8 s + 0.2 s
    EXPECT_FLOAT_EQ(confirm->getPositionX(), 320);
    EXPECT_EQ(confirm->getTitleText(), "确 定");

    tap(confirm);
    EXPECT_FALSE(confirm->isEnabled());
    // The fade takes 12 steps. Eleven stop just short of its end, and the two after that pass it
    // and leave a frame for the removal.
    steps(11);
    EXPECT_NE(find("UnlockFigureLayer"), nullptr) << "fading out over 0.2 s";
    steps(2);
    EXPECT_EQ(find("UnlockFigureLayer"), nullptr);
}

TEST_F(RevealPresenters, TheHeadPickerListsOwnedGirlsFourToARowAndMarksTheSelected) {
    playermodel& model = playermodel::getInstance();
    // The model is a single shared instance, so it is emptied first to make the souls below the
    // only ones that can be listed.
    model.haveSuit.clear();
    for (int soul : {1, 2, 4, 5, 7, 9}) model.haveSuit[soul] = true;
    // A key with the value false is not ownership: 3 must stay out of heads() although the map
    // holds it.
    model.haveSuit[3] = false;
    ChangeFigureLayer* picker = scene_->addChild(ChangeFigureLayer::create(), 999);
    EXPECT_EQ(picker->heads(), (std::vector<int>{1, 2, 4, 5, 7, 9}));
    auto* list = find<engine::ListView>("listview", picker);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItemCount(), 2u) << "two rows, the template gone";
    // Six heads at four to a row leave 7 and 9 for the second row, in figure_1 and figure_2.
    EXPECT_FALSE(list->getItem(1)->getChildByName("figure_3")->isVisible()) << "the second row holds two";
    EXPECT_EQ(find<engine::Text>("title", picker)->getString(), "更换防守阵容");
    EXPECT_FALSE(find("Panel_revise_name", picker)->isVisible());

    // 3 is not owned and so has no head to mark; it must drop out without disturbing the other
    // two.
    picker->setSelectedIDs({2, 9, 3});
    std::vector<int> marked;
    for (size_t row = 0; row < list->getItemCount(); ++row)
        for (int k = 1; k <= 4; ++k) {
            engine::Node* head =
                list->getItem(static_cast<int>(row))->getChildByName("figure_" + std::to_string(k));
            // Visibility is tested first because an unused place has no entry in heads(): row 1
            // with k = 3 would give index 6 in a list of six.
            if (head->isVisible() && head->getChildByName("selected")->isVisible())
                marked.push_back(picker->heads()[row * 4 + static_cast<size_t>(k - 1)]);
        }
    EXPECT_EQ(marked, (std::vector<int>{2, 9}));

    std::vector<int> tapped;
    picker->outTouchCallFunc = [&](int soul) { tapped.push_back(soul); };
    // The list goes to its top and gets one frame, so that the first row is in view when the tap
    // lands on it.
    list->jumpToTop();
    steps(1);
    tap(list->getItem(0)->getChildByName("figure_2"));
    EXPECT_EQ(tapped, std::vector<int>{2});

    bool handled = false;
    picker->addTouchEventListener([&](engine::Widget*) { handled = true; });
    tapAt({20, 20});  // the panel, outside the frame
    steps(2);
    EXPECT_TRUE(handled);
    EXPECT_NE(ChangeFigureLayer::getInstance(), nullptr) << "the new handler replaced the closing one";
    // The handler runs while the picker is handling its own touch, so removal is put off to the
    // end of the frame.
    picker->addTouchEventListener([picker](engine::Widget*) { picker->removeFromParentAtFrameEnd(); });
    tapAt({20, 20});
    steps(2);
    EXPECT_EQ(ChangeFigureLayer::getInstance(), nullptr);
}

}  // namespace
