#pragma once
// A counting allocator for one program (a test binary or a benchmark): it
// replaces the global allocation functions, so include it in exactly one
// source file of the program. Each form of new takes from malloc and counts
// while `countalloc::counting` is set; each form of delete gives back to free
// (the compiler cannot see that they pair, hence the warning is off for the
// including file), so every block freed is one it gave.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace countalloc {
inline std::atomic<bool> counting{false};
inline std::atomic<uint64_t> allocations{0};

inline void* take(std::size_t size) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

// The allocations made while it lives.
class Counted {
public:
    Counted() : before_(allocations.load()) { counting = true; }
    ~Counted() { counting = false; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    uint64_t made() const { return allocations.load() - before_; }

private:
    uint64_t before_;
};
}  // namespace countalloc

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = countalloc::take(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return countalloc::take(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return countalloc::take(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
