#pragma once
// model_data, the unit models (one look of a girl, an assist girl or a
// monster), and major_factor_data, the twelve souls.

#include <optional>
#include <string>
#include <utility>

#include "data/Element.h"
#include "data/Table.h"

namespace data {

struct ModelRow : Row {
    explicit ModelRow(Row raw);

    int id = 0;  // figure x 100 + variant
    std::string name;
    std::string English_name;
    std::optional<double> wind, fire, water, light, dark;  // 1 in the look's element
    std::string role_image;
    std::string cute_role;
    std::optional<std::string> head_image;
    std::string broken_role;
    std::string expression;
    std::optional<std::string> clothes_model;  // absent: the skeleton has no clothes atlas
    std::string skel_model;
    std::string skelcfg;   // configuration module "fight.skel." + skelcfg
    std::string behavior;  // behaviour tree module "fight.behavior." + behavior
    int passive = 0;       // total_skill_data ids
    int XP = 0;
    double hpFactor = 0;      // hit points per science point
    double damageFactor = 0;  // damage per science point
    double attackspeed = 0;
    double movingspeed = 0;     // stage points a second
    double range = 0;           // reach of the normal attack, stage points
    double max_distance = 320;  // XP reach; negative lifts the limit
    double modelheight = 0;     // skeleton units
    double modelweight = 0;     // width, skeleton units (the column name stands as written)
    double modelscale = 1;

    int figure() const { return id / 100; }
    // The first element column present, in the order wind .. dark: (index, value).
    std::optional<std::pair<int, double>> mainElement() const;
};

using ModelTable = Table<ModelRow>;
const ModelTable& model_data();

struct MajorFactorRow : Row {
    explicit MajorFactorRow(Row raw);

    int id = 0;                 // soul 1..12
    int head_image = 0;         // the figure number
    std::string career;         // tank, shooter, support, fighter, assassin, witcher
    std::string attacktype;     // melee, remote
    std::string default_model;  // element name of the look shown for a soul not owned
    int offset = 0;             // hub portrait shift, points
    int modelid_wind = 0, modelid_fire = 0, modelid_water = 0, modelid_light = 0, modelid_dark = 0;
    int science_point = 0;
    int wind = 0, fire = 0, water = 0, light = 0, dark = 0;  // element points
    // Read as 0 when absent (the shipped rows give critical, dodge and strike only).
    int defence = 0, critical = 0, dodge = 0, strike = 0, spellpower = 0, ex_attack_point = 0,
        ex_defence_point = 0;
    std::string descrip;

    // The soul's own look in an element index 1..5; 0 out of range.
    int modelFor(int element) const;
    // The roster's one-character career label ("坦" .. "法"); empty for an unknown career.
    std::string careerLabel() const;
};

using MajorFactorTable = Table<MajorFactorRow>;
const MajorFactorTable& major_factor_data();

// The model of a girl's look: the costume's "modelid_" + element column when a
// costume above 0 is chosen and has that column, otherwise the soul's own look.
// nullopt after reporting when the soul or the costume has no row.
std::optional<int> lookModelId(int soul, int element, int costume);
// The same for another player's girl (an arena line-up): a costume the item table lacks shows
// the soul's own look, without a report.
std::optional<int> lookModelIdOrOwn(int soul, int element, int costume);

}  // namespace data
