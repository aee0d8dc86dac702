#pragma once
// Halos: always-on statuses that a source fighter spreads over a whole side or
// over the fighters standing near it (a passive, an assist girl's skill or a
// buff whose always-on status targets a team or an area). Each halo has a
// stable id; a source may hold several halos under one key (one per buff
// layer, one per status of a skill), and each one ends when its skill, assist
// or buff releases it or when its source dies. Members join on the next
// membership update and hold the halo's status on behalf of its source.
//
// Kinds: 1 every living enemy, 2 every living player, 3 living enemies whose
// lane position lies in the area around the source, 4 the same over players.
//
// Membership is kept by event: a side's halos are walked again only after
// something that can change who belongs (a halo made, a fighter joining a pool,
// one dying or coming back: membershipChanged); an area halo is walked every
// update, since its source and the fighters move. A walk goes through the
// halos in the order they were made and each side in key order, as a walk of
// every halo every frame would, so what joins and leaves, and when, is the same.
// Members are found by fighter slot in O(1).

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fight/FightStatusManager.h"
#include "fight/FighterId.h"

class FightContext;

class HaloRegistry {
public:
    explicit HaloRegistry(FightContext& fight) : fight_(fight) {}

    // The kind a status target makes for a source in that pool; 0 when it makes no halo.
    static int haloKind(int statusTarget, FightPool sourcePool);

    // Starts a halo; returns its id, or 0 when the status target makes none.
    int registerHalo(const std::string& key, int statusId, FighterId source, FightPool sourcePool,
                     int statusTarget, HaloArea area);
    // Ends the newest halo of the source under the key (with that status, when given).
    void unregisterHalo(const std::string& key, FighterId source, std::optional<int> statusId);
    void influenceTarget(int haloId, FighterId member);
    void uninfluenceTarget(int haloId, FighterId member);
    // Every halo of the fighter as a source ends, and it leaves every halo it is a member of.
    void clearHalo(FighterId id);
    // Who may belong to a side's halos has changed: the next update walks them again.
    void membershipChanged() { dirty_ = true; }
    // One frame of membership.
    void updateHalo();
    // Forgets everything without releasing any status (the whole battle is being released).
    void clear();

    size_t size() const { return halos_.size(); }
    std::vector<int> halosOf(FighterId source) const;
    std::vector<FighterId> membersOf(int haloId) const;
    bool isMember(int haloId, FighterId member) const;

private:
    struct Halo {
        int kind = 0;
        int statusId = 0;
        FighterId source;
        std::string key;
        double reachLeft = 0;   // below the source's lane position
        double reachRight = 0;  // above it
        std::vector<FighterId> members;     // in the order they joined
        std::vector<uint32_t> memberOfSlot;  // by fighter slot: the member's generation, 0 for none
    };
    static bool isArea(int kind) { return kind == 3 || kind == 4; }
    static bool holds(const Halo& halo, FighterId member) {
        return member.slot < halo.memberOfSlot.size() && halo.memberOfSlot[member.slot] == member.generation;
    }
    void walk(int haloId);
    void end(int haloId);

    FightContext& fight_;
    std::map<int, Halo> halos_;  // by id: the order they were made
    std::map<FighterId, std::vector<std::pair<std::string, int>>> bySource_;
    std::vector<std::vector<int>> byMemberSlot_;  // by fighter slot: the halos it is a member of
    int nextId_ = 1;
    int areaHalos_ = 0;
    bool dirty_ = false;
    std::vector<int> walkIds_;           // scratch of an update
    std::vector<FighterId> walkMembers_;  // scratch of a walk
};
