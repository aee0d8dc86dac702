#pragma once
// PlayerCharacter: the fighter of the girls, on the player's squad (kind
// "player") or as an arena opponent (kind "enemy"). On top of the fighter
// base it carries two assist girls whose skills stay armed on her status pool,
// the XP button of her slot (a manual XP while the automatic mode is off, and
// its ready light), the win pose, and the handlers through which the battle
// controller applies changes of the squad between two waves: her parts, the
// account's power (both keeping her hit-point share), her worn element or
// costume (a new skeleton), her assists, or her leaving.
//
// The XP button itself belongs to the home screen: it asks checkXPStatus on a
// tap, shows the refusal it gives (global_riseWord) and calls useXP when it is
// ready. A fight without views plays the animations she waits for ("die",
// "win") as if they took no time.

#include <memory>
#include <optional>
#include <string>

#include "fight/FightCharacter.h"

class PlayerCharacter : public FightCharacter {
public:
    // `charactertype`: "player" for a girl of the squad, "enemy" for an arena opponent.
    static std::unique_ptr<PlayerCharacter> create(FightContext& fight, model_manager model,
                                                   std::string charactertype);
    PlayerCharacter(FightContext& fight, model_manager model, std::string charactertype);

    // The two assist girls of her formation entry (assist-girl ids); set before she joins.
    void initBattleAssist(const AssistPair& assists) { assists_ = assists; }
    const AssistPair& assists() const { return assists_; }
    int homeDirection() const { return isPlayerType() ? 1 : -1; }

    // ---- The XP button of her slot.
    // Whether a tap may cast: false with the floating message to show, or none when the refusal
    // is silent. Tested in order: not of the squad; automatic mode ("械娘自动战斗中"); not fighting;
    // no opponent within reach; silenced ("沉默中……"); cooling down ("技能还未冷却").
    struct XPCheck {
        bool ready = false;
        const char* refusal = nullptr;
    };
    XPCheck checkXPStatus() const;
    // Casts at once: the running action is dropped, a frozen girl wakes, the next pass runs her xp tree.
    void useXP();

    // ---- Hooks of the fighter base.
    void joinFight() override;
    void initNormalAniListener() override;
    void updateFightStatus(double dt) override;
    bool updateSkillButton() override;
    void onPlayerFightBoss() override;
    void onPlayerUpdateListener() override;
    void updateComponentAttr(const SoulComponents& parts) override;
    void onPlayerAssistChangeListener(const AssistPair& assists) override;
    void resetOnClothesChange(const std::string& element) override;
    void resetOnDressChange(int dress) override;

private:
    void faceTarget();
    void endFight();  // the fight is over for her: behaviour ended, home direction, searching
    void playWin();
    void onWinStart();
    void onWinComplete();
    void onDieComplete();
    // Applies a change of her unit model, keeping her current share of hit points.
    template <class Change>
    void keepingHpShare(Change change);
    void rebuildLook();
    void armAssist(std::optional<int> assist, bool arm);

    AssistPair assists_;
};
