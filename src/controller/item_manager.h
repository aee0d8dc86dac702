#pragma once
// The one service that reads and changes the player's items. It holds no item
// state: every entry lives in the player model's store (playermodel::items,
// by item id, so the store walks in id order), which the login load fills and
// this service changes in place. It also turns arriving items into their
// side effects:
//   kITEM_HELPGIRL  the first arrival unlocks that assist girl;
//   kITEM_HERO      a hero card opens the girl's look or raises it by the count gained;
//   kITEM_CLOTHES   a dress joins the girl's costume list of each element it exists in;
//   kITEM_COMPONENT a part record moves component_count by the change in pieces and raises
//                   the custom event "updateRedDot" {updateBag true} (an engine::Record).
// The first three happen only when the record adds something (gained > 0).
// Every sort ends on the item id, so the orders of the bag and the pickers
// never vary between runs.
//
// Programming errors (a part through putItem, a count of 0 or less, removing
// more than is held) are logged and change nothing.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/HelpGirlTables.h"
#include "data/ItemTable.h"
#include "model/playermodel.h"
#include "proto/Messages.h"

class Helpgirl_manager;

// The custom event the navigation bar listens to: with {updateBag true} it recomputes its
// bag-full mark, without a payload its hub dot.
inline constexpr const char* UPDATE_RED_DOT_EVENT = "updateRedDot";

// Filters of filterItem; each left empty matches everything. A list matches when any member equals.
struct item_filter {
    std::optional<std::vector<int>> categories;  // kITEM_ values
    std::optional<std::vector<int>> qualities;   // equip_quality of the item row
    std::optional<size_t> limit;                 // stop after this many ids
    bool notWorn = false;                        // leave out worn clothes (clothesOn)
};

class item_manager {
public:
    static item_manager& getInstance();  // the Game's

    item_manager(playermodel& model, const data::ItemTable& items, const data::HelpGirlTable& helpgirls,
                 Helpgirl_manager& helpgirlManager);
    item_manager(const item_manager&) = delete;
    item_manager& operator=(const item_manager&) = delete;

    // Applies the absolute state of one item kind; the count gained (new count minus the
    // count held before, 0 before for a kind not held): 0 or negative when nothing was added.
    int setItemByServerItem(const proto::server_item& record);
    // Adds `count` (above 0) to a stackable entry, making it with `category` when absent.
    // No red dot, no part count, no registered callback.
    void putItem(int category, int itemid, int count);
    // The count held; 1 for a part entry whatever its pieces; 0 when not held.
    int getItemNumber(int itemid) const;
    // With a count subtracts it, at most what is held (more is logged), and removes the entry at 0;
    // without one removes the entry.
    void deleteItem(int itemid, std::optional<int> count = std::nullopt);
    const inventory_entry* findItem(int itemid) const;  // nullptr when not held

    using Filter = item_filter;
    // Ids of the entries held (number above 0) that pass, in id order; nullopt before the store exists.
    std::optional<std::vector<int>> filterItem(const Filter& filter = {}) const;

    struct IdQuality {
        int id = 0;
        int quality = 0;
        bool operator==(const IdQuality&) const = default;
    };
    // Entries of exactly `category` held, by quality descending, then id descending.
    std::optional<std::vector<IdQuality>> getItemByEquality(int category) const;

    // A sort key: an item table column and its direction (false: the larger value first).
    struct SortKey {
        std::string column;
        bool ascending = false;
    };
    // The ids sorted column by column; ids equal in every column by id ascending.
    // nullopt when no list is given or before the store exists.
    std::optional<std::vector<int>> sortItemsByAttributes(const std::optional<std::vector<int>>& ids,
                                                          const std::vector<SortKey>& keys) const;
    // The same ids, worn entries (equiped) first, each group in the order given.
    std::vector<int> topEquiped(const std::vector<int>& ids) const;

    // A registry of callbacks by caller id; nothing here invokes them.
    void registerPutItemCallback(std::function<void()> callback, int id);
    void UnRegisterPutItemCallback(int id);
    bool hasPutItemCallback(int id) const { return putItemCallbacks_.count(id) != 0; }

private:
    void unlockHelpgirl(int itemid);
    void raiseHeroCard(const data::ItemRow& row, int count);
    void unlockClothes(const data::ItemRow& row, int itemid);

    playermodel& model_;
    const data::ItemTable& items_;
    const data::HelpGirlTable& helpgirls_;
    Helpgirl_manager& helpgirlManager_;
    std::map<int, std::function<void()>> putItemCallbacks_;
};
