#pragma once
// The view of what the dungeon manager shows: the pop-up of a lost dungeon
// fight, a reward pop-up with its labels and the button "继续冒险", added to
// the running scene at 999.

#include <functional>
#include <string>

#include "controller/adventure_manager.h"

class AdventureViews final : public adventure_views {
public:
    static constexpr int kPopupZ = 999;
    void showFightLost(const std::string& title, const std::string& des, std::function<void()> back) override;
};
