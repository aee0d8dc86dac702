/*
 * Makes the picked-up reward of a kill visible: it springs up, lands, and later flies to a fixed
 * point and removes itself. createGold builds the node, adds it to the map, registers it with the
 * fight and starts the landing flight. The fight then steps pickupUpdate, and both that and a tap
 * end in moveup, where collected_ lets the collection happen just once. itemtype_ decides which of
 * the two collecting flights is played.
 */
#include "view/Sprite/GoldSprite.h"

#include <cmath>
#include <numbers>

#include "controller/global_func.h"
#include "data/ItemTable.h"
#include "data/constants.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Time.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "fight/FightManager.h"
#include "view/Sprite/ItemSprite.h"

namespace {

constexpr int kFlightTag = 72;
constexpr engine::Vec2 kCoinTarget{20, 570};
constexpr engine::Vec2 kItemTarget{300, 350};
constexpr double kCollectFlight = 1;
constexpr uint8_t kItemEndOpacity = 150;
constexpr engine::Vec2 kRiseAt{340, 950};
constexpr float kRiseIconScale = 0.6f;

// The button's picture: a coin, a part on its white ground, or the item's icon file.
std::unique_ptr<engine::Button> pictureOf(std::optional<int> itemId) {
    using engine::ImageSource;
    // No id means a coin. For a part, the button itself shows the white ground and the part lies
    // on it as a child.
    if (!itemId) return engine::Button::create(GoldSprite::kCoinFrame, GoldSprite::kCoinFrame,
                                               GoldSprite::kCoinFrame, ImageSource::Frame);
    const data::ItemRow* item = data::item_data().find(*itemId);
    if (item && item->bag_item_type == data::kITEM_COMPONENT) {
        auto button = engine::Button::create(GoldSprite::kPartBackFrame, GoldSprite::kPartBackFrame,
                                             GoldSprite::kPartBackFrame, ImageSource::Frame);
        auto part = engine::Sprite::createWithSpriteFrameName(GoldSprite::kPartFrame);
        part->setAnchorPoint({0, 0});
        button->addChild(std::move(part));
        return button;
    }
    const std::string file = item ? item->iconPath() : std::string();
    return engine::Button::create(file, file, file);
}

}  // namespace

GoldSprite* GoldSprite::createGold(engine::Node* map, FightManager& fight, double x, double y, int z,
                                   double delay, std::optional<int> itemId) {
    if (!map) return nullptr;
    auto gold = std::make_unique<GoldSprite>();
    gold->setName(kName);
    gold->itemtype_ = itemId.value_or(1);
    gold->fight_ = &fight;
    auto button = pictureOf(itemId);
    button->setAnchorPoint({0, 0});
    // Moving the unique_ptr into the map later does not move the object, so this pointer stays
    // valid for the listener.
    GoldSprite* self = gold.get();
    button->addTouchEventListener([self](engine::Widget* sender, engine::TouchEventType type) {
        if (type == engine::TouchEventType::Ended && sender->isBright()) self->moveup();
    });
    gold->button_ = gold->addChild(std::move(button));
    // The size is copied from the button, so this has to follow the button's creation.
    gold->setContentSize(gold->button_->getContentSize());
    gold->setAnchorPoint({0, 0});
    gold->setScale(kScale);
    gold->setPosition(static_cast<float>(x), static_cast<float>(y + kRiseFromKill));
    // Hidden until the flight's Show runs after the delay.
    gold->setVisible(false);
    GoldSprite* shown = map->addChild(std::move(gold), z);
    // The key is what moveup later hands back to take this pickup out of the fight's golds.
    shown->key_ = fight.addGold(shown);
    shown->startFlight(delay, fight);
    return shown;
}

void GoldSprite::startFlight(double delay, FightManager& fight) {
    // d is how far the arc carries sideways, and s picks right or left with even odds.
    const double d = static_cast<double>(fight.cosmetic().nextInt(80, 160));
    const double s = fight.cosmetic().nextDouble() >= 0.5 ? 1 : -1;
    const double tan30 = std::tan(std::numbers::pi / 6);
    engine::BezierConfig arc;
    // The points are offsets from the start. For d = 120 and s = 1 they are about (30, 155), (90,
    // 120) and (120, -80). The end drops by the 80 that createGold added, so the reward lands at
    // the height of the kill. The two small hops then add 45 more in the same direction.
    arc.controlPoint1 = {static_cast<float>(s * d / 4), static_cast<float>(d + s * d * tan30 / 2)};
    arc.controlPoint2 = {static_cast<float>(s * 3 * d / 4), static_cast<float>(d)};
    arc.endPosition = {static_cast<float>(s * d), -kRiseFromKill};
    auto flight = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(), engine::BezierBy::create(0.4, arc),
        engine::JumpBy::create(0.2, {static_cast<float>(s * 30), 0}, 15, 1),
        engine::JumpBy::create(0.1, {static_cast<float>(s * 15), 0}, 5, 1));
    // The tag lets moveup stop a flight that is still running.
    flight->setTag(kFlightTag);
    runAction(std::move(flight));
}

void GoldSprite::pickupUpdate(double dt) {
    if (collected_) return;
    ++frames_;
    // Multiplying the frame count avoids the rounding error of summing dt, but it holds only while
    // dt is the same on each step. At 1/60 the 60th step collects.
    if (engine::timeReached(frames_ * dt, kCollectSeconds)) moveup();
}

void GoldSprite::moveup() {
    if (collected_) return;
    // Set before anything else, so that a tap and the timer cannot both collect.
    collected_ = true;
    if (engine::Button* b = button_.get()) b->setBright(false);
    // An unfinished landing flight would go on moving the node against the MoveTo below.
    stopActionByTag(kFlightTag);
    if (fight_) fight_->removeGold(key_);
    // 1 stands for the coin, so this path leaves no rising text.
    if (itemtype_ == 1) {
        runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(kCollectFlight, kCoinTarget),
                                  engine::FadeOut::create(kCollectFlight)),
            engine::RemoveSelf::create()));
        return;
    }
    // Copied so that the callback does not need this node.
    const int item = itemtype_;
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kCollectFlight, kItemTarget),
                              engine::FadeTo::create(kCollectFlight, kItemEndOpacity)),
        engine::CallFunc::create([item] {
            const data::ItemRow* row = data::item_data().find(item);
            auto icon = ItemSprite::create(item);
            icon->setScale(kRiseIconScale);
            std::vector<RiseItem> items;
            items.emplace_back((row ? row->name : std::string()) + "+1", std::move(icon));
            global_riseWords(std::move(items), RiseWordsOptions()
                                                   .withColor(data::RISE_WORDS_SUCCESS)
                                                   .withPosition(kRiseAt)
                                                   .withDuration(3)
                                                   .withInterval(0.5));
        }),
        engine::RemoveSelf::create()));
}
