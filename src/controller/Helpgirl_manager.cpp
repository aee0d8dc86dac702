/*
 * Keeps the player's girls and their jobs in step with the server. Most actions first check the
 * model and the tables, then send a request, and change the model only when the answer says it was
 * done; the callback then gets a result code. A girl is filed by family, in model_.helpgirl when
 * owned and in model_.unhaveGirl when not, and her id names the table row she stands at. Items and
 * the top bar are reached through the hooks in links_, each of which may be unset. The remaining
 * methods build sorted lists for display and work out costs.
 */
#include "controller/Helpgirl_manager.h"

#include <algorithm>
#include <string>

#include "data/DiamondUpdateTable.h"
#include "data/Element.h"
#include "engine/base/Log.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

// An index that names no element gives an empty text.
std::string elementOf(const data::HelpGirlRow& row) {
    if (auto e = data::elementFromIndex(row.element)) return std::string(data::elementName(*e));
    return {};
}

// Highest quality first. The id breaks ties, so girls of equal quality keep the same places each
// time the list is built.
void sortByQuality(std::vector<helpgirl_list_entry>& list) {
    std::sort(list.begin(), list.end(), [](const helpgirl_list_entry& a, const helpgirl_list_entry& b) {
        if (a.quality != b.quality) return a.quality > b.quality;
        return a.id < b.id;
    });
}

// The server's answers carry 64-bit numbers, while the records and callbacks hold int; values are
// expected to fit.
int asInt(int64_t v) {
    return static_cast<int>(v);
}

