// The block pool behind nodes and actions: blocks never overlap, a freed block
// serves the next object of its size (however many were freed), and blocks of
// more than a cache line start on one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/BlockPool.h"

using namespace engine::detail;

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RK_TEST_POOL_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RK_TEST_POOL_OFF 1
#endif

struct Taken {
    char* at;
    size_t size;
};

}  // namespace

TEST(BlockPool, BlocksOfMixedSizesNeverOverlapAndKeepWhatIsWritten) {
    std::vector<Taken> taken;
    const size_t sizes[] = {1, 8, 16, 17, 48, 64, 65, 100, 256, 272, 376, 1000, 1024, 1025, 4000};
    for (int round = 0; round < 300; ++round) {
        for (size_t size : sizes) {
            auto* p = static_cast<char*>(takeBlock(size));
            std::memset(p, static_cast<int>(taken.size() & 0xff), size);
            taken.push_back({p, size});
        }
    }
    for (size_t i = 0; i < taken.size(); ++i) {
        const Taken& t = taken[i];
        ASSERT_TRUE(
            std::all_of(t.at, t.at + t.size, [&](char c) { return c == static_cast<char>(i & 0xff); }))
            << "block " << i << " of " << t.size << " bytes was overwritten";
        if (t.size > 64 && t.size <= kPoolLargest) {
#ifndef RK_TEST_POOL_OFF
            EXPECT_EQ(reinterpret_cast<uintptr_t>(t.at) % 64, 0u) << t.size << " bytes";
#endif
        }
    }
    std::sort(taken.begin(), taken.end(), [](const Taken& a, const Taken& b) { return a.at < b.at; });
    for (size_t i = 1; i < taken.size(); ++i)
        ASSERT_LE(taken[i - 1].at + taken[i - 1].size, taken[i].at) << "blocks overlap";
    for (const Taken& t : taken) giveBlock(t.at, t.size);
}

#ifndef RK_TEST_POOL_OFF
TEST(BlockPool, EveryFreedBlockServesTheNextOfItsSize) {
    // More than any cap a pool might keep: a scene of this many nodes is torn down and rebuilt.
    constexpr int kCount = 50000;
    std::vector<void*> first;
    for (int i = 0; i < kCount; ++i) first.push_back(takeBlock(376));
    for (void* p : first) giveBlock(p, 376);
    const std::set<void*> freed(first.begin(), first.end());
    std::vector<void*> again;
    for (int i = 0; i < kCount; ++i) again.push_back(takeBlock(376));
    EXPECT_TRUE(std::all_of(again.begin(), again.end(), [&](void* p) { return freed.count(p) == 1; }));
    // A block of another size class is never one of them.
    void* other = takeBlock(100);
    EXPECT_EQ(freed.count(other), 0u);
    giveBlock(other, 100);
    for (void* p : again) giveBlock(p, 376);
}
#endif
