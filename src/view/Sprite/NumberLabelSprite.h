#pragma once
// NumberLabelSprite: the floating hit and heal numbers of the battle map. One
// number is a glyph-sheet label (18 x 20-pixel cells from "."), with the
// critical, miss or extra-damage picture left of it, that pops, rises 95 points
// and fades out within one second, then removes itself. It keeps no state.
//
// The text is the magnitude behind the sheet's mark "/": up to 999 as it is,
// then thousands ":", millions ";" and thousands of millions "<" with two, one
// or no decimals (1.00:, 12.3:, 999:, 1.00;, 2<).

#include <string>

namespace engine {
class Node;
}

namespace NumberLabelSprite {

inline constexpr const char* kName = "hitnumber";
inline constexpr int kZOrder = 10;
inline constexpr int kCellWidth = 18;
inline constexpr int kCellHeight = 20;
inline constexpr char kFirstCell = '.';
inline constexpr float kRise = 95;

// How a hit shows: the picture left of the number ("" for none), the glyph sheet and the
// scale the pop peaks at. Healing first, then critical, miss, extra damage, plain damage.
struct Style {
    std::string picture;
    std::string sheet;
    float peak = 1.1f;
    bool operator==(const Style&) const = default;
};
Style styleOf(double number, bool cri, bool miss, bool strike);

// The glyph text of a change of `number` hit points (its magnitude, whole).
std::string textOf(double number);

// Shows one number on `parent` at (x, y); 0 shows nothing.
void hitNumber(engine::Node* parent, double x, double y, double number, bool cri, bool miss, bool strike);

}  // namespace NumberLabelSprite
