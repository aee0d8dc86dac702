/*
 * Keeps one fighter's control flags, armed trigger groups and buff icons. Rows from the skill and
 * buff tables go through arm, which either hands their statuses to the status manager and the
 * fight's halos at once, or stores them as a group under a fight event. When that event fires,
 * triggerStatus walks the groups that are off cool-down, rolls and judges each entry and runs its
 * handler once per reference. Keys tie the two ends together, so disarm must be given the key and
 * event type that arm got. Icons are held apart from arming: a removed icon is parked in a leaving
 * list and told to leave on the next step, or at once by releaseAll.
 */
#include "fight/StatusPool.h"

#include <algorithm>

#include "data/SkillTables.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "engine/scene/Node.h"
#include "fight/FightBuffIcon.h"
#include "fight/FightContext.h"
#include "fight/FightHooks.h"

namespace {

// Indexed by the value of StatusFlag, so the order here must follow the enum; flagIndex also
// relies on it to turn a name back into a slot.
constexpr std::array<const char*, kStatusFlagCount> kFlagNames = {
    "vertigo", "stone", "confine", "silence", "addict", "immortal", "heallimit", "invincible"};

// Turns the text columns of a table row into a JudgeSet once, at arming, so that firing an event
// parses nothing. Absent target or param columns leave their maps empty.
JudgeSet decodeJudge(const std::string& type, const std::optional<std::string>& target,
                     const std::optional<std::string>& param) {
    JudgeSet judge;
    judge.codes = data::judgeConditions(type);
    if (target)
        for (const auto& [code, text] : data::judgePairs(*target)) {
            try {
                judge.targets[code] = std::stoi(text);
            } catch (const std::exception&) {
                // A target that does not parse costs only its own pair; the remaining pairs are
                // still decoded.
                engine::logf("status pool: judge target %d:%s is not a number", code, text.c_str());
            }
        }
    if (param)
        for (const auto& [code, text] : data::judgePairs(*param)) judge.params[code] = text;
    return judge;
}

HaloArea areaOf(const data::StatusEntry& entry) {
    return HaloArea{entry.status_area_offset_left.value_or(0), entry.status_area_offset_right.value_or(0)};
}

}  // namespace

const char* statusFlagName(StatusFlag flag) {
    return kFlagNames[int(flag)];
}

StatusPool::StatusPool(FightContext& fight, Host& host) : fight_(fight), host_(host) {
    // Room for the icons that leave in one frame: a buff running out allocates nothing.
    leaving_.reserve(8);
    leavingNow_.reserve(8);
}

// Defined here, where FightBuffIcon is a complete type: the header only forward-declares it, and
// destroying the unique_ptr members needs the full class.
StatusPool::~StatusPool() = default;

// ============================================================ flags

void StatusPool::raiseFlag(StatusFlag f) {
    flags_[int(f)] = true;
    ++counts_[int(f)];
}

// True tells the caller that this release ended the state. With two holders, the first release
// takes the count from 2 to 1 and returns false, the second reaches 0, clears the flag and returns
// true. A flag already off returns false whatever the count was.
bool StatusPool::releaseFlag(StatusFlag f) {
    int& count = counts_[int(f)];
    count = std::max(0, count - 1);
    if (count > 0 || !flags_[int(f)]) return false;
    flags_[int(f)] = false;
    return true;
}

// Splits a name into its flag slot and whether the counter is meant: "stone_count" gives the slot
// of "stone" with isCount set, plain "stone" the same slot without it. Unknown names are logged
// and give -1, which callers must check before indexing.
int StatusPool::flagIndex(std::string_view name, bool& isCount) const {
    constexpr std::string_view suffix = "_count";
    isCount = name.size() > suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
    if (isCount) name.remove_suffix(suffix.size());
    for (int i = 0; i < kStatusFlagCount; ++i)
        if (name == kFlagNames[i]) return i;
    engine::logf("status pool: no status entry %.*s", int(name.size()), name.data());
    return -1;
}

// Writes either the flag or its counter, not both: setting "stone" to 0 leaves "stone_count" as it
// was, and the reverse. Use raiseFlag and releaseFlag to move the two together.
void StatusPool::setStatus(std::string_view name, double value) {
    bool isCount = false;
    const int i = flagIndex(name, isCount);
    if (i < 0) return;
    if (isCount) {
        // The conversion drops the fraction, so 2.7 stores 2, and a negative value stores 0.
        counts_[i] = std::max(0, int(value));
    } else {
        flags_[i] = value != 0;
    }
}

double StatusPool::getStatus(std::string_view name) const {
    bool isCount = false;
    const int i = flagIndex(name, isCount);
    if (i < 0) return 0;
    return isCount ? counts_[i] : (flags_[i] ? 1 : 0);
}

