#pragma once
// What the fight asks of the battle stage (SmallFightLayer) and of the home
// screen under it. The stage registers itself with FightManager::setStage
// while it lives. Each end of a fight state is handed to it, and it sets the
// following state (synchronously or later, behind a cover).

#include <memory>
#include <optional>
#include <string>

#include "fight/FightHpBar.h"
#include "fight/FighterId.h"

class FightStage {
public:
    virtual ~FightStage() = default;

    // ---- The fight state machine's calls.
    virtual void initCurEnemy() = 0;  // spawn the next wave (addEnemy for each)
    virtual bool isNormalFight() const = 0;
    virtual bool nextNotNormalFight() const { return false; }
    virtual void fightSuccess() = 0;
    virtual void fightFail() = 0;
    virtual void fightRefresh() = 0;
    virtual void gotoNextLevel() = 0;

    // ---- The map's registries.
    virtual void unregisterCharacter(int skeletonindex) {}
    virtual void registerLockScreen(int skeletonindex, double seconds) {}
    virtual void shake_screen(double x, double y) {}
    // An effect or projectile node joins the map; its stable slot number, or none.
    virtual std::optional<int> addEffect(std::unique_ptr<engine::Node> node, int z) { return std::nullopt; }
    virtual void unregisterEffect(int index) {}

    // ---- Sounds and pickups.
    // A battle sound (path stem, volume 0 to 1); heard only while the fight screen shows.
    virtual void playFightEffect(const std::string& sound, double volume) {}
    // A pickup springing from (x, y) at z-order z once `delay` seconds have passed: a coin, or the
    // icon of `itemId`. Display only: the grant was credited before.
    virtual void createGold(double x, double y, int z, double delay, std::optional<int> itemId) {}
    // A kill was granted: 2 s later the top bar's gold label pulses (with the coin sound while the
    // fight screen shows).
    virtual void goldLabelPulse() {}

    // ---- The home screen: rebuild the XP buttons once the squad exists.
    virtual void fightplayersflag() {}
    // The driver of the XP button of a girl of the squad (her slot is in her index), its fill set
    // to the full cool-down in seconds; none without a home screen.
    virtual std::unique_ptr<FightXPButton> createXPButton(const FighterIndex& index, double cooldown) {
        return nullptr;
    }

    // ---- Widgets of the map.
    virtual std::unique_ptr<FightHpBar> createHpBar(double current, double total, const std::string& front,
                                                    const std::string& back, int side) {
        return nullptr;
    }
    // A floating hit number on the map at (x, y); 0 shows nothing.
    virtual void hitNumber(engine::Node* parent, double x, double y, double number, bool cri, bool miss,
                           bool strike) {}
};
