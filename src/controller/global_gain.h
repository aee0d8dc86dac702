#pragma once
// global_gain: credits a reward bundle (global_get, global_func.h) and shows
// what it credited in the reward pop-up (PopLayer's Gain) on the running
// scene at REWARD_POPUP_Z. Apart from global_func because the pop-up kit
// itself uses the feedback texts there.

#include <memory>

#include "controller/global_func.h"

struct PopParams;

inline constexpr int REWARD_POPUP_Z = 999;
inline constexpr const char* REWARD_POPUP_NAME = "reward_popup";  // the pop-up layer

// The reward pop-up's record of a credited reward: gold, diamonds, honour and the drop entries.
std::shared_ptr<PopParams> rewardPopupParams(const gained_reward& reward);

void global_gain(const reward_bundle& bundle);
