/*
 * Mirrors the server's lab state and runs the room upgrades, the gold harvest and the crystal
 * synthesis as requests with answer callbacks. Operations that can be refused locally test the
 * cached rooms, purse and inventory first and then answer within the call. Costs and gains are
 * booked only when a granting answer arrives, before the caller's callback runs, so a screen that
 * reads the model there sees the new amounts. The upgrade countdown runs locally between answers
 * and ends in a completion request, whose answer replaces the local state.
 */
#include "controller/lab/lab_manager.h"

#include <utility>

#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/ItemTable.h"
#include "data/LabTables.h"
#include "data/constants.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"

// Rounds up before multiplying, so a started unit is charged whole. With 360 seconds per unit, 360
// seconds left give 719 / 360 = 1 unit and 361 give 720 / 360 = 2.
int64_t labQuickCost(int64_t seconds, int64_t perDiamond) {
    if (seconds <= 0 || perDiamond <= 0) return 0;
    return (seconds + perDiamond - 1) / perDiamond * data::LAB_QUICK_HARVEST_COST_PER_SIXMIN;
}

lab_manager::lab_manager(playermodel& model, item_manager& items) : model_(model), items_(items) {}

// Room types count from 1 and the vector from 0, so type 3 is at index 2. The pointer refers into
// lab_info_, which a later answer replaces, so don't keep it across requests.
const proto::lab_room* lab_manager::room(int64_t labtype) const {
    if (labtype < 1 || labtype > static_cast<int64_t>(lab_info_.size())) return nullptr;
    return &lab_info_[static_cast<size_t>(labtype - 1)];
}

lab_state_record lab_manager::record() const {
    return {status_, levelup_lab_, remain_time_, lab_info_};
}

lab_manager::LevelupInfo lab_manager::getLabLevelupInfo() const {
    return {status_, levelup_lab_, remain_time_};
}

// Copies the fields the lab answers share. Without keepLevelup the upgrading room is cleared but
// remain_time_ keeps its old value, so such a caller must set it itself, as both the completion
// check and the quick finish do.
template <class Answer>
void lab_manager::takeState(const Answer& a, bool keepLevelup) {
    lab_info_ = a.rooms;
    status_ = a.status;
    if (keepLevelup) {
        levelup_lab_ = a.levelup_lab;
        remain_time_ = a.remain_time;
    } else {
        levelup_lab_.reset();
    }
}

void lab_manager::getLabInfo(std::function<void(const lab_state_record&)> cb) {
    network::getInstance().rpc<proto::get_lab_info>(
        {}, owner_, [this, cb = std::move(cb)](const proto::get_lab_info::Answer& a) {
            // A refusal carries no rooms: the state stays as the last answer left it.
            if (a.result == proto::result::kDone) takeState(a, true);
            if (cb) cb(record());
        });
}

void lab_manager::updateLabLevelup(LevelupCallback cb) {
    // Any other status makes this a no-op and drops cb. Since WAIT is set before the check is
    // sent, further ticks send no second check while the first is pending.
    if (status_ != LAB_STATUS_LEVELUP) return;
    --remain_time_;
    if (remain_time_ > 0) return;
    status_ = LAB_STATUS_WAIT;
    checkLabLevelupComplete(static_cast<int>(levelup_lab_.value_or(0)), std::move(cb));
}

