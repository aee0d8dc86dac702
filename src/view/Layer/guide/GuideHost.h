#pragma once
// The view's side of the tutorial's actions: guide lists played over the running scene,
// their talks played through the talk scene or the lead-model talk, and fight listeners
// armed on the Game's fight. The Game owns it and hands it to the matcher.

#include <memory>
#include <vector>

#include "controller/guide/GuideListenerForFight.h"
#include "controller/guide/GuideTable.h"
#include "view/Layer/guide/CommonGuide.h"

class FightManager;

class GuideHost final : public GuideActions, public GuideTalkPlayer {
public:
    // Also gives the guide lists their talks and their fight hooks. The fight's state machine
    // (and its turns) is held while the player is taught: a list whose talk ends with the
    // begin-fight hook holds it until then, a list a fight listener opens until it ends. The
    // talks after a fight and conversation 100040 need nothing more.
    explicit GuideHost(FightManager& fight);
    ~GuideHost() override;
    GuideHost(const GuideHost&) = delete;
    GuideHost& operator=(const GuideHost&) = delete;

    void addGuide(int listId) override;
    // The home screen's difficulty selector is off while a listener is armed.
    void armFightListener(int turn, GuideReceiver receiver) override;
    void setModelIdle(bool on) override;

    bool isModelTalk(int classification) const override;
    engine::Node* play(engine::Node* parent, int classification, bool tapsOff,
                       std::function<void()> done) override;

    size_t armedListeners() const;
    bool holdsFight() const { return holds_ > 0; }

private:
    void listenerEnded();
    void hold();
    void release();

    FightManager& fight_;
    std::vector<std::unique_ptr<GuideListenerForFight>> listeners_;
    int holds_ = 0;
    bool resume_ = false;         // the fight ran when the first hold came
    bool listenerFired_ = false;  // a listener's report is running
    bool beginFightHold_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
