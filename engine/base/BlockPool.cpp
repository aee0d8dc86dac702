#include "engine/base/BlockPool.h"

#include <cstdint>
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
constexpr size_t kClasses = kPoolLargest / kGrain;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* head;
    uint32_t kept;
};

// Constant-initialised and never destroyed: objects freed during static destruction still find it.
SizeClass classes[kClasses];

}  // namespace

void* takeBlock(size_t size) {
#ifndef RK_POOL_OFF
    if (size - 1 < kPoolLargest) {
        SizeClass& c = classes[(size - 1) / kGrain];
        if (FreeBlock* b = c.head) {
            c.head = b->next;
            --c.kept;
            return b;
        }
        return ::operator new(((size - 1) / kGrain + 1) * kGrain);
    }
#endif
    return ::operator new(size);
}

void giveBlock(void* block, size_t size) noexcept {
    if (!block) return;
#ifndef RK_POOL_OFF
    if (size - 1 < kPoolLargest) {
        SizeClass& c = classes[(size - 1) / kGrain];
        if (c.kept < kMaxKept) {
            auto* b = static_cast<FreeBlock*>(block);
            b->next = c.head;
            c.head = b;
            ++c.kept;
            return;
        }
    }
#endif
    ::operator delete(block);
}

}  // namespace engine::detail
