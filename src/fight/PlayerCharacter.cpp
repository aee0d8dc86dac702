/*
 * Drives a fighter by her status: updateFightStatus walks her while searching, starts the fight,
 * keeps her facing her target and at the end returns her to searching through endFight or the win
 * pose. A swing still playing delays either end through finishfightListener while she stands in
 * STATUS_WAITING. Beside that loop, checkXPStatus and updateSkillButton judge the XP skill and
 * useXP starts it, and the change listeners alter assists, attributes or looks on the living
 * fighter. isPlayerType marks the squad's girls, who may own an XP button and keep their slot when
 * dead.
 */
#include "fight/PlayerCharacter.h"

#include <cmath>

#include "data/HelpGirlTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "fight/FightContext.h"
#include "fight/FightHpBar.h"
#include "fight/FightPlayerModel.h"
#include "fight/FightStage.h"

using namespace data;

std::unique_ptr<PlayerCharacter> PlayerCharacter::create(FightContext& fight, model_manager model,
                                                         std::string charactertype) {
    return std::make_unique<PlayerCharacter>(fight, std::move(model), std::move(charactertype));
}

PlayerCharacter::PlayerCharacter(FightContext& fight, model_manager model, std::string charactertype)
    : FightCharacter(fight, std::move(model), std::move(charactertype)) {}

// ============================================================ joining

void PlayerCharacter::armAssist(std::optional<int> assist, bool arm) {
    if (!assist) return;
    const HelpGirlRow* row = HelpGirl_data().find(*assist);
    if (!row) {
        engine::logf("%s: assist girl %d has no row in HelpGirl_data", indexText().c_str(), *assist);
        return;
    }
    if (arm) {
        statuspool().registerAssist(*assist, row->skill);
    } else {
        statuspool().unregisterAssist(*assist, row->skill);
    }
}

void PlayerCharacter::joinFight() {
    FightCharacter::joinFight();  // the first status by side, the passive skills, the frame update, the
                                  // cool-down
    armAssist(assists_.first_assist, true);
    armAssist(assists_.second_assist, true);
    if (!isPlayerType()) return;
    if (FightStage* stage = fight().stage()) {
        ftup = stage->createXPButton(index(), getCD());
        // A stage without a home screen gives no button, so ftup may stay null and must be tested
        // before use.
        if (ftup) ftup->updataExskill(getCD());
    }
}

void PlayerCharacter::initNormalAniListener() {
    aniListener.complete["die"] = [this] { onDieComplete(); };
    aniListener.start["win"] = [this] { onWinStart(); };
    aniListener.complete["win"] = [this] { onWinComplete(); };
}

// ============================================================ the state step

void PlayerCharacter::updateFightStatus(double) {
    switch (getStatus()) {
        case STATUS_SEARCHING:
            keepMoving();
            break;
        case STATUS_PREFIGHTING:
            // The status changes before runFight, so later updates only turn her and do not start
            // the fight again.
            setStatus(STATUS_FIGHTING);
            runFight();
            break;
        case STATUS_FIGHTING:
            faceTarget();
            break;
        case STATUS_DIED:
            stopMoving();
            break;
        case STATUS_ENDFIGHT:
            if (!isPlaying()) {
                endFight();
            } else {
                // The swing finishes (its hits land) before she walks on.
                finishfightListener = [this] {
                    finishfightListener = nullptr;
                    endFight();
                };
                // WAITING keeps the next updates out of this case, which would otherwise set the
                // listener again each frame.
                setStatus(STATUS_WAITING);
            }
            break;
        case STATUS_FIGHTWIN:
            // Set first so that the win pose is begun once; onWinComplete later moves her on to
            // searching.
            setStatus(STATUS_WAITING);
            if (isPlaying()) {
                finishfightListener = [this] {
                    finishfightListener = nullptr;
                    playWin();
                };
            } else {
                playWin();
            }
            break;
        default:
            break;  // WAITING
    }
}

void PlayerCharacter::faceTarget() {
    if (isTurnbackLimited()) return;
    const FighterId* id = singleTarget(target());
    if (!id) return;
    FightCharacter* t = fight().resolve(*id);
    if (!t) return;
    const double mine = getPosition(), theirs = t->getPosition();
    // At equal positions a squad girl faces right and any other kind left.
    switchDirection((isPlayerType() ? mine <= theirs : mine < theirs) ? 1 : -1);
}

void PlayerCharacter::endFight() {
    finishFight();
    switchDirection(homeDirection());
    setStatus(STATUS_SEARCHING);
}

void PlayerCharacter::playWin() {
    setAnimationSpeed(1);
    playAnimation("win", false);
    // Locked after playAnimation, so that the lock does not hold back the pose itself;
    // onWinComplete unlocks it.
    lockAnimation();  // nothing else plays over the pose
}

void PlayerCharacter::onWinStart() {
    finishFight();
    switchDirection(homeDirection());
}

void PlayerCharacter::onWinComplete() {
    unlockAnimation();
    setStatus(STATUS_SEARCHING);
}

void PlayerCharacter::onDieComplete() {
    if (RkSkeleton* s = skeleton()) s->setVisible(false);
    if (!isPlayerType()) release();  // a girl of the squad stays in her slot, dead and hidden
}

// ============================================================ the XP button

PlayerCharacter::XPCheck PlayerCharacter::checkXPStatus() const {
    // The tests run in order and the first that fails decides the answer, so a silenced girl still
    // on cool-down is told of the silence. A wrong state or distance returns a default XPCheck,
    // with no text chosen here.
    if (!isPlayerType()) return {};
    if (const FightPlayerModel* player = fight().playerModel(); player && player->autoXP())
        return {false, "械娘自动战斗中"};
    if (getStatus() != STATUS_FIGHTING) return {};
    if (!check_basic_xp_distance()) return {};
    if (statuspool().flag(StatusFlag::silence)) return {false, "沉默中……"};
    if (isCDReady()) return {true, nullptr};
    return {false, "技能还未冷却"};
}

