/*
 * Keeps fighter locks in two slot-indexed tables that mirror each other: links_ gives a source's
 * target, sources_ a target's list of sources. Registering writes both and a release clears both,
 * so a change to one side has to be matched on the other. Lookups compare the full id stored in
 * the slot, so a newcomer reusing a slot does not inherit its predecessor's locks. clearTarget
 * alone calls out to fighters, and their listeners may come back into the registry midway.
 */
#include "fight/TargetRegistry.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "fight/FightCharacter.h"
#include "fight/FightContext.h"

TargetRegistry::Link* TargetRegistry::linkOf(FighterId source) {
    if (source.slot >= links_.size() || links_[source.slot].source != source) return nullptr;
    return &links_[source.slot];
}

TargetRegistry::Sources* TargetRegistry::sourcesFor(FighterId target) {
    if (target.slot >= sources_.size() || sources_[target.slot].target != target) return nullptr;
    return &sources_[target.slot];
}

TargetRegistry::Sources& TargetRegistry::entryFor(FighterId target) {
    // Growth at least doubles the table: slot 5 on 4 entries gives 8, slot 20 on 8 gives 21. A
    // resize moves the entries, so no Sources pointer may be held across it.
    if (sources_.size() <= target.slot) sources_.resize(std::max<size_t>(target.slot + 1, 2 * sources_.size()));
    Sources& entry = sources_[target.slot];
    if (entry.target != target) {  // a slot's earlier fighter left without a word: start clean
        entry.target = target;
        entry.sources.clear();
    }
    return entry;
}

// Edits the target's list alone; the caller resets or overwrites the link. The others keep their
// order.
void TargetRegistry::unlink(FighterId source, FighterId target) {
    Sources* entry = sourcesFor(target);
    if (!entry) return;
    auto& list = entry->sources;
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
}

void TargetRegistry::registerTarget(FighterId target, FighterId source) {
    Sources& entry = entryFor(target);
    // A move to another target leaves the old list first. Locking the same target again keeps the
    // source's place, as the search below finds it.
    if (Link* link = linkOf(source); link && link->target != target) unlink(source, link->target);
    if (links_.size() <= source.slot) links_.resize(std::max<size_t>(source.slot + 1, 2 * links_.size()));
    links_[source.slot] = Link{source, target};
    if (std::find(entry.sources.begin(), entry.sources.end(), source) == entry.sources.end()) {
        // Room for every fighter the fight has had at once, so the list grows once, not in a pass.
        if (entry.sources.size() == entry.sources.capacity())
            entry.sources.reserve(std::max(links_.size(), 2 * entry.sources.size() + 1));
        entry.sources.push_back(source);
    }
}

void TargetRegistry::unregisterTarget(FighterId source) {
    Link* link = linkOf(source);
    if (!link) return;
    const FighterId target = link->target;
    if (!sourcesFor(target))
        engine::logf("target is %u.%u source is %u.%u", target.slot, target.generation, source.slot,
                     source.generation);
    unlink(source, target);
    *link = Link{};
}

void TargetRegistry::clearTarget(FighterId target) {
    Sources* entry = sourcesFor(target);
    if (!entry) return;
    // The slot keeps its list's room for its next fighter; the sources are told from a copy (a
    // death while they are told copies anew).
    std::vector<FighterId> local;
    std::vector<FighterId>& sources = telling_ ? local : notify_;
    sources.assign(entry->sources.begin(), entry->sources.end());
    // Emptied before the first listener runs: one that registers a lock can resize sources_ and
    // leave this pointer dangling.
    entry->sources.clear();
    entry->target = FighterId{};
    const bool outer = !telling_;
    telling_ = true;
    for (FighterId source : sources) {
        // The link goes just before its owner is told, so a lock taken inside the listener
        // survives. A source that has already moved to another target keeps its new link.
        if (Link* link = linkOf(source); link && link->target == target) *link = Link{};
        if (FightCharacter* f = fight_.resolve(source)) f->onTargetDieListener(target);
    }
    if (outer) telling_ = false;
}

void TargetRegistry::dropSource(FighterId source) {
    Link* link = linkOf(source);
    if (!link) return;
    unlink(source, link->target);
    *link = Link{};
}

void TargetRegistry::forget(FighterId id) {
    dropSource(id);
    Sources* entry = sourcesFor(id);
    if (!entry) return;
    for (FighterId source : entry->sources)
        if (Link* link = linkOf(source); link && link->target == id) *link = Link{};
    entry->target = FighterId{};
    entry->sources.clear();
}

void TargetRegistry::clear() {
    links_.clear();
    sources_.clear();
}

std::optional<FighterId> TargetRegistry::targetOf(FighterId source) const {
    if (source.slot >= links_.size() || links_[source.slot].source != source) return std::nullopt;
    return links_[source.slot].target;
}

std::vector<FighterId> TargetRegistry::sourcesOf(FighterId target) const {
    if (target.slot >= sources_.size() || sources_[target.slot].target != target) return {};
    return sources_[target.slot].sources;
}
