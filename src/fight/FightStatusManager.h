#pragma once
// The seam of the held and triggered statuses (status_manager): what a
// fighter's status pool asks of the handlers of each status effect type. One
// manager per fighter, made with its pool (FightHooks::statusManager).
// Without one, statuses do nothing.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "fight/FighterId.h"

class FightCharacter;
class FightMessage;
struct FinalHitRecord;

// Fight events, numbered as a row's exe_type (TRIGGER_EVENTS).
enum class TriggerEvent : int {
    onAttack = 1,
    onHitted = 2,
    onDied = 3,
    onKill = 4,
    onCritical = 5,
    onDodge = 6,
    onStrike = 7,
    onTimer = 8,
    onDying = 9,
    onXP = 10,
    onOffence = 11,
};
inline constexpr int kTriggerEventCount = 11;

// What an event carries: a hit record, the final-hit record of "onDying", or nothing.
using TriggerPayload = std::variant<std::monostate, FightMessage*, FinalHitRecord*>;

// One armed status entry: runs once per call with the event's payload and other fighter.
using TriggerHandler = std::function<void(TriggerPayload payload, std::optional<FighterId> other)>;

// The area of an area status: signed lane offsets from its centre, as the rows give them.
struct HaloArea {
    double offset_left = 0;
    double offset_right = 0;
};

// The decoded judge columns of one entry.
struct JudgeSet {
    std::vector<int> codes;             // tested in order; empty holds
    std::map<int, int> targets;         // code -> target
    std::map<int, std::string> params;  // code -> parameter text
};

class FightStatusManager {
public:
    virtual ~FightStatusManager() = default;

    // Holds one status on the holder on behalf of `source`; `buffId` when a buff layer holds it.
    virtual void registerStatus(int statusId, FighterId source, std::optional<int> buffId) = 0;
    // Takes one such registration off again.
    virtual void unregisterStatus(int statusId, FighterId source, std::optional<int> buffId) = 0;
    // The handler of one armed entry (made once, when its group is armed).
    virtual TriggerHandler triggerFunc(int statusId, FighterId source, int exeType, int statusTarget,
                                       HaloArea area) = 0;
    // The handler of one armed buff entry of a trigger row: adds that buff to the fighters its
    // target code chooses. None by default (such entries then do nothing).
    virtual TriggerHandler triggerBuffFunc(int buffId, FighterId source, int exeType, int buffTarget) {
        return {};
    }
    // Builds the handler of one listed status and runs it once, at once.
    virtual void exeTriggerStatus(int statusId, FighterId source, TriggerPayload payload,
                                  std::optional<FighterId> other, int exeType, int statusTarget,
                                  HaloArea area) = 0;
    // Whether every listed judge condition holds for the event's first and second fighters.
    virtual bool judgeConditions(const JudgeSet& judge, FightCharacter* first, FightCharacter* second) = 0;
};
