#include "fight/TargetRegistry.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"

void TargetRegistry::unlink(FighterId source, FighterId target) {
    auto it = targetSource_.find(target);
    if (it == targetSource_.end()) return;
    auto& sources = it->second;
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

void TargetRegistry::registerTarget(FighterId target, FighterId source) {
    targetSource_[target];
    if (auto it = sourceTarget_.find(source); it != sourceTarget_.end() && it->second != target)
        unlink(source, it->second);
    sourceTarget_[source] = target;
    auto& sources = targetSource_[target];
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) sources.push_back(source);
}

void TargetRegistry::unregisterTarget(FighterId source) {
    auto it = sourceTarget_.find(source);
    if (it == sourceTarget_.end()) return;
    const FighterId target = it->second;
    if (!targetSource_.count(target))
        engine::logf("target is %u.%u source is %u.%u", target.slot, target.generation, source.slot,
                     source.generation);
    unlink(source, target);
    sourceTarget_.erase(it);
}

void TargetRegistry::clearTarget(FighterId target) {
    auto it = targetSource_.find(target);
    if (it == targetSource_.end()) return;
    const std::vector<FighterId> sources = std::move(it->second);
    targetSource_.erase(it);
    for (FighterId source : sources) {
        if (auto link = sourceTarget_.find(source); link != sourceTarget_.end() && link->second == target)
            sourceTarget_.erase(link);
        if (FightCharacter* f = fight_.resolve(source)) f->onTargetDieListener(target);
    }
}

void TargetRegistry::dropSource(FighterId source) {
    auto it = sourceTarget_.find(source);
    if (it == sourceTarget_.end()) return;
    unlink(source, it->second);
    sourceTarget_.erase(it);
}

void TargetRegistry::forget(FighterId id) {
    dropSource(id);
    auto it = targetSource_.find(id);
    if (it == targetSource_.end()) return;
    for (FighterId source : it->second)
        if (auto link = sourceTarget_.find(source); link != sourceTarget_.end() && link->second == id)
            sourceTarget_.erase(link);
    targetSource_.erase(it);
}

void TargetRegistry::clear() {
    sourceTarget_.clear();
    targetSource_.clear();
}

std::optional<FighterId> TargetRegistry::targetOf(FighterId source) const {
    auto it = sourceTarget_.find(source);
    if (it == sourceTarget_.end()) return std::nullopt;
    return it->second;
}

std::vector<FighterId> TargetRegistry::sourcesOf(FighterId target) const {
    auto it = targetSource_.find(target);
    return it == targetSource_.end() ? std::vector<FighterId>{} : it->second;
}
