/*
 * Plays the tutorial's talks over the running scene and keeps the fight still while they last.
 * Guide lists and the wait for a BeginFight step share one counted hold: each taker adds one, and
 * the fight goes on when the last is released. A fight listener that fires runs the guide matcher,
 * and a flag set around that run tells addGuide that the list it receives must hold the fight. The
 * destructor takes back the talk player and the hooks that the constructor registered.
 */
#include "view/Layer/guide/GuideHost.h"

#include <algorithm>
#include <utility>

#include "data/DialogueTables.h"
#include "data/GuideTables.h"
#include "engine/layered/LayeredModelRuntime.h"
#include "fight/FightManager.h"
#include "view/Layer/FightLayer.h"
#include "view/Layer/ModelTalkLayer.h"
#include "view/Layer/TalkLayer.h"

namespace {

// True when a step anywhere in the list carries the BeginFight callback, not just the last one; a
// list without steps data gives false.
bool endsWithBeginFight(int listId) {
    auto steps = data::guideSteps(listId);
    return steps && std::any_of(steps->begin(), steps->end(), [](const data::GuideStepRow* s) {
               return s->callback == data::GuideStepRow::Callback::BeginFight;
           });
}

void selectModeEnabled(bool on) {
    if (FightLayer* home = FightLayer::getInstance()) home->SetSelectModeBtnEnabled(on);
}

}  // namespace

GuideHost::GuideHost(FightManager& fight) : fight_(fight) {
    CommonGuide::setTalkPlayer(this);
    CommonGuide::setFightHooks({.beginFight =
                                    [this] {
                                        // The home screen may have come after the listeners.
                                        if (armedListeners() > 0) selectModeEnabled(false);
                                        // The exchange lets one BeginFight release one hold; a
                                        // second call finds the flag false and cannot drop a hold
                                        // that belongs to a talk.
                                        if (!std::exchange(beginFightHold_, false)) return;
                                        release();
                                    },
                                .finishFight = [] {},
                                .seeUi = [] {}});
}

// The hooks capture this object, so they and the talk player are cleared before it goes.
GuideHost::~GuideHost() {
    CommonGuide::dropWaiting();
    CommonGuide::setFightHooks({});
    CommonGuide::setTalkPlayer(nullptr);
}

// A hold stops the state machine and every fighter and projectile where it is.
void GuideHost::hold() {
    if (holds_++ > 0) return;
    // Read by the first hold alone: a nested one would see the fight already stopped, and the last
    // release would then not restart it.
    resume_ = fight_.isLooping();
    fight_.unloop();
    fight_.lockFighters(FighterId{});
}

void GuideHost::release() {
    // With a talk and an awaited BeginFight both holding, the count is 2: the end of the talk
    // makes it 1, beginFight makes it 0 and the fight goes on. A release at 0 does nothing.
    if (holds_ == 0 || --holds_ > 0) return;
    fight_.unlockFighters(FighterId{});
    if (std::exchange(resume_, false)) fight_.mainloop();
}

void GuideHost::addGuide(int listId) {
    // A list a fight listener opens holds the fight until it ends, also while it waits its turn.
    const bool holds = listenerFired_;
    std::function<void()> ended;
    if (holds) {
        hold();
        // The list may end after this host is gone, so the callback checks alive_ before it
        // touches any member.
        ended = [this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.lock()) release();
        };
    }
    if (!CommonGuide::addGuide(listId, std::move(ended))) {
        if (holds) release();
        return;
    }
    if (endsWithBeginFight(listId) && !beginFightHold_) {
        beginFightHold_ = true;
        hold();
    }
}

// Listeners that went idle are dropped when the next one is armed.
void GuideHost::armFightListener(int turn, GuideReceiver receiver) {
    std::erase_if(listeners_, [](const auto& l) { return !l->active(); });
    auto listener = std::make_unique<GuideListenerForFight>(fight_, [this](int type, const GuideParam& p) {
        // True just for the length of the run, so lists opened from elsewhere do not hold the
        // fight on this account.
        listenerFired_ = true;
        const bool fired = global_guideRun(type, p);
        listenerFired_ = false;
        return fired;
    });
    listener->onEnded([this] { listenerEnded(); });
    FightCondition condition;
    condition.turn = turn;
    listener->SetReceiver(std::move(condition), receiver);
    listeners_.push_back(std::move(listener));
    selectModeEnabled(false);
}

void GuideHost::listenerEnded() {
    if (armedListeners() == 0) selectModeEnabled(true);
}

void GuideHost::setModelIdle(bool on) {
    engine::layeredModels().setIdleEnabled(ModelTalkLayer::kModelName, on);
}

size_t GuideHost::armedListeners() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->active(); }));
}

bool GuideHost::isModelTalk(int classification) const {
    return data::isModelDialogue(classification);
}

// A model talk ignores tapsOff. A plain talk with taps off has its root disabled and is not given
// `done`, so its caller gets no end report by that way.
engine::Node* GuideHost::play(engine::Node* parent, int classification, bool tapsOff,
                              std::function<void()> done) {
    if (isModelTalk(classification)) {
        ModelTalkLayer* talk = parent->addChild(ModelTalkLayer::create(), 0);
        talk->SetTalkLayer(classification, std::move(done));
        return talk;
    }
    TalkLayer* talk = parent->addChild(TalkLayer::create(classification), 0);
    if (tapsOff) {
        talk->setRootEnabled(false);
    } else {
        talk->finishCallBack = std::move(done);
    }
    return talk;
}
