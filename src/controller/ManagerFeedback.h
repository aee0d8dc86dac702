#pragma once
// What the managers need shown, and nothing more: the reward pop-up, a
// purchase's result, the undelivered-purchase notice, the logout box and the
// pop-up of a lost dungeon fight. The
// view implements it (view/ViewFeedback.h); the Game builds that once, owns it
// and hands it to the managers that show something (the free functions reach
// it through managerFeedback()). A manager says what happened; how it looks is
// the view's. Each call shows at once and returns; nothing is called back
// except the logout box's confirm and the lost fight's way back.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct gained_reward;  // controller/global_func.h

namespace engine {
class Scene;
}  // namespace engine

// A purchase the server confirmed, as its result pop-up shows it.
struct purchase_record {
    std::string name;  // the product's
    int64_t diamond = 0;
    std::optional<int64_t> extradiamond;
    std::optional<int> remain;  // days left of a monthly card
};

class ManagerFeedback {
public:
    virtual ~ManagerFeedback() = default;

    // The reward pop-up of what a reward credited, on the running scene at REWARD_POPUP_Z
    // (controller/global_gain.h); without a running scene only a log line.
    virtual void showReward(const gained_reward& reward) = 0;
    // The result pop-up of a confirmed purchase, on the running scene at RECHARGE_RESULT_Z
    // (controller/recharge/recharge_manager.h); without one nothing.
    virtual void showPurchaseResult(const purchase_record& record) = 0;
    // The notice that paid purchases wait undelivered, on `scene` at RECHARGE_NOTICE_Z.
    virtual void showUndeliveredPurchases(engine::Scene& scene) = 0;
    // The logout box of `code` (controller/global_logout.h) on `scene` at LOGOUT_DIALOG_Z; its
    // confirm closes it and runs `confirmed`, once.
    virtual void showLogoutDialog(engine::Scene& scene, int code, std::function<void()> confirmed) = 0;
    // The pop-up of a lost dungeon fight on the running scene at REWARD_POPUP_Z, titled `title` and
    // saying `des`; its button "继续冒险" runs `back`. Without a running scene nothing.
    virtual void showFightLost(const std::string& title, const std::string& des, std::function<void()> back) = 0;
};

// The Game's.
ManagerFeedback& managerFeedback();
