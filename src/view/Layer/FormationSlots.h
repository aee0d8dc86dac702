#pragma once
// The slot panels of the layout "StageRes/Change_role.UiJson", which the
// squad's formation overlay and the arena's defence team editor share: the
// layout's "panel_add" for slot 1 and copies of it below for slots 2 and 3
// ("panel_add1" .. "panel_add3"), each with "button_role", "button_add" and
// the assist places "hunyin_role_1" and "hunyin_role_2" (their own
// "button_role", "button_add" and "skill_name").

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Widget.h"
#include "model/playermodel.h"

class ScreenLayer;

namespace formation_slots {

inline constexpr int kSlots = 3;
inline constexpr float kPanelGap = 10;  // between two slot panels, points
inline constexpr int kChooserZOrder = 99;

// The three slot panels of `screen`'s layout, the copies made.
std::map<int, engine::Widget*> makePanels(ScreenLayer& screen);

// Wires a slot panel: its girl's buttons run `chooseGirl`, each assist place's `chooseAssist(place)`.
void wire(ScreenLayer& screen, engine::Widget* panel, std::function<void()> chooseGirl,
          std::function<void(int place)> chooseAssist);

// Draws a slot panel from its entry (none: empty): the girl in her current look, each assist as
// the owned star row of its family or, not owned, the family's lowest row, with its skill's name.
// Pictures are counted for `className`.
void draw(engine::Widget* panel, const formation_entry* entry, const std::string& className);

// "role1/" + cute_role of the girl's current look (her worn element and its chosen costume);
// none when the look has no model.
std::optional<std::string> girlPicture(int girl);

// The element the slot's girl wears; none for an empty slot.
std::optional<std::string> wornElement(const formation_entry* entry);

// Adds `chooser` (the assist picker) to `parent` and closes it on its "button_return".
void showChooser(engine::Node* parent, std::unique_ptr<engine::Node> chooser);

}  // namespace formation_slots
