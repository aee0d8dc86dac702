#pragma once
// What the item shop and the markets build alike on their shared layout: the
// tab strip above the list and the goods cell ("info_total"). A new shop-like
// screen uses these rather than its own copies.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScreenLayer;
namespace engine {
class Button;
class Widget;
}  // namespace engine

// The tab buttons "shop_type_<id>" of a screen's layout for the ids first, first + 1, ... one
// per look. mark(id) shows the chosen tab's "on" picture and the others' "off" one (sprite
// frames); every tab shows "on" while pressed.
class ShopTabs {
public:
    struct Look {
        const char* off;
        const char* on;
    };

    ShopTabs(ScreenLayer& screen, int first, std::vector<Look> looks);

    // A click on tab `id` runs `chosen(id)` (through the screen's onClick).
    void onChoose(const std::function<void(int id)>& chosen);
    void mark(int id);
    engine::Button* button(int id) const;  // null outside the strip

private:
    ScreenLayer& screen_;
    int first_;
    std::vector<Look> looks_;
    std::vector<engine::Button*> buttons_;
};

// The item part of a goods cell: the icon of `itemtype` with `number` centred in "item_icon"
// (named "icon"), the item's "item_name" and its "describe" line.
void shopFillItem(engine::Widget* cell, int itemtype, int64_t number);
// Fills the price block "cost" of a goods cell: the icon of the currency shown,
// the price now and, when `before` is given, the before-discount block.
void shopFillCost(engine::Widget* cell, bool diamond, const std::string& icon, int64_t now,
                  std::optional<int64_t> before);
