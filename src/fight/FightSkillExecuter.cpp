/*
 * Looks a configuration's method name up in a fixed table by exact, case-sensitive match.
 */
#include "fight/FightSkillExecuter.h"

#include <array>
#include <utility>

std::optional<SkillPrimitive> skillPrimitiveFor(std::string_view method) {
    // Keep the size equal to the number of rows: a spare row would be value-initialised to a blank
    // name paired with useSkill, the enumerator at zero.
    static const std::array<std::pair<std::string_view, SkillPrimitive>, 8> table = {{
        {"useSkill", SkillPrimitive::useSkill},
        {"rush_forward", SkillPrimitive::rush_forward},
        {"rush_to_target", SkillPrimitive::rush_to_target},
        {"rush_to_target_cycled", SkillPrimitive::rush_to_target_cycled},
        {"catapult_next_target", SkillPrimitive::catapult_next_target},
        {"check_target_distance", SkillPrimitive::check_target_distance},
        {"change_to_invincible", SkillPrimitive::change_to_invincible},
        {"remove_invincible", SkillPrimitive::remove_invincible},
    }};
    for (const auto& [name, primitive] : table)
        if (name == method) return primitive;
    // A near miss such as "Rush_forward" ends here too, distinct from useSkill's zero value.
    return std::nullopt;
}
