#pragma once
// The account's cores: the strengthen index, the tech value and cost
// formulas, the state of a core slot, the affordability test, and the three
// core requests (unlock, strengthen, advance) with their local pre-checks.
//
// A slot holds one core: unlocked (playermodel::unlockedCore, with its
// strengthen level and tech value) or locked (playermodel::lockedCore, the
// core that can be unlocked next). Every unlocked core adds its tech value to
// the account's science point (basicmodel's science_point); after each change
// the battle is told (powerChanged, FightManager::registerPlayerUpdate).
//
// The requests answer their callback with one result code, the server's own:
//   unlockCore     1 unlocked; 2 grade too low; 0 other
//   strengthenCore 1 done; 2 gold short; 4 no row for the level asked; 0 other
//   upgradeCore    1 advanced; 2 gold short; 3 materials short; 4 cannot advance; 0 other
// A pre-check that fails answers at once and sends nothing. Gold, levels,
// items and the science point change only on result 1. A request the retry
// pool gives up on answers 0. The callbacks belong to the manager: a caller
// whose widgets may be gone by then checks them itself.

#include <functional>
#include <optional>
#include <vector>

#include "data/CoreTable.h"
#include "network/net_owner.h"
#include "proto/Messages.h"

class playermodel;
class network;
class item_manager;

// States of a slot (the first result of StrengthenJudge).
inline constexpr int CORE_STATE_UNLOCK = 0;      // locked: can be unlocked
inline constexpr int CORE_STATE_STRENG = 1;      // below its rank's cap
inline constexpr int CORE_STATE_UPGRADE = 2;     // at the cap, rank below 10: can be advanced
inline constexpr int CORE_STATE_FULL_LEVEL = 3;  // at the cap of rank 10
inline constexpr int CORE_STATE_NONE = 5;        // no core in the slot

class core_manager {
public:
    static core_manager& getInstance();  // the Game's

    core_manager(const data::CoreTable& cores, const data::CoreStrengthenTable& strengthen,
                 playermodel& model, network& session, item_manager& items,
                 std::function<void()> powerChanged);
    core_manager(const core_manager&) = delete;
    core_manager& operator=(const core_manager&) = delete;

    // Builds the lookup of strengthen rows by rank and level; sends nothing. The player
    // model calls it at login before it asks for the cores.
    void init();

    // ---- Formulas.
    // The core's attr plus its rank's strengthen bonus at `level` (0 without a row) times
    // its factor; 0 (logged) for a core id without a row.
    int getStrengthenValue(int coreid, int level);
    // The strengthen part alone: the bonus at `level` times the factor (0 without a row).
    int strengthenBonus(const data::CoreRow& core, int level);
    // Gold of the levels level + 1 .. level + n, each row's gold times the factor;
    // nullopt when n < 1 or a row is missing.
    std::optional<int> strengthenCost(const data::CoreRow& core, int level, int n);
    // The highest strengthen level of a rank (EQUIP_UPDATE_TBL; 0 for a rank without one).
    static int strengthenCap(int rank);
    // The level shown as the total: the level plus the caps of all lower ranks.
    static int totalLevel(int rank, int level);

    // ---- Slots.
    struct Judge {
        int state = CORE_STATE_NONE;
        int fits = 0;  // state 1 only: 1 when level + times stays within the cap
        struct Info {
            int cost = 0;             // of the levels asked (or up to the cap)
            int strengthenValue = 0;  // bonus x factor at the level reached, without attr
        } info;
    };
    // The state of a slot and, in state 1, what `times` levels (or the levels up to the
    // cap, when times would pass it) cost and give.
    Judge StrengthenJudge(int coreorder, int times = 1);
    // Whether the action of `state` is affordable now: 1 or 0; nullopt for states 3 and 5.
    // 0: the grade reaches the locked core's unlock_class; 1: the gold covers `times`
    // levels; 2: the gold covers the successor's price and every material is held.
    std::optional<int> StrengthenBnt(int coreorder, int state, int times = 1);

    // The row of a core id (logged when missing); the successor row of a core, or null.
    const data::CoreRow* coreRow(int coreid) const;
    const data::CoreRow* successorRow(const data::CoreRow& core) const;

    // ---- Requests.
    void unlockCore(int coreorder, std::function<void(int result)> callback);
    void strengthenCore(int coreorder, int times, std::function<void(int result)> callback);
    void strengthenCore(int coreorder, std::function<void(int result)> callback) {
        strengthenCore(coreorder, 1, std::move(callback));
    }
    void upgradeCore(int coreorder, std::function<void(int result)> callback);

private:
    const data::CoreStrengthenIndex& index();
    // The new tech value of a slot replaces the old one in the science point.
    void addPower(int delta);
    // Removes what an advance consumed, at most what is held.
    void consume(const std::vector<proto::core_material>& materials);

    const data::CoreTable& cores_;
    const data::CoreStrengthenTable& strengthen_;
    playermodel& model_;
    network& session_;
    item_manager& items_;
    std::function<void()> powerChanged_;
    data::CoreStrengthenIndex index_;
    bool built_ = false;
    OwnerToken owner_;
};
