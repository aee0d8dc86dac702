#pragma once
// global_gain: credits a reward bundle (global_get, global_func.h) and shows
// what it credited in the reward pop-up (ManagerFeedback::showReward) on the
// running scene at REWARD_POPUP_Z.

#include "controller/global_func.h"

inline constexpr int REWARD_POPUP_Z = 999;
inline constexpr const char* REWARD_POPUP_NAME = "reward_popup";  // the pop-up layer

void global_gain(const reward_bundle& bundle);
