/*
 * Builds a fighter's battle numbers from table rows and, for players, the account's model, then
 * keeps them current during play. Each of the three unit initialisers sets raw stats and the major
 * element first and ends in fillCommon, which derives hp and damage and folds the element points
 * into the battle stats. Later changes from parts or the account are applied as differences
 * against remembered values (c_attr, basicmodel), so whatever else has altered a field in between
 * is kept. Other code can reach the fields by name through one name-to-member table.
 */
#include "fight/model_manager.h"

#include <cmath>

#include "data/Element.h"
#include "data/SkillTables.h"
#include "data/StageTables.h"
#include "data/UnitTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "fight/FightPlayerModel.h"

namespace {

using NumberMember = double model_manager::*;

struct NamedNumber {
    const char* name;
    NumberMember member;
};

// Every plain number field by its attribute name.
const std::vector<NamedNumber>& numberFields() {
    // Read, set and add by name all search this one list, so a new plain number field needs one
    // line here to be reachable. Optional fields are not of type double and are handled apart in
    // getAttribute.
    static const std::vector<NamedNumber> fields = {
        {"science_point", &model_manager::science_point},
        {"hpFactor", &model_manager::hpFactor},
        {"damageFactor", &model_manager::damageFactor},
        {"wind", &model_manager::wind},
        {"fire", &model_manager::fire},
        {"water", &model_manager::water},
        {"light", &model_manager::light},
        {"dark", &model_manager::dark},
        {"defence", &model_manager::defence},
        {"critical", &model_manager::critical},
        {"dodge", &model_manager::dodge},
        {"strike", &model_manager::strike},
        {"spellpower", &model_manager::spellpower},
        {"ex_attack_point", &model_manager::ex_attack_point},
        {"ex_defence_point", &model_manager::ex_defence_point},
        {"hp", &model_manager::hp},
        {"curhp", &model_manager::curhp},
        {"damage", &model_manager::damage},
        {"attackspeed", &model_manager::attackspeed},
        {"movingspeed", &model_manager::movingspeed},
        {"healrate", &model_manager::healrate},
        {"hematophagy", &model_manager::hematophagy},
        {"blind", &model_manager::blind},
        {"exe_defence", &model_manager::exe_defence},
        {"exe_critical", &model_manager::exe_critical},
        {"exe_dodge", &model_manager::exe_dodge},
        {"exe_strike", &model_manager::exe_strike},
        {"cri_damage_add", &model_manager::cri_damage_add},
        {"dodge_damage_add", &model_manager::dodge_damage_add},
        {"strike_damage_add", &model_manager::strike_damage_add},
        {"extra_attack", &model_manager::extra_attack},
        {"extra_injure", &model_manager::extra_injure},
        {"extra_defence", &model_manager::extra_defence},
        {"extra_weak", &model_manager::extra_weak},
        {"extra_attackspeed", &model_manager::extra_attackspeed},
        {"extra_heal", &model_manager::extra_heal},
        {"extra_attack_const", &model_manager::extra_attack_const},
        {"extra_defence_const", &model_manager::extra_defence_const},
        {"range", &model_manager::range},
        {"xpcd", &model_manager::xpcd},
        {"cd_minus", &model_manager::cd_minus},
        {"xpdistance", &model_manager::xpdistance},
        {"model_scale", &model_manager::model_scale},
        {"model_weight", &model_manager::model_weight},
        {"model_height", &model_manager::model_height},
        {"origin_damage", &model_manager::origin_damage},
        {"origin_hp", &model_manager::origin_hp},
    };
    return fields;
}

std::optional<double> optionalNumber(const std::optional<int>& v) {
    if (!v) return std::nullopt;
    return double(*v);
}

// Whether element a beats element b (indices 1..5: wind, fire, water, light, dark).
bool elementBeats(int a, int b) {
    // Wind, water and fire form a ring in which each beats one and loses to one, while light and
    // dark beat each other. Equal elements and unknown indices give false.
    switch (a) {
        case 1:
            return b == 3;  // wind beats water
        case 3:
            return b == 2;  // water beats fire
        case 2:
            return b == 1;  // fire beats wind
        case 4:
            return b == 5;  // light beats dark
        case 5:
            return b == 4;  // dark beats light
        default:
            return false;
    }
}

std::string elementName(int index) {
    auto it = data::ATTR_ID.find(index);
    return it == data::ATTR_ID.end() ? std::string() : it->second;
}

// An index outside 1..5 has no value here; callers that need a number count it as 0.
std::optional<double> rowElement(const data::ModelRow& m, int element) {
    switch (element) {
        case 1:
            return m.wind;
        case 2:
            return m.fire;
        case 3:
            return m.water;
        case 4:
            return m.light;
        case 5:
            return m.dark;
        default:
            return std::nullopt;
    }
}

// The caller's modelid is overwritten even when the lookup fails, and is then empty. A null result
// can also mean that the id was found but has no row in the model table.
const data::ModelRow* lookRow(int girl, const std::string& element, int dress, std::optional<int>& modelid) {
    modelid = data::lookModelId(girl, data::elementIndex(element), dress);
    return modelid ? data::model_data().find(*modelid) : nullptr;
}

}  // namespace

