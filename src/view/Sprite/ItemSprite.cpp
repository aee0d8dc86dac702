/*
 * Turns an item id, a part key or a currency name into a framed icon with an optional name, count
 * and strengthening label. create parses the key with parseItemKey and passes the result to build,
 * which sets the box frame first and then adds the children placed by that frame's size. Parts
 * with an order also get a label whose level comes from component_manager, and updateComponentInfo
 * reads that level again later.
 */
#include "view/Sprite/ItemSprite.h"

#include <cctype>

#include "controller/component_manager.h"
#include "data/constants.h"
#include "engine/base/Log.h"

namespace {

// One currency's display data; `quality` picks the box frame, as equip_quality does for items.
struct Currency {
    const char* key;
    int quality;
    const char* picture;
    const char* name;
};
constexpr Currency kCurrencies[] = {
    {"gold", 1, "equipment/1000001.png", "金币"},
    {"diamond", 4, "equipment/1000000.png", "钻石"},
    {"honor", 3, "equipment/1000002.png", "荣誉点"},
};

// The result points into the constant table, so it stays valid and nobody has to free it.
const Currency* findCurrency(const std::string& key) {
    for (const Currency& c : kCurrencies) {
        if (key == c.key) return &c;
    }
    return nullptr;
}

// Digits with an optional sign, nothing else.
bool isWholeNumber(const std::string& text) {
    size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // An empty text or a lone sign has no digits and is refused.
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::optional<int> toInt(const std::string& text) {
    // std::stoi alone would accept leading spaces and stop quietly at trailing letters, reading
    // "12ab" as 12.
    if (!isWholeNumber(text)) return std::nullopt;
    try {
        return std::stoi(text);
    } catch (const std::exception&) {  // out of range
        return std::nullopt;
    }
}

engine::Color4B colour(const data::Rgba& c) {
    return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
            static_cast<uint8_t>(c.a)};
}

constexpr engine::Vec2 kStrengthenAt{8, 85};  // left middle of the label, in the frame
constexpr float kNameGap = 10;                // between the frame's lower edge and the name
constexpr float kNameExtraWidth = 20;
constexpr float kCountRight = 7;
constexpr float kCountBottom = 5;

}  // namespace

// An int is an item, a currency name is a currency, and other texts must be an id and an order
// joined by a hyphen. "8900001-3" gives id 8900001 with order 3, and "8900001-a" keeps the order
// as the text "a".
ParsedItemKey parseItemKey(const ItemKey& key) {
    ParsedItemKey parsed;
    if (const int* id = std::get_if<int>(&key.value)) {
        parsed.kind = ParsedItemKey::Kind::Item;
        parsed.id = *id;
        return parsed;
    }
    const std::string& text = std::get<std::string>(key.value);
    if (findCurrency(text)) {
        parsed.kind = ParsedItemKey::Kind::Currency;
        parsed.currency = text;
        return parsed;
    }
    const size_t hyphen = text.find('-');
    // Digits without a hyphen are not taken as an item id; such an id has to come as an int.
    if (hyphen == std::string::npos) return parsed;
    // The split is at the first hyphen, so "-5" has an empty id part and is refused, while "12--3"
    // gives id 12 and order -3.
    const std::optional<int> id = toInt(text.substr(0, hyphen));
    if (!id) return parsed;
    parsed.kind = ParsedItemKey::Kind::Part;
    parsed.id = *id;
    const std::string rest = text.substr(hyphen + 1);
    if (std::optional<int> index = toInt(rest)) {
        parsed.order = *index;
    } else {
        parsed.order = rest;
    }
    return parsed;
}

// The caller gets an icon for a bad key too; it is logged and stays without frame, picture and
// labels.
std::unique_ptr<ItemSprite> ItemSprite::create(const ItemKey& key, std::optional<int64_t> count,
                                               bool showName) {
    auto icon = std::make_unique<ItemSprite>();
    const ParsedItemKey parsed = parseItemKey(key);
    if (parsed.kind == ParsedItemKey::Kind::Unknown) {
        const std::string* text = std::get_if<std::string>(&key.value);
        engine::logf("ItemSprite: \"%s\" is no item id, part key or currency", text ? text->c_str() : "");
    }
    icon->build(parsed, count, showName);
    return icon;
}

