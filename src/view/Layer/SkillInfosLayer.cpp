/*
 * Builds the skill pop-up in one go: create loads the layout, has fillSkill write each skill into
 * the widgets numbered 1 and 2, and makes the panel close the layer. Widgets or table rows that
 * are lacking are passed over, so the rest still shows.
 */
#include "view/Layer/SkillInfosLayer.h"

#include <cmath>
#include <string>

#include "data/SkillTables.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace {

constexpr engine::Color4B kReducedColour{0, 254, 0, 255};

// Whole seconds without a fraction ("10"), others in their shortest form ("7.5").
std::string seconds(double value) {
    // Whole values are split off because stripping the zeros of "10.000000" would leave "10." with
    // its point; "7.500000" becomes "7.5".
    if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

}  // namespace

std::unique_ptr<SkillInfosLayer> SkillInfosLayer::create(const std::vector<int>& skills, int cooldown) {
    auto layer = std::make_unique<SkillInfosLayer>();
    auto root = engine::LayoutLoader::load(kLayout);
    if (!root) {
        engine::logf("SkillInfosLayer: %s did not load; nothing to show", kLayout);
        // The caller still gets a layer, but an empty one whose panel() is null.
        return layer;
    }
    layer->root_ = layer->addChild(std::move(root));
    // Entries past the second are ignored; the widgets count from 1, the list from 0.
    for (size_t k = 0; k < skills.size() && k < 2; ++k)
        layer->fillSkill(static_cast<int>(k + 1), skills[k], cooldown);

    // The panel may be the root itself, so that is tested before searching below it.
    engine::Widget* panel = layer->root_->getName() == "panel_middle_skill"
                                ? layer->root_
                                : layer->root_->seekWidgetByName("panel_middle_skill");
    if (panel) {
        // A plain pointer is enough here, since the panel that holds the listener is part of the
        // layer's own tree.
        SkillInfosLayer* self = layer.get();
        panel->setTouchEnabled(true);
        panel->addTouchEventListener([self](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) self->removeFromParent();
        });
    }
    return layer;
}

void SkillInfosLayer::fillSkill(int k, int skillId, int cooldown) {
    const data::TotalSkillRow* skill = data::total_skill_data().find(skillId);
    if (!skill) return;
    const std::string n = std::to_string(k);
    if (auto* icon = dynamic_cast<engine::Button*>(root_->seekWidgetByName("button_skill_" + n))) {
        const std::string picture = kIconFolder + skill->icon.value_or("") + ".png";
        icon->loadTextures(picture, picture, picture, engine::ImageSource::Frame);
    }
    engine::Widget* info = root_->seekWidgetByName("skill_info_" + n);
    if (!info) return;
    if (auto* name = dynamic_cast<engine::Text*>(info->seekWidgetByName("name")))
        name->setString(skill->name);
    if (auto* des = dynamic_cast<engine::Text*>(info->seekWidgetByName("des")))
        des->setString(skill->description.value_or(""));
    // Only the second skill has a cool-down to show.
    if (k != 2) return;

    auto* num = dynamic_cast<engine::Text*>(info->seekWidgetByName("num"));
    engine::Widget* cost = info->seekWidgetByName("cost");
    if (!num) return;
    const double cd = skill->cd.value_or(0);
    num->setString(seconds(cd) + "S");
    // Any difference brings up the second number, a longer cool-down as well as a shorter one.
    if (!cost || static_cast<double>(cooldown) == cd) return;
    // Cloning takes over the look of the table's number, so only colour, text and place are set.
    // The cast holds because the copy of a Text is a Text.
    std::unique_ptr<engine::Widget> copy = num->clone();
    auto* reduced = static_cast<engine::Text*>(copy.get());
    reduced->setTextColor(kReducedColour);
    reduced->setString("(" + std::to_string(cooldown) + "S) ");
    // One width of the number to its left, measured after its text was set: a number 30 wide at x
    // 100 puts the copy at 70.
    reduced->setPosition(num->getPositionX() - num->getContentSize().width, num->getPositionY());
    cost->addChild(std::move(copy), 0, kReducedName);
}
