// The skill pop-up: the two skills' icons, names and texts, the data's XP
// cool-down and, only when the girl's own differs, hers beside it in green;
// a touch on its panel takes it away.

#include <gtest/gtest.h>

#include "../uikit/UikitTest.h"
#include "data/SkillTables.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "view/Layer/SkillInfosLayer.h"

namespace {

using uikittest::UikitTest;

constexpr int kPassive = 20100;  // "虚晃"
constexpr int kXP = 20102;       // "组合重拳", 9 s

class SkillInfos : public UikitTest {
protected:
    SkillInfosLayer* open(int cooldown) {
        return scene_->addChild(SkillInfosLayer::create({kPassive, kXP}, cooldown), 99);
    }
    engine::Text* text(const std::string& path) {
        auto* panel = dynamic_cast<engine::Widget*>(scene_->findChildByName("panel_middle_skill"));
        return panel ? dynamic_cast<engine::Text*>(panel->findByPath(path)) : nullptr;
    }
};

TEST_F(SkillInfos, ShowsBothSkillsAndTheDataCooldownAlone) {
    SkillInfosLayer* layer = open(9);
    auto* icon = dynamic_cast<engine::Button*>(layer->panel()->seekWidgetByName("button_skill_2"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getNormalImage().name, "skill_new/skill/20102.png");
    EXPECT_EQ(text("skill_info_1/name")->getString(), "虚晃");
    EXPECT_EQ(text("skill_info_2/name")->getString(), "组合重拳");
    EXPECT_EQ(text("skill_info_2/des")->getString(), data::total_skill_data().find(kXP)->description);
    EXPECT_EQ(text("skill_info_2/cost/num")->getString(), "9S");
    EXPECT_EQ(find("cd_reduced"), nullptr);
}

TEST_F(SkillInfos, AShorterCooldownStandsInGreenLeftOfTheDataValueAndATapCloses) {
    open(7);
    engine::Text* num = text("skill_info_2/cost/num");
    auto* reduced = dynamic_cast<engine::Text*>(find("cd_reduced"));
    ASSERT_NE(reduced, nullptr);
    EXPECT_EQ(reduced->getParent(), num->getParent()) << "added to the cost line";
    EXPECT_EQ(reduced->getString(), "(7S) ");
    EXPECT_EQ(reduced->getTextColor(), (engine::Color4B{0, 254, 0, 255}));
    EXPECT_FLOAT_EQ(reduced->getPositionX(), num->getPositionX() - num->getContentSize().width);
    EXPECT_EQ(num->getString(), "9S");

    tapAt({320, 100});  // on the panel, away from the skills
    steps(1);
    EXPECT_EQ(find("panel_middle_skill"), nullptr);
}

}  // namespace
