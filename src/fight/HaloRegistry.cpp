/*
 * Keeps which fighters stand under which halo, and gives or takes the halo's status as they come
 * and go. registerHalo records a halo and marks the registry dirty; updateHalo then walks it and
 * calls influenceTarget or uninfluenceTarget for fighters whose membership differs. Membership is
 * stored in members, memberOfSlot and byMemberSlot_, and these must change together. Registering
 * or releasing a status can end halos, so a halo is looked up again by id after such a call.
 */
#include "fight/HaloRegistry.h"

#include <algorithm>

#include "data/constants.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"

// Sides are relative to the source: ALLOPONENT from a player gives 1, the enemies, and from an
// enemy gives 2, the players. Targets outside the four cases give 0, which registerHalo takes as
// no halo.
int HaloRegistry::haloKind(int statusTarget, FightPool sourcePool) {
    const bool players = sourcePool == FightPool::players;
    switch (statusTarget) {
        case data::ALLTEAMMATE:
            return players ? 2 : 1;
        case data::TEAMMATE_IN_AREA_OF_SELF:
            return players ? 4 : 3;
        case data::ALLOPONENT:
            return players ? 1 : 2;
        case data::OPONENT_IN_AREA_OF_SELF:
            return players ? 3 : 4;
        default:
            return 0;
    }
}

int HaloRegistry::registerHalo(const std::string& key, int statusId, FighterId source, FightPool sourcePool,
                               int statusTarget, HaloArea area) {
    const int kind = haloKind(statusTarget, sourcePool);
    if (kind == 0) return 0;
    const int id = nextId_++;
    Halo halo;
    halo.kind = kind;
    halo.statusId = statusId;
    halo.source = source;
    halo.key = key;
    // The row's offsets are signed, like a skill's area: the area is [c + left, c + right].
    halo.reachLeft = -area.offset_left;
    halo.reachRight = area.offset_right;
    halos_.emplace(id, std::move(halo));
    // The source's list grows in creation order, which unregisterHalo relies on to find the
    // newest.
    bySource_[source].emplace_back(key, id);
    if (isArea(kind)) ++areaHalos_;
    dirty_ = true;  // its members join on the next update
    return id;
}

void HaloRegistry::unregisterHalo(const std::string& key, FighterId source, std::optional<int> statusId) {
    auto it = bySource_.find(source);
    if (it == bySource_.end()) return;
    auto& owned = it->second;
    for (auto entry = owned.rbegin(); entry != owned.rend(); ++entry) {
        if (entry->first != key) continue;
        auto halo = halos_.find(entry->second);
        if (statusId && halo != halos_.end() && halo->second.statusId != *statusId) continue;
        end(entry->second);
        // end has erased the entry from this list, and the list itself if it became empty, so the
        // loop must not go on.
        return;
    }
}

void HaloRegistry::end(int haloId) {
    auto it = halos_.find(haloId);
    if (it == halos_.end()) return;
    const FighterId source = it->second.source;
    // Works on a copy, since uninfluenceTarget erases from members at each step.
    for (FighterId member : std::vector<FighterId>(it->second.members)) uninfluenceTarget(haloId, member);
    it = halos_.find(haloId);
    if (it == halos_.end()) return;  // a status's release ended it meanwhile
    if (isArea(it->second.kind)) --areaHalos_;
    halos_.erase(it);
    if (auto owned = bySource_.find(source); owned != bySource_.end()) {
        auto& list = owned->second;
        list.erase(
            std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.second == haloId; }),
            list.end());
        if (list.empty()) bySource_.erase(owned);
    }
}

void HaloRegistry::influenceTarget(int haloId, FighterId member) {
    auto it = halos_.find(haloId);
    if (it == halos_.end() || holds(it->second, member)) return;
    Halo& halo = it->second;
    halo.members.push_back(member);
    // The slot table grows on demand. Storing the generation, not a flag, keeps a newer fighter in
    // a reused slot from passing as the old member.
    if (halo.memberOfSlot.size() <= member.slot) halo.memberOfSlot.resize(member.slot + 1, 0);
    halo.memberOfSlot[member.slot] = member.generation;
    if (byMemberSlot_.size() <= member.slot) byMemberSlot_.resize(member.slot + 1);
    byMemberSlot_[member.slot].push_back(haloId);
    // The status goes on last, so that a call back into the registry finds the membership
    // complete.
    if (FightCharacter* f = fight_.find(member)) f->registerStatus(halo.statusId, halo.source);
}

