#pragma once
// The defence team editor: an overlay the arena screen adds as its own child,
// three slots of a main girl and two assist places each, on the layout and the
// slot drawing of the squad's formation overlay (FormationSlots.h). A slot's
// girl is chosen on the roster (show type 2: the entries travel with the
// switch and come back in a new editor), its assists in the assist picker,
// which writes families into the entries and redraws the slot (the editor is
// the player model's open formation screen while it is in the scene).
// Confirming checks and stores the team through arena_manager; a touch on the
// backdrop closes the editor and drops the edits.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "model/playermodel.h"
#include "view/Layer/EquipLayerParam.h"
#include "view/Layer/ScreenLayer.h"

class ChangeArenaLayer final : public Screen<ChangeArenaLayer>, public formation_screen {
public:
    static constexpr const char* kLayout = "StageRes/Change_role.UiJson";

    // The editor edits that very record (the arena screen hands it copies of its team, or the
    // entries back from the roster); `stored` runs after a successful store, while the editor is open.
    static std::unique_ptr<ChangeArenaLayer> create(std::shared_ptr<formation_list> entries,
                                                    std::function<void()> stored = {});
    ChangeArenaLayer(std::shared_ptr<formation_list> entries, std::function<void()> stored);

    void refreshArray(int pos, const formation_entry& entry) override;  // no redraw
    void updateArray(int pos) override;
    void confirmBattleArray(engine::Button* sure);
    void exit();

    const formation_list& battleInfos() const { return *battleInfos_; }
    engine::Widget* arrayPanel(int pos) const;

    // The notice of a code and reason of the store; empty for a reason the editor does not know.
    static std::string noticeFor(int code, int reason);

private:
    void chooseGirl(int pos);
    void chooseAssist(int pos, int place);
    void answered(int code, int slot, int reason);

    std::shared_ptr<formation_list> battleInfos_;
    std::function<void()> stored_;
    std::map<int, engine::Widget*> arrays_;
    engine::Button* sure_ = nullptr;
};
