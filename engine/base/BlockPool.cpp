#include "engine/base/BlockPool.h"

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
namespace {

constexpr size_t kGrain = 16;
constexpr size_t kLine = 64;
constexpr size_t kClasses = kPoolLargest / kGrain;
constexpr size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* head;  // freed blocks, the last freed first
    char* fresh;      // the uncut rest of the newest slab
    char* freshEnd;
};

// A slab's first line links it to the one before, so that every slab stays reachable.
struct Slab {
    Slab* previous;
};

// Constant-initialised and never destroyed: objects freed during static destruction still find it.
SizeClass classes[kClasses];
Slab* slabs = nullptr;

constexpr size_t blockBytes(size_t size) {
    return size > kLine ? (size + kLine - 1) / kLine * kLine : (size + kGrain - 1) / kGrain * kGrain;
}

void newSlab(SizeClass& c, size_t bytes) {
    auto* slab = static_cast<Slab*>(::operator new (kSlabBytes, std::align_val_t{kLine}));
    slab->previous = slabs;
    slabs = slab;
    char* first = reinterpret_cast<char*>(slab) + kLine;
    c.fresh = first;
    c.freshEnd = first + (kSlabBytes - kLine) / bytes * bytes;
}

}  // namespace

void* takeBlock(size_t size) {
#ifndef RK_POOL_OFF
    if (size - 1 < kPoolLargest) {
        const size_t bytes = blockBytes(size);
        SizeClass& c = classes[bytes / kGrain - 1];
        if (FreeBlock* b = c.head) {
            c.head = b->next;
            return b;
        }
        if (c.fresh == c.freshEnd) newSlab(c, bytes);
        void* b = c.fresh;
        c.fresh += bytes;
        return b;
    }
#endif
    return ::operator new(size);
}

void giveBlock(void* block, size_t size) noexcept {
    if (!block) return;
#ifndef RK_POOL_OFF
    if (size - 1 < kPoolLargest) {
        SizeClass& c = classes[blockBytes(size) / kGrain - 1];
        auto* b = static_cast<FreeBlock*>(block);
        b->next = c.head;
        c.head = b;
        return;
    }
#endif
    ::operator delete(block);
}

}  // namespace engine::detail
