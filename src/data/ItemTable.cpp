/*
 * Parses the item catalogue and resolves an id to what an icon needs. Most columns are optional,
 * so absence stays distinct from zero and users of a row must test for it. Display lookups try the
 * catalogue first and fall back to the component table, whereas requireRewardItem consults the
 * catalogue alone.
 */
#include "data/ItemTable.h"
#include "data/Tables.h"

#include "data/ComponentTable.h"
#include "data/Element.h"
#include "engine/base/Log.h"

namespace data {

ItemRow::ItemRow(Row raw) : Row(std::move(raw)) {
    id = intKey();
    name = requiredText("name");
    intro = optionalText("intro");
    image_id = optionalInt("image_id");
    bag_item_type = requiredInt("bag_item_type");
    equip_quality = requiredInt("equip_quality");
    level_limit = optionalInt("level_limit");
    mode_id = optionalInt("mode_id");
    price = optionalInt("price");
    price_diamond = optionalInt("price_diamond");
    price_honor = optionalInt("price_honor");
    price_ticket = optionalInt("price_ticket");
    currencytype = optionalInt("currencytype");
    cost = optionalInt("cost");
    major = optionalInt("major");
    ele = optionalInt("ele");
    modelid_wind = optionalInt("modelid_wind");
    modelid_fire = optionalInt("modelid_fire");
    modelid_water = optionalInt("modelid_water");
    modelid_light = optionalInt("modelid_light");
    modelid_dark = optionalInt("modelid_dark");
    favor = optionalInt("favor");
    like = optionalInt("like");
    gift_feedback = optionalText("gift_feedback");
    fashion_fffect = optionalText("fashion_fffect");
    helpgirl_exp = optionalInt("helpgirl_exp");
    chipnumber = optionalInt("chipnumber");
    compound_crystal = optionalInt("compound_crystal");
    compound_price = optionalInt("compound_price");
    compound_time = optionalInt("compound_time");
    for (int n = 1;; ++n) {
        auto des = getText(familyColumn("targetdes", n));
        // The first missing targetdes ends the family, so later numbers are not read even if
        // present.
        if (!des) break;
        std::string layerColumn = familyColumn("targetlayer", n);
        auto layer = getText(layerColumn);
        // A hint without a layer is reported but kept, with an empty targetlayer, so its text
        // still shows up in hints.
        if (!layer) reportColumn(layerColumn, "is missing");
        hints.push_back({*des, layer.value_or("")});
    }
}

std::optional<int> ItemRow::modelFor(int element) const {
    // An index that maps to no element gives nullopt, the same answer as a costume without a model
    // for that element.
    const std::optional<Element> e = elementFromIndex(element);
    return e ? modelIdOf(*this, *e) : std::optional<int>{};
}

std::string ItemRow::iconPath() const {
    // Image id 12 gives "equipment/12.png".
    return image_id ? "equipment/" + std::to_string(*image_id) + ".png" : std::string();
}

const ItemTable& item_data() {
    return Tables::current().once<ItemTable>("item_data", [] {
        return ItemTable::load({"item_data", "id"});
    });
}

std::optional<ItemDisplay> itemDisplayOf(int itemid) {
    // tryFind is used because a miss here is expected and the component table is still to be
    // asked. An id with rows in both tables is shown from its item row; only a miss in both is
    // logged.
    if (const ItemRow* item = item_data().tryFind(itemid))
        return ItemDisplay{item->id, item->name, item->image_id, item->equip_quality, item->bag_item_type};
    if (const ComponentRow* part = component_data().tryFind(itemid))
        return ItemDisplay{part->id, part->name, part->image_id, part->equip_quality, part->bag_item_type};
    engine::logf("data: no item, part or rune has id %d", itemid);
    return std::nullopt;
}

const ItemRow& requireRewardItem(int itemid) {
    // Returns a reference, so there is no null to test for; a missing row is handled inside
    // require with the kMissingRewardItem message.
    return item_data().require(itemid, kMissingRewardItem);
}

}  // namespace data
