#pragma once
// Stand-in for the calls of the part service `component_manager` that the item
// icon and the item picker make: the strengthen level of one part piece, its
// picture, whether it can be strengthened further, and its description. The
// characters-and-equipment work adds these to component_manager, and the calls
// of the icon and the picker move there; until then they are answered here from
// the player model's pieces and the part tables.
//
// A part piece is named by its item id and its order: a number, the piece's
// 1-based place among the pieces held under that id (`component_attrs` of the
// inventory entry), or a text "girl@slot", the piece that girl wears in that
// slot (`component` of the player model).

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/scene/Sprite.h"
#include "proto/Messages.h"

using PartOrder = std::variant<int, std::string>;

class uikit_parts {
public:
    // Quality frames of a part picture: "parts/bg_white.png" ...; style 1 adds "_1".
    static std::string qualityFrame(int quality, int style = 0);
    static constexpr const char* kGeneralPicture = "parts/8900001.png";

    // The piece, or null when the player holds none of that id and order.
    static const proto::component_attr* findPiece(int itemid, const PartOrder& order);

    // Strengthen level of the piece; 0 for a piece not held.
    static int getExtraPoint(int itemid, const PartOrder& order);
    // The quality frame with the piece's set-effect picture on it, or the general part
    // picture when no order is given (or the piece has no set effect).
    static std::unique_ptr<engine::Sprite> create_component_icon(int itemid,
                                                                 const std::optional<PartOrder>& order,
                                                                 int style = 0);
    // True while the strengthen table has a row for the piece's quality at its level + 1.
    static bool getStrengthenStatus(int itemid, const PartOrder& order);
    // "主属性: " name and value (base plus the strengthen bonus), "副属性: " the rolled
    // sub-attributes joined by commas, an empty line, the set effect's description.
    static std::string initComponentIntro(int itemid, const PartOrder& order);
    // The display name of a part attribute ("defence" -> "防御"); an unknown name as given.
    static std::string attrDisplayName(const std::string& attr);
};
