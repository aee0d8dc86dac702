#include "engine/base/BlockPool.h"

namespace engine::detail {

PoolClass poolClasses[kPoolLargest / kPoolGrain];

namespace {

constexpr size_t kSlabBytes = 64 * 1024;

// A slab's first line links it to the one before, so that every slab stays reachable.
struct Slab {
    Slab* previous;
};

Slab* slabs = nullptr;

}  // namespace

void* takeFreshBlock(PoolClass& c, size_t bytes) {
    if (c.fresh == c.freshEnd) {
        auto* slab = static_cast<Slab*>(::operator new (kSlabBytes, std::align_val_t{kPoolLine}));
        slab->previous = slabs;
        slabs = slab;
        char* first = reinterpret_cast<char*>(slab) + kPoolLine;
        c.fresh = first;
        c.freshEnd = first + (kSlabBytes - kPoolLine) / bytes * bytes;
    }
    void* b = c.fresh;
    c.fresh += bytes;
    return b;
}

}  // namespace engine::detail
