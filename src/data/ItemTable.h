#pragma once
// item_data: the item catalogue, keyed by the seven-digit item id. Parts have a
// row here and one in component_data under the same id.

#include <optional>
#include <string>
#include <vector>

#include "data/Table.h"

namespace data {

struct ItemHint {
    std::string targetdes;    // the hint's text
    std::string targetlayer;  // the screen (or lab room, or "ShareLayer") its button opens
};

struct ItemRow : Row {
    explicit ItemRow(Row raw);

    int id = 0;
    std::string name;
    std::optional<std::string> intro;
    std::optional<int> image_id;
    int bag_item_type = 0;  // a kITEM_ category; the only source of an item's category
    int equip_quality = 0;  // 1..6
    std::optional<int> level_limit;
    std::optional<int> mode_id;  // drop id of a pack's contents
    std::optional<int> price;
    std::optional<int> price_diamond;
    std::optional<int> price_honor;
    std::optional<int> price_ticket;
    std::optional<int> currencytype;
    std::optional<int> cost;
    std::optional<int> major;  // soul id of a hero card or clothes item
    std::optional<int> ele;    // element index of a hero card
    std::optional<int> modelid_wind, modelid_fire, modelid_water, modelid_light, modelid_dark;
    std::optional<int> favor;
    std::optional<int> like;  // absent: every girl accepts the gift
    std::optional<std::string> gift_feedback;
    std::optional<std::string> fashion_fffect;
    std::optional<int> helpgirl_exp;
    std::optional<int> chipnumber;
    std::optional<int> compound_crystal;
    std::optional<int> compound_price;
    std::optional<int> compound_time;  // seconds before the compound room's speed-up
    std::vector<ItemHint> hints;       // targetdes / targetlayer, up to the first missing targetdes

    // The look column for an element index 1..5; nullopt when the costume has none.
    std::optional<int> modelFor(int element) const;
    // Whether soul `soul` accepts this gift.
    bool suits(int soul) const { return !like || *like == soul; }
    // "equipment/" + image_id + ".png"; empty without a picture.
    std::string iconPath() const;
};

using ItemTable = Table<ItemRow>;
const ItemTable& item_data();

// What an item icon shows of an id: from item_data, or, when item_data has no
// row, from component_data (and through it elementstone_data).
struct ItemDisplay {
    int id = 0;
    std::string name;
    std::optional<int> image_id;
    int equip_quality = 0;
    int bag_item_type = 0;
};
// nullopt, after reporting the id, when no table has it.
std::optional<ItemDisplay> itemDisplayOf(int itemid);

// The kill reward's item check: stops with "<id> is nil" when the item has no row.
const ItemRow& requireRewardItem(int itemid);

}  // namespace data