// On a plain flag name this does not count: a flag that is on reads 1, so adding 1 writes 2, which
// is still just on, and adding -1 turns it off. Layers need the "_count" name.
void StatusPool::addStatus(std::string_view name, double delta) {
    setStatus(name, std::max(0.0, getStatus(name) + delta));
}

// ============================================================ arming

void StatusPool::arm(const std::string& key, std::optional<int> exeType,
                     const std::vector<data::StatusEntry>& statuses, int insiderCd, FighterId source,
                     std::optional<int> buffId, const std::vector<data::BuffEntry>* buffs) {
    // No type means the row arms nothing; 0 means its statuses are held from now on; 1 up to
    // kTriggerEventCount names the event the group waits for.
    if (!exeType) return;
    const FighterId owner = host_.poolOwner();
    if (*exeType == 0) {
        for (const data::StatusEntry& entry : statuses) {
            if (entry.status_target == data::OWNERSELF) {
                if (statusmgr_) statusmgr_->registerStatus(entry.status_add, source, buffId);
            } else {
                // A status aimed at anyone but the owner becomes a halo, found again at disarm by
                // the key, the owner and the status id.
                fight_.registerHalo(key, entry.status_add, owner, entry.status_target, areaOf(entry));
            }
        }
        return;
    }
    if (*exeType < 1 || *exeType > kTriggerEventCount) {
        engine::logf("status pool: %s arms the unknown event %d", key.c_str(), *exeType);
        return;
    }
    Groups& list = groups(*exeType);
    // A key occurs at most once per event. Arming it again only adds a reference: the entries keep
    // the source they were built with, and a running cool-down goes on.
    for (const auto& group : list)
        if (group->key == key) {
            ++group->refrencecount;
            return;
        }
    auto group = std::make_shared<TriggerGroup>();
    group->key = key;
    // Starting full makes a new group ready at once. With a cool-down of 5 it begins at 5 of 5,
    // drops to 0 when it fires and needs five calls of updateTriggerCD to be ready again.
    group->cdTotal = group->cdCurrent = insiderCd;
    for (const data::StatusEntry& entry : statuses) {
        TriggerEntry e;
        e.prob = entry.status_prob;
        e.judge = decodeJudge(entry.status_judge_type, entry.status_judge_target, entry.status_judge_param);
        // Without a manager the handler stays empty, which triggerStatus tests before calling it.
        if (statusmgr_)
            e.exefunc = statusmgr_->triggerFunc(entry.status_add, source, *exeType, entry.status_target,
                                                areaOf(entry));
        group->entries.push_back(std::move(e));
    }
    // Buff entries of a trigger row fire like statuses: each adds its buff to whom its target names.
    if (buffs)
        for (const data::BuffEntry& entry : *buffs) {
            TriggerEntry e;
            e.prob = entry.buff_prob;
            e.judge = decodeJudge(entry.buff_judge_type, entry.buff_judge_target, entry.buff_judge_param);
            if (statusmgr_)
                e.exefunc = statusmgr_->triggerBuffFunc(entry.buff_add, source, *exeType, entry.buff_target);
            group->entries.push_back(std::move(e));
        }
    list.push_back(std::move(group));
    // The copy an event walks has room for its groups now, not at the event.
    if (snapshots_.empty()) snapshots_.emplace_back();
    snapshots_.front().reserve(list.size());
}

void StatusPool::disarm(const std::string& key, std::optional<int> exeType,
                        const std::vector<data::StatusEntry>& statuses, int layers, FighterId source,
                        std::optional<int> buffId) {
    if (!exeType) return;
    const FighterId owner = host_.poolOwner();
    if (*exeType == 0) {
        for (const data::StatusEntry& entry : statuses) {
            // One halo per layer was started, so one ends per layer.
            for (int i = 0; i < layers; ++i) {
                if (entry.status_target == data::OWNERSELF) {
                    if (statusmgr_) statusmgr_->unregisterStatus(entry.status_add, source, buffId);
                } else {
                    fight_.unregisterHalo(key, owner, entry.status_add);
                }
            }
        }
        return;
    }
    if (*exeType < 1 || *exeType > kTriggerEventCount) return;
    Groups& list = groups(*exeType);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->key != key) continue;
        (*it)->refrencecount -= layers;
        // Three references less two layers leave one, and the group stays armed. At 0 or below it
        // goes, and armed must be cleared before the erase: a walk in progress may still share the
        // group through its snapshot, and the iterator is invalid afterwards.
        if ((*it)->refrencecount <= 0) {
            (*it)->armed = false;
            list.erase(it);
        }
        return;
    }
}

