#pragma once
// The challenge preview: an overlay the arena screen adds as its own child
// when the player touches an opponent's challenge button. It shows "挑战玩家",
// the opponent's team as up to three girl pictures by slot and the button
// "确认挑战", which runs the confirm action; a touch on the panel outside the
// button fades the preview out. It sends nothing itself. While the action's
// challenge is out the button is dimmed, so that a second touch sends nothing;
// a refused challenge lights it again.
//
// Layout "StageRes/Confirm_fight.UiJson" (shared with the dungeon fight
// preview): "Panel_confirm_fight" (title, zhenrong/player1..3 of its five
// slots, hidden until filled, image_fight_finish, Panel_awards) and "button_sure".

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

class PvPPreviewLayer final : public Screen<PvPPreviewLayer> {
public:
    static constexpr const char* kLayout = "StageRes/Confirm_fight.UiJson";
    static constexpr double kFadeSeconds = 0.2;

    // The confirm action gets a callback to run when the challenge is refused.
    using ConfirmAction = std::function<void(std::function<void()> refused)>;

    // The own record is not shown.
    static std::unique_ptr<PvPPreviewLayer> create(const proto::arena_record& own,
                                                   const proto::arena_record& enemy, ConfirmAction confirm);
    PvPPreviewLayer(const proto::arena_record& enemy, ConfirmAction confirm);

    struct Slot {
        int pos = 0;
        int fight_girl = 0;
        std::optional<int64_t> first_assist, second_assist;
        int64_t dress = 0;
        std::string wear;
    };
    const std::map<int, Slot>& battleInfos() const { return battleInfos_; }
    engine::Button* confirmButton() const { return buttonConfirm_; }

private:
    void close();

    std::map<int, Slot> battleInfos_;
    engine::Button* buttonConfirm_ = nullptr;
    ConfirmAction confirm_;
    bool closing_ = false;
};
