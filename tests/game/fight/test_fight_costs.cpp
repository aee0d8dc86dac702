// What the fight's costs must not change, and what a steady frame costs: fixed
// fights keep their state second by second (their hashes are pinned), and a
// frame in which nobody joins, dies, starts a skill, fires or is hit allocates
// nothing, with halos, target locks, timers and buffs at work.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "data/TableSource.h"
#include "engine/base/Error.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "game/fight/HaloFight.h"
#include "game/fight/IdleFight.h"

// ---- A counting allocator for this test program: counts while a test asks it to. Its new takes
// from malloc, its delete gives back to free (the compiler cannot see that they pair).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<bool> counting{false};
std::atomic<uint64_t> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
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

namespace {

class FightCosts : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance()->reset();
        engine::FileUtils::getInstance()->reset();
        engine::FileUtils::getInstance()->addSearchPath(RK_RES_DIR);
        data::setResourceRoot(RK_RES_DIR);
        engine::setErrorHandler([this](const std::string& text, const std::string&) {
            errors_.push_back(text);
            return text;
        });
        tables_ = std::make_unique<fighttest::FightTables>(halofight::rows());
    }
    void TearDown() override {
        tables_.reset();
        EXPECT_TRUE(errors_.empty()) << errors_.front();
        engine::setErrorHandler(nullptr);
        engine::FileUtils::getInstance()->reset();
        engine::Director::getInstance()->reset();
    }

    // The state hash of every second, folded into one number.
    template <class Step>
    static uint64_t foldedHashes(int seconds, FightManager& fight, Step step) {
        uint64_t h = 1469598103934665603ull;
        for (int s = 0; s < seconds; ++s) {
            step(60);
            const uint64_t second = fight.stateHash();
            for (int b = 0; b < 8; ++b) {
                h ^= (second >> (8 * b)) & 0xff;
                h *= 1099511628211ull;
            }
        }
        return h;
    }

    std::vector<std::string> errors_;
    std::unique_ptr<fighttest::FightTables> tables_;
};

idlefight::Setup contentSquad() {
    idlefight::Setup s;
    s.girls = {4, 5, 6};
    s.element = "fire";
    s.assists = {{3040112, 3040212}, {3040512, 3050212}, {3050812, 3040113}};
    s.wave = {11110, 41114, 31113, 20003, 60003, 100003, 6110011, 170003};
    return s;
}

// Pinned before the fight's costs were cut: a change of these numbers is a change of the fight.
TEST_F(FightCosts, FixedFightsKeepTheirStateEverySecond) {
    struct Case {
        const char* what;
        uint64_t seed;
        int perSide;
        int seconds;
        uint64_t pinned;
    };
    const Case halos[] = {
        {"6 against 6 with halos", 7, 6, 120, 7978296262025727430ull},
        {"24 against 24 with halos", 9, 24, 40, 4111364495988476169ull},
    };
    for (const Case& c : halos) {
        SCOPED_TRACE(c.what);
        halofight::Fight f(c.seed, c.perSide);
        const uint64_t folded = foldedHashes(c.seconds, f.fight, [&](int frames) { f.run(frames); });
        EXPECT_GT(f.kills(), 10);
        EXPECT_EQ(folded, c.pinned);
        halofight::Fight early(c.seed, c.perSide);
        early.run(60);
        const FightCharacter* girl = early.fight.find(early.fight.players().begin()->second);
        EXPECT_NEAR(girl->model().extra_attack, 0.02 * c.perSide, 1e-9);  // her side's halos hold
    }
    {
        SCOPED_TRACE("three girls of the content against a wave of eight");
        idlefight::IdleFight f(31, contentSquad());
        const uint64_t folded = foldedHashes(90, f.fight, [&](int frames) { f.run(frames); });
        EXPECT_GT(f.reports(), 3);
        EXPECT_EQ(folded, 486365636304305924ull);
    }
}

// What one frame of a fight allocates, and whether anything happened in it that may: a join, a
// death, a skill starting, a projectile fired or a hit.
struct FrameCost {
    uint64_t allocations = 0;
    bool steady = false;
};

template <class Fight>
FrameCost frameOf(Fight& f) {
    FightManager& fight = f.fight;
    auto signals = [&] {
        return std::array<int64_t, 6>{int64_t(fight.joinOrder().size()), f.uses(), f.hits(),
                                      fight.livingPlayers() + fight.livingEnemies(),
                                      int64_t(fight.corpses().size()), int64_t(fight.bulletsAdded())};
    };
    const auto before = signals();
    const uint64_t counted = allocations.load();
    counting = true;
    fight.update();
    counting = false;
    return FrameCost{allocations.load() - counted, signals() == before};
}

// Steps `frames` frames; every steady one must allocate nothing. Counts both kinds.
template <class Fight>
void expectSteadyFramesFree(Fight& f, int frames, int& steady, int& eventful) {
    for (int i = 0; i < frames; ++i) {
        const uint64_t frame = f.fight.frame() + 1;
        const FrameCost cost = frameOf(f);
        if (!cost.steady) {
            ++eventful;
            continue;
        }
        ++steady;
        if (cost.allocations != 0) {
            ADD_FAILURE() << "frame " << frame << " allocated " << cost.allocations << " times";
            return;
        }
    }
}

TEST_F(FightCosts, ASteadyFrameAllocatesNothing) {
    for (const int perSide : {6, 24}) {
        SCOPED_TRACE(std::to_string(perSide) + " a side with halos");
        halofight::Fight f(11, perSide);
        f.run(3600);  // the lists have grown to their size
        int steady = 0, eventful = 0;
        expectSteadyFramesFree(f, 60 * 60, steady, eventful);
        EXPECT_GT(steady, 600);  // walks, waits and swings between the hits
        EXPECT_GT(eventful, 100);
    }
}

}  // namespace