void StatusPool::registerPassiveskill(int skillId) {
    const data::SkillRow* row = data::skill_data().find(skillId);
    if (!row) return;
    const FighterId self = host_.poolOwner();
    // The prefix keeps passive keys apart from buff keys, which are bare numbers. The fighter is
    // its own source here.
    arm("passive_" + std::to_string(skillId), row->exe_type, row->statuses, row->insider_cd, self,
        std::nullopt, &row->buffs);
}

void StatusPool::registerAssist(int assistId, int skillId) {
    const data::SkillRow* row = data::skill_data().find(skillId);
    if (!row) return;
    const FighterId self = host_.poolOwner();
    // Assist 12 with skill 340 gives the key "12_340"; unregisterAssist has to build the same text
    // to find the group.
    arm(std::to_string(assistId) + "_" + std::to_string(skillId), row->exe_type, row->statuses,
        row->insider_cd, self, std::nullopt, &row->buffs);
}

void StatusPool::unregisterAssist(int assistId, int skillId) {
    const data::SkillRow* row = data::skill_data().find(skillId);
    if (!row) return;
    disarm(std::to_string(assistId) + "_" + std::to_string(skillId), row->exe_type, row->statuses, 1,
           host_.poolOwner(), std::nullopt);
}

void StatusPool::registerStatus(int statusId, FighterId source) {
    if (statusmgr_) statusmgr_->registerStatus(statusId, source, std::nullopt);
}

void StatusPool::unregisterStatus(int statusId, FighterId source) {
    if (statusmgr_) statusmgr_->unregisterStatus(statusId, source, std::nullopt);
}

void StatusPool::registerBuff(int buffId, FighterId source) {
    const data::BuffRow* row = data::buff_data().find(buffId);
    if (!row) return;
    arm(std::to_string(buffId), row->exe_type, row->statuses, row->insider_cd, source, buffId);
}

void StatusPool::unregisterBuff(int buffId, int layers, FighterId source) {
    const data::BuffRow* row = data::buff_data().find(buffId);
    // Zero or negative layers stop here, since subtracting a negative number in disarm would add
    // references.
    if (!row || layers <= 0) return;
    disarm(std::to_string(buffId), row->exe_type, row->statuses, layers, source, buffId);
}

void StatusPool::exeTriggerStatus(int statusId, FighterId source, TriggerPayload payload,
                                  std::optional<FighterId> other, int exeType, int statusTarget,
                                  HaloArea area) {
    if (statusmgr_)
        statusmgr_->exeTriggerStatus(statusId, source, payload, other, exeType, statusTarget, area);
}

// ============================================================ firing

void StatusPool::triggerStatus(TriggerEvent event, std::optional<FighterId> other, TriggerPayload payload) {
    const Groups& list = groups(int(event));
    if (list.empty()) return;
    FightCharacter* self = fight_.find(host_.poolOwner());
    // Stays null when the event has no other fighter, so judgeConditions can be handed a null on
    // either side.
    FightCharacter* otherFighter = other ? fight_.find(*other) : nullptr;
    // The fighter the event is against judges first on a dodge and on being hit.
    const bool otherFirst = event == TriggerEvent::onDodge || event == TriggerEvent::onHitted;
    FightCharacter* first = otherFirst ? otherFighter : self;
    FightCharacter* second = otherFirst ? self : otherFighter;
    // Handlers may arm and disarm groups meanwhile, and fire further events of this pool: each
    // depth walks a copy of its own, kept for the next event (a one-second tick allocates nothing).
    if (snapshots_.size() <= triggerDepth_) snapshots_.emplace_back();
    // This reference must survive nested events that append a deeper snapshot. It does because
    // snapshots_ is a deque, which does not move its elements when it grows at the end; a vector
    // would.
    Groups& snapshot = snapshots_[triggerDepth_];
    snapshot.assign(list.begin(), list.end());
    // Scope guard: handlers called below see the raised depth and so take the next snapshot. On
    // any exit the depth drops again and the copy is cleared, which lets go of disarmed groups but
    // keeps the vector's capacity.
    struct Depth {
        size_t& depth;
        Groups& snapshot;
        explicit Depth(size_t& d, Groups& s) : depth(d), snapshot(s) { ++depth; }
        ~Depth() {
            --depth;
            snapshot.clear();
        }
    } depth(triggerDepth_, snapshot);
    for (size_t g = 0; g < snapshot.size(); ++g) {
        TriggerGroup* group = snapshot[g].get();
        // Checked as each group is reached, so one disarmed by an earlier handler is skipped. A
        // group armed during the walk is not in the copy and waits for the next event.
        if (!group->armed || group->cdCurrent < group->cdTotal) continue;
        // Read once, so handlers that add or remove references do not change how often the entries
        // of this group run.
        const int times = group->refrencecount;
        for (const TriggerEntry& entry : group->entries) {
            // One roll covers all references: with three of them, a passing entry runs its handler
            // three times and a failing one not at all. The number is drawn before the conditions
            // are judged, so moving it would shift the fight's later random results.
            const double r = fight_.random().nextDouble();
            if (r > entry.prob) continue;
            if (statusmgr_ && !statusmgr_->judgeConditions(entry.judge, first, second)) continue;
            for (int i = 0; i < times && entry.exefunc; ++i) entry.exefunc(payload, other);
            // Later entries of this group still get their turn, because readiness is tested per
            // group and not per entry. If no entry passes, the cool-down is not started.
            group->cdCurrent = 0;
        }
    }
}