void HaloRegistry::uninfluenceTarget(int haloId, FighterId member) {
    auto it = halos_.find(haloId);
    if (it == halos_.end() || !holds(it->second, member)) return;
    Halo& halo = it->second;
    halo.members.erase(std::find(halo.members.begin(), halo.members.end(), member));
    halo.memberOfSlot[member.slot] = 0;
    auto& mine = byMemberSlot_[member.slot];
    mine.erase(std::remove(mine.begin(), mine.end(), haloId), mine.end());
    // A fighter already gone from the fight has no status to give back, but its membership is
    // cleared all the same.
    if (FightCharacter* f = fight_.find(member)) f->unregisterStatus(halo.statusId, halo.source);
}

void HaloRegistry::clearHalo(FighterId id) {
    if (auto owned = bySource_.find(id); owned != bySource_.end()) {
        // The ids are copied because end changes the source's list and may erase it.
        std::vector<int> ids;
        for (const auto& [key, haloId] : owned->second) ids.push_back(haloId);
        for (int haloId : ids) end(haloId);
    }
    if (id.slot < byMemberSlot_.size() && !byMemberSlot_[id.slot].empty()) {
        const std::vector<int> ids = byMemberSlot_[id.slot];
        for (int haloId : ids) uninfluenceTarget(haloId, id);  // only where this fighter is the member
    }
}

void HaloRegistry::updateHalo() {
    const bool everyHalo = dirty_;
    dirty_ = false;  // what changes during the walk is walked again next time
    if (!everyHalo && areaHalos_ == 0) return;
    // Ids are gathered first because a walk may add or erase halos; one made meanwhile sets dirty_
    // and waits for the next update.
    walkIds_.clear();
    for (const auto& [id, halo] : halos_)
        if (everyHalo || isArea(halo.kind)) walkIds_.push_back(id);
    for (size_t i = 0; i < walkIds_.size(); ++i) walk(walkIds_[i]);
}

void HaloRegistry::walk(int id) {
    auto it = halos_.find(id);
    if (it == halos_.end()) return;
    const int kind = it->second.kind;
    const FightPool pool = kind == 1 || kind == 3 ? FightPool::enemies : FightPool::players;
    const bool area = isArea(kind);
    double lo = 0, hi = 0;
    if (area) {
        FightCharacter* source = fight_.resolve(it->second.source);
        // Without its source the area has no centre, so the members stay as they are.
        if (!source) return;
        const double c = source->getStandardPosition();
        // Offsets of -100 and 200 are held as reaches of 100 and 200; around a source at 500 they
        // span 400 to 700, both ends inside.
        lo = c - it->second.reachLeft;
        hi = c + it->second.reachRight;
    }
    walkMembers_.assign(fight_.poolMembers(pool).begin(), fight_.poolMembers(pool).end());
    for (FighterId member : walkMembers_) {
        FightCharacter* f = fight_.resolve(member);
        // The dead neither join nor leave here; clearHalo is what takes a fighter out.
        if (!f || f->getStatus() == data::STATUS_DIED) continue;
        const bool inside = !area || (f->getStandardPosition() >= lo && f->getStandardPosition() <= hi);
        it = halos_.find(id);
        if (it == halos_.end()) return;  // ended meanwhile
        const bool isIn = holds(it->second, member);
        if (inside && !isIn) {
            influenceTarget(id, member);
        } else if (!inside && isIn) {
            uninfluenceTarget(id, member);
        }
        if (!halos_.count(id)) return;  // ended meanwhile
    }
}

void HaloRegistry::clear() {
    // nextId_ runs on, so an id kept from before matches no later halo.
    halos_.clear();
    bySource_.clear();
    byMemberSlot_.clear();
    areaHalos_ = 0;
    dirty_ = false;
}

std::vector<int> HaloRegistry::halosOf(FighterId source) const {
    std::vector<int> out;
    if (auto it = bySource_.find(source); it != bySource_.end())
        for (const auto& [key, id] : it->second) out.push_back(id);
    return out;
}

std::vector<FighterId> HaloRegistry::membersOf(int haloId) const {
    auto it = halos_.find(haloId);
    return it == halos_.end() ? std::vector<FighterId>{} : it->second.members;
}

bool HaloRegistry::isMember(int haloId, FighterId member) const {
    auto it = halos_.find(haloId);
    return it != halos_.end() && holds(it->second, member);
}
