#pragma once
// The view's side of ManagerFeedback: the pop-up kit's reward and purchase
// pop-ups, the message box of undelivered purchases, the logout box and the
// lost dungeon fight's pop-up.
// Built and owned by the Game.

#include <memory>

#include "controller/ManagerFeedback.h"

struct PopParams;

class ViewFeedback final : public ManagerFeedback {
public:
    void showReward(const gained_reward& reward) override;
    void showPurchaseResult(const purchase_record& record) override;
    void showUndeliveredPurchases(engine::Scene& scene) override;
    void showLogoutDialog(engine::Scene& scene, int code, std::function<void()> confirmed) override;
    void showFightLost(const std::string& title, const std::string& des, std::function<void()> back) override;

    // The reward pop-up's record of a credited reward: gold, diamonds, honour and the drop entries.
    static std::shared_ptr<PopParams> rewardPopupParams(const gained_reward& reward);
};
