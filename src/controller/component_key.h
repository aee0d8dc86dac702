#pragma once
// How one part piece is named. A piece in the bag is its item id and its
// order, the 1-based place among the pieces held under that id (the
// `component_attrs` of the inventory entry; removing a piece moves the later
// ones up). A piece a girl wears is its item id and, in place of the order,
// the slot address: the soul id, an at sign and the slot number ("2@4").
// Icons and pickers name a piece by its part key: the item id, "-" and
// either form of order ("5011100-3", "5011100-2@4").

#include <optional>
#include <string>
#include <utility>
#include <variant>

using PartOrder = std::variant<int, std::string>;

// "2@4" -> {2, 4}; nullopt for a text that is not two whole numbers around one at sign.
std::optional<std::pair<int, int>> component_slot_of(const std::string& address);
// {2, 4} -> "2@4".
std::string component_slot_address(int soulid, int pos);
// The part key of a piece: "5011100-3" or "5011100-2@4".
std::string component_part_key(int itemid, const PartOrder& order);
