#pragma once
// Which fighter has locked which target: a source has at most one registered
// target (a list lock keeps its last member), a target any number of sources,
// kept in the order they registered. When a target dies or leaves, every
// source is told (onTargetDieListener) in that order.

#include <map>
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
    void unlink(FighterId source, FighterId target);

    FightContext& fight_;
    std::map<FighterId, FighterId> sourceTarget_;
    std::map<FighterId, std::vector<FighterId>> targetSource_;
};
