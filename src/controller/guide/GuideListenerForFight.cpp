/*
 * Waits on the fight's turn messages until a condition on turn or enemy health holds, then reports
 * its receiver. Arming registers with the fight's turns, and going idle or being destroyed
 * unregisters, so at most one registration is held at a time.
 */
#include "controller/guide/GuideListenerForFight.h"

#include "fight/FightManager.h"
#include "fight/FightTurns.h"

GuideListenerForFight::GuideListenerForFight(FightManager& fight,
                                             std::function<bool(int, const GuideParam&)> report)
    : fight_(fight), report_(std::move(report)) {}

GuideListenerForFight::~GuideListenerForFight() {
    if (listenerId_ > 0) fight_.turns().unRegistListenerById(listenerId_);
}

void GuideListenerForFight::SetReceiver(FightCondition condition, GuideReceiver receiver, bool triggerOnce) {
    // Drops an earlier registration first; if that one was still armed, its ended callback runs
    // here.
    Deactivate();
    condition_ = std::move(condition);
    receiver_ = receiver;
    triggerOnce_ = triggerOnce;
    active_ = true;
    listenerId_ = fight_.turns().registListener([this](const FightTurnMessage& m) { CheckForEvent(m); });
}

void GuideListenerForFight::Deactivate() {
    const bool wasArmed = active_;
    condition_ = FightCondition{};
    receiver_.reset();
    active_ = false;
    triggerOnce_ = true;
    if (listenerId_ > 0) {
        fight_.turns().unRegistListenerById(listenerId_);
        listenerId_ = -1;
    }
    // Called last, so the callback finds the listener already idle.
    if (wasArmed && ended_) ended_();
}

bool GuideListenerForFight::CheckCondition(const FightTurnMessage& message) const {
    // A condition turn of 2 matches message turn 1, and 3 matches message turn 3; extra rounds
    // never match.
    const bool turnTest =
        condition_.turn && message.extraRound == 0 && message.turn == (*condition_.turn - 1) * 2 - 1;
    bool hpTest = false;
    if (condition_.enemyHp) {
        auto share = fight_.enemyHpShare();
        // Without a known health share the test fails.
        hpTest = share && *share <= *condition_.enemyHp;
    }
    if (condition_.turn && condition_.enemyHp)
        return condition_.relation == "or" ? turnTest || hpTest : turnTest && hpTest;
    if (condition_.turn) return turnTest;
    if (condition_.enemyHp) return hpTest;
    return false;
}

void GuideListenerForFight::CheckForEvent(const FightTurnMessage& message) {
    if (!active_) return;
    if (message.type == MESSAGE_TYPE_DEAD) {
        Deactivate();
        return;
    }
    if (!CheckCondition(message)) return;
    // Copied because Deactivate clears the stored receiver before the report goes out.
    const GuideReceiver receiver = *receiver_;
    const bool once = triggerOnce_;
    if (once) Deactivate();
    report_(TRIGGER, receiver);
}
