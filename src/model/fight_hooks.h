#pragma once
// What the player state asks of the running battle: the deferred replace of
// the squad (applied by the battle between waves) and the stats of the
// fighter in a squad slot (the boss report). The battle controller
// (FightManager) implements it; until it exists the Game holds a
// recorded_fight_hooks, which only counts the calls and reports the fighters
// a test gives it.

#include <map>
#include <optional>

// One player fighter's stats as the boss report carries them.
struct squad_fighter_stats {
    double hpFactor = 0;      // of the fighter's unit attribute model
    double damageFactor = 0;  // of the fighter's unit attribute model
    double attackspeed = 0;
    double xpcd = 0;
};

class fight_hooks {
public:
    virtual ~fight_hooks() = default;

    // Marks that the squad, a worn look, a costume or the assists changed; no result.
    virtual void registerPlayerReplace() = 0;
    // The fighter standing in squad slot 1..3; nullopt for an empty slot or no battle.
    virtual std::optional<squad_fighter_stats> playerFighter(int slot) const = 0;
};

// A recording double of the fight hooks for tests that run the player model without a battle.
class recorded_fight_hooks final : public fight_hooks {
public:
    void registerPlayerReplace() override { ++replaceCalls_; }
    std::optional<squad_fighter_stats> playerFighter(int slot) const override {
        auto it = fighters_.find(slot);
        if (it == fighters_.end()) return std::nullopt;
        return it->second;
    }

    int replaceCalls() const { return replaceCalls_; }
    void setFighter(int slot, std::optional<squad_fighter_stats> stats) {
        if (stats) {
            fighters_[slot] = *stats;
        } else {
            fighters_.erase(slot);
        }
    }

private:
    int replaceCalls_ = 0;
    std::map<int, squad_fighter_stats> fighters_;
};
