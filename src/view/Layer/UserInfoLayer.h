#pragma once
// The profile and settings screen: the nickname, grade, power and player id
// with the head and figure of the girl shown on the hub; the music and
// sound-effect switches (kept on the device as "playmusic" and "playeffect");
// the redeem code, whose gift the server sends by mail; and the rename, with
// a random name from the name generator. A touch on the background goes back
// to the hub.
//
// Layout "StageRes/SelfInfo.UiJson": "Panel_9" with "bg2", the info "box"
// ("name", "lv_number", "power", "id_number", "Label_141", "headimage",
// "revise_name"), the figure "role", "frame_main" with "button_music",
// "button_set" and "button_code", and the redeem panel "panel_conversion_code"
// ("input_name", "button_sure"). The rename view is "Panel_revise_name" of
// "StageRes/change_figure.UiJson" ("box", "input_field", "nicheng",
// "button_confirm", "Button_109").

#include <memory>
#include <string>

#include "data/NicknameRule.h"
#include "engine/ui/EditBox.h"
#include "view/Layer/ScreenLayer.h"

class UserInfoLayer final : public Screen<UserInfoLayer> {
public:
    static constexpr const char* kLayout = "StageRes/SelfInfo.UiJson";
    static constexpr const char* kRenameLayout = "StageRes/change_figure.UiJson";
    static constexpr const char* kRenameView = "rename_view";

    static std::unique_ptr<UserInfoLayer> create();
    UserInfoLayer();

    // The hint a name gets on the device; empty when it may be sent.
    static std::string nicknameHint(data::NicknameCheck check);
    // The rising text of a redeem answer, and whether the panel then closes.
    struct RedeemOutcome {
        std::string text;
        bool closes = false;
    };
    static RedeemOutcome redeemOutcome(int64_t result);
    // A typed code without the blanks around it.
    static std::string trimCode(const std::string& typed);

private:
    void showInfo();
    void showFigure();
    void toggleMusic();
    void toggleEffect();
    void openRedeem();
    void redeem();
    void openRename();
    void confirmRename();
    void closeRename();

    engine::Widget* box_ = nullptr;
    engine::EditBox* codeInput_ = nullptr;
    engine::EditBox* nameInput_ = nullptr;
    engine::NodeRef<engine::Widget> renameView_;
};
