#include "view/Layer/guide/GuideHost.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "fight/FightManager.h"
#include "view/Layer/guide/CommonGuide.h"

GuideHost::GuideHost(FightManager& fight) : fight_(fight) {
    CommonGuide::setFightHooks(
        {.beginFight = [this] { fight_.mainloop(); }, .finishFight = [] {}, .seeUi = [] {}});
}

GuideHost::~GuideHost() {
    CommonGuide::setFightHooks({});
}

void GuideHost::addGuide(int listId) {
    CommonGuide::addGuide(listId);
}

// Listeners that went idle are dropped when the next one is armed.
void GuideHost::armFightListener(int turn, GuideReceiver receiver) {
    std::erase_if(listeners_, [](const auto& l) { return !l->active(); });
    auto listener = std::make_unique<GuideListenerForFight>(
        fight_, [](int type, const GuideParam& p) { return global_guideRun(type, p); });
    listener->SetReceiver(FightCondition{.turn = turn}, receiver);
    listeners_.push_back(std::move(listener));
}

void GuideHost::setModelIdle(bool on) {
    engine::logf("guide: the lead model's idle motion %s", on ? "on" : "off");
}

size_t GuideHost::armedListeners() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->active(); }));
}