// Tests run from room to level to cost to gold to materials, and the first failure decides the
// code. A room missing from the state counts as locked, and a missing cost row as top level.
void lab_manager::startLabLevelup(int labtype, LevelupCallback cb) {
    namespace r = proto::result::start_lab_levelup;
    // Holds cb by reference, which is sound only because each use comes before cb is moved into
    // the request below.
    const auto answer = [&cb](int code) {
        if (cb) cb(code, nullptr);
    };
    const proto::lab_room* rec = room(labtype);
    if (!rec || rec->status == 0) return answer(static_cast<int>(r::kLocked));
    if (rec->level >= data::LAB_MAX_LEVEL) return answer(static_cast<int>(r::kTopLevel));
    const data::LabLevelupRow* cost = data::labLevelupCost(labtype, static_cast<int>(rec->level));
    if (!cost) return answer(static_cast<int>(r::kTopLevel));
    if (model_.gold < cost->gold) return answer(static_cast<int>(r::kTooLittleGold));
    for (const data::ItemCount& m : cost->materials) {
        if (items_.getItemNumber(m.id) < m.num) return answer(static_cast<int>(r::kTooFewMaterials));
    }
    proto::start_lab_levelup::Request req;
    req.labtype = labtype;
    req.consume_gold = cost->gold;
    for (const data::ItemCount& m : cost->materials) req.consume_items.push_back({m.id, m.num});
    // Copied by value because the answer arrives after this function has returned; the amounts
    // deducted then equal the ones sent in the request.
    const int gold = cost->gold;
    const std::vector<data::ItemCount> materials = cost->materials;
    network::getInstance().rpc<proto::start_lab_levelup>(
        req, owner_,
        [this, labtype, gold, materials, cb = std::move(cb)](const proto::start_lab_levelup::Answer& a) {
            if (a.result == proto::result::kDone) {
                levelup_lab_ = labtype;
                remain_time_ = a.remain_time;
                status_ = LAB_STATUS_LEVELUP;
                model_.gold -= gold;  // the cost looked up here, not a figure of the answer
                for (const data::ItemCount& m : materials) items_.deleteItem(m.id, m.num);
                global_update_gold_stone_diamond(-gold, 0, 0);
                // The record is local, so the pointer handed to cb is good only during the call; a
                // receiver that needs it longer must copy it.
                const lab_state_record state = record();
                if (cb) cb(1, &state);
                return;
            }
            // Codes 2 to 7 pass through and anything else becomes 0: a 5 stays 5, a 9 turns into
            // 0.
            const int code = a.result >= 2 && a.result <= 7 ? static_cast<int>(a.result) : 0;
            if (cb) cb(code, nullptr);
        });
}

// Result 1 ends the upgrade, while 2 and 3 store the answer with its upgrading room and remaining
// time, so the countdown resumes if the stored status is LEVELUP. Other results change nothing.
void lab_manager::checkLabLevelupComplete(int labtype, LevelupCallback cb) {
    network::getInstance().rpc<proto::check_lab_levelup_complete>(
        {labtype}, owner_, [this, cb = std::move(cb)](const proto::check_lab_levelup_complete::Answer& a) {
            if (a.result == proto::result::kDone) {
                takeState(a, false);
                remain_time_ = a.remain_time;
            } else if (a.result == 2 || a.result == 3) {
                takeState(a, true);
            } else {
                if (cb) cb(0, nullptr);
                return;
            }
            // Built from the answer and not from the members: after result 1 levelup_lab_ is
            // already cleared, while the answer may still name the room.
            const lab_state_record state{a.status, a.levelup_lab, a.remain_time, a.rooms};
            if (cb) cb(static_cast<int>(a.result), &state);
        });
}

void lab_manager::quickcompleteLabLevelup(int labtype, LevelupCallback cb) {
    network::getInstance().rpc<proto::quick_complete_lab_levelup>(
        {labtype}, owner_, [this, cb = std::move(cb)](const proto::quick_complete_lab_levelup::Answer& a) {
            const lab_state_record state{a.status, a.levelup_lab, a.remain_time, a.rooms};
            switch (a.result) {
                // Results 1 and 4 both close the upgrade, but only 1 charges diamonds.
                case 1:
                case 4:
                    takeState(a, false);
                    remain_time_ = 0;
                    if (a.result == 1) {
                        if (a.diamond) model_.diamond -= *a.diamond;
                        global_update_gold_stone_diamond(0, 0, -static_cast<double>(a.diamond.value_or(0)));
                    }
                    break;
                case 2:
                    takeState(a, true);
                    break;
                // Returns before the shared callback below, because this result stores no state
                // and hands over no record.
                case 3:
                    if (cb) cb(3, nullptr);
                    return;
                default:
                    if (cb) cb(0, nullptr);
                    return;
            }
            if (cb) cb(static_cast<int>(a.result), &state);
        });
}

void lab_manager::harvestGoldLab(std::function<void(int result, int64_t gold)> cb) {
    network::getInstance().rpc<proto::harvest_gold_lab>(
        {}, owner_, [this, cb = std::move(cb)](const proto::harvest_gold_lab::Answer& a) {
            if (a.result != proto::result::kDone) {
                if (cb) cb(static_cast<int>(a.result), 0);
                return;
            }
            // An answer without a gold figure leaves the purse alone and reports 0 to both the
            // display update and the caller.
            if (a.gold) model_.gold += *a.gold;
            global_update_gold_stone_diamond(static_cast<double>(a.gold.value_or(0)), 0, 0);
            if (cb) cb(1, a.gold.value_or(0));
        });
}

