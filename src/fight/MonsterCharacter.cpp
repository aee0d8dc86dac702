/*
 * Turns a monster towards its target while it fights and clears its corpse afterwards. dieAction
 * starts the kill report, and updateFightStatus then waits for two flags: aniWait_, cleared by the
 * end of "die", and passlevelWait_, cleared by the answer, by the countdown or at once when no
 * report can be sent. With both down the corpse is hidden and released. The answer comes in
 * through onKillReport, which makes the pickups of a grant.
 */
#include "fight/MonsterCharacter.h"

#include "data/ItemTable.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "fight/FightContext.h"
#include "fight/FightHooks.h"
#include "fight/FightPlayerModel.h"
#include "fight/FightStage.h"

using namespace data;

std::unique_ptr<MonsterCharacter> MonsterCharacter::create(FightContext& fight, model_manager model,
                                                           std::string charactertype) {
    return std::make_unique<MonsterCharacter>(fight, std::move(model), std::move(charactertype));
}

MonsterCharacter::MonsterCharacter(FightContext& fight, model_manager model, std::string charactertype)
    : FightCharacter(fight, std::move(model), std::move(charactertype)) {
    switchDirection(-1);  // a monster faces left whatever its kind
}

void MonsterCharacter::initNormalAniListener() {
    aniListener.complete["die"] = [this] { aniWait_ = false; };
}

void MonsterCharacter::updateFightStatus(double) {
    switch (getStatus()) {
        case STATUS_PREFIGHTING:
            setStatus(STATUS_FIGHTING);
            runFight();
            break;
        case STATUS_FIGHTING:
            if (isTurnbackLimited()) break;
            // Equal positions turn it left; without a single target, or with one gone from the
            // fight, the facing stays.
            if (const FighterId* id = singleTarget(target()))
                if (FightCharacter* t = fight().resolve(*id))
                    switchDirection(t->getPosition() > getPosition() ? 1 : -1);
            break;
        case STATUS_DIED:
            stopMoving();
            if (passlevelWait_ && --reportFramesLeft_ <= 0) {
                engine::logf("%s: no answer to the kill report; the corpse goes", indexText().c_str());
                passlevelWait_ = false;
            }
            if (!passlevelWait_ && !aniWait_) {
                if (RkSkeleton* s = skeleton()) s->setVisible(false);
                release();
            }
            break;
        default:
            break;  // WAITING
    }
}

bool MonsterCharacter::dieAction(std::optional<FighterId> source) {
    if (!FightCharacter::dieAction(source)) return false;  // already dead: no second report
    getMonsterDrop();
    return true;
}

void MonsterCharacter::getMonsterDrop() {
    // Must be set before the first dead update: from its initial 0 the countdown would give up at
    // once.
    reportFramesLeft_ = framesToReach(kReportSeconds);
    const std::shared_ptr<FightKillReport> report = fight().hooks().killReport;
    const FightPlayerModel* player = fight().playerModel();
    if (!report || !player || !model().monsterid) {
        passlevelWait_ = false;  // nobody to ask: nothing to wait for
        return;
    }
    // The callback keeps the id and not this, since the answer may come after the release. The
    // context itself must still exist when the answer arrives.
    FightContext* f = &fight();
    const FighterId id = getId();
    report->passMonster(player->curMode(), player->curLevel(), *model().monsterid,
                        [f, id](int result, const std::vector<FightDrop>& drops) {
                            // A corpse released meanwhile (time-out, logout) gets nothing.
                            if (auto* me = dynamic_cast<MonsterCharacter*>(f->find(id)))
                                me->onKillReport(result, drops);
                        });
}

void MonsterCharacter::onKillReport(int result, const std::vector<FightDrop>& drops) {
    if (!passlevelWait_) return;  // settled already (a time-out)
    // Cleared for a refusal too, so the corpse can go either way.
    passlevelWait_ = false;
    if (result != FightKillReport::kGranted) return;
    FightStage* stage = fight().stage();
    if (!stage) return;
    stage->goldLabelPulse();
    const int coins = int(fight().cosmetic().nextInt(2, 5));
    for (const Pickup& p : pickupsFor(coins, drops))
        stage->createGold(positionX(), positionY(), zOrder() - 1, p.delay, p.item);  // just behind the corpse
}

std::vector<MonsterCharacter::Pickup> MonsterCharacter::pickupsFor(int coins,
                                                                   const std::vector<FightDrop>& drops) {
    std::vector<Pickup> out;
    double delay = 0;
    for (int k = 1; k <= coins; ++k) {
        // Four coins wait 0, 0.2, 0 and 0.4 s. The last coin's delay is what the icons start from:
        // 0.4 after four coins, 0 after three.
        delay = k % 2 == 0 ? 0.1 * k : 0;
        out.push_back({delay, std::nullopt});
    }
    for (const FightDrop& drop : drops) {
        const ItemRow* item = item_data().find(drop.dropid);
        if (!item) {
            engine::logf("%d is nil", drop.dropid);
            continue;
        }
        const int kind = item->bag_item_type;
        // Other item kinds are passed over without an icon and add no delay.
        if (kind != kITEM_GEM && kind != kITEM_GIFT_BAG && kind != kITEM_COMPONENT) continue;
        for (int j = 1; j <= drop.dropNum; ++j) {
            // Starting from 0.4, three of one item wait 0.4, 0.6 and 0.6 s; the next drop goes on
            // from 0.6 with j back at 1.
            if (j % 2 == 0) delay += 0.1 * j;
            out.push_back({delay, drop.dropid});
        }
    }
    return out;
}