const std::array<const char*, model_manager::kPartAttrCount>& model_manager::partAttributes() {
    // The position of a name is its index in c_attr, which remembers what parts have added. Each
    // name must also be in numberFields, because updateComponentAttr uses the looked-up pointer
    // without a null check.
    static const std::array<const char*, kPartAttrCount> names = {"cd_minus",
                                                                  "cri_damage_add",
                                                                  "critical",
                                                                  "damage",
                                                                  "defence",
                                                                  "dodge",
                                                                  "dodge_damage_add",
                                                                  "ex_attack_point",
                                                                  "ex_defence_point",
                                                                  "extra_attack",
                                                                  "extra_attackspeed",
                                                                  "extra_defence",
                                                                  "extra_heal",
                                                                  "hematophagy",
                                                                  "hp",
                                                                  "spellpower",
                                                                  "strike",
                                                                  "strike_damage_add"};
    return names;
}

// Assigning a default-built object resets the whole model, the account snapshot and the parts'
// totals included, so no field needs a line of its own.
void model_manager::init() {
    *this = model_manager();
}

// The pointer leads into this object, so writing through it changes the field itself. It is null
// for names outside the table, majorAttr among them.
double* model_manager::numberField(std::string_view name) {
    for (const auto& f : numberFields())
        if (name == f.name) return &(this->*f.member);
    return nullptr;
}

// The cast only shares the search, which writes nothing, and the result is const again.
const double* model_manager::numberField(std::string_view name) const {
    return const_cast<model_manager*>(this)->numberField(name);
}

// An empty result means either an unknown name or an optional attribute that is not set. The last
// two names are worked out on demand: hp 200 and curhp 150 give lost_hp 50 and lost_hp_share 0.25,
// and with hp at 0 the share is 0 instead of a division by zero.
std::optional<double> model_manager::getAttribute(std::string_view name) const {
    if (const double* field = numberField(name)) return *field;
    if (name == "majorAttr") return majorAttr;
    if (name == "passiveskill") return optionalNumber(passiveskill);
    if (name == "xpskill") return optionalNumber(xpskill);
    if (name == "modelid") return optionalNumber(modelid);
    if (name == "soulid") return optionalNumber(soulid);
    if (name == "dress") return optionalNumber(dress);
    if (name == "monsterid") return optionalNumber(monsterid);
    if (name == "lost_hp") return hp - curhp;
    if (name == "lost_hp_share") return hp > 0 ? (hp - curhp) / hp : 0.0;
    return std::nullopt;
}

// Writes the one field and derives nothing from it: setting wind leaves defence as it is, and
// setting hp leaves curhp. Ids and other optional integers are refused and logged.
bool model_manager::setAttribute(std::string_view name, double value) {
    if (double* field = numberField(name)) {
        *field = value;
        return true;
    }
    if (name == "majorAttr") {
        majorAttr = value;
        return true;
    }
    engine::logf("model_manager: setAttribute of %.*s, which is not a number attribute", int(name.size()),
                 name.data());
    return false;
}

