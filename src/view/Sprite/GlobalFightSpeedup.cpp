/*
 * Puts a counting token on the stage that keeps the live fight's speed-up at 1 while it is in the
 * scene. The flag lives in the FightManager and not here, so without a live fight setting it does
 * nothing and reading it gives 0. onEnter and onExit work as a pair, each setting the flag and
 * handling the one-second timer.
 */
#include "view/Sprite/GlobalFightSpeedup.h"

#include <cstdio>

#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "fight/FightManager.h"
#include "view/Layer/SmallFightLayer.h"

namespace {

void setSpeedup(int value) {
    if (FightManager* fight = SmallFightLayer::liveFight()) fight->setFightSpeedup(value);
}

}  // namespace

int global_fight_speedup() {
    FightManager* fight = SmallFightLayer::liveFight();
    return fight ? static_cast<int>(fight->fightSpeedup()) : 0;
}

std::string GlobalFightSpeedup::countdownText(int seconds) {
    char buf[16];
    // 75 gives "01:15".
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

std::unique_ptr<GlobalFightSpeedup> GlobalFightSpeedup::create() {
    auto token = std::make_unique<GlobalFightSpeedup>();
    token->setName(kName);
    if (const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kFrame))
        token->setSpriteFrame(*frame);
    auto label = engine::Label::createWithTTF(countdownText(kSeconds), kFont, kFontSize);
    label->setAnchorPoint({0.5f, 0});
    // Centring reads the token's width, so the sprite frame has to be set before this.
    label->setPosition(token->getContentSize().width / 2, 0);
    token->timelabel_ = token->addChild(std::move(label));
    return token;
}

std::string GlobalFightSpeedup::labelText() const {
    return timelabel_ ? timelabel_->getString() : std::string();
}

void GlobalFightSpeedup::onEnter() {
    setSpeedup(1);
    scheduleid_ = schedule([this](double) { tick(); }, 1);
}

void GlobalFightSpeedup::onExit() {
    setSpeedup(0);
    unschedule(scheduleid_);
}

void GlobalFightSpeedup::tick() {
    // The first tick shows 00:59. The count is not reset on entering, so a token that enters again
    // goes on from where it was.
    --remain_time_;
    if (engine::Label* label = timelabel_.get()) label->setString(countdownText(remain_time_));
    if (remain_time_ <= 0) {
        unschedule(scheduleid_);
        // The removal waits for the frame's end because tick runs inside the token's own timer
        // callback.
        removeFromParentAtFrameEnd();
    }
}
