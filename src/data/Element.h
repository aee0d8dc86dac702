#pragma once
// The five elements of looks, assist girls, stones and stage bonuses, in their
// one order: the element index 1..5 of model ids (figure x 100 + index), the
// columns wind .. dark of the tables and the per-element records of the wire
// all follow it. Everything that names or orders elements goes through here.

#include <array>
#include <optional>
#include <string_view>

namespace data {

enum class Element : int { Wind = 1, Fire, Water, Light, Dark };

inline constexpr std::array<Element, 5> kElements{Element::Wind, Element::Fire, Element::Water,
                                                  Element::Light, Element::Dark};
// As tables, layouts, the server and the wire spell them, in element order.
inline constexpr std::array<std::string_view, 5> kElementNames{"wind", "fire", "water", "light", "dark"};
// The one-character labels shown to the player, in element order.
inline constexpr std::array<std::string_view, 5> kElementLabels{"风", "火", "水", "光", "暗"};

constexpr int elementIndex(Element e) {
    return static_cast<int>(e);  // 1..5
}
constexpr std::string_view elementName(Element e) {
    return kElementNames[static_cast<size_t>(elementIndex(e) - 1)];
}
constexpr std::string_view elementLabel(Element e) {
    return kElementLabels[static_cast<size_t>(elementIndex(e) - 1)];
}
constexpr std::optional<Element> elementFromIndex(int index) {
    if (index < 1 || index > static_cast<int>(kElements.size())) return std::nullopt;
    return kElements[static_cast<size_t>(index - 1)];
}
constexpr std::optional<Element> elementFromName(std::string_view name) {
    for (Element e : kElements) {
        if (elementName(e) == name) return e;
    }
    return std::nullopt;
}
// The element index 1..5 of an element name ("wind" .. "dark"); 0 for any other text.
constexpr int elementIndex(std::string_view name) {
    const std::optional<Element> e = elementFromName(name);
    return e ? elementIndex(*e) : 0;
}

// The member named after `e` of a struct with one member per element, named
// wind .. dark (a table row's element columns, a wire record).
template <class S>
constexpr auto& byElement(S& s, Element e) {
    switch (e) {
        case Element::Wind:
            return s.wind;
        case Element::Fire:
            return s.fire;
        case Element::Water:
            return s.water;
        case Element::Light:
            return s.light;
        case Element::Dark:
            return s.dark;
    }
    return s.wind;  // not reached: every element is named above
}

// The model id column of `e` of a table row with one per element (modelid_wind .. modelid_dark).
template <class Row>
constexpr auto modelIdOf(const Row& row, Element e) {
    switch (e) {
        case Element::Wind:
            return row.modelid_wind;
        case Element::Fire:
            return row.modelid_fire;
        case Element::Water:
            return row.modelid_water;
        case Element::Light:
            return row.modelid_light;
        case Element::Dark:
            return row.modelid_dark;
    }
    return row.modelid_wind;  // not reached: every element is named above
}

}  // namespace data
