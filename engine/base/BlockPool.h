#pragma once
// Blocks for the engine's small objects that come and go by the hundred each
// frame (nodes, timed actions): a freed block is kept on a free list of its
// size and handed to the next object of that size, so making and destroying
// them takes no trip through the general heap once warm. Blocks are cut from
// slabs that stay with the pool: it holds what its busiest moment needed and
// gives nothing back, so no frame pays for returning memory. A block of more
// than 64 bytes takes whole cache lines and starts on one (a node's first
// line holds what every walk reads); smaller ones take 16-byte steps. One
// thread, as the scene graph itself. Under the address sanitizer every block
// comes from the heap, so that freed objects stay poisoned.
//
// Taking and giving back a block of a size known where it is called (an
// object's own operator new) compiles to a few instructions.

#include <cstddef>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RK_POOL_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RK_POOL_OFF 1
#endif

namespace engine::detail {

inline constexpr size_t kPoolLargest = 1024;  // bigger objects come from the heap
inline constexpr size_t kPoolGrain = 16;
inline constexpr size_t kPoolLine = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct PoolClass {
    FreeBlock* head;  // freed blocks, the last freed first
    char* fresh;      // the uncut rest of the newest slab
    char* freshEnd;
};

// Constant-initialised and never destroyed: objects freed during static destruction still find it.
extern PoolClass poolClasses[kPoolLargest / kPoolGrain];

constexpr size_t poolBlockBytes(size_t size) {
    return size > kPoolLine ? (size + kPoolLine - 1) / kPoolLine * kPoolLine
                            : (size + kPoolGrain - 1) / kPoolGrain * kPoolGrain;
}

void* takeFreshBlock(PoolClass& c, size_t bytes);  // cuts one from the newest slab, or a new slab

inline void* takeBlock(size_t size) {
#ifndef RK_POOL_OFF
    if (size - 1 < kPoolLargest) {
        const size_t bytes = poolBlockBytes(size);
        PoolClass& c = poolClasses[bytes / kPoolGrain - 1];
        if (FreeBlock* b = c.head) {
            c.head = b->next;
            return b;
        }
        return takeFreshBlock(c, bytes);
    }
#endif
    return ::operator new(size);
}

inline void giveBlock(void* block, size_t size) noexcept {
    if (!block) return;
#ifndef RK_POOL_OFF
    if (size - 1 < kPoolLargest) {
        PoolClass& c = poolClasses[poolBlockBytes(size) / kPoolGrain - 1];
        auto* b = static_cast<FreeBlock*>(block);
        b->next = c.head;
        c.head = b;
        return;
    }
#endif
    ::operator delete(block);
}

}  // namespace engine::detail