void ItemSprite::build(const ParsedItemKey& key, std::optional<int64_t> count, bool showName) {
    // Lets a fade of the icon reach its picture and labels as well.
    setCascadeOpacityEnabled(true);
    using Kind = ParsedItemKey::Kind;
    if (key.kind == Kind::Unknown) return;  // reported by create
    if (key.kind == Kind::Currency) {
        // Not null here, because parseItemKey reports a currency only for a key found in the
        // table.
        const Currency* c = findCurrency(key.currency);
        equipId = key.currency;
        setSpriteFrame(data::itemBoxFrame(c->quality));
        addPicture(engine::Sprite::create(c->picture));
        if (showName) addName(c->name, true);
        // A count of 1 or less is not written on the icon.
        if (count && *count > 1) addCount(*count);
        return;
    }

    // Stored as an int on this path, the only one that sets `order`. The std::get<int> calls below
    // depend on that.
    equipId = key.id;
    iteminfo = data::itemDisplayOf(key.id);
    if (!iteminfo) return;  // reported by the lookup
    itemtype = iteminfo->bag_item_type;
    const bool part = *itemtype == data::kITEM_COMPONENT;
    // An order given for an item that is not a part is dropped.
    if (part && key.order) order = key.order;

    // The frame must be set before the children are added, since they are placed by the content
    // size it gives.
    setSpriteFrame(data::itemBoxFrame(iteminfo->equip_quality));
    if (part) {
        addPicture(component_manager::getInstance().create_component_icon(key.id, order, 0));
    } else {
        addPicture(engine::Sprite::create(iteminfo->image_id
                                              ? "equipment/" + std::to_string(*iteminfo->image_id) + ".png"
                                              : std::string()));
    }
    // A part without an order still gets its picture, but no strengthening label.
    if (part && order) initComponentInfo();
    if (showName) addName(iteminfo->name, false);
    if (count && *count > 1) addCount(*count);
}

void ItemSprite::addPicture(std::unique_ptr<engine::Sprite> picture) {
    const engine::Size frame = getContentSize();
    picture->setPosition(frame.width / 2, frame.height / 2);
    picture->setScale(static_cast<float>(data::ITEM_SCALE));
    picture_ = addChild(std::move(picture), 0, kPictureName);
}

// Needs addPicture to have run, because an item's name wraps by the picture's width. Currency
// names stay on one line.
void ItemSprite::addName(const std::string& name, bool currency) {
    std::unique_ptr<engine::Label> label;
    if (currency) {
        label = engine::Label::createWithTTF(name, kCurrencyNameFont, kNameSize);
    } else {
        // The content size leaves out the node's own scale, so the scale is applied here to get
        // the width as drawn.
        const float wrap =
            picture_->getContentSize().width * static_cast<float>(data::ITEM_SCALE) + kNameExtraWidth;
        label = engine::Label::createWithTTF(name, kNameFont, kNameSize, {wrap, 0},
                                             engine::TextHAlignment::Center);
    }
    label->enableOutline(colour(data::ITEM_LIST_NAME_OUTLINE), 1);
    label->setAnchorPoint({0.5f, 0.0f});
    const float height = label->getContentSize().height;
    // The anchor is the label's bottom edge, so the full height is taken off as well. A label 24
    // high sits at y -34, with its top 10 below the frame.
    label->setPosition(getContentSize().width / 2, -(height + kNameGap));
    nameLabel = addChild(std::move(label), 1, kNameName);
}

void ItemSprite::addCount(int64_t count) {
    auto label = engine::Label::createWithTTF("x" + std::to_string(count), kCountFont, kCountSize);
    label->enableOutline(colour(data::ITEM_LIST_NAME_OUTLINE), 1);
    label->setAnchorPoint({1.0f, 0.0f});
    // The right edge is fixed, so longer counts grow to the left. In a frame 100 wide it lies at x
    // 93.
    label->setPosition(getContentSize().width - kCountRight, kCountBottom);
    countLabel_ = addChild(std::move(label), 2, kCountName);
}

void ItemSprite::initComponentInfo() {
    // An existing label is kept, so a repeated call adds no second one.
    if (componentLabel || !order) return;
    auto label = engine::Label::createWithTTF("", kStrengthenFont, kStrengthenSize);
    label->enableOutline({0, 0, 0, 255}, 1);
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition(kStrengthenAt);
    componentLabel = addChild(std::move(label), 2, kStrengthenName);
    setStrengthenText(component_manager::getInstance().getExtraPoint(std::get<int>(equipId), *order));
}

// Reads the level again for a label that already exists; an icon without one is left unchanged.
void ItemSprite::updateComponentInfo() {
    if (!componentLabel || !order) return;
    setStrengthenText(component_manager::getInstance().getExtraPoint(std::get<int>(equipId), *order));
}

// Callers make sure the label exists. At level 0 or below it is emptied and not removed, so a
// later update can fill it again.
void ItemSprite::setStrengthenText(int level) {
    componentLabel->setString(level > 0 ? "+" + std::to_string(level) : std::string());
}
