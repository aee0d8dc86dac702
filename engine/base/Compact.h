#pragma once
// Compaction of the engine's registries (actions, timers, listeners): dead
// elements are moved out in one pass, so the caller can destroy them after its
// books are straight (a destructor may call back into the registry).

#include <cstddef>
#include <vector>

namespace engine {

// Moves every element for which `isDead` holds onto the end of `out`; the others keep their order.
template <class T, class Pred>
void extractIf(std::vector<T>& items, Pred isDead, std::vector<T>& out) {
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (isDead(items[i])) {
            out.push_back(std::move(items[i]));
        } else {
            if (kept != i) items[kept] = std::move(items[i]);
            ++kept;
        }
    }
    items.resize(kept);
}

}  // namespace engine
