#pragma once
// The small pop-up that explains a girl's two skills over the roster screen:
// her passive skill and her XP skill with its cool-down. It shows the data's
// cool-down and, when her parts shorten it, the cool-down she really has
// beside it in green. It keeps nothing but its widgets and removes itself when
// a touch ends on its panel. The caller adds it (the roster screen at z 99).

#include <memory>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Widget;
}

class SkillInfosLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "StageRes/Skill.UiJson";
    static constexpr const char* kIconFolder = "skill_new/skill/";
    static constexpr const char* kReducedName = "cd_reduced";  // the copy of "num" inside "cost"

    // `skills`: [passive, XP] ids of total_skill_data; `cooldown`: the girl's own XP
    // cool-down in whole seconds.
    static std::unique_ptr<SkillInfosLayer> create(const std::vector<int>& skills, int cooldown);

    engine::Widget* panel() const { return root_; }  // null when the layout did not load

private:
    void fillSkill(int k, int skillId, int cooldown);

    engine::Widget* root_ = nullptr;  // child
};
