#pragma once
// The icon of a thing the player can own: an item of the catalogue, one part
// piece, or the currencies gold, diamonds and honour. The sprite shows the
// quality frame; the picture (centred, scaled by ITEM_SCALE), an optional name
// below the frame, an optional count and, for a part piece, its strengthen
// label are its children. Fading the icon fades them all.
//
// The key is one of:
//   an item id (number)       an item or a part kind, from item_data, else component_data;
//   a part key "id-order"     one part piece: split at the first hyphen; an order of digits
//                             (sign allowed) is the piece's index, any other is the text
//                             "girl@slot" of a worn piece;
//   "gold", "diamond", "honor" that currency.
// A key that is none of these (or an id no table has) is logged and shows an
// empty icon.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "data/ItemTable.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "controller/component_key.h"

// An icon key as callers hand it over: a number or a text.
struct ItemKey {
    ItemKey(int id) : value(id) {}                                       // NOLINT: implicit
    ItemKey(std::string text) : value(std::move(text)) {}                // NOLINT: implicit
    ItemKey(const char* text) : value(std::string(text ? text : "")) {}  // NOLINT: implicit

    std::variant<int, std::string> value;
};

// A key read by the rules above.
struct ParsedItemKey {
    enum class Kind { Item, Part, Currency, Unknown };
    Kind kind = Kind::Unknown;
    int id = 0;                      // Item and Part
    std::optional<PartOrder> order;  // Part
    std::string currency;            // Currency
};
ParsedItemKey parseItemKey(const ItemKey& key);

class ItemSprite : public engine::Sprite {
public:
    static constexpr const char* kNameFont = "fonts/new1.ttf";
    static constexpr const char* kCurrencyNameFont = "fonts/new.ttf";
    static constexpr float kNameSize = 15;
    static constexpr const char* kCountFont = "fonts/W5.ttf";
    static constexpr float kCountSize = 20;
    static constexpr const char* kStrengthenFont = "fonts/new1.ttf";
    static constexpr float kStrengthenSize = 16;

    // Child names.
    static constexpr const char* kPictureName = "item_picture";
    static constexpr const char* kNameName = "item_name";
    static constexpr const char* kCountName = "item_count";
    static constexpr const char* kStrengthenName = "item_strengthen";

    // `count` shows as "x" + count only above 1; the name only with `showName`.
    static std::unique_ptr<ItemSprite> create(const ItemKey& key, std::optional<int64_t> count = std::nullopt,
                                              bool showName = false);
    static std::unique_ptr<ItemSprite> createWithItemId(const ItemKey& key,
                                                        std::optional<int64_t> count = std::nullopt,
                                                        bool showName = false) {
        return create(key, count, showName);
    }

    // A part icon made from a part key: reads the strengthen level again and redraws
    // its label. Any other icon: nothing.
    void updateComponentInfo();
    // Builds the strengthen label once (create calls it for the part key of a part).
    void initComponentInfo();

    // ---- What the icon shows.
    std::variant<int, std::string> equipId;     // the item id or the currency text
    std::optional<PartOrder> order;             // a part piece's order
    std::optional<int> itemtype;                // catalogue category; none for a currency
    std::optional<data::ItemDisplay> iteminfo;  // catalogue row; none for a currency
    engine::Label* nameLabel = nullptr;         // children of this sprite, while shown
    engine::Label* componentLabel = nullptr;

    engine::Sprite* getPicture() const { return picture_; }
    engine::Label* getCountLabel() const { return countLabel_; }

private:
    void build(const ParsedItemKey& key, std::optional<int64_t> count, bool showName);
    void addPicture(std::unique_ptr<engine::Sprite> picture);
    void addName(const std::string& name, bool currency);
    void addCount(int64_t count);
    void setStrengthenText(int level);

    engine::Sprite* picture_ = nullptr;
    engine::Label* countLabel_ = nullptr;
};
