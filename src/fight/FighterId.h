#pragma once
// Identity of a fighter for as long as the fight remembers it. A FighterId is
// a slot of the fight's arena and the slot's generation: once the fighter is
// released the id finds nothing, and a newer fighter in the same slot has
// another generation. Everything that outlives a call (target links, halos,
// buff layers, projectiles, handlers) keeps a FighterId, never a pointer.
//
// A FighterIndex is where a fighter stands in the battle's pools: "players"
// by formation slot, "enemies" by a number that is never reused.

#include <cstdint>
#include <functional>
#include <string>

enum class FightPool : uint8_t { players, enemies };

inline const char* poolName(FightPool pool) {
    return pool == FightPool::players ? "players" : "enemies";
}
inline FightPool otherPool(FightPool pool) {
    return pool == FightPool::players ? FightPool::enemies : FightPool::players;
}

struct FighterId {
    uint32_t slot = 0;  // 0: no fighter
    uint32_t generation = 0;

    bool valid() const { return slot != 0; }
    explicit operator bool() const { return valid(); }
    bool operator==(const FighterId&) const = default;
    auto operator<=>(const FighterId&) const = default;
};

struct FighterIndex {
    FightPool pool = FightPool::players;
    int number = 0;  // 0: not in a pool

    bool valid() const { return number != 0; }
    std::string text() const { return std::string(poolName(pool)) + "@" + std::to_string(number); }
    bool operator==(const FighterIndex&) const = default;
};

template <>
struct std::hash<FighterId> {
    size_t operator()(const FighterId& id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(id.slot) << 32) | id.generation);
    }
};