bool PlayerCharacter::updateSkillButton() {
    // Unlike checkXPStatus this does not look at autoXP, so the button can show ready while that
    // check refuses.
    const bool ready = getStatus() == STATUS_FIGHTING && check_basic_xp_distance() &&
                       !statuspool().flag(StatusFlag::silence) && isCDReady();
    if (ftup) ftup->checkSkillReady(ready);
    return ready;
}

void PlayerCharacter::useXP() {
    stopAllActions();   // the pending hits of a running attack are dropped
    setPlaying(false);  // that attack will not end through the executer: nothing waits on it
    playAnimation("idle", false);
    clearMotion();
    crossing.reset();
    crashing.reset();
    if (isPaused()) {  // frozen by another girl's lock: she acts during it
        resumeUpdate();
        if (RkSkeleton* s = skeleton()) {
            s->resumeAni();
            s->unshaderDark();
        }
    }
    // Comes last, so the logic starts the XP skill with no timers, motion or pause left over.
    logic().resetToXP();
}

// ============================================================ changes between waves

void PlayerCharacter::onPlayerFightBoss() {
    model().curhp = model().hp;
    if (FightHpBar* bar = hpBar()) bar->resetBar();
}

// Applies a change to the model while keeping the share of health she had: 100 of 300 becomes 150
// of 450. curhp is written after the change, so a value the change gave it does not last.
template <class Change>
void PlayerCharacter::keepingHpShare(Change change) {
    model_manager& m = model();
    // A maximum of 0 gives share 0 and avoids the division.
    const double share = m.hp > 0 ? m.curhp / m.hp : 0;
    change(m);
    // The 1e-9 saves a product that rounding leaves a hair below 150 from being floored to 149.
    m.curhp = std::floor(m.hp * share + 1e-9);
    if (FightHpBar* bar = hpBar()) {
        bar->setTotalHp(m.hp);
        bar->setCurHp(m.curhp);
    }
}

void PlayerCharacter::onPlayerUpdateListener() {
    const FightPlayerModel* player = fight().playerModel();
    if (!player) return;
    keepingHpShare([&](model_manager& m) { m.updatePlayerModel(player->basicmodel()); });
}

void PlayerCharacter::updateComponentAttr(const SoulComponents& parts) {
    keepingHpShare([&](model_manager& m) { m.updateComponentAttr(parts); });
}

void PlayerCharacter::onPlayerAssistChangeListener(const AssistPair& next) {
    const AssistPair old = assists_;
    if (next == old) return;
    // Also true when one girl moves to an empty slot, {3, none} to {none, 3}; her skill stays
    // registered throughout.
    if (next.first_assist == old.second_assist && next.second_assist == old.first_assist) {
        assists_ = next;  // only swapped: nothing re-armed
        return;
    }
    auto in = [](std::optional<int> id, const AssistPair& pair) {
        return id && (pair.first_assist == id || pair.second_assist == id);
    };
    // From {3, 5} to {5, 8}: 3 is released, 5 keeps its registration untouched and 8 is armed.
    for (std::optional<int> id : {old.first_assist, old.second_assist})
        if (id && !in(id, next)) armAssist(id, false);
    for (std::optional<int> id : {next.first_assist, next.second_assist})
        if (id && !in(id, old)) armAssist(id, true);
    assists_ = next;
}

void PlayerCharacter::resetOnClothesChange(const std::string& element) {
    // Without a player model the clothes stay as they were, but the look is still rebuilt.
    if (const FightPlayerModel* player = fight().playerModel()) model().changePlayerClothes(element, *player);
    rebuildLook();
}

void PlayerCharacter::resetOnDressChange(int dress) {
    model().changePlayerDress(dress);
    rebuildLook();
}

void PlayerCharacter::rebuildLook() {
    const model_manager& m = model();
    if (RkSkeleton* s = skeleton()) {
        // Stays empty without a clothes model, and the skeleton is then reset with the role's own
        // atlas alone.
        std::optional<std::string> clothes;
        if (m.clothesmodel) clothes = std::string(CLOTHES_SKEL_PATH) + *m.clothesmodel + ".atlas";
        s->resetRkSkeleton(std::string(ROLE_SKEL_PATH) + m.skelmodel + ".json",
                           std::string(ROLE_SKEL_PATH) + m.skelmodel + ".atlas", clothes);
        s->refreshSkeleton();
        // The x scale carries the direction's sign, so she keeps facing the way she did.
        s->setScale(float(STANDARD_SCALE * getDirection() * m.model_scale),
                    float(STANDARD_SCALE * m.model_scale));
        s->setTimeScale(animationClock().timeScale());
        if (m.major) {
            if (auto* badge = s->findChildByName<engine::Sprite>("clothes"))
                badge->setSpriteFrame(attrBadgeFrame(*m.major));
            if (auto* label = s->findChildByName<engine::Label>("attr")) {
                // An attribute without a text empties the label rather than leaving the old one.
                auto it = ATTR_STR.find(*m.major);
                label->setString(it == ATTR_STR.end() ? "" : it->second);
            }
        }
    }
    // The new skeleton's data, with nothing playing, as the new node: her next fight starts at once.
    reloadSkeletonData();
    clearMotion();
    // A swing cut off here gets no end of its own; left set, the flag would keep STATUS_ENDFIGHT
    // waiting for it.
    setPlaying(false);
}