bool model_manager::addAttribute(std::string_view name, double delta) {
    double* field = numberField(name);
    // An unset majorAttr has nothing to add to, so it falls into the refusal below; setAttribute
    // can give it a first value.
    if (name == "majorAttr" && majorAttr) field = &*majorAttr;
    if (!field) {
        engine::logf("addAttribute %.*s recommand a number param!", int(name.size()), name.data());
        return false;
    }
    *field += delta;
    return true;
}

double model_manager::getFactorAttribute(std::string_view name) const {
    if (name == "hpFactor") return hpFactor;
    if (name == "damageFactor") return damageFactor;
    engine::logf("model_manager: %.*s is not a factor", int(name.size()), name.data());
    return 0;
}

// hp and damage are not recomputed here. A new factor takes effect when updatePlayerModel next
// turns a change of science_point into hp and damage.
void model_manager::setFactorAttribute(std::string_view name, double value) {
    if (name == "hpFactor") {
        hpFactor = value;
    } else if (name == "damageFactor") {
        damageFactor = value;
    } else {
        engine::logf("model_manager: %.*s is not a factor", int(name.size()), name.data());
    }
}

double model_manager::elementValue(int element) const {
    return const_cast<model_manager*>(this)->elementValue(element);
}

// Returns a reference so that callers can write through it. Dark is the default branch, so the
// index must already be one of 1..5.
double& model_manager::elementValue(int element) {
    switch (element) {
        case 1:
            return wind;
        case 2:
            return fire;
        case 3:
            return water;
        case 4:
            return light;
        default:
            return dark;
    }
}

// Expects the raw stats to be in place. Without a model row the factors and other model fields
// keep their present values, and the derived numbers are still computed from them.
void model_manager::fillCommon(const data::ModelRow* m, bool withComponents) {
    if (m) {
        cfg = "fight.behavior." + m->behavior;
        skelcfg = "fight.skel." + m->skelcfg;
        skelmodel = m->skel_model;
        clothesmodel = m->clothes_model;
        model_weight = m->modelweight;
        model_height = m->modelheight;
        model_scale = m->modelscale;
        hpFactor = m->hpFactor;
        damageFactor = m->damageFactor;
    }
    // Comes after the row's factors are copied, since it multiplies by them. Both results are
    // rounded down: science_point 1510 with factors 2.5 and 0.25 gives hp 3775 and damage 377.
    hp = std::floor(science_point * hpFactor);
    damage = std::floor(science_point * damageFactor);
    if (m) {
        attackspeed = m->attackspeed;
        movingspeed = m->movingspeed;
        passiveskill = m->passive;
        xpskill = m->XP;
        range = m->range;
        // The cooldown ends up 0 when the model has no XP skill, the skill has no row, or the row
        // has no cd.
        const data::TotalSkillRow* xp = m->XP > 0 ? data::total_skill_data().find(m->XP) : nullptr;
        xpcd = xp && xp->cd ? *xp->cd : 0;
        xpdistance = m->max_distance;
    }
    calculateBattleAttr();
    // The baseline for parts is taken once hp and damage are final and before any part has been
    // added.
    if (withComponents) initComponentAttr();
    // The unit starts at full health, so this follows the last change to hp.
    curhp = hp;
}

void model_manager::initCharacterAttribute(const data::MonsterRow& r, int monsterId) {
    modelid = r.modelid;
    monsterid = monsterId;
    takeStats(r);
    const data::ModelRow* m = data::model_data().find(r.modelid);
    if (m) {
        // Without a row or a main element, major stays as it was; a unit with no major gets no
        // element bonus in global_CalculateMajorAddition.
        if (auto element = m->mainElement()) {
            major = elementName(element->first);
            majorAttr = element->second;
        }
    }
    fillCommon(m, false);
}

