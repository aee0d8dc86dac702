// The highlights of the guide lists stand on the controls of the screens they teach: every
// highlight names a control, each is found on its screen as a player brings that screen up,
// and one whose screen is not open is logged and ends its step.
#include <gtest/gtest.h>

#include <map>

#include "../home/HomeTest.h"
#include "data/GuideTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/scene/NodeRef.h"
#include "view/Layer/Widgets.h"
#include "view/Layer/guide/CommonGuide.h"

namespace {

using Step = data::GuideStepRow;

class GuideHighlights : public hometest::HomeTest {
protected:
    // A player far into the game, every system open.
    void enterFarIn() {
        enterGame([](devserver::Player& p) {
            p.levelmode[data::Difficulty::Easy].level = 301;  // 300 stages passed
            p.grade = 80;
        });
        game_.stepFrames(60);  // the squad's skill buttons are placed
    }
    // Brings up what a highlight's screen names as a player does: a registry screen by a switch,
    // a room of the labs by its button on the lab screen, the class advancement by the top bar,
    // the quick idle's question by its button. The bottom and top bars stand over every screen.
    void bringUp(const std::string& screen) {
        static const std::map<std::string, std::pair<std::string, std::string>> opened = {
            {"SmeltLab", {"SmeltLayer", ""}},
            {"GoldLab", {"LabLayer", "button_room2"}},
            {"CenterLab", {"LabLayer", "button_room1"}},
            {"ClassupdateLayer", {"FightLayer", "button_add_lv"}},
            {"quick_fight", {"FightLayer", "panel_button/fast_hook"}}};
        if (screen == "ListButtonLayer" || screen == "panel_topcost") return;
        auto it = opened.find(screen);
        const std::string registered = it == opened.end() ? screen : it->second.first;
        if (active() == registered) switchTo("MainLayer");  // a room opens on a fresh lab screen
        switchTo(registered);
        game_.stepFrames(30);
        if (it != opened.end() && !it->second.second.empty()) {
            game_.tap(it->second.second);
            game_.stepFrames(30);
        }
    }
    engine::Node* screenNode(const std::string& screen) { return widgets::findNode(game_.scene(), screen); }
};

TEST_F(GuideHighlights, EveryHighlightFindsItsControlOnItsScreen) {
    enterFarIn();
    std::map<std::string, std::vector<const Step*>> byScreen;
    int highlights = 0;
    for (const Step& step : data::guide_step_data()) {
        if (step.kind != Step::Kind::Highlight) continue;
        ++highlights;
        EXPECT_FALSE(step.screen.empty() || step.control.empty())
            << "list " << step.list << " step " << step.index << " names no control";
        byScreen[step.screen].push_back(&step);
    }
    EXPECT_EQ(highlights, 146);
    for (const auto& [screen, steps] : byScreen) {
        SCOPED_TRACE(screen);
        bringUp(screen);
        engine::Node* root = screenNode(screen);
        ASSERT_NE(root, nullptr) << "the screen is up";
        for (const Step* step : steps) {
            engine::Node* control = widgets::findNode(root, step->control);
            EXPECT_NE(control, nullptr)
                << "list " << step->list << " step " << step->index << ": " << step->control;
            if (!control) continue;
            // Where the control shows now, the highlight lies on it, inside the screen's width.
            if (auto spot = CommonGuide::highlightRect(*step)) {
                EXPECT_GT(spot->size.width, 0) << step->list;
                EXPECT_GE(spot->getMidX(), 0) << step->list;
                EXPECT_LE(spot->getMidX(), data::SCREEN_WIDTH) << step->list;
            }
        }
        if (root->getParent() == game_.scene()) root->removeFromParent();  // an overlay goes
    }
}

TEST_F(GuideHighlights, AHighlightWhoseScreenIsNotOpenIsLoggedAndEndsItsStep) {
    enterFarIn();
    switchTo("FightLayer");
    engine::LogCapture log;
    // List 1112 highlights the gold exchange's button, which the home screen does not show.
    CommonGuide* guide = nullptr;
    ASSERT_TRUE(CommonGuide::addGuide(1112));
    for (engine::Node* n : game_.scene()->getChildren())
        if (auto* g = dynamic_cast<CommonGuide*>(n); g && g->listId() == 1112) guide = g;
    ASSERT_NE(guide, nullptr);
    engine::NodeRef<CommonGuide> alive(guide);
    game_.advance(1.0);
    EXPECT_TRUE(log.contains("finds no control \"HandOfMidasLayer/box/button_sure\"")) << log.text();
    EXPECT_FALSE(alive.get()) << "the step ended and the one-step list with it";
}

}  // namespace
