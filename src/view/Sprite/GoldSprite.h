#pragma once
// GoldSprite: a coin or an item icon that springs from a killed monster on the
// battle map, lands, and flies off to be collected: when the player taps it or
// one second (60 of the fight's frames, counted from its creation) after it
// was made. It is only the picture of a reward the kill request already
// credited. FightManager's golds hold it from its creation until it is
// collected; the fight shifts it with the camera and steps it each frame.
//
// A coin flies to the gold counter (20, 570) and fades; an item flies to
// (300, 350), half fades, and leaves a rising text of its name and "+1".

#include <optional>

#include "engine/scene/NodeRef.h"
#include "fight/FightPickup.h"

class FightManager;
namespace engine {
class Button;
}

class GoldSprite final : public FightPickup {
public:
    static constexpr const char* kName = "gold";
    static constexpr const char* kCoinFrame = "public/UI_battleEnd_gold.png";
    static constexpr const char* kPartBackFrame = "parts/bg_white.png";
    static constexpr const char* kPartFrame = "parts/8900001.png";
    static constexpr float kScale = 0.6f;
    static constexpr float kRiseFromKill = 80;
    static constexpr double kCollectSeconds = 1;

    // A pickup of `itemId` (none: a coin) on `map` at (x, y + 80) and z-order z, registered
    // with `fight`, showing after `delay` seconds.
    static GoldSprite* createGold(engine::Node* map, FightManager& fight, double x, double y, int z,
                                  double delay, std::optional<int> itemId);

    int itemtype() const { return itemtype_; }  // 1 for a coin, else the item id
    bool isCollected() const { return collected_; }
    engine::Button* button() const { return button_.get(); }
    int frames() const { return frames_; }  // fight frames stepped since it was made

    void pickupUpdate(double dt) override;
    void moveup();  // collect now; a second call does nothing

private:
    void startFlight(double delay, FightManager& fight);

    int itemtype_ = 1;
    int frames_ = 0;
    int key_ = 0;  // in FightManager's golds
    bool collected_ = false;
    FightManager* fight_ = nullptr;  // outlives the map and its pickups
    engine::NodeRef<engine::Button> button_;
};