void model_manager::initPlayerAttribute(int girl, const std::string& element, int costume,
                                        std::optional<double> sciencePoint, const FightPlayerModel& player) {
    soulid = girl;
    const data::ModelRow* m = lookRow(girl, element, costume, modelid);
    const model_manager& account = player.basicmodel();
    // Remembers the account as it is now, so that updatePlayerModel can later add just what has
    // changed since.
    basicmodel = Snapshot{account.science_point, account.wind,  account.fire,
                          account.water,         account.light, account.dark};
    const data::MajorFactorRow* own = data::major_factor_data().find(girl);
    if (own) {
        // The soul's own block on the account's power and element points.
        data::UnitStats stats = *own;
        // The account's element points go on top of the row's: 5 wind in the row and 20 on the
        // account make 25. This is done on a copy, so the shared table row stays untouched.
        for (data::Element e : data::kElements)
            data::byElement(stats, e) += account.elementValue(data::elementIndex(e));
        takeStats(stats);
    } else {
        // With no row for this girl the elements come from the account alone, and defence,
        // critical and the other battle stats keep their present values.
        for (int e = 1; e <= 5; ++e) elementValue(e) = account.elementValue(e);
    }
    // Has to follow takeStats, which has just written the row's own science_point. A power given
    // by the caller wins over the account's.
    science_point = sciencePoint ? *sciencePoint : account.science_point;
    major = element;
    const int e = data::elementIndex(element);
    // The major value is the model's points in that element, or 0 when there are none, plus what
    // soulClothes returns for the girl and element.
    majorAttr = (m ? rowElement(*m, e).value_or(0) : 0) + player.soulClothes(girl, element);
    dress = costume;
    fillCommon(m, true);
}

// Takes everything from the opponent's row and the given clothes level, not from an account. It
// sets neither soulid nor the account snapshot, which changePlayerClothes and updatePlayerModel
// need to do their work.
void model_manager::initPvpAttribute(const PvpUnitRow& r, const std::string& element, int clothesLevel) {
    modelid = r.modelid;
    takeStats(r);
    const data::ModelRow* m = data::model_data().find(r.modelid);
    major = element;
    majorAttr = (m ? rowElement(*m, data::elementIndex(element)).value_or(0) : 0) + clothesLevel;
    fillCommon(m, true);
}

// Overwrites the raw stats, including the battle stats that calculateBattleAttr adds to, so the
// element points have to be folded in again afterwards. hp and damage are left to fillCommon.
void model_manager::takeStats(const data::UnitStats& s) {
    science_point = s.science_point;
    wind = s.wind;
    fire = s.fire;
    water = s.water;
    light = s.light;
    dark = s.dark;
    defence = s.defence;
    critical = s.critical;
    dodge = s.dodge;
    strike = s.strike;
    spellpower = s.spellpower;
    ex_attack_point = s.ex_attack_point;
    ex_defence_point = s.ex_defence_point;
}

// Adds in place, so it may run once per takeStats: defence 50 with wind 30 becomes 80, and a
// second run would make it 110.
void model_manager::calculateBattleAttr() {
    defence += wind;
    critical += fire;
    dodge += water;
    strike += dark;
    spellpower += light;
}

// Percentage parts are counted from these fixed values, so swapping parts does not compound. The
// zeros say that no part has added anything yet.
void model_manager::initComponentAttr() {
    origin_damage = damage;
    origin_hp = hp;
    c_attr.fill(0);
}

// Can be called again after any change of parts: it sums what they give now and applies the
// difference from last time. With origin_damage 500, a damage_percent of 0.25 adds 125; raised to
// 0.5 it is worth 250, so 125 more is added. curhp does not move with hp.
void model_manager::updateComponentAttr(const SoulComponents& parts) {
    std::map<std::string, double, std::less<>> sum;
    for (const auto& [name, value] : parts.effect) sum[name] += value;
    for (const PartAttrs& part : parts.parts) {
        for (const auto& [name, value] : part.main) sum[name] += value;
        for (const auto& [name, value] : part.sub) sum[name] += value;
    }
    auto total = [&](std::string_view name) {
        auto it = sum.find(name);
        // A name that no part gives any more counts as 0, which makes the difference negative and
        // takes the old bonus back.
        return it == sum.end() ? 0.0 : it->second;
    };
    const auto& names = partAttributes();
    for (int i = 0; i < kPartAttrCount; ++i) {
        const std::string_view name = names[i];
        double now;
        if (name == "damage") {
            now = std::floor(total("damage_percent") * origin_damage);
        } else if (name == "hp") {
            now = std::floor(total("hp_percent") * origin_hp);
        } else {
            now = total(name);
        }
        *numberField(name) += now - c_attr[i];
        // Remembered for the next call; without it the same parts would be added again each time.
        c_attr[i] = now;
    }
}

