// The home screen's links to the battle stage. Kept apart from FightLayer.cpp:
// the stage calls into the home screen too, and the two screens stay apart.
#include "fight/FightManager.h"
#include "view/Layer/FightLayer.h"
#include "view/Layer/SmallFightLayer.h"

namespace home_stage {

bool isStoryFight() {
    SmallFightLayer* stage = SmallFightLayer::getInstance();
    return !stage || stage->isNormalFight();
}

bool isArenaFight() {
    SmallFightLayer* stage = SmallFightLayer::getInstance();
    return stage && stage->isPVPFight();
}

bool isFightingBoss() {
    FightManager* fight = SmallFightLayer::liveFight();
    return fight && fight->isFightingBoss();
}

void fightBoss() {
    if (SmallFightLayer* stage = SmallFightLayer::getInstance()) stage->fightBoss();
}

void changeMode() {
    if (SmallFightLayer* stage = SmallFightLayer::getInstance()) stage->changeMode();
}

void unlockNextChapter() {
    if (SmallFightLayer* stage = SmallFightLayer::getInstance()) stage->unlockNextChapter();
}

}  // namespace home_stage
