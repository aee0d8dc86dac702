#include "controller/global_gain.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "view/Layer/PopLayer.h"

std::shared_ptr<PopParams> rewardPopupParams(const gained_reward& reward) {
    auto params = std::make_shared<PopParams>();
    params->gold = reward.gold;
    params->diamond = reward.diamond;
    params->honor = reward.honor;
    for (const drop_entry& e : reward.items) {
        PopDrop drop{e.dropid, e.dropNum, std::nullopt};
        if (e.droporder) drop.droporder = PartOrder(*e.droporder);
        params->items.push_back(std::move(drop));
    }
    return params;
}

void global_gain(const reward_bundle& bundle) {
    const gained_reward got = global_get(bundle);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::logf("global_gain: no running scene, no reward pop-up");
        return;
    }
    std::unique_ptr<PopLayer> popup = PopLayer::Gain(rewardPopupParams(got));
    popup->setName(REWARD_POPUP_NAME);
    scene->addChild(std::move(popup), REWARD_POPUP_Z);
}
