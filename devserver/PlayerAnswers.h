#pragma once
// A player's state in the shapes of the wire: the answers of the login load
// and the shared records (server item, formation entry, ...) that later
// answers reuse, as the catalogue's structs. Each answer function fills the
// answer it is named after, `result` included; nothing here changes the
// player.

#include <cstdint>

#include "devserver/Player.h"
#include "proto/Messages.h"

namespace devserver {

// --- shared records
proto::formation_entry formationEntryRecord(const FormationEntry& entry);
proto::component_attr componentAttrRecord(const ComponentAttr& attr);
proto::element_values elementValuesRecord(const ElementValues& values);
// {itemid, itemtype, itemcount, component_attrs}: itemtype is the item's
// category in item_data, 0 (and reported) when the table has no row.
proto::server_item serverItemRecord(const ItemStack& stack);
proto::levelmode levelModeRecord(const Player& player);

// --- the login load, in the order the client sends it
proto::get_player_basic::Answer playerBasicAnswer(const Player& player);
proto::get_player_core::Answer playerCoreAnswer(const Player& player);
proto::get_player_soul::Answer playerSoulAnswer(const Player& player);
// The gifts given on `day` (FavorRules.h), by girl.
proto::get_favor_gift_limit::Answer giftLimitAnswer(const Player& player, int64_t day);
proto::get_player_items::Answer playerItemsAnswer(const Player& player);
proto::get_player_helpgirl::Answer helpGirlAnswer(const Player& player);
proto::get_player_levelmode::Answer levelModeAnswer(const Player& player);
proto::get_guide_step::Answer guideStepAnswer(const Player& player);
proto::get_server_time::Answer serverTimeAnswer(int64_t unixSeconds);
proto::check_system_alert::Answer systemAlertAnswer(const Player& player);

}  // namespace devserver
