#pragma once
// The formation overlay: the squad of the story battle, three positions of
// one fighting girl and up to two assist girls each. It edits a working copy
// of the squad (battleInfos, a copy of the player model's curSoul), which the
// roster screen and the assist chooser write into in place; its confirm
// button hands the copy to the player model's check and request
// (updateBattleArray). The battle takes the new squad when its current wave
// is won.
//
// A child of the home screen, which opens it while the stage runs the story
// fight. A tap on its backdrop closes it and drops the copy; it survives the
// visit to the roster screen (the home screen is only hidden then). While it
// is in the scene it is the current instance and the player model's open
// formation screen (refreshArray, updateArray).
//
// Layout "StageRes/Change_role.UiJson": the root (it takes the backdrop's
// touches), "button_sure", and the position panel "panel_add", cloned for
// positions 2 and 3 below it and named "panel_add1" .. "panel_add3". A
// position panel has "button_role" (the fighter's picture), "button_add" (the
// empty mark) and the assist places "hunyin_role_1" and "hunyin_role_2", each
// with its own "button_role", "button_add" and "skill_name".

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "model/playermodel.h"
#include "view/Layer/FormationSlots.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/roster_param.h"

// What the overlay asks of screens built elsewhere; the home screen sets both
// before it opens the overlay. Unset: no story fight, no chooser.
struct formation_neighbours {
    // SmallFightLayer::isNormalFight: the stage runs the story fight.
    std::function<bool()> isNormalFight;
    // The assist chooser, UpdateList in its "chooseFight" mode: (mode, position, working
    // formation, assist place 1 or 2, element of the position's fighter or none).
    std::function<std::unique_ptr<engine::Node>(const std::string&, std::optional<int>,
                                                std::shared_ptr<battle_infos>, std::optional<int>,
                                                std::optional<std::string>)>
        chooseAssist;
};

class BattleArrayLayer final : public Screen<BattleArrayLayer>, public formation_screen {
public:
    inline static formation_neighbours neighbours;

    static constexpr const char* kLayout = "StageRes/Change_role.UiJson";
    static constexpr int kPositions = formation_slots::kSlots;
    static constexpr int kChooserZOrder = formation_slots::kChooserZOrder;

    static std::unique_ptr<BattleArrayLayer> create();
    BattleArrayLayer();

    // formation_screen: replace a position's working entry (no redraw) and redraw it.
    void refreshArray(int pos, const formation_entry& entry) override;
    void updateArray(int pos) override;
    // Removes the overlay (at the end of the frame).
    void exit();

    const battle_infos& battleInfos() const { return *battleInfos_; }
    engine::Widget* arrayPanel(int pos) const;  // "panel_add" + pos

private:
    void initBattleInfos();
    void initArray(int pos);
    void chooseFighter(int pos);
    void chooseAssist(int pos, int slot);
    void confirm();
    void answered(int result, int errpos, int errmsg);

    std::shared_ptr<battle_infos> battleInfos_;
    std::map<int, engine::Widget*> arrays_;  // position panels, children of the layout
    engine::Button* sure_ = nullptr;
};
