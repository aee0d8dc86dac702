#pragma once
// A player's state in the shapes of the wire: the records of the login load's
// answers and the shared records (server item, formation entry, ...) that
// later answers reuse. Each function builds the fields of the answer it is
// named after, `result` included; nothing here changes the player.

#include <cstdint>

#include "devserver/Player.h"
#include "engine/codec/Value.h"

namespace devserver {

inline constexpr int64_t kResultOk = 1;
inline constexpr int64_t kResultFailed = 0;

// --- shared records
engine::Record formationEntryRecord(const FormationEntry& entry);
engine::Record componentAttrRecord(const ComponentAttr& attr);
// {itemid, itemtype, itemcount, component_attrs}: itemtype is the item's
// category in item_data, absent (and reported) when the table has no row.
engine::Record serverItemRecord(const ItemStack& stack);
engine::Record levelModeRecord(const Player& player);

// --- the login load, in the order the client sends it
engine::Record playerBasicAnswer(const Player& player);  // get_player_basic
engine::Record playerCoreAnswer(const Player& player);   // get_player_core
engine::Record playerSoulAnswer(const Player& player);   // get_player_soul
engine::Record giftLimitAnswer(const Player& player);    // get_favor_gift_limit
engine::Record playerItemsAnswer(const Player& player);  // get_player_items
engine::Record helpGirlAnswer(const Player& player);     // get_player_helpgirl
engine::Record levelModeAnswer(const Player& player);    // get_player_levelmode
engine::Record guideStepAnswer(const Player& player);    // get_guide_step
engine::Record serverTimeAnswer(int64_t unixSeconds);    // get_server_time
engine::Record systemAlertAnswer(const Player& player);  // check_system_alert

}  // namespace devserver
