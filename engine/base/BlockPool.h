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

#include <cstddef>

namespace engine::detail {

inline constexpr size_t kPoolLargest = 1024;  // bigger objects come from the heap

void* takeBlock(size_t size);
void giveBlock(void* block, size_t size) noexcept;

}  // namespace engine::detail
