/*
 * Gives model and soul rows typed fields and works out which model shows a soul. A look-up goes
 * from the soul's row to the costume's item row, if one is worn, and falls back to the soul's own
 * model for the element. Both tables are built on first access and belong to the current set, so
 * references to their rows must not outlive it.
 */
#include "data/UnitTables.h"
#include "data/Tables.h"

#include "data/ItemTable.h"

namespace data {

ModelRow::ModelRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    name = requiredText("name");
    English_name = requiredText("English_name");
    // The element columns stay optional because mainElement tells an absent column from one that
    // holds 0.
    wind = optionalNumber("wind");
    fire = optionalNumber("fire");
    water = optionalNumber("water");
    light = optionalNumber("light");
    dark = optionalNumber("dark");
    role_image = requiredText("role_image");
    cute_role = requiredText("cute_role");
    head_image = optionalText("head_image");
    broken_role = requiredText("broken_role");
    expression = requiredText("expression");
    clothes_model = optionalText("clothes_model");
    skel_model = requiredText("skel_model");
    skelcfg = requiredText("skelcfg");
    behavior = requiredText("behavior");
    passive = requiredInt("passive");
    XP = requiredInt("XP");
    hpFactor = requiredNumber("hpFactor");
    damageFactor = requiredNumber("damageFactor");
    attackspeed = requiredNumber("attackspeed");
    movingspeed = requiredNumber("movingspeed");
    range = requiredNumber("range");
    // The default replaces an absent column only; a stored 0 stays 0.
    max_distance = optionalNumber("max_distance").value_or(320);
    modelheight = requiredNumber("modelheight");
    modelweight = requiredNumber("modelweight");
    modelscale = optionalNumber("modelscale").value_or(1);
}

// Takes the first element column that is present, in kElements order, whatever its size. If fire
// precedes water there, a row with fire 0 and water 5 gives fire's index and 0. A row with no
// element column gives nullopt.
std::optional<std::pair<int, double>> ModelRow::mainElement() const {
    for (Element e : kElements)
        if (const std::optional<double>& column = byElement(*this, e))
            return std::make_pair(elementIndex(e), *column);
    return std::nullopt;
}

const ModelTable& model_data() {
    // A key must stay tied to one type: once casts the stored object back to the requested type
    // without checking it.
    return Tables::current().once<ModelTable>("model_data", [] {
        return ModelTable::load({"model_data", "id"});
    });
}

MajorFactorRow::MajorFactorRow(Row raw) : UnitStatsRow(std::move(raw), ExtraPoints::Optional) {
    id = intKey();
    head_image = requiredInt("head_image");
    career = requiredText("career");
    attacktype = requiredText("attacktype");
    default_model = requiredText("default_model");
    offset = requiredInt("offset");
    modelid_wind = requiredInt("modelid_wind");
    modelid_fire = requiredInt("modelid_fire");
    modelid_water = requiredInt("modelid_water");
    modelid_light = requiredInt("modelid_light");
    modelid_dark = requiredInt("modelid_dark");
    descrip = requiredText("descrip");
}

// An index that names no element gives 0, which lookModel treats as having no model.
int MajorFactorRow::modelFor(int element) const {
    const std::optional<Element> e = elementFromIndex(element);
    return e ? modelIdOf(*this, *e) : 0;
}

// The match is exact, so a career outside the list gives an empty label.
std::string MajorFactorRow::careerLabel() const {
    static const std::pair<std::string_view, const char*> labels[] = {{"tank", "坦"},     {"shooter", "射"},
                                                                      {"support", "辅"},  {"fighter", "战"},
                                                                      {"assassin", "刺"}, {"witcher", "法"}};
    for (const auto& [name, label] : labels)
        if (career == name) return label;
    return {};
}

const MajorFactorTable& major_factor_data() {
    return Tables::current().once<MajorFactorTable>("major_factor_data", [] {
        return MajorFactorTable::load({"major_factor_data", "id"});
    });
}

namespace {

// A costume the item table lacks: reported and no model, or (ownLook) the soul's own look.
std::optional<int> lookModel(int soul, int element, int costume, bool ownLook) {
    const MajorFactorRow* girl = major_factor_data().find(soul);
    if (!girl) return std::nullopt;
    // A costume of 0 or below means none is worn and goes straight to the soul's own model.
    if (costume > 0) {
        const ItemRow* dress = ownLook ? item_data().tryFind(costume) : item_data().find(costume);
        if (!dress && !ownLook) return std::nullopt;
        // A costume that exists but has no model for this element also falls through to the soul's
        // own model, in both modes.
        if (dress)
            if (auto model = dress->modelFor(element)) return *model;
    }
    const int own = girl->modelFor(element);
    if (own == 0) return std::nullopt;
    return own;
}

}  // namespace

// With costume 900 missing from the item table, this reports the miss and gives nullopt, even when
// the soul has a model of its own.
std::optional<int> lookModelId(int soul, int element, int costume) {
    return lookModel(soul, element, costume, false);
}

// With the same missing costume 900, this stays silent about it and gives the soul's own model; an
// unknown soul is still reported and gives nullopt.
std::optional<int> lookModelIdOrOwn(int soul, int element, int costume) {
    return lookModel(soul, element, costume, true);
}

}  // namespace data