void StatusPool::updateTriggerCD() {
    for (Groups& list : groups_)
        for (const auto& group : list)
            if (group->cdCurrent < group->cdTotal) ++group->cdCurrent;
}

void StatusPool::clearTriggerCD() {
    for (Groups& list : groups_)
        for (const auto& group : list) group->cdCurrent = group->cdTotal;
}

std::vector<std::pair<std::string, int>> StatusPool::groupsOf(TriggerEvent event) const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& group : groups_[int(event) - 1]) out.emplace_back(group->key, group->refrencecount);
    return out;
}

// ============================================================ buff icons

std::map<int, StatusPool::Icon>& StatusPool::containerOf(int buffId) {
    // An id without a row counts as a buff. Since the row alone decides, an id is looked up in the
    // same container each time.
    const data::BuffRow* row = data::buff_data().tryFind(buffId);
    return row && !row->isBuff() ? debuff_ : buff_;
}

void StatusPool::addBuff(int buffId, FighterId source) {
    if (!data::buff_data().find(buffId)) return;
    auto& container = containerOf(buffId);
    // A second application adds a layer to the existing icon, which keeps its serial and its place
    // in the row.
    if (auto it = container.find(buffId); it != container.end()) {
        it->second.icon->pushBuff(1, source);
        return;
    }
    const auto& make = fight_.hooks().buffIcon;
    if (!make) return;
    const int serial = nextSerial_++;
    std::unique_ptr<FightBuffIcon> icon = make(fight_, host_.poolOwner(), buffId, serial, 1, source);
    if (!icon) return;
    // The view has to be taken before the icon is moved into the container. From here the host
    // owns the view and the pool owns the icon.
    std::unique_ptr<engine::Node> view = icon->takeView();
    container[buffId] = Icon{std::move(icon), serial};
    host_.pushBackBuff(serial, std::move(view));
}

void StatusPool::removeBuff(int buffId) {
    auto& container = containerOf(buffId);
    auto it = container.find(buffId);
    if (it == container.end()) return;
    // The icon is moved and not destroyed, so it stays alive even if the removal comes from inside
    // its own step. An addBuff of the same id before the next step makes a new icon with a new
    // serial.
    leaving_.push_back(std::move(it->second.icon));
    container.erase(it);
}

int StatusPool::getBuffCount(int buffId) const {
    for (const auto* container : {&buff_, &debuff_})
        if (auto it = container->find(buffId); it != container->end()) return it->second.icon->getBuffCount();
    return 0;
}

void StatusPool::leaveAll(std::map<int, Icon>& container) {
    for (auto& [id, icon] : container) leaving_.push_back(std::move(icon.icon));
    container.clear();
}

void StatusPool::cleanBuff() {
    leaveAll(buff_);
}

void StatusPool::cleanDebuff() {
    leaveAll(debuff_);
}

void StatusPool::step(double dt) {
    if (!leaving_.empty()) {
        // leavingNow_ is empty at this point, so the swap empties leaving_. Icons that are queued
        // while these leave land in the other list and wait for the next step, without disturbing
        // this loop.
        leavingNow_.swap(leaving_);  // both lists keep their room
        for (auto& icon : leavingNow_) icon->leave();
        leavingNow_.clear();
    }
    for (auto* container : {&buff_, &debuff_}) {
        if (container->empty()) continue;
        stepIds_.clear();
        // Ids are copied first because stepping an icon may add or remove icons, which could
        // invalidate a map iterator. Each id is then looked up again, so one removed meanwhile is
        // passed over.
        for (const auto& [id, icon] : *container) stepIds_.push_back(id);
        for (size_t i = 0; i < stepIds_.size(); ++i)
            if (auto it = container->find(stepIds_[i]); it != container->end()) it->second.icon->step(dt);
    }
}

void StatusPool::releaseAll() {
    leaveAll(buff_);
    leaveAll(debuff_);
    // Walking a local list keeps the loop valid if a leaving icon queues another; the icons are
    // destroyed when the function returns.
    auto leaving = std::move(leaving_);
    leaving_.clear();
    for (auto& icon : leaving) icon->leave();
}
