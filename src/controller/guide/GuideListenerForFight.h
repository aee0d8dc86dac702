#pragma once
// Watches a running fight for one condition (a turn, the enemy's health falling to a
// share, or both) and then reports TRIGGER_fight with its receiver to the tutorial's
// matcher. It hears the fight's turns (FightTurns) under an id of its own and ends after
// firing (unless told to fire on every message) or at the fight's dead message.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controller/guide/GuideTable.h"

class FightManager;
struct FightTurnMessage;

struct FightCondition {
    std::optional<int> turn{};
    std::optional<double> enemyHp{};  // fire at or below this share of the enemy's health
    std::string relation{};         // "or": either test; otherwise both
};

class GuideListenerForFight {
public:
    static constexpr int TRIGGER = TRIGGER_fight;
    static constexpr int MESSAGE_TYPE_DEAD = 1;

    // `report` hears each firing (global_guideRun in the game); `ended` once, when the
    // listener goes idle after it was armed.
    GuideListenerForFight(FightManager& fight, std::function<bool(int, const GuideParam&)> report);
    ~GuideListenerForFight();
    GuideListenerForFight(const GuideListenerForFight&) = delete;
    GuideListenerForFight& operator=(const GuideListenerForFight&) = delete;

    void SetReceiver(FightCondition condition, GuideReceiver receiver, bool triggerOnce = true);
    void Deactivate();
    void CheckForEvent(const FightTurnMessage& message);
    bool CheckCondition(const FightTurnMessage& message) const;

    bool active() const { return active_; }
    int listenerId() const { return listenerId_; }
    void onEnded(std::function<void()> ended) { ended_ = std::move(ended); }

private:
    FightManager& fight_;
    std::function<bool(int, const GuideParam&)> report_;
    std::function<void()> ended_;
    FightCondition condition_;
    std::optional<GuideReceiver> receiver_;
    bool active_ = false;
    bool triggerOnce_ = true;
    int listenerId_ = -1;
};
