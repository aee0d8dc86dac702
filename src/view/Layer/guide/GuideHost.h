#pragma once
// The view's side of the tutorial's actions: guide lists played over the running scene
// and fight listeners armed on the Game's fight. The Game owns it and hands it to the
// matcher.

#include <memory>
#include <vector>

#include "controller/guide/GuideListenerForFight.h"
#include "controller/guide/GuideTable.h"

class FightManager;

class GuideHost final : public GuideActions {
public:
    // Also gives the guide lists their fight hooks: the fight goes on once the talk before
    // it has ended; the talks after a fight and conversation 100040 need nothing further.
    explicit GuideHost(FightManager& fight);
    ~GuideHost() override;
    GuideHost(const GuideHost&) = delete;
    GuideHost& operator=(const GuideHost&) = delete;

    void addGuide(int listId) override;
    void armFightListener(int turn, GuideReceiver receiver) override;
    void setModelIdle(bool on) override;

    size_t armedListeners() const;

private:
    FightManager& fight_;
    std::vector<std::unique_ptr<GuideListenerForFight>> listeners_;
};
