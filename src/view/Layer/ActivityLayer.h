#pragma once
// The events panel: four one-time rewards, one a tab (1 first recharge, 2
// account registration, 3 phone binding, 4 server opening). The server says
// whether a tab's reward is claimable, not earned yet or claimed; the panel
// shows the tab's title, figure, rewards and one action button whose meaning
// follows the answer: claim, go and earn it, or a dim "已领取". A result a tab
// does not handle hides the button, so no earlier tab's action stays on it.
// The hub adds it at z 99 with an exit callback.
//
// Layout "StageRes/Activity.UiJson": the tabs "activity_1" to "activity_4",
// "frame_detail" with "equip_1" to "equip_4", "button_charge" (text
// "label"), "title" and "panel_role/image_system_figure".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "view/Layer/ScreenLayer.h"

class ActivityLayer final : public Screen<ActivityLayer> {
public:
    static constexpr const char* kLayout = "StageRes/Activity.UiJson";

    // What the action button does for a tab's result.
    enum class Action { None, Claim, Recharge, Register, Bind, BindRefused, Claimed };
    struct ButtonLook {
        Action action = Action::None;
        std::string text;
        std::string normal, pressed;  // sprite frames
        bool touch = false;
    };
    // The button of tab `panel` for `result` (registered: the account's registerstatus);
    // Action::None for a result the tab does not handle.
    static ButtonLook lookFor(int panel, int64_t result, bool registered);
    // The look right after a successful claim.
    static ButtonLook claimedNow();

    static std::unique_ptr<ActivityLayer> create(std::function<void()> onExit = {});
    explicit ActivityLayer(std::function<void()> onExit);

    void exit();
    void firstSwitchpanel(int panel);
    void showPanel(int panel);
    void initPanel(int panel, int64_t result);
    void hideItems();
    void showItems(bool withButton);
    void getActivityDrops(int panel);

    int shownPanel() const { return shown_; }

private:
    void onScreenExit() override;
    engine::Widget* tab(int panel);
    void ask(int panel, std::function<void(int64_t result)> then);
    void setButton(const ButtonLook& look, int panel);

    std::function<void()> onExit_;
    engine::Button* action_ = nullptr;
    int shown_ = 0;
    bool hasAction_ = false;
    bool leaving_ = false;
};
