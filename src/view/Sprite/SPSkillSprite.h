#pragma once
// SPSkillSprite: a skill cut-in banner, the girl's portrait and the skill's
// name on a strip that slides in from one side, holds and folds away. A
// finished component that no fight shows yet.

#include <memory>
#include <string>

#include "engine/ui/Layout.h"

class SPSkillSprite final : public engine::Layout {
public:
    static constexpr float kWidth = 666;
    static constexpr float kHeight = 90;
    static constexpr double kSlideSeconds = 0.15;
    static constexpr double kHoldSeconds = 0.5;

    // The banner of skill `skillId` (total_skill_data) with portrait "StageRes/role1/<portrait>.png";
    // side "L" comes from the left, any other from the right. A skill the table lacks is a data
    // fault: "skill<id> no exist!!!" is logged and nothing is made.
    static std::unique_ptr<SPSkillSprite> create(int skillId, const std::string& portrait,
                                                 const std::string& side);
    // Slides in until centred, holds, folds and removes itself.
    void showAction();

    // "大招/" + name for a skill id ending in 4, else "技能/" + name.
    static std::string captionOf(int skillId, const std::string& name);

private:
    bool left_ = false;
};
