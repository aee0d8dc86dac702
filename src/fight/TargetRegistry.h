#pragma once
// Which fighter has locked which target: a source has at most one registered
// target (a list lock keeps its last member), a target any number of sources,
// kept in the order they registered. When a target dies or leaves, every
// source is told (onTargetDieListener) in that order.
//
// Links are kept by fighter slot, so a lock and its release (every behaviour
// pass makes one) cost O(1) and, once the lists have grown, allocate nothing.

#include <optional>
#include <vector>

#include "fight/FighterId.h"

class FightContext;

class TargetRegistry {
public:
    explicit TargetRegistry(FightContext& fight) : fight_(fight) {}

    void registerTarget(FighterId target, FighterId source);
    void unregisterTarget(FighterId source);
    // Every source of the target is told, and the links to it are gone.
    void clearTarget(FighterId target);
    // The source's own link goes, without telling anyone.
    void dropSource(FighterId source);
    // Every link of the fighter, as source and as target, goes without notice.
    void forget(FighterId id);
    void clear();

    std::optional<FighterId> targetOf(FighterId source) const;
    std::vector<FighterId> sourcesOf(FighterId target) const;

private:
    struct Link {
        FighterId source;  // who holds this slot's lock; none when it holds none
        FighterId target;
    };
    struct Sources {
        FighterId target;  // whose sources these are; none when the slot is no one's target
        std::vector<FighterId> sources;
    };
    Link* linkOf(FighterId source);
    Sources* sourcesFor(FighterId target);  // nullptr when it has no entry
    Sources& entryFor(FighterId target);    // made when missing
    void unlink(FighterId source, FighterId target);

    FightContext& fight_;
    std::vector<Link> links_;       // by source slot
    std::vector<Sources> sources_;  // by target slot
    std::vector<FighterId> notify_;  // the sources being told of a death
    bool telling_ = false;
};