void lab_manager::getGoldLabInfo(std::function<void(const proto::get_gold_lab_info::Answer&)> cb) {
    network::getInstance().rpc<proto::get_gold_lab_info>(
        {}, owner_, [cb = std::move(cb)](const proto::get_gold_lab_info::Answer& a) {
            if (cb) cb(a);
        });
}

void lab_manager::getCompoundLabInfo(
    std::function<void(const proto::get_compound_lab_info::Answer&, std::optional<int64_t> level)> cb) {
    network::getInstance().rpc<proto::get_compound_lab_info>(
        {}, owner_, [this, cb = std::move(cb)](const proto::get_compound_lab_info::Answer& a) {
            // The level comes from the last stored lab state, not from this answer, so it is empty
            // until the rooms have been received.
            const proto::lab_room* compound = room(data::LAB_TYPE_COMPOUND);
            if (cb) cb(a, compound ? std::optional<int64_t>(compound->level) : std::nullopt);
        });
}

void lab_manager::startCrystalCompound(int chip, int diagram, std::function<void(int code)> cb) {
    namespace r = proto::result::start_crystal_compound;
    const auto answer = [&cb](int64_t code) {
        if (cb) cb(static_cast<int>(code));
    };
    // A chip's next level is the item with the following id, so chip 101 can only be compounded if
    // item 102 exists. A chip without a compound_crystal value counts as needing diagram 0.
    const data::ItemRow* row = data::item_data().tryFind(chip);
    if (!row || !data::item_data().tryFind(chip + 1)) return answer(r::kTopLevel);
    if (row->compound_crystal.value_or(0) != diagram) return answer(r::kMismatch);
    if (items_.getItemNumber(chip) < 1 || items_.getItemNumber(diagram) < 1) return answer(r::kTooFew);
    network::getInstance().rpc<proto::start_crystal_compound>(
        {chip, diagram}, owner_,
        [this, chip, diagram, cb = std::move(cb)](const proto::start_crystal_compound::Answer& a) {
            if (a.result == proto::result::kDone) {
                // One chip and one diagram are used up on the grant; until then both stay in the
                // inventory.
                items_.deleteItem(chip, 1);
                items_.deleteItem(diagram, 1);
                if (a.costgold) model_.gold -= *a.costgold;
                global_update_gold_stone_diamond(-static_cast<double>(a.costgold.value_or(0)), 0, 0);
            }
            // Results outside 1 to 4 end without a callback, so a caller can't count on hearing
            // back.
            if (a.result >= 1 && a.result <= 4 && cb) cb(static_cast<int>(a.result));
        });
}

void lab_manager::harvestCrystalCompound(std::function<void(int code, int64_t remain)> cb) {
    network::getInstance().rpc<proto::harvest_crystal_compound>(
        {}, owner_, [this, cb = std::move(cb)](const proto::harvest_crystal_compound::Answer& a) {
            if (a.result == proto::result::kDone) {
                // The crystal enters the inventory before cb runs, and an answer without one still
                // counts as success.
                if (a.crystal) items_.setItemByServerItem(*a.crystal);
                if (cb) cb(1, 0);
            } else if (a.result == proto::result::harvest_crystal_compound::kNotFinished) {
                if (cb) cb(2, a.remain_time);
            } else if (a.result == proto::result::kOther) {
                if (cb) cb(0, 0);
            }
        });
}

void lab_manager::quickharvestCrystalCompound(std::function<void(int code)> cb) {
    network::getInstance().rpc<proto::quick_harvest_crystal_compound>(
        {}, owner_, [this, cb = std::move(cb)](const proto::quick_harvest_crystal_compound::Answer& a) {
            // Payment and crystal are booked together ahead of cb. Unlike the plain harvest, every
            // unlisted result is reported as 0, so a given cb is called for each answer.
            if (a.result == proto::result::kDone) {
                if (a.diamond) model_.diamond -= *a.diamond;
                if (a.crystal) items_.setItemByServerItem(*a.crystal);
                global_update_gold_stone_diamond(0, 0, -static_cast<double>(a.diamond.value_or(0)));
                if (cb) cb(1);
            } else if (a.result == proto::result::quick_harvest_crystal_compound::kTooFewDiamonds) {
                if (cb) cb(2);
            } else if (cb) {
                cb(0);
            }
        });
}
