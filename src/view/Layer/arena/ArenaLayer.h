#pragma once
// The arena's full screen ("ArenaLayer"): the player's rank, power and reward
// band, the honour she holds, the pictures of her stored defence team, three
// opponents and the fights left today. Its one multi-purpose button fetches
// new opponents ("换一批"), clears the cool-down after a fight ("清除") or buys
// five more fights ("购买5次"), decided from the daily times and the server's
// clock. From here the player opens the defence team editor, the rank list,
// the arena shop and the reward bands, and challenges an opponent through the
// challenge preview. Requests go through arena_manager, but for the clock, the
// clear and the purchase; answers that come after the screen left are dropped
// (a taken clear or purchase still charges its price).
//
// The last own record, defence team and opponent list are kept across screen
// objects, so that the return from the roster (initparam showtype 2 with the
// edited entries) redraws them without asking again.
//
// Layout "StageRes/ArenaScene.UiJson": "frame_bg_single" (mypower, myrank,
// awards/diam_num, awards/aren_num, more, player1..3, remain_time,
// button_change/label, timer_bg/label_timer, cost_icon/cost, frame_vs/vs_1..3,
// button_change_0, button_rank, button_award) and "panel_rewards/Label_69".

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/arena_manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "view/Layer/EquipLayerParam.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/ScreenLayer.h"

class ArenaLayer final : public Screen<ArenaLayer> {
public:
    static constexpr const char* kLayout = "StageRes/ArenaScene.UiJson";
    static constexpr int kArenaType = 1;
    static constexpr int kFightsADay = 5;
    static constexpr double kCoolDownSeconds = 1;
    static constexpr int kPopupZ = 999;
    static constexpr double kFadeSeconds = 0.5;
    static constexpr const char* kEmptySlot = "ArenaScene/no.png";
    // The multi-purpose button's states, as its label reads.
    static constexpr const char* kNewOpponents = "换一批";
    static constexpr const char* kClear = "清除";
    static constexpr const char* kBuy = "购买5次";

    static std::unique_ptr<ArenaLayer> create(const std::any& initparam = {});
    explicit ArenaLayer(const std::any& initparam);

    // Hides the challenge buttons and the opponents and loads everything again (after a fight report).
    void updateUI();
    // Asks for the stored team again and redraws it from empty slots (after a store).
    void updataArray();
    // Adds the defence team editor, on `entries` when given.
    void changerole(std::shared_ptr<formation_list> entries = nullptr);

    const formation_list& battleInfos() const { return battleInfos_; }
    const std::string& buttonState() const { return buttonState_; }
    int remainTimes() const { return remainTimes_; }
    std::optional<double> countdownLeft() const;  // seconds left of a running countdown

    // The reward-band explanation's lines: one per band.
    static PopInfoTable rewardBandLines();

private:
    void intiArena();
    void initUser(const proto::arena_record& record);
    void initArray(const std::optional<std::vector<proto::formation_entry>>& team);
    void initEnemys(const std::vector<proto::arena_record>& enemies, bool fromTransparent);
    void initTime();
    void refreshTimerInfo();
    void startCountdown(double seconds);
    void updateTimer();
    void clearTime();
    void buyTimes();
    void newOpponents(std::function<void()> then);
    void enemysBgAction(bool fromTransparent);
    void showChallengeButtons(bool shown);
    void hideEnemies();
    void tapChange();

    int remainTimes_ = 0;
    std::string lastFightTime_;
    std::optional<int64_t> buyTimesCount_;
    formation_list battleInfos_;
    std::optional<proto::arena_record> playerfightdata_;
    std::optional<proto::arena_record> enemyfightdata_;
    std::string buttonState_;
    // The countdown: its seconds at the start and the frames counted since.
    std::optional<double> countdownSeconds_;
    int64_t countdownFrames_ = 0;

    engine::Text* mypower_ = nullptr;
    engine::Text* myrank_ = nullptr;
    engine::Text* diamNum_ = nullptr;
    engine::Text* arenNum_ = nullptr;
    engine::Text* remain_ = nullptr;
    engine::Button* change_ = nullptr;
    engine::Text* changeLabel_ = nullptr;
    engine::Widget* timerBg_ = nullptr;
    engine::Text* timerLabel_ = nullptr;
    engine::Widget* costIcon_ = nullptr;
    engine::Text* cost_ = nullptr;
    std::array<engine::ImageView*, 3> team_{};
    std::array<engine::Widget*, 3> vs_{};
    std::array<engine::Button*, 3> vsButtons_{};
    std::array<bool, 3> filled_{};  // an opponent drawn in the panel
};
