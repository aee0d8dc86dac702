#pragma once
// status_manager: the handlers of every status effect type for one fighter
// (the holder), held and triggered.
//  - Held (registerStatus / unregisterStatus): an attribute status adds its
//    value to one attribute and queues it per (status, source), so a release
//    takes off exactly what its registration put on; a control status counts
//    its flag in the pool and calls the holder's set / clear hook; a SHIELD
//    adds a shield entry; a held ADD_STATUS holds the statuses it lists.
//  - Triggered (triggerFunc, exeTriggerStatus): the handler of an armed entry,
//    run by the pool when its event fires. It changes the hit record, heals,
//    deals extra damage, hands out buffs, shortens cool-downs or cleans buffs,
//    choosing fighters by the entry's status target.
// Made with the holder's status pool (FightHooks::statusManager) and owned by
// it. It keeps only ids: a fighter is looked up again whenever it is needed.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fight/FightStatusManager.h"
#include "fight/FighterId.h"

class FightCharacter;
class FightContext;
class StatusPool;

class status_manager : public FightStatusManager {
public:
    // The operands of a status row, copied when a handler is made.
    struct StatusParams {
        int id = 0;
        int type = 0;
        std::array<std::optional<int>, 3> param;
        std::array<std::optional<int>, 3> target;  // 2: read on the receiving fighter, else on the source
        std::array<std::optional<double>, 3> value;
        std::vector<int> statuses;  // ids a type 16 or 17 lists
        std::vector<int> buffs;     // ids a type 6 or 17 lists
    };

    status_manager(FightContext& fight, FighterId holder, StatusPool& pool);

    void registerStatus(int statusId, FighterId source, std::optional<int> buffId) override;
    void unregisterStatus(int statusId, FighterId source, std::optional<int> buffId) override;
    TriggerHandler triggerFunc(int statusId, FighterId source, int exeType, int statusTarget,
                               HaloArea area) override;
    TriggerHandler triggerBuffFunc(int buffId, FighterId source, int exeType, int buffTarget) override;
    void exeTriggerStatus(int statusId, FighterId source, TriggerPayload payload,
                          std::optional<FighterId> other, int exeType, int statusTarget,
                          HaloArea area) override;
    bool judgeConditions(const JudgeSet& judge, FightCharacter* first, FightCharacter* second) override;

    // The row's operands; nullopt (reported) when the row or its type is missing.
    static std::optional<StatusParams> paramsOf(int statusId);

private:
    // One armed status: what its handler needs whenever it runs.
    struct Trigger {
        StatusParams params;
        FighterId source;
        int exeType = 0;
        int statusTarget = 0;
        HaloArea area;
        // The source's selectors as they were when armed, read once the source is gone.
        std::array<double, 3> sourceSeen{};
    };

    FightCharacter* holder() const;
    void hold(const StatusParams& p, FighterId source, std::optional<int> buffId);
    void release(const StatusParams& p, FighterId source, std::optional<int> buffId);
    Trigger makeTrigger(const StatusParams& p, FighterId source, int exeType, int statusTarget,
                        HaloArea area) const;
    void run(const Trigger& t, TriggerPayload payload, std::optional<FighterId> other);
    // The fighters a status target chooses (codes 1 to 8); `other` is none when the event names nobody.
    std::vector<FighterId> chosen(int statusTarget, const HaloArea& area, FightCharacter* other) const;
    void addBuffs(const std::vector<int>& buffs, FighterId source, int statusTarget, const HaloArea& area,
                  FightCharacter* other);

    FightContext& fight_;
    FighterId holder_;
    StatusPool& pool_;
    int depth_ = 0;  // nesting of listed statuses (a list that names itself stops here)
};
