/*
 * Shows one tip picture for a finished boss fight and removes itself on a tap. create() first asks
 * pictureFor() and returns nullptr when no picture applies, so the caller must test the result
 * before adding it. The layer that is on stage is kept in the static current_, set in onEnter()
 * and cleared in onExit(), and a timer sets closable_ before the first tap can count.
 */
#include "view/Layer/PopGuideLayer.h"

#include "data/constants.h"
#include "engine/action/ActionInterval.h"
#include "engine/ui/Button.h"

namespace {

constexpr int kLostFirstKey = 20;   // stages 1 to 20
constexpr int kLostSecondKey = 40;  // stages 21 to 40

// Both levels of the table may lack the key; either gap gives nullopt, and each caller decides
// whether that means a default picture.
std::optional<std::string> lookUp(const std::map<int, std::map<int, std::string>>& table, int difficulty,
                                  int key) {
    auto byStage = table.find(difficulty);
    if (byStage == table.end()) return std::nullopt;
    auto name = byStage->second.find(key);
    if (name == byStage->second.end()) return std::nullopt;
    return std::string(data::FIGHT_BG_PATH) + name->second + ".jpg";
}

}  // namespace

std::optional<std::string> PopGuideLayer::pictureFor(const PopGuideParams& p) {
    if (p.guidetype == PopGuideParams::fightsuccess)
        return lookUp(data::POP_FIGHT_SUCCESS_IMG, p.fightdifficulty, p.fightlevel);
    if (p.fightlevel > kLostSecondKey) return std::nullopt;
    // The table holds one picture per block of 20 stages: stage 20 uses key 20 and stage 21 uses
    // key 40.
    const int key = p.fightlevel < kLostFirstKey + 1 ? kLostFirstKey : kLostSecondKey;
    // A lost fight within the first 40 stages always gets a picture, since a gap in the table
    // falls back to kFirstPicture. A won fight has no such fallback.
    return lookUp(data::POP_FIGHT_FALL_IMG, p.fightdifficulty, key).value_or(kFirstPicture);
}

std::unique_ptr<PopGuideLayer> PopGuideLayer::create(const PopGuideParams& params) {
    std::optional<std::string> picture = pictureFor(params);
    if (!picture) return nullptr;
    auto layer = std::make_unique<PopGuideLayer>();
    layer->setName(kName);
    layer->setCascadeOpacityEnabled(true);
    layer->picture_ = *picture;

    auto button = engine::Button::create(*picture, *picture, *picture);
    button->setName(kPictureName);
    button->ignoreContentAdaptWithSize(false);  // the whole screen takes the tap, picture or not
    button->setContentSize({float(data::SCREEN_WIDTH), float(data::SCREEN_HEIGHT)});
    button->setPosition(data::SCREEN_WIDTH / 2.0f, data::SCREEN_HEIGHT / 2.0f);
    button->setOpacity(0);
    // The raw pointer is enough for the handlers: the button is a child of the layer and the timer
    // is scheduled on it.
    PopGuideLayer* self = layer.get();
    button->addTouchEventListener([self](engine::Widget*, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended && self->closable_) self->removeFromParentAtFrameEnd();
    });
    layer->addChild(std::move(button))->runAction(engine::FadeIn::create(kFadeSeconds));
    layer->scheduleOnce([self](double) { self->closable_ = true; }, kLockedSeconds);
    return layer;
}

void PopGuideLayer::onEnter() {
    current_ = this;
}

void PopGuideLayer::onExit() {
    // A second layer may enter before the first one leaves; the check keeps the first one's exit
    // from clearing the newer entry.
    if (current_.get() == this) current_.reset();
}
