/*
 * Applies item changes to the player model's store and answers questions about it. A server record
 * carries an absolute count, from which the gain is worked out and the unlocks are driven; putItem
 * and deleteItem work with relative counts instead. Entries can stay in the store with a count of
 * 0, so the list reads test the number and not just presence. Those reads return ids or small
 * copies, which callers can pass on from filterItem to the sorting functions.
 */
#include "controller/item_manager.h"

#include <algorithm>

#include "controller/Helpgirl_manager.h"
#include "data/Element.h"
#include "engine/base/Log.h"
#include "engine/codec/Value.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"

namespace {

// An absent filter passes every value, but a present, empty list passes none.
bool matches(const std::optional<std::vector<int>>& filter, int value) {
    return !filter || std::find(filter->begin(), filter->end(), value) != filter->end();
}

// A column of an item row as a number; the key column "id" is the item id itself.
std::optional<double> columnOf(const data::ItemRow* row, int itemid, const std::string& column) {
    if (!row) return column == "id" ? std::optional<double>(itemid) : std::nullopt;
    if (std::optional<double> v = row->getNumber(column)) return v;
    if (column == "id") return itemid;
    return std::nullopt;
}

void raiseBagRedDot() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        UPDATE_RED_DOT_EVENT, engine::Record{{"updateBag", true}});
}

}  // namespace

item_manager::item_manager(playermodel& model, const data::ItemTable& items,
                           const data::HelpGirlTable& helpgirls, Helpgirl_manager& helpgirlManager)
    : model_(model), items_(items), helpgirls_(helpgirls), helpgirlManager_(helpgirlManager) {}

// ============================================================ changes

int item_manager::setItemByServerItem(const proto::server_item& record) {
    const int itemid = static_cast<int>(record.itemid);
    const int count = static_cast<int>(record.itemcount);
    auto held = model_.items.find(itemid);
    const int before = held == model_.items.end() ? 0 : held->second.number;
    // The record holds a total, not a change: 5 after 3 held gives 2, and 1 after 3 held gives -2.
    const int gained = count - before;

    // Starting from a copy of the held entry keeps the fields the record does not set here, such
    // as the worn marks.
    inventory_entry entry = held == model_.items.end() ? inventory_entry{} : held->second;
    // The row is looked up by the record's itemtype, while the store key is its itemid. Without a
    // row the category is 0 and no side effect below runs.
    const data::ItemRow* row = items_.find(static_cast<int>(record.itemtype));
    entry.itemid = itemid;
    entry.itemtype = row ? row->bag_item_type : 0;
    entry.number = count;
    entry.component_attrs = record.component_attrs;

    if (row && gained > 0) {
        // The gain equals the count only when 0 were held before, which marks a first arrival.
        if (entry.itemtype == data::kITEM_HELPGIRL && gained == count) unlockHelpgirl(itemid);
        if (entry.itemtype == data::kITEM_HERO) raiseHeroCard(*row, gained);
        if (entry.itemtype == data::kITEM_CLOTHES) unlockClothes(*row, itemid);
    }
    // Stands outside the gain test so that losses count too: a part going from 4 pieces to 1
    // lowers component_count by 3.
    if (entry.itemtype == data::kITEM_COMPONENT) {
        model_.component_count += gained;
        raiseBagRedDot();
    }
    // A count of 0 is stored as an entry rather than erased.
    model_.items[itemid] = std::move(entry);
    return gained;
}

void item_manager::putItem(int category, int itemid, int count) {
    if (category == data::kITEM_COMPONENT) {
        engine::logf("item_manager: put component error, cant call this method!!!!! (item %d)", itemid);
        return;
    }
    if (count <= 0) {
        engine::logf("item_manager: putItem of item %d with count %d; nothing added", itemid, count);
        return;
    }
    auto it = model_.items.find(itemid);
    if (it == model_.items.end()) {
        inventory_entry entry;
        entry.itemid = itemid;
        entry.itemtype = category;
        entry.number = count;
        it = model_.items.emplace(itemid, std::move(entry)).first;
        if (category == data::kITEM_HELPGIRL) unlockHelpgirl(itemid);
    } else {
        it->second.number += count;
    }
    // Tests the stored category, since the `category` argument is used only when the entry is new.
    if (it->second.itemtype == data::kITEM_HERO) {
        if (const data::ItemRow* row = items_.find(itemid)) raiseHeroCard(*row, count);
    }
}

void item_manager::deleteItem(int itemid, std::optional<int> count) {
    auto it = model_.items.find(itemid);
    if (it == model_.items.end()) {
        engine::logf("item_manager: item %d is not held; nothing deleted", itemid);
        return;
    }
    if (!count) {
        model_.items.erase(it);
        return;
    }
    if (*count < 0) {
        engine::logf("item_manager: item %d: a count below 0 (%d) deletes nothing", itemid, *count);
        return;
    }
    if (*count > it->second.number) {
        // The server has taken them already: the entry goes, as if exactly the held number went.
        engine::logf("item_manager: 物品删除过多！id: %d (%d held, %d asked)", itemid, it->second.number,
                     *count);
    }
    // Capping keeps the number from going below 0: with 3 held and 5 asked, 3 are taken and the
    // entry is erased.
    it->second.number -= std::min(*count, it->second.number);
    if (it->second.number == 0) model_.items.erase(it);
}

// ============================================================ side effects

void item_manager::unlockHelpgirl(int itemid) {
    const data::HelpGirlRow* row = helpgirls_.find(itemid);
    if (!row) return;
    helpgirlManager_.unlockNewHelpgirl(itemid, *row);
}

