#pragma once
// model_manager: the attributes of one battle unit (a girl, a monster, an
// arena foe, a girl shown on the roster, or the account) and the formulas that
// fill them from the data tables. Every attribute is a plain field; statuses
// and selectors reach them by name through get/set/addAttribute.
//
// Hit points and damage come from the science point (power) times the model
// row's factors; element values add to the battle values; equipment parts add
// to 18 attributes and can be applied again at any time (the same list twice
// changes nothing, an empty list takes every part bonus away).

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/UnitStats.h"

class FightPlayerModel;

namespace data {
struct ModelRow;
struct MonsterRow;
}  // namespace data

// One equipped part: its main and sub attributes (attribute name -> value).
struct PartAttrs {
    std::map<std::string, double> main;
    std::map<std::string, double> sub;
};
// What a girl wears: one entry per part, and the bonuses of complete part sets.
struct SoulComponents {
    std::vector<PartAttrs> parts;
    std::map<std::string, double> effect;
};

// An arena foe's unit as the server sends it: its stat block and look.
struct PvpUnitRow : data::UnitStats {
    int modelid = 0;
};

class model_manager {
public:
    // The 18 attributes that parts change, in the order of c_attr.
    static constexpr int kPartAttrCount = 18;
    static const std::array<const char*, kPartAttrCount>& partAttributes();

    model_manager() = default;  // every field at its default (new)
    void init();                // every field back to its default

    // ---- Attributes by name (statuses, selectors). Numbers only; a name that is not a number
    // field, or an optional field that is absent, reads nullopt. "lost_hp_share" and "lost_hp"
    // are derived: (hp - curhp) / hp (0 at hp 0) and hp - curhp.
    std::optional<double> getAttribute(std::string_view name) const;
    bool setAttribute(std::string_view name, double value);  // false (logged) for an unknown name
    // field := field + delta; a name that is not a number field is reported as
    // "addAttribute <name> recommand a number param!" and changes nothing.
    bool addAttribute(std::string_view name, double delta);
    double getFactorAttribute(std::string_view name) const;  // "hpFactor" or "damageFactor"
    void setFactorAttribute(std::string_view name, double value);

    // ---- Fills.
    void initCharacterAttribute(const data::MonsterRow& row, int monsterId);
    // A girl in element `element` wearing costume `dress` (0: plain look). The science point, when
    // given, replaces the account's for this fill only.
    void initPlayerAttribute(int girl, const std::string& element, int dress,
                             std::optional<double> sciencePoint, const FightPlayerModel& player);
    void initPvpAttribute(const PvpUnitRow& row, const std::string& element, int clothesLevel);
    void calculateBattleAttr();  // defence += wind, critical += fire, dodge += water, strike += dark,
                                 // spellpower += light
    void initComponentAttr();    // origin values := the current ones; no part applied
    void updateComponentAttr(const SoulComponents& parts);
    // A girl's unit follows the account's change since its snapshot (power and elements).
    void updatePlayerModel(const model_manager& account);
    void changePlayerClothes(const std::string& element, const FightPlayerModel& player);
    void changePlayerDress(int dress);
    // Power, element points and battle values := the block's.
    void takeStats(const data::UnitStats& stats);

    // ---- Fields (defaults as in new).
    double science_point = 0;
    double hpFactor = 0, damageFactor = 0;
    std::optional<std::string> major;  // "wind", "fire", "water", "light" or "dark"
    std::optional<double> majorAttr;
    double wind = 0, fire = 0, water = 0, light = 0, dark = 0;
    double defence = 0;                                // x 0.0005: share of a normal hit absorbed
    double critical = 0, dodge = 0, strike = 0;        // x 0.001: chances
    double spellpower = 0;                             // x 0.00005: extra regeneration a second
    double ex_attack_point = 0, ex_defence_point = 0;  // x 0.0002
    double hp = 0, curhp = 0, damage = 0;
    double attackspeed = 0, movingspeed = 0;  // movingspeed: pixels a second
    double healrate = 0;                      // share of hp regenerated a second
    double hematophagy = 0, blind = 0;
    double exe_defence = 0, exe_critical = 0, exe_dodge = 0, exe_strike = 0;
    double cri_damage_add = 1, dodge_damage_add = 0.5, strike_damage_add = 0.5;
    double extra_attack = 0, extra_injure = 0, extra_defence = 0, extra_weak = 0;
    double extra_attackspeed = 0, extra_heal = 0;
    double extra_attack_const = 0, extra_defence_const = 0;
    std::string cfg;      // behaviour module "fight.behavior." + name
    std::string skelcfg;  // skill-animation configuration "fight.skel." + name
    std::string skelmodel;
    std::optional<std::string> clothesmodel;
    std::optional<int> passiveskill, xpskill;  // total_skill_data ids
    std::optional<int> modelid;
    double range = 0;
    double xpcd = 0;  // seconds
    double cd_minus = 0;
    double xpdistance = 320;  // negative: XP at any distance
    double model_scale = 1;
    double model_weight = 0, model_height = 0;  // model units (width, height)

    // A girl's unit.
    std::optional<int> soulid;
    std::optional<int> dress;
    struct Snapshot {
        double science_point = 0, wind = 0, fire = 0, water = 0, light = 0, dark = 0;
    };
    std::optional<Snapshot> basicmodel;  // the account's values at the fill (and after each follow)
    // Girls and arena units: the values before parts, and the part totals now applied.
    double origin_damage = 0, origin_hp = 0;
    std::array<double, kPartAttrCount> c_attr{};
    // A monster's unit.
    std::optional<int> monsterid;

private:
    void fillCommon(const data::ModelRow* row, bool withComponents);
    double* numberField(std::string_view name);
    const double* numberField(std::string_view name) const;
    double elementValue(int element) const;  // 1..5
    double& elementValue(int element);
};

// Element bonus of two units: (bonus of a, bonus of b). A unit's bonus is
// (ELEMENT_ADD_NUM + its majorAttr) / 100 when its element beats the other's, else 0; both 0
// when either has no element. Wind beats water, water fire, fire wind; light and dark beat each other.
std::pair<double, double> global_CalculateMajorAddition(const model_manager& a, const model_manager& b);