std::vector<job_record> jobsOf(const std::vector<proto::assist_job>& list) {
    std::vector<job_record> out;
    out.reserve(list.size());
    for (const proto::assist_job& j : list) {
        job_record r;
        r.order = asInt(j.order);
        r.id = asInt(j.id);
        r.status = asInt(j.status);
        r.time = asInt(j.time);
        for (int64_t f : j.worktbl) r.worktbl.push_back(asInt(f));
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

// Both lists must agree, and an empty list admits nobody. A slot with attributes "a" and "b" and
// class 2 takes ("a", 2) but not ("a", 3).
bool job_slot_info::admits(const std::string& attr, int cls) const {
    return std::find(attrtbl.begin(), attrtbl.end(), attr) != attrtbl.end() &&
           std::find(classtbl.begin(), classtbl.end(), cls) != classtbl.end();
}

Helpgirl_manager::Helpgirl_manager(playermodel& model, network& session, const data::HelpGirlTable& girls,
                                   const data::HelpGirlLevelTable& levels,
                                   const data::AdventureTaskTable& tasks)
    : model_(model), session_(session), girls_(girls), levels_(levels), tasks_(tasks) {}

// ============================================================ lists

int Helpgirl_manager::chipsHeld(const data::HelpGirlRow& row) const {
    // Without a count hook the player counts as holding no chips, so compounding and star-ups that
    // cost chips are refused before a request is sent.
    return links_.count ? links_.count(row.chip) : 0;
}

void Helpgirl_manager::removeItems(int itemid, int count) {
    if (links_.remove) links_.remove(itemid, count);
}

// Fills what owned and unowned girls share and leaves `quality` to the caller. `value` points at
// the table's row, so an entry must not be used after that row is gone.
helpgirl_list_entry Helpgirl_manager::entryOf(const data::HelpGirlRow& row) const {
    helpgirl_list_entry e;
    e.id = row.id;
    e.number = chipsHeld(row);
    e.attr = elementOf(row);
    e.value = &row;
    return e;
}

std::vector<helpgirl_list_entry> Helpgirl_manager::sortOwnedHelpgirl() const {
    std::vector<helpgirl_list_entry> out;
    for (const auto& [family, girl] : model_.helpgirl) {
        const data::HelpGirlRow* row = girls_.find(girl.id);
        // A girl whose id has no row in the table is left out of the list.
        if (!row) continue;
        helpgirl_list_entry e = entryOf(*row);
        e.quality = data::chipsInvested(*row, e.number);
        e.status = girl.status;
        e.exp = girl.exp;
        e.grade = girl.grade;
        // An attribute stored with the girl wins over the element of her row, which entryOf has
        // already filled in.
        if (!girl.attr.empty()) e.attr = girl.attr;
        e.ishave = true;
        out.push_back(std::move(e));
    }
    sortByQuality(out);
    return out;
}

std::vector<helpgirl_list_entry> Helpgirl_manager::sortUnownedHelpgirl() const {
    std::vector<helpgirl_list_entry> out;
    for (const auto& [family, girl] : model_.unhaveGirl) {
        const data::HelpGirlRow* row = girls_.find(girl.id);
        if (!row) continue;
        helpgirl_list_entry e = entryOf(*row);
        // For a girl not yet owned the chips held are the ranking, so those with the most chips
        // come first.
        e.quality = e.number;
        out.push_back(std::move(e));
    }
    sortByQuality(out);
    return out;
}

// ============================================================ girls

void Helpgirl_manager::unlockNewHelpgirl(int id) {
    if (const data::HelpGirlRow* row = girls_.find(id)) unlockNewHelpgirl(id, *row);
}

void Helpgirl_manager::unlockNewHelpgirl(int id, const data::HelpGirlRow& row) {
    const int type = row.type;
    // Only a family listed as unowned and not yet owned is moved. A second call for the same
    // family does nothing, so it cannot reset the experience and grade of a girl already there.
    if (!model_.unhaveGirl.count(type) || model_.helpgirl.count(type)) return;
    model_.unhaveGirl.erase(type);
    helpgirl_record girl;
    girl.helpgirltype = type;
    girl.id = id;
    girl.attr = elementOf(row);
    // A new girl starts free, at grade 1 without experience; startAdventure sets the status to 1
    // when she is sent out.
    girl.status = 0;
    girl.exp = 0;
    girl.grade = 1;
    model_.helpgirl[type] = girl;
}

void Helpgirl_manager::compound_helpgirl(int family, std::function<void(int)> cb) {
    // Lets the paths below answer without each having to ask whether a callback was given.
    auto reply = [cb](int result) {
        if (cb) cb(result);
    };
    auto it = model_.unhaveGirl.find(family);
    // The iterator is read only when the family was found; an owned or unknown family ends up with
    // a null row, as does an id without one.
    const data::HelpGirlRow* row = it == model_.unhaveGirl.end() ? nullptr : girls_.find(it->second.id);
    if (!row) {
        engine::logf("Helpgirl_manager: compound of family %d, which is owned or unknown", family);
        return reply(proto::result::kOther);
    }
    // Spares a request that is bound to be refused. The server has the last word and may still
    // answer that chips are short.
    if (chipsHeld(*row) < row->compound_quantity) return reply(proto::result::compound_helpgirl::kChipsShort);
    // Copied out because the answer arrives after this method has returned; the handler then needs
    // no pointer into the table.
    const int chip = row->chip;
    session_.rpc<proto::compound_helpgirl>(
        {family, row->id}, owner_, [this, reply, family, chip](const proto::compound_helpgirl::Answer& a) {
            // Done without a girl in the answer counts as a failure too. Only the shortage of
            // chips keeps its own code; other failures reach the caller as kOther.
            if (a.result != proto::result::kDone || !a.helpgirl) {
                const bool short_ = a.result == proto::result::compound_helpgirl::kChipsShort;
                return reply(short_ ? asInt(a.result) : asInt(proto::result::kOther));
            }
            const proto::helpgirl_info& h = *a.helpgirl;
            // A family of 0 in the answer means the one asked for: a request for 7 answered with 0
            // files the girl under 7.
            const int type = h.helpgirltype ? asInt(h.helpgirltype) : family;
            model_.unhaveGirl.erase(family);
            // The answer may name a family other than the one asked for; erasing both keeps the
            // girl from being listed as owned and unowned at once.
            model_.unhaveGirl.erase(type);
            helpgirl_record girl{type, asInt(h.id), {}, asInt(h.status), asInt(h.exp), asInt(h.grade)};
            if (const data::HelpGirlRow* built = girls_.find(girl.id)) girl.attr = elementOf(*built);
            model_.helpgirl[type] = girl;
            // The number of chips to remove is the server's, not the table's quantity.
            if (a.count > 0) removeItems(chip, asInt(a.count));
            reply(asInt(proto::result::kDone));
        });
}

void Helpgirl_manager::update_helpgirl(int family, std::function<void(int)> cb) {
    auto reply = [cb](int result) {
        if (cb) cb(result);
    };
    auto it = model_.helpgirl.find(family);
    if (it == model_.helpgirl.end()) {
        engine::logf("Helpgirl_manager: star-up of family %d, which is not owned", family);
        return reply(proto::result::kOther);
    }
    // The stars of a family have consecutive ids, so the next star is the row at id + 1, provided
    // it is of the same family. If a girl stands at 305 and row 306 belongs to another family or
    // does not exist, she is at the top.
    const data::HelpGirlRow* next = girls_.tryFind(it->second.id + 1);
    if (!next || next->type != family) return reply(proto::result::update_helpgirl::kTopStar);
    // The price is that of the star to be reached, so it is read from the next row and not from
    // the current one.
    if (chipsHeld(*next) < next->compound_quantity) return reply(proto::result::update_helpgirl::kChipsShort);
    const int chip = next->chip;
    session_.rpc<proto::update_helpgirl>(
        {family}, owner_, [this, reply, family, chip](const proto::update_helpgirl::Answer& a) {
            namespace r = proto::result::update_helpgirl;
            if (a.result == r::kChipsShort || a.result == r::kTopStar) return reply(asInt(a.result));
            // Looked up again, because the model may have changed between request and answer and
            // the iterator from above cannot be relied on.
            auto girl = model_.helpgirl.find(family);
            if (a.result != proto::result::kDone || girl == model_.helpgirl.end())
                return reply(proto::result::kOther);
            // A star-up moves only the id; experience and grade stay as they were.
            girl->second.id = asInt(a.id);
            if (a.count > 0) removeItems(chip, asInt(a.count));
            reply(asInt(proto::result::kDone));
        });
}

void Helpgirl_manager::feedHelpgirl(int family, std::vector<assist_drop> list, std::function<void(int)> cb) {
    auto reply = [cb](int result) {
        if (cb) cb(result);
    };
    if (!model_.helpgirl.count(family)) return reply(proto::result::kOther);
    proto::feed_assist::Request request;
    request.helpgirltype = family;
    // The request must be filled before the call below, which moves `list` into the answer
    // handler.
    for (const assist_drop& d : list) request.list.push_back({d.dropid, d.dropNum});
    session_.rpc<proto::feed_assist>(
        request, owner_, [this, reply, list = std::move(list)](const proto::feed_assist::Answer& a) {
            if (a.result == proto::result::feed_assist::kItemsShort) return reply(asInt(a.result));
            if (a.result != proto::result::kDone || !a.helpgirl) return reply(proto::result::kOther);
            // The girl named in the answer is updated, with the totals the server gives and not
            // with sums worked out here.
            auto girl = model_.helpgirl.find(asInt(a.helpgirl->helpgirltype));
            if (girl != model_.helpgirl.end()) {
                girl->second.exp = asInt(a.helpgirl->exp);
                girl->second.grade = asInt(a.helpgirl->grade);
            }
            // Items leave the inventory only after the server has accepted the feeding, in the
            // amounts that were sent.
            for (const assist_drop& d : list) removeItems(d.dropid, d.dropNum);
            reply(asInt(proto::result::kDone));
        });
}

int Helpgirl_manager::getHelpgirlSkill(int id) const {
    const data::HelpGirlRow* row = girls_.find(id);
    return row ? row->skill : 0;
}

// ============================================================ jobs

void Helpgirl_manager::getAdventureList(std::function<void(const JobList&, int, int64_t)> cb) {
    session_.rpc<proto::get_assist_adventure_list>(
        {}, owner_, [cb](const proto::get_assist_adventure_list::Answer& a) {
            if (cb) cb(jobsOf(a.adventurelist), asInt(proto::result::kDone), a.refreshtime);
        });
}

void Helpgirl_manager::refreshAdventureList(std::function<void(const std::optional<JobList>&, int)> cb) {
    session_.rpc<proto::refresh_assist_adventure_list>(
        {}, owner_, [this, cb](const proto::refresh_assist_adventure_list::Answer& a) {
            namespace r = proto::result::refresh_assist_adventure_list;
            // A failure hands over no list at all, which a caller can tell from a refresh that
            // brought an empty one. Two refusals keep their own code and the rest become kOther.
            if (a.result != proto::result::kDone) {
                const bool known = a.result == r::kTooFewDiamonds || a.result == r::kNoneLeftToday;
                if (cb) cb(std::nullopt, known ? asInt(a.result) : asInt(proto::result::kOther));
                return;
            }
            // The amount is what the refresh cost, and it may be absent. The model is lowered
            // before the top bar is told, so a bar that reads the model finds the new balance.
            if (a.diamond) {
                model_.diamond -= *a.diamond;
                if (links_.refreshTopBar) links_.refreshTopBar(0, static_cast<double>(*a.diamond));
            }
            if (cb) cb(jobsOf(a.adventurelist), asInt(proto::result::kDone));
        });
}

void Helpgirl_manager::getAdventureRefreshTime(std::function<void(int, int)> cb) {
    session_.rpc<proto::get_assist_adventure_refresh_time>(
        {}, owner_, [cb](const proto::get_assist_adventure_refresh_time::Answer& a) {
            // A failed request answers with a time of 0, so the code has to be looked at before
            // the time.
            if (!cb) return;
            if (a.result == proto::result::kDone)
                cb(asInt(proto::result::kDone), asInt(a.time));
            else
                cb(asInt(proto::result::kOther), 0);
        });
}

// The first number is one more than the count of slots: three slots give 4. An unknown task gives
// 1 with no slots, in line with the same sum.
std::pair<int, std::vector<job_slot_info>> Helpgirl_manager::getAdventureInfo(int taskid) const {
    std::vector<job_slot_info> slots;
    const data::AdventureTaskRow* task = tasks_.find(taskid);
    if (!task) return {1, slots};
    for (const data::JobSlot& s : task->slots) {
        job_slot_info info;
        info.intro = s.text;
        // Indexes that name no element are dropped. If none is left, the slot's attribute list is
        // empty and admits turns everyone down.
        for (int e : s.elements)
            if (auto element = data::elementFromIndex(e))
                info.attrtbl.emplace_back(data::elementName(*element));
        info.classtbl = s.classes;
        slots.push_back(std::move(info));
    }
    return {static_cast<int>(slots.size()) + 1, slots};
}

void Helpgirl_manager::startAdventure(int order, int taskid, std::vector<int> families,
                                      std::function<void(int, int)> cb) {
    auto reply = [cb](int code, int time) {
        if (cb) cb(code, time);
    };
    namespace r = proto::result::start_assist_adventure;
    if (families.empty()) return reply(asInt(r::kNoGirl), 0);
    const data::AdventureTaskRow* task = tasks_.find(taskid);
    // An unknown task counts as level 0 and is left for the server to judge.
    const int level = task ? task->level : 0;
    for (int family : families) {
        auto girl = model_.helpgirl.find(family);
        // One girl below the task's level stops the whole team: at level 5, a grade of 4 is
        // refused without a request. A family that is not in the model is passed over here and
        // still sent.
        if (girl != model_.helpgirl.end() && girl->second.grade < level)
            return reply(asInt(r::kBelowLevel), 0);
    }
    proto::start_assist_adventure::Request request;
    request.order = order;
    request.ad_id = taskid;
    request.helpgirls.assign(families.begin(), families.end());
    session_.rpc<proto::start_assist_adventure>(
        request, owner_, [this, reply, families](const proto::start_assist_adventure::Answer& a) {
            if (a.result == proto::result::kDone) {
                // The girls are marked as busy only once the server has taken the team, so a
                // refusal leaves their status untouched.
                for (int family : families) {
                    auto girl = model_.helpgirl.find(family);
                    if (girl != model_.helpgirl.end()) girl->second.status = 1;
                }
                return reply(asInt(proto::result::kDone), asInt(a.time));
            }
            reply(a.result == r::kTeamRefused ? asInt(a.result) : asInt(proto::result::kOther), 0);
        });
}

// Shared by the normal and the quick collection. It changes the model and also returns what was
// gained, for the caller to show.
job_awards Helpgirl_manager::applyAwards(const std::optional<int64_t>& gold,
                                         const std::vector<proto::server_item>& items,
                                         const std::vector<proto::assist_growth>& girls) {
    job_awards awards;
    if (gold) {
        awards.gold = *gold;
        model_.gold += *gold;
    }
    for (const proto::server_item& record : items)
        awards.items.push_back({asInt(record.itemtype), links_.store ? links_.store(record) : 0});
    // Comes after the gold and the items are booked, so what is redrawn matches the model. The
    // first argument is gold, the second diamonds, and it runs even when no gold came.
    if (links_.refreshTopBar) links_.refreshTopBar(static_cast<double>(awards.gold), 0);
    for (const proto::assist_growth& g : girls) {
        auto girl = model_.helpgirl.find(asInt(g.helpgirltype));
        if (girl == model_.helpgirl.end()) continue;  // not the player's: nothing to note
        // Must come before the grade is overwritten below: the award keeps the grade from before
        // the job, so a rise from 3 to 4 can be told by comparing it with the model.
        awards.helpgirls.push_back(girl->second.grade);
        // The status is optional; when it is absent the girl keeps the one she has.
        if (g.status) girl->second.status = asInt(*g.status);
        girl->second.exp = asInt(g.exp);
        girl->second.grade = asInt(g.grade);
    }
    return awards;
}

void Helpgirl_manager::getAdventureAwards(int order, std::function<void(int, const job_awards&)> cb) {
    session_.rpc<proto::get_assist_adventure_awards>(
        {order}, owner_, [this, cb](const proto::get_assist_adventure_awards::Answer& a) {
            // On failure the callback gets empty awards, and neither the model nor the inventory
            // is touched.
            if (a.result != proto::result::kDone) {
                if (cb) cb(asInt(proto::result::kOther), job_awards{});
                return;
            }
            const job_awards awards = applyAwards(a.gold, a.items, a.helpgirls);
            if (cb) cb(asInt(proto::result::kDone), awards);
        });
}

void Helpgirl_manager::quick_get_adventure_awards(int order, std::function<void(int, const job_awards&)> cb) {
    session_.rpc<proto::quick_get_assist_adventure_awards>(
        {order}, owner_, [this, cb](const proto::quick_get_assist_adventure_awards::Answer& a) {
            namespace r = proto::result::quick_get_assist_adventure_awards;
            if (a.result != proto::result::kDone) {
                const int code =
                    a.result == r::kTooFewDiamonds ? asInt(a.result) : asInt(proto::result::kOther);
                if (cb) cb(code, job_awards{});
                return;
            }
            // The price is booked before the awards are applied, so the top bar hears of the
            // diamonds first and the gold second.
            if (a.diamond) {
                model_.diamond -= *a.diamond;
                if (links_.refreshTopBar) links_.refreshTopBar(0, static_cast<double>(*a.diamond));
            }
            const job_awards awards = applyAwards(a.gold, a.items, a.helpgirls);
            if (cb) cb(asInt(proto::result::kDone), awards);
        });
}

// Gives the price of the next refresh: with none used it is that of the first, with two used that
// of the third. A negative count or a used-up daily allowance gives no price.
std::optional<int> Helpgirl_manager::refreshCost(int usedToday) {
    if (usedToday < 0 || usedToday >= ASSIST_MAX_REFRESH_TIME) return std::nullopt;
    return data::diamondCost(data::DiamondCostKind::WorkTaskRefresh, usedToday + 1);
}

int Helpgirl_manager::quickFinishCost(int secondsLeft) {
    if (secondsLeft <= 0) return 0;
    // Rounds up, so each started 360 seconds costs 1: 1 and 360 seconds both cost 1, and 361 cost
    // 2.
    return (secondsLeft + 359) / 360;
}
