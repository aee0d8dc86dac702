#pragma once
// The player state's calls into the running battle, answered by the Game's
// FightManager: the deferred replace of the squad, and the stats of the
// fighter standing in a squad slot (the boss report).

#include "model/fight_hooks.h"

class FightManager;

class battle_fight_hooks final : public fight_hooks {
public:
    explicit battle_fight_hooks(FightManager& fight) : fight_(fight) {}

    void registerPlayerReplace() override;
    std::optional<squad_fighter_stats> playerFighter(int slot) const override;

    int replaceCalls() const { return replaceCalls_; }  // since the Game was built

private:
    FightManager& fight_;
    int replaceCalls_ = 0;
};
