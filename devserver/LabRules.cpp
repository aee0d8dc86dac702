/*
 * Runs the labs on timestamps instead of timers: each request first lets settle catch up with the
 * clock, then checks and changes the player's state. Upgrades and stored gold are brought up to
 * date there, while a synthesis is stored only as idle or running and its finish is worked out
 * from its end time. Starting and paying functions make their checks before taking anything, so a
 * refusal leaves only the settling behind. stateOf and compoundInfo do not settle; their callers
 * must.
 */
#include "devserver/LabRules.h"

#include <algorithm>
#include <cmath>

#include "data/ItemTable.h"
#include "data/LabTables.h"
#include "data/constants.h"
#include "devserver/PlayerRules.h"
#include "proto/Results.h"

namespace devserver::labs {

namespace {

namespace r = proto::result;

// Null when there is no gold room or no row for its level; countGold then leaves store and clock
// alone.
const data::LabGoldRow* goldRow(const Player& p) {
    const LabRoomState* room = p.lab.room(data::LAB_TYPE_GOLD);
    return room ? data::lab_gold_data().find(static_cast<int>(room->level)) : nullptr;
}

// Counts the store up to `until` in whole minutes at the room's present level.
void countGold(Player& p, int64_t until) {
    LabState& lab = p.lab;
    const LabRoomState* room = lab.room(data::LAB_TYPE_GOLD);
    // Zero means the clock has not started: it begins at the player's creation, but no later than
    // `until`, or at `until` when no creation time is known.
    if (lab.gold_since == 0) lab.gold_since = p.create_time > 0 ? std::min(p.create_time, until) : until;
    if (!room || room->status == 0) {
        lab.gold_since = std::max(lab.gold_since, until);  // a locked room stores nothing
        return;
    }
    const data::LabGoldRow* row = goldRow(p);
    if (!row || until <= lab.gold_since) return;
    // A full store moves the clock along, so time spent full earns nothing after a harvest.
    if (lab.gold_stored >= row->limit) {
        lab.gold_since = until;
        return;
    }
    // Seconds short of a minute stay on the clock: after 150 s, 2 minutes are paid, gold_since
    // moves 120 s and 30 s wait for the next count.
    const int64_t minutes = (until - lab.gold_since) / 60;
    lab.gold_stored = std::min<int64_t>(row->limit, lab.gold_stored + minutes * row->speed);
    lab.gold_since = lab.gold_stored >= row->limit ? until : lab.gold_since + minutes * 60;
}

// finished_lab has to be taken before levelup_lab is cleared; checkUpgrade and quickComplete use
// it to recognise an upgrade that is already over.
void endUpgrade(Player& p) {
    LabState& lab = p.lab;
    if (LabRoomState* room = lab.room(lab.levelup_lab)) room->level = std::min<int64_t>(room->level + 1, 10);
    lab.finished_lab = lab.levelup_lab;
    lab.levelup_lab = 0;
    lab.levelup_end = 0;
}

// Finished is derived here and not stored, so a synthesis becomes ready without any request
// touching it.
int64_t compoundState(const LabState& lab, int64_t now) {
    if (lab.compound_status != kCompoundRunning) return kCompoundIdle;
    return now >= lab.compound_end ? kCompoundFinished : kCompoundRunning;
}

// The product is credited before its fields are cleared, as its id is read from them. The room is
// idle afterwards even when no record comes back.
std::optional<proto::server_item> creditProduct(Player& p) {
    LabState& lab = p.lab;
    std::vector<proto::server_item> records = rules::creditItems(p, {{lab.compound_product, 1}});
    lab.compound_status = kCompoundIdle;
    lab.compound_crystal = lab.compound_scroll = lab.compound_product = 0;
    lab.compound_end = 0;
    if (records.empty()) return std::nullopt;
    return records.front();
}

}  // namespace

void settle(Player& p, int64_t now) {
    LabState& lab = p.lab;
    if (lab.levelup_lab != 0 && now >= lab.levelup_end) {
        // Must come before endUpgrade, which raises the level. If the upgrade ended ten minutes
        // ago, time up to the end is paid at the old speed and the rest at the new one by the last
        // call.
        if (lab.levelup_lab == data::LAB_TYPE_GOLD) countGold(p, lab.levelup_end);
        endUpgrade(p);
    }
    countGold(p, now);
}

// Read only. Without an upgrade, status and remain_time keep their defaults and levelup_lab stays
// empty.
StateFields stateOf(const Player& p, int64_t now) {
    StateFields s;
    for (const LabRoomState& room : p.lab.rooms) s.rooms.push_back({room.status, room.level});
    if (p.lab.levelup_lab != 0) {
        s.status = kStatusLevelup;
        s.levelup_lab = p.lab.levelup_lab;
        s.remain_time = std::max<int64_t>(0, p.lab.levelup_end - now);
    }
    return s;
}

int64_t startUpgrade(Player& p, const proto::start_lab_levelup::Request& req, int64_t now, int64_t& seconds) {
    const int64_t labtype = req.labtype;
    // Frees the upgrade slot if the running one is due, and brings the levels compared below up to
    // date.
    settle(p, now);
    LabState& lab = p.lab;
    const LabRoomState* room = lab.room(labtype);
    if (!room) return r::kOther;
    if (room->status == 0) return r::start_lab_levelup::kLocked;
    if (room->level >= data::LAB_MAX_LEVEL) return r::start_lab_levelup::kTopLevel;
    if (lab.levelup_lab != 0) return r::start_lab_levelup::kOtherRoomUpgrading;
    const LabRoomState* centre = lab.room(data::LAB_TYPE_CENTER);
    // With the centre at level 3, a room at 2 may go to 3 but a room at 3 must wait; the centre
    // itself is exempt.
    if (labtype != data::LAB_TYPE_CENTER && room->level >= centre->level)
        return r::start_lab_levelup::kCentreTooLow;
    const data::LabLevelupRow* cost =
        data::labLevelupCost(static_cast<int>(labtype), static_cast<int>(room->level));
    // A row without a time cannot be started.
    if (!cost || !cost->time) return r::kOther;
    std::vector<proto::lab_material> materials;
    for (const data::ItemCount& m : cost->materials) materials.push_back({m.id, m.num});
    // The materials are compared as whole lists, so their order counts too.
    if (req.consume_gold != cost->gold || req.consume_items != materials) return r::kOther;
    if (p.gold < cost->gold) return r::start_lab_levelup::kTooLittleGold;
    // Every material is checked before the first is taken, so a shortage cannot leave the cost
    // half paid.
    for (const data::ItemCount& m : cost->materials) {
        if (rules::heldItems(p, m.id) < m.num) return r::start_lab_levelup::kTooFewMaterials;
    }
    p.gold -= cost->gold;
    for (const data::ItemCount& m : cost->materials) rules::takeItems(p, m.id, m.num);
    lab.levelup_lab = labtype;
    lab.levelup_end = now + *cost->time;
    // Forgets the previous upgrade, so a later check cannot take it for this one.
    lab.finished_lab = 0;
    seconds = *cost->time;
    return r::kDone;
}

// Checking does not clear finished_lab, so asking again still gives done until another upgrade
// starts or ends.
int64_t checkUpgrade(Player& p, int64_t labtype, int64_t now) {
    settle(p, now);
    if (p.lab.levelup_lab == labtype) return r::check_lab_levelup_complete::kNotYet;
    if (p.lab.levelup_lab == 0 && p.lab.finished_lab == labtype) return r::kDone;
    return r::check_lab_levelup_complete::kNotUpgrading;
}

int64_t quickComplete(Player& p, int64_t labtype, int64_t now, int64_t& spent) {
    settle(p, now);
    LabState& lab = p.lab;
    if (lab.levelup_lab != labtype) {
        return lab.levelup_lab == 0 && lab.finished_lab == labtype
                   ? r::quick_complete_lab_levelup::kAlreadyDone
                   : r::quick_complete_lab_levelup::kNotThisRoom;
    }
    // After settle a running upgrade has time left, so the cost is at least 1: 360 s cost 1
    // diamond, 361 s cost 2.
    const int64_t cost = quickCost(lab.levelup_end - now, kUpgradeSecondsPerDiamond);
    if (p.diamond < cost) return r::quick_complete_lab_levelup::kTooFewDiamonds;
    p.diamond -= cost;
    if (labtype == data::LAB_TYPE_GOLD) countGold(p, now);
    endUpgrade(p);
    spent = cost;
    return r::kDone;
}

std::optional<int64_t> storedGold(Player& p, int64_t now) {
    settle(p, now);
    const LabRoomState* room = p.lab.room(data::LAB_TYPE_GOLD);
    if (room->status == 0) return std::nullopt;
    return p.lab.gold_stored;
}

int64_t harvestGold(Player& p, int64_t now, int64_t& gold) {
    const std::optional<int64_t> stored = storedGold(p, now);
    if (!stored) return r::kOther;
    gold = *stored;
    p.gold += gold;
    // gold_since stays as it is, so seconds short of a minute count towards the next harvest.
    p.lab.gold_stored = 0;
    return r::kDone;
}

proto::compound_info compoundInfo(const Player& p, int64_t now) {
    const LabState& lab = p.lab;
    proto::compound_info info;
    info.status = compoundState(lab, now);
    // A finished synthesis still shows its ingredients and product, with remain_time 0, until it
    // is harvested.
    if (info.status != kCompoundIdle) {
        info.remain_time = std::max<int64_t>(0, lab.compound_end - now);
        info.consume_crystal = lab.compound_crystal;
        info.consume_scroll = lab.compound_scroll;
        info.compound_crystal = lab.compound_product;
    }
    return info;
}

int64_t startCompound(Player& p, int64_t crystal, int64_t scroll, int64_t now, int64_t& cost) {
    settle(p, now);
    LabState& lab = p.lab;
    const LabRoomState* room = lab.room(data::LAB_TYPE_COMPOUND);
    // A finished synthesis is not idle either: it must be harvested before another can start.
    if (room->status == 0 || compoundState(lab, now) != kCompoundIdle) return r::kOther;
    const data::ItemRow* chip = data::item_data().tryFind(static_cast<int>(crystal));
    // The product is the next item id, so a chip whose next id has no item row is the top one.
    if (!chip || !data::item_data().tryFind(static_cast<int>(crystal + 1)))
        return r::start_crystal_compound::kTopLevel;
    if (!chip->compound_crystal || *chip->compound_crystal != scroll)
        return r::start_crystal_compound::kMismatch;
    if (rules::heldItems(p, crystal) < 1 || rules::heldItems(p, scroll) < 1)
        return r::start_crystal_compound::kTooFew;
    const int64_t price = chip->compound_price.value_or(0);
    if (p.gold < price) return r::start_crystal_compound::kTooLittleGold;
    // Worked out before anything is taken, since there may be no time for this room level.
    const std::optional<double> seconds =
        data::compoundSeconds(chip->compound_time.value_or(0), static_cast<int>(room->level));
    if (!seconds) return r::kOther;
    p.gold -= price;
    rules::takeItems(p, crystal, 1);
    rules::takeItems(p, scroll, 1);
    lab.compound_status = kCompoundRunning;
    lab.compound_crystal = crystal;
    lab.compound_scroll = scroll;
    lab.compound_product = crystal + 1;
    // Rounded to whole seconds and stored as an end time, so a later room level does not shorten
    // it.
    lab.compound_end = now + std::llround(*seconds);
    cost = price;
    return r::kDone;
}

// Only a finished synthesis changes the room; while it runs, the call just reports the time left.
int64_t harvestCompound(Player& p, int64_t now, std::optional<proto::server_item>& crystal, int64_t& remain) {
    settle(p, now);
    switch (compoundState(p.lab, now)) {
        case kCompoundFinished:
            crystal = creditProduct(p);
            return r::kDone;
        case kCompoundRunning:
            remain = p.lab.compound_end - now;
            return r::harvest_crystal_compound::kNotFinished;
        default:
            return r::kOther;
    }
}

int64_t quickHarvestCompound(Player& p, int64_t now, int64_t& spent,
                             std::optional<proto::server_item>& crystal) {
    settle(p, now);
    if (compoundState(p.lab, now) == kCompoundIdle) return r::kOther;
    // Zero once the end has passed, so a finished chip is free here; 241 s left cost 2 diamonds.
    const int64_t cost = quickCost(p.lab.compound_end - now, kCompoundSecondsPerDiamond);
    if (p.diamond < cost) return r::quick_harvest_crystal_compound::kTooFewDiamonds;
    p.diamond -= cost;
    spent = cost;
    crystal = creditProduct(p);
    return r::kDone;
}

}  // namespace devserver::labs
