#pragma once
// MonsterCharacter: the fighter of the monsters and bosses, always of kind
// "enemy", facing left. Its death sends the kill report ("pass_level",
// FightHooks::killReport) for the story stage the squad stands on; a granted
// kill makes coins and item icons spring from the corpse. The corpse leaves
// the stage once its "die" animation has ended and its report is settled, in
// either order. A refused report, one given up by the session, or one that
// gets no answer within kReportSeconds settles it without pickups; a grant
// that arrives after the corpse was released makes none.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/FightCharacter.h"
#include "fight/FightKillReport.h"

class MonsterCharacter : public FightCharacter {
public:
    static constexpr double kReportSeconds = 30;  // of fight time, while the corpse waits

    static std::unique_ptr<MonsterCharacter> create(FightContext& fight, model_manager model,
                                                    std::string charactertype = "enemy");
    MonsterCharacter(FightContext& fight, model_manager model, std::string charactertype);

    bool isWaitingForAnimation() const { return aniWait_; }
    bool isWaitingForReport() const { return passlevelWait_; }

    // ---- Hooks of the fighter base.
    void initNormalAniListener() override;
    void updateFightStatus(double dt) override;
    bool dieAction(std::optional<FighterId> source) override;

    // The kill report and, once granted, the pickups.
    void getMonsterDrop();

    // The pickups of a grant: 2 to 5 coins (0.1 x k s late for even k), then an icon for each
    // crystal, chip or part gained (0.1 x j s more for even j), the delay carried on.
    struct Pickup {
        double delay = 0;
        std::optional<int> item;
    };
    static std::vector<Pickup> pickupsFor(int coins, const std::vector<FightDrop>& drops);

private:
    template <class F>
    static void forEachPickup(int coins, const std::vector<FightDrop>& drops, F&& f);  // in order, no list
    void onKillReport(int result, const std::vector<FightDrop>& drops);

    bool aniWait_ = true;        // "die" has not completed yet
    bool passlevelWait_ = true;  // the kill report is not settled yet
    int reportFramesLeft_ = 0;
};
