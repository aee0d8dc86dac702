#pragma once
// StatusPool: a fighter's status state and the arming of what its passive
// skills, assist girls and buffs carry.
//  - counted control flags (vertigo, stone, confine, silence, addict, immortal,
//    heallimit, invincible): raised and released by their holders, on while the
//    count is above 0;
//  - the shield: a total and its entries, newest last;
//  - the applied-value queues of held attribute statuses, per status and source;
//  - trigger groups, per fight event, in the order they were armed: each group
//    is one armed row (a key) with a reference count and an inner cool-down in
//    whole one-second ticks;
//  - the buff and debuff icons (FightBuffIcon), stepped in the statuses phase.
// The status handlers themselves sit behind FightStatusManager.

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fight/FightStatusManager.h"
#include "fight/FighterId.h"

namespace data {
struct BuffEntry;
struct StatusEntry;
}  // namespace data
namespace engine {
class Node;
}
class FightBuffIcon;
class FightContext;

enum class StatusFlag : uint8_t { vertigo, stone, confine, silence, addict, immortal, heallimit, invincible };
inline constexpr int kStatusFlagCount = 8;
const char* statusFlagName(StatusFlag flag);

struct ShieldEntry {
    std::optional<int> id;  // the buff that granted it; none from a passive, assist, halo or listed status
    double value = 0;       // what is left of it
};
struct ShieldRecord {
    double total = 0;                  // the sum of what is left
    std::vector<ShieldEntry> entries;  // oldest first
};

class StatusPool {
public:
    // What the pool needs of its fighter.
    class Host {
    public:
        virtual ~Host() = default;
        virtual FighterId poolOwner() const = 0;
        // A new buff icon joins the fighter's buff row (serial: the icon's stable key).
        virtual void pushBackBuff(int serial, std::unique_ptr<engine::Node> view) = 0;
    };

    StatusPool(FightContext& fight, Host& host);
    ~StatusPool();
    StatusPool(const StatusPool&) = delete;
    StatusPool& operator=(const StatusPool&) = delete;

    // The handlers of the held and triggered statuses (made with the pool; may be none).
    FightStatusManager* statusmgr() const { return statusmgr_.get(); }
    void setStatusManager(std::unique_ptr<FightStatusManager> manager) { statusmgr_ = std::move(manager); }

    // ---- Counted flags and the named entries of _status ("vertigo", "vertigo_count", ...).
    bool flag(StatusFlag f) const { return flags_[int(f)]; }
    int flagCount(StatusFlag f) const { return counts_[int(f)]; }
    void raiseFlag(StatusFlag f);    // flag on, count + 1
    bool releaseFlag(StatusFlag f);  // count - 1 (not below 0); true when the flag went off
    void setStatus(std::string_view name, double value);
    double getStatus(std::string_view name) const;
    double checkStatus(std::string_view name) const { return getStatus(name); }
    void addStatus(std::string_view name, double delta);  // a result below 0 is raised to 0
    ShieldRecord& shield() { return shield_; }
    const ShieldRecord& shield() const { return shield_; }
    // The values held attribute statuses added, oldest first (per status and source).
    std::deque<double>& appliedValues(int statusId, FighterId source) { return applied_[{statusId, source}]; }

    // ---- Arming. Keys: "passive_<skill>", "<assist>_<skill>", "<buff>".
    void registerPassiveskill(int skillId);
    void registerAssist(int assistId, int skillId);
    void unregisterAssist(int assistId, int skillId);
    void registerStatus(int statusId, FighterId source);
    void unregisterStatus(int statusId, FighterId source);
    void registerBuff(int buffId, FighterId source);                // one layer
    void unregisterBuff(int buffId, int layers, FighterId source);  // that many layers of one source
    void exeTriggerStatus(int statusId, FighterId source, TriggerPayload payload,
                          std::optional<FighterId> other, int exeType, int statusTarget, HaloArea area);

    // ---- Firing: the groups of one event, in the order they were armed.
    void triggerStatus(TriggerEvent event, std::optional<FighterId> other, TriggerPayload payload);
    void updateTriggerCD();  // one second of cool-down for every group
    void clearTriggerCD();   // every group ready
    // Groups of an event (tests, reports): (key, reference count), in firing order.
    std::vector<std::pair<std::string, int>> groupsOf(TriggerEvent event) const;

    // ---- Buff icons.
    void addBuff(int buffId, FighterId source);
    void removeBuff(int buffId);  // the icon leaves at the next statuses phase; forgotten now
    int getBuffCount(int buffId) const;
    void cleanBuff();
    void cleanDebuff();
    // The statuses phase: icons told to leave leave, then every icon counts down.
    void step(double dt);
    // The fighter is released: every icon leaves now.
    void releaseAll();

private:
    struct TriggerEntry {
        double prob = 0;
        JudgeSet judge;
        TriggerHandler exefunc;
    };
    struct TriggerGroup {
        std::string key;
        int refrencecount = 1;
        int cdTotal = 0;    // whole seconds
        int cdCurrent = 0;  // ready while >= cdTotal
        std::vector<TriggerEntry> entries;
        bool armed = true;  // false once disarmed (a walk in progress skips it)
    };
    using Groups = std::vector<std::shared_ptr<TriggerGroup>>;
    struct Icon {
        std::unique_ptr<FightBuffIcon> icon;
        int serial = 0;
    };

    void arm(const std::string& key, std::optional<int> exeType,
             const std::vector<data::StatusEntry>& statuses, int insiderCd, FighterId source,
             std::optional<int> buffId, const std::vector<data::BuffEntry>* buffs = nullptr);
    void disarm(const std::string& key, std::optional<int> exeType,
                const std::vector<data::StatusEntry>& statuses, int layers, FighterId source,
                std::optional<int> buffId);
    Groups& groups(int exeType) { return groups_[exeType - 1]; }
    std::map<int, Icon>& containerOf(int buffId);
    void leaveAll(std::map<int, Icon>& container);
    int flagIndex(std::string_view name, bool& isCount) const;

    FightContext& fight_;
    Host& host_;
    std::unique_ptr<FightStatusManager> statusmgr_;
    std::array<bool, kStatusFlagCount> flags_{};
    std::array<int, kStatusFlagCount> counts_{};
    ShieldRecord shield_;
    std::map<std::pair<int, FighterId>, std::deque<double>> applied_;
    std::array<Groups, kTriggerEventCount> groups_;
    std::map<int, Icon> buff_;
    std::map<int, Icon> debuff_;
    std::vector<std::unique_ptr<FightBuffIcon>> leaving_;  // told to leave; they leave in the next step
    int nextSerial_ = 1;
    // Scratch kept so that steady frames allocate nothing: a copy of an event's groups per depth
    // of events firing inside events, and the icons a step walks and makes leave.
    std::deque<Groups> snapshots_;
    size_t triggerDepth_ = 0;
    std::vector<int> stepIds_;
    std::vector<std::unique_ptr<FightBuffIcon>> leavingNow_;
};
