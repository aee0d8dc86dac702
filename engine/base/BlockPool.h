#pragma once
// Blocks for the engine's small objects that come and go by the hundred each
// frame (nodes, timed actions): a freed block is kept on a free list of its
// size and handed to the next object of that size, so making and destroying
// them takes no trip through the general heap once warm. Up to kMaxKept
// blocks of a size are kept; the rest go back to the heap. One thread, as
// the scene graph itself. Under the address sanitizer every block comes from
// the heap, so that freed objects stay poisoned.

#include <cstddef>

namespace engine::detail {

inline constexpr size_t kPoolLargest = 1024;  // bigger objects come from the heap
inline constexpr size_t kMaxKept = 32768;     // blocks kept of one size

void* takeBlock(size_t size);
void giveBlock(void* block, size_t size) noexcept;

}  // namespace engine::detail
