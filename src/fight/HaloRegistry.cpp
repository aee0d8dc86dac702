#include "fight/HaloRegistry.h"

#include <algorithm>

#include "data/constants.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"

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
    bySource_[source].emplace_back(key, id);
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
        return;
    }
}

void HaloRegistry::end(int haloId) {
    auto it = halos_.find(haloId);
    if (it == halos_.end()) return;
    const FighterId source = it->second.source;
    for (FighterId member : std::vector<FighterId>(it->second.members)) uninfluenceTarget(haloId, member);
    halos_.erase(haloId);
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
    if (it == halos_.end() || isMember(haloId, member)) return;
    it->second.members.push_back(member);
    byMember_[member].push_back(haloId);
    if (FightCharacter* f = fight_.find(member)) f->registerStatus(it->second.statusId, it->second.source);
}

void HaloRegistry::uninfluenceTarget(int haloId, FighterId member) {
    auto it = halos_.find(haloId);
    if (it == halos_.end()) return;
    auto& members = it->second.members;
    auto m = std::find(members.begin(), members.end(), member);
    if (m == members.end()) return;
    members.erase(m);
    if (auto mine = byMember_.find(member); mine != byMember_.end()) {
        auto& list = mine->second;
        list.erase(std::remove(list.begin(), list.end(), haloId), list.end());
        if (list.empty()) byMember_.erase(mine);
    }
    if (FightCharacter* f = fight_.find(member)) f->unregisterStatus(it->second.statusId, it->second.source);
}

void HaloRegistry::clearHalo(FighterId id) {
    if (auto owned = bySource_.find(id); owned != bySource_.end()) {
        std::vector<int> ids;
        for (const auto& [key, haloId] : owned->second) ids.push_back(haloId);
        for (int haloId : ids) end(haloId);
    }
    if (auto mine = byMember_.find(id); mine != byMember_.end()) {
        const std::vector<int> ids = mine->second;
        for (int haloId : ids) uninfluenceTarget(haloId, id);
    }
}

void HaloRegistry::updateHalo() {
    std::vector<int> ids;
    ids.reserve(halos_.size());
    for (const auto& [id, halo] : halos_) ids.push_back(id);
    for (int id : ids) {
        auto it = halos_.find(id);
        if (it == halos_.end()) continue;
        const int kind = it->second.kind;
        const FightPool pool = kind == 1 || kind == 3 ? FightPool::enemies : FightPool::players;
        const bool area = kind == 3 || kind == 4;
        double lo = 0, hi = 0;
        if (area) {
            FightCharacter* source = fight_.resolve(it->second.source);
            if (!source) continue;
            const double c = source->getStandardPosition();
            lo = c - it->second.reachLeft;
            hi = c + it->second.reachRight;
        }
        const std::vector<FighterId> members = fight_.poolMembers(pool);
        for (FighterId member : members) {
            FightCharacter* f = fight_.resolve(member);
            if (!f || f->getStatus() == data::STATUS_DIED) continue;
            const bool inside = !area || (f->getStandardPosition() >= lo && f->getStandardPosition() <= hi);
            const bool isIn = isMember(id, member);
            if (inside && !isIn) {
                influenceTarget(id, member);
            } else if (!inside && isIn) {
                uninfluenceTarget(id, member);
            }
            if (!halos_.count(id)) break;  // ended meanwhile
        }
    }
}

void HaloRegistry::clear() {
    halos_.clear();
    bySource_.clear();
    byMember_.clear();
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
    if (it == halos_.end()) return false;
    return std::find(it->second.members.begin(), it->second.members.end(), member) !=
           it->second.members.end();
}