// Carries growth of the account into a unit already in play by adding differences, so bonuses
// gained meanwhile stay.
void model_manager::updatePlayerModel(const model_manager& account) {
    if (!basicmodel) {
        engine::logf("model_manager: updatePlayerModel on a unit without the account's snapshot");
        return;
    }
    const Snapshot& was = *basicmodel;
    const double dS = account.science_point - was.science_point;
    const double dWind = account.wind - was.wind, dFire = account.fire - was.fire,
                 dWater = account.water - was.water, dLight = account.light - was.light,
                 dDark = account.dark - was.dark;
    science_point += dS;
    wind += dWind;
    fire += dFire;
    water += dWater;
    light += dLight;
    dark += dDark;
    // The elements were folded into these stats at the start, so their changes go in here by the
    // same pairing as in calculateBattleAttr. Calling that method instead would add the full
    // element values a second time.
    defence += dWind;
    critical += dFire;
    dodge += dWater;
    strike += dDark;
    spellpower += dLight;
    // Just the gain is scaled and rounded down: 3 more science_point at hpFactor 2.5 gives 7 hp.
    // curhp is not raised with it.
    hp += std::floor(hpFactor * dS);
    damage += std::floor(damageFactor * dS);
    // Moves the snapshot forward, so a repeated call with an unchanged account adds nothing.
    basicmodel = Snapshot{account.science_point, account.wind,  account.fire,
                          account.water,         account.light, account.dark};
}

// Switches the girl to another element: costume, model id, major element and its value change
// together. Of the model row's other fields just the two looks are taken, so hp, damage, speeds
// and skills stay as they were.
void model_manager::changePlayerClothes(const std::string& element, const FightPlayerModel& player) {
    if (!soulid) {
        engine::logf("model_manager: changePlayerClothes on a unit that is not a girl's");
        return;
    }
    dress = player.soulConfig(*soulid, element);
    const data::ModelRow* m = lookRow(*soulid, element, *dress, modelid);
    major = element;
    majorAttr = (m ? rowElement(*m, data::elementIndex(element)).value_or(0) : 0) +
                player.soulClothes(*soulid, element);
    // With no row for the new look the former skeleton and clothes stay in use.
    if (m) {
        skelmodel = m->skel_model;
        clothesmodel = m->clothes_model;
    }
}

// Changes the costume within the present element, so major and majorAttr stay. A unit without a
// soulid just records the costume, as there is no girl to look a model up for.
void model_manager::changePlayerDress(int costume) {
    dress = costume;
    if (!soulid) return;
    const data::ModelRow* m = lookRow(*soulid, major.value_or(""), costume, modelid);
    if (m) {
        skelmodel = m->skel_model;
        clothesmodel = m->clothes_model;
    }
}

// Returns a's bonus against b first and b's against a second, as fractions: 15 points of majorAttr
// add 0.15 to the winner's share. Wind against water fills the first alone, while light against
// dark fills both. A missing or unknown element on either side gives no bonus to both.
std::pair<double, double> global_CalculateMajorAddition(const model_manager& a, const model_manager& b) {
    if (!a.major || !b.major) return {0, 0};
    const int ea = data::elementIndex(*a.major), eb = data::elementIndex(*b.major);
    if (ea == 0 || eb == 0) return {0, 0};
    const double bonusA =
        elementBeats(ea, eb) ? (data::ELEMENT_ADD_NUM + a.majorAttr.value_or(0)) / 100.0 : 0;
    const double bonusB =
        elementBeats(eb, ea) ? (data::ELEMENT_ADD_NUM + b.majorAttr.value_or(0)) / 100.0 : 0;
    return {bonusA, bonusB};
}
