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
        std::vector<FighterId> members;
    };

    void end(int haloId);

    FightContext& fight_;
    std::map<int, Halo> halos_;  // by id: the order they were made
    std::map<FighterId, std::vector<std::pair<std::string, int>>> bySource_;
    std::map<FighterId, std::vector<int>> byMember_;
    int nextId_ = 1;
};
