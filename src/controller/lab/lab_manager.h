#pragma once
// The one holder of the lab state on the client and the only sender of the ten
// lab messages. The lab hub and the room screens read its state and call its
// operations; the state changes only inside answer callbacks and the hub's 1 s
// countdown step (updateLabLevelup). Answers are owned by the manager: one that
// arrives after the asking screen closed still changes the state, the purse and
// the inventory. Callbacks are optional; each caller checks its own screen.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "network/net_owner.h"
#include "proto/Messages.h"

class playermodel;
class item_manager;

inline constexpr int LAB_STATUS_FREE = 0;     // no upgrade runs
inline constexpr int LAB_STATUS_LEVELUP = 1;  // an upgrade counts down
inline constexpr int LAB_STATUS_WAIT = 2;     // the count reached 0; its end is being confirmed

// The lab-state record the hub rebuilds its rooms from.
struct lab_state_record {
    int64_t status = LAB_STATUS_FREE;
    std::optional<int64_t> levelup_lab;
    int64_t remain_time = 0;
    std::vector<proto::lab_room> rooms;  // room type t at rooms[t - 1]
};

inline constexpr int64_t LAB_UPGRADE_SECONDS_PER_DIAMOND = 360;   // a room upgrade's quick finish
inline constexpr int64_t LAB_COMPOUND_SECONDS_PER_DIAMOND = 240;  // a synthesis' quick harvest

// Diamonds for `seconds` left at one diamond per started `perDiamond` seconds; 0 for none.
int64_t labQuickCost(int64_t seconds, int64_t perDiamond);

class lab_manager {
public:
    static lab_manager& getInstance();  // the Game's

    lab_manager(playermodel& model, item_manager& items);
    lab_manager(const lab_manager&) = delete;
    lab_manager& operator=(const lab_manager&) = delete;

    // code: the answer's result as the operation maps it; record: the lab-state record when the
    // code carries one (else null).
    using LevelupCallback = std::function<void(int code, const lab_state_record* record)>;

    // 1. "get_lab_info": the answer's fields become the lab state as they stand; a refused answer
    // (result other than 1) leaves the state as it was. cb gets the state either way.
    void getLabInfo(std::function<void(const lab_state_record&)> cb = {});
    // 2. The 1 s countdown step: counts down while LEVELUP; at 0 sets WAIT and checks the end.
    void updateLabLevelup(LevelupCallback cb = {});
    // 3.
    struct LevelupInfo {
        int64_t status = LAB_STATUS_FREE;
        std::optional<int64_t> levelup_lab;
        int64_t remain_time = 0;
    };
    LevelupInfo getLabLevelupInfo() const;
    // 4. Local refusals (3 locked, 6 top level, 4 gold, 5 materials) send nothing.
    void startLabLevelup(int labtype, LevelupCallback cb = {});
    // 5.
    void checkLabLevelupComplete(int labtype, LevelupCallback cb = {});
    // 6.
    void quickcompleteLabLevelup(int labtype, LevelupCallback cb = {});
    // 7. cb(1, gold collected); a refusal cb(its result, 0), so the caller's button comes back.
    void harvestGoldLab(std::function<void(int result, int64_t gold)> cb = {});
    // 8.
    void getGoldLabInfo(std::function<void(const proto::get_gold_lab_info::Answer&)> cb = {});
    // 9. cb(answer, the compound room's level from the lab state).
    void getCompoundLabInfo(
        std::function<void(const proto::get_compound_lab_info::Answer&, std::optional<int64_t> level)> cb =
            {});
    // 10. Local refusals: 5 no next level, 2 not the chip's diagram, 3 one of them not held.
    void startCrystalCompound(int chip, int diagram, std::function<void(int code)> cb = {});
    // 11. cb(1), cb(2, seconds left), cb(0); other results call nothing.
    void harvestCrystalCompound(std::function<void(int code, int64_t remain)> cb = {});
    // 12. cb(1), cb(2) diamonds short, cb(0).
    void quickharvestCrystalCompound(std::function<void(int code)> cb = {});
    // 13. Null before the first "get_lab_info" answer.
    const proto::lab_room* getCenterLabInfo() const { return room(1); }
    const proto::lab_room* getSmeltLabInfo() const { return room(3); }
    const proto::lab_room* room(int64_t labtype) const;

    const std::vector<proto::lab_room>& lab_info() const { return lab_info_; }
    int64_t status() const { return status_; }
    std::optional<int64_t> levelup_lab() const { return levelup_lab_; }
    int64_t remain_time() const { return remain_time_; }
    lab_state_record record() const;

private:
    template <class Answer>
    void takeState(const Answer& a, bool keepLevelup);

    playermodel& model_;
    item_manager& items_;
    OwnerToken owner_;
    std::vector<proto::lab_room> lab_info_;
    int64_t status_ = LAB_STATUS_FREE;
    std::optional<int64_t> levelup_lab_;
    int64_t remain_time_ = 0;
};