void item_manager::raiseHeroCard(const data::ItemRow& row, int count) {
    // Both the girl and the element are needed to name a look, so a row lacking either raises
    // nothing.
    auto element = row.ele ? data::elementFromIndex(*row.ele) : std::nullopt;
    if (!row.major || !element) {
        engine::logf("item_manager: hero card %d names no girl or element; no look raised", row.id);
        return;
    }
    model_.unlockSoul(*row.major, std::string(data::elementName(*element)), count);
}

void item_manager::unlockClothes(const data::ItemRow& row, int itemid) {
    if (!row.major) {
        engine::logf("item_manager: clothes %d name no girl; no dress unlocked", itemid);
        return;
    }
    // One dress may have models for several elements; it is unlocked separately under each of
    // them.
    for (data::Element e : data::kElements) {
        if (row.modelFor(data::elementIndex(e)))
            model_.unlockDress(*row.major, std::string(data::elementName(e)), itemid);
    }
}

// ============================================================ reads

int item_manager::getItemNumber(int itemid) const {
    const inventory_entry* entry = findItem(itemid);
    if (!entry) return 0;
    return entry->itemtype == data::kITEM_COMPONENT ? 1 : entry->number;
}

// The pointer leads into the store itself, so it must not be kept past the entry's removal. The
// entry found may have a count of 0.
const inventory_entry* item_manager::findItem(int itemid) const {
    auto it = model_.items.find(itemid);
    return it == model_.items.end() ? nullptr : &it->second;
}

std::optional<std::vector<int>> item_manager::filterItem(const Filter& filter) const {
    if (!model_.itemStore) return std::nullopt;
    std::vector<int> ids;
    // Needs its own test because the loop checks the limit after adding, and would return one id
    // for a limit of 0.
    if (filter.limit && *filter.limit == 0) return ids;
    for (const auto& [id, entry] : model_.items) {
        if (entry.number <= 0 || !matches(filter.categories, entry.itemtype)) continue;
        if (filter.notWorn && entry.clothesOn) continue;
        // An item without a table row fails any quality filter, yet still passes when no quality
        // is asked for.
        if (filter.qualities) {
            const data::ItemRow* row = items_.find(id);
            if (!row || !matches(filter.qualities, row->equip_quality)) continue;
        }
        ids.push_back(id);
        if (filter.limit && ids.size() >= *filter.limit) break;
    }
    return ids;
}

std::optional<std::vector<item_manager::IdQuality>> item_manager::getItemByEquality(int category) const {
    if (!model_.itemStore) return std::nullopt;
    std::vector<IdQuality> out;
    for (const auto& [id, entry] : model_.items) {
        if (entry.itemtype != category || entry.number <= 0) continue;
        const data::ItemRow* row = items_.find(id);
        out.push_back({id, row ? row->equip_quality : 0});
    }
    // Ids 7 and 9 of quality 3 and id 4 of quality 5 come out as 4, 9, 7.
    std::sort(out.begin(), out.end(), [](const IdQuality& a, const IdQuality& b) {
        return a.quality != b.quality ? a.quality > b.quality : a.id > b.id;
    });
    return out;
}

std::optional<std::vector<int>> item_manager::sortItemsByAttributes(
    const std::optional<std::vector<int>>& ids, const std::vector<SortKey>& keys) const {
    if (!ids || !model_.itemStore) return std::nullopt;
    struct Keyed {
        int id;
        std::vector<std::optional<double>> values;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(ids->size());
    for (int id : *ids) {
        // Only logged: the id still takes part in the sort and stays in the result.
        if (!findItem(id)) engine::logf("item_manager: sorting item %d, which is not held", id);
        const data::ItemRow* row = items_.find(id);
        Keyed k{id, {}};
        // Values are gathered once per id, in key order, so the comparison can use the same index
        // for both.
        for (const SortKey& key : keys) k.values.push_back(columnOf(row, id, key.column));
        keyed.push_back(std::move(k));
    }
    // A missing column sorts as the smallest value.
    std::sort(keyed.begin(), keyed.end(), [&keys](const Keyed& a, const Keyed& b) {
        for (size_t i = 0; i < keys.size(); ++i) {
            // Two missing values are equal and fall through to the next key. With the larger value
            // first, a missing one ends up last: 5, 3, missing.
            if (a.values[i] == b.values[i]) continue;
            const bool less = a.values[i] < b.values[i];
            return keys[i].ascending ? less : !less;
        }
        // std::sort does not keep the order of equal elements, so the id decides and makes the
        // result repeatable.
        return a.id < b.id;
    });
    std::vector<int> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.id);
    return out;
}

// Two passes over the same list keep each group's order: 5, 2, 9 with only 2 worn gives 2, 5, 9.
// Ids not held go with the unworn ones.
std::vector<int> item_manager::topEquiped(const std::vector<int>& ids) const {
    std::vector<int> out;
    out.reserve(ids.size());
    for (int id : ids) {
        const inventory_entry* entry = findItem(id);
        if (entry && entry->equiped) out.push_back(id);
    }
    for (int id : ids) {
        const inventory_entry* entry = findItem(id);
        if (!entry || !entry->equiped) out.push_back(id);
    }
    return out;
}

// ============================================================ the callback registry

void item_manager::registerPutItemCallback(std::function<void()> callback, int id) {
    // The first registration stays; an id must be unregistered before it can take another
    // callback.
    if (putItemCallbacks_.count(id)) {
        engine::logf("item_manager: 该id已被注册 (%d)", id);
        return;
    }
    putItemCallbacks_.emplace(id, std::move(callback));
}

void item_manager::UnRegisterPutItemCallback(int id) {
    putItemCallbacks_.erase(id);
}
