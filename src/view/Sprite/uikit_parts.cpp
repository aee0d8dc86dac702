/*
 * Answers questions about a part piece by joining the player model, which holds the rolled values,
 * with the static part tables, which hold quality, bonuses and effects. Most calls go through
 * `findPiece`, which accepts either form of order, and a piece that is not found leads to a
 * fallback such as level 0 or the general picture instead of an error. Nothing here changes the
 * player model.
 */
#include "view/Sprite/uikit_parts.h"

#include <array>
#include <charconv>

#include "data/ComponentEffectTable.h"
#include "data/ComponentStrengthenTable.h"
#include "data/ComponentTable.h"
#include "model/playermodel.h"

namespace {

// Ordered by quality: entry 0 is quality 1 and entry 5 is quality 6.
constexpr std::array<const char*, 6> kQualityNames = {"bg_white",  "bg_green",  "bg_blue",
                                                      "bg_purple", "bg_orange", "bg_yellow"};

struct AttrName {
    const char* attr;
    const char* name;
};
constexpr AttrName kAttrNames[] = {
    {"defence", "防御"},    {"dodge", "闪避"},           {"critical", "暴击"},        {"strike", "强击"},
    {"spellpower", "奥义"}, {"ex_attack_point", "加伤"}, {"ex_defence_point", "免伤"}};

// For an unknown attribute the result points into `attr` itself, so it is valid only as long as
// that string. The callers here copy it into a `std::string` within the same expression, while a
// temporary argument still lives.
const char* nameOf(const std::string& attr) {
    for (const AttrName& a : kAttrNames) {
        if (attr == a.attr) return a.name;
    }
    return attr.c_str();
}

// An item missing from the table counts as quality 1.
int qualityOf(int itemid) {
    const data::ComponentRow* row = data::component_data().tryFind(itemid);
    return row ? row->equip_quality : 1;
}

// Searches row by row for the pair of quality and level; null means the table has no such level.
const data::ComponentStrengthenRow* strengthenRow(int quality, int level) {
    for (const auto& row : data::component_strengthen_data().rows()) {
        if (row.equip_quality == quality && row.intensify_level == level) return &row;
    }
    return nullptr;
}

// "2@4" -> girl 2, slot 4.
std::optional<std::pair<int, int>> wornAt(const std::string& order) {
    const size_t at = order.find('@');
    if (at == std::string::npos) return std::nullopt;
    int girl = 0, slot = 0;
    const char* begin = order.data();
    // Each side of the "@" must begin with a number, so "@4" and "2@" both give no place.
    if (std::from_chars(begin, begin + at, girl).ec != std::errc()) return std::nullopt;
    if (std::from_chars(begin + at + 1, begin + order.size(), slot).ec != std::errc()) return std::nullopt;
    return std::make_pair(girl, slot);
}

}  // namespace

std::string uikit_parts::qualityFrame(int quality, int style) {
    // A quality outside 1 to 6 falls back to the white frame.
    const int index = quality >= 1 && quality <= 6 ? quality - 1 : 0;
    return std::string("parts/") + kQualityNames[index] + (style == 1 ? "_1" : "") + ".png";
}

// The result points into the player model, so it must not be kept across a change of the inventory
// or the worn parts.
const proto::component_attr* uikit_parts::findPiece(int itemid, const PartOrder& order) {
    const playermodel& model = playermodel::getInstance();
    if (const int* index = std::get_if<int>(&order)) {
        auto entry = model.items.find(itemid);
        // With three pieces held, orders 1 to 3 are valid and map to elements 0 to 2. Testing for
        // less than 1 first keeps 0 and negative numbers away from the unsigned conversion.
        if (entry == model.items.end() || *index < 1 ||
            static_cast<size_t>(*index) > entry->second.component_attrs.size())
            return nullptr;
        return &entry->second.component_attrs[static_cast<size_t>(*index) - 1];
    }
    const auto place = wornAt(std::get<std::string>(order));
    if (!place) return nullptr;
    auto girl = model.component.find(place->first);
    if (girl == model.component.end()) return nullptr;
    auto slot = girl->second.find(place->second);
    return slot == girl->second.end() ? nullptr : &slot->second.component_attr;
}

int uikit_parts::getExtraPoint(int itemid, const PartOrder& order) {
    const proto::component_attr* piece = findPiece(itemid, order);
    return piece ? static_cast<int>(piece->extra) : 0;
}

std::unique_ptr<engine::Sprite> uikit_parts::create_component_icon(int itemid,
                                                                   const std::optional<PartOrder>& order,
                                                                   int style) {
    auto frame = engine::Sprite::createWithSpriteFrameName(qualityFrame(qualityOf(itemid), style));
    // This picture stays when there is no order, the piece is not found or its effect has no table
    // row.
    std::string picture = kGeneralPicture;
    if (order) {
        const proto::component_attr* piece = findPiece(itemid, *order);
        const auto* effect =
            piece ? data::component_effect_data().tryFind(static_cast<int>(piece->effect)) : nullptr;
        if (effect) picture = "parts/" + effect->image_id + ".png";
    }
    auto pictureSprite = engine::Sprite::createWithSpriteFrameName(picture);
    const engine::Size size = frame->getContentSize();
    pictureSprite->setPosition(size.width / 2, size.height / 2);
    frame->addChild(std::move(pictureSprite), 1, "effect");
    return frame;
}

bool uikit_parts::getStrengthenStatus(int itemid, const PartOrder& order) {
    // A piece that is not held has level 0, so the question becomes whether its quality has a row
    // for level 1.
    return strengthenRow(qualityOf(itemid), getExtraPoint(itemid, order) + 1) != nullptr;
}

std::string uikit_parts::initComponentIntro(int itemid, const PartOrder& order) {
    const data::ComponentRow* row = data::component_data().tryFind(itemid);
    const proto::component_attr* piece = findPiece(itemid, order);
    std::string text = "主属性: ";
    if (row && row->main_attr) {
        if (const char* attr = data::mainAttrName(*row->main_attr)) {
            // A base of 100 with a bonus of 20 at the piece's level shows 120. A missing base or
            // bonus counts as 0, and without a piece the base stands alone.
            int value = row->getInt(std::string("main_") + attr).value_or(0);
            if (piece) {
                if (const auto* bonus = strengthenRow(row->equip_quality, static_cast<int>(piece->extra)))
                    value += bonus->bonusFor(attr).value_or(0);
            }
            text += std::string(nameOf(attr)) + " " + std::to_string(value);
        }
    }
    text += "\n副属性: ";
    if (piece) {
        const proto::sub_attrs& s = piece->sub_attr;
        // This list fixes the order in the text. An attribute that is absent is skipped, while one
        // present with the value 0 is still written.
        const std::pair<const char*, const std::optional<int64_t>*> subs[] = {
            {"defence", &s.defence},
            {"dodge", &s.dodge},
            {"strike", &s.strike},
            {"critical", &s.critical},
            {"spellpower", &s.spellpower},
            {"ex_attack_point", &s.ex_attack_point},
            {"ex_defence_point", &s.ex_defence_point}};
        bool first = true;
        for (const auto& [attr, value] : subs) {
            if (!*value) continue;
            text += (first ? "" : ",") + std::string(nameOf(attr)) + " " + std::to_string(**value);
            first = false;
        }
    }
    text += "\n\n";
    const auto* effect =
        piece ? data::component_effect_data().tryFind(static_cast<int>(piece->effect)) : nullptr;
    if (effect) text += effect->intro;
    return text;
}

std::string uikit_parts::attrDisplayName(const std::string& attr) {
    return nameOf(attr);
}
