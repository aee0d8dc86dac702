/*
 * Keeps each soul's favor level and degree in the player model in step with the server, and tracks
 * which favor events are unread. Requests check ownership locally where the answer would change
 * favor, then store the values the server sends back. The unread state lives in two maps, one by
 * event and one by soul, filled together by get_favor_event and reduced by update_event_alert; the
 * red dots and the event list read from them. The widget methods only display this state and the
 * model's.
 */
#include "controller/goodwell_manager.h"

#include <algorithm>
#include <set>

#include "controller/alert_manager.h"
#include "controller/item_manager.h"
#include "data/FavorTables.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"

goodwell_manager::goodwell_manager(playermodel& model, network& session, item_manager& items)
    : model_(model), session_(session), items_(items) {}

// An entry that is present but false counts as not owned, the same as a missing one.
bool goodwell_manager::owns(int soulid) const {
    auto owned = model_.haveSuit.find(soulid);
    return owned != model_.haveSuit.end() && owned->second;
}

// The server's figures are totals and replace the old ones; a soul without a record gets one here.
void goodwell_manager::storeFavor(int soulid, int64_t level, int64_t degree) {
    favor_record& favor = model_.favor[soulid];
    favor.favorlevel = static_cast<int>(level);
    favor.favordegree = static_cast<int>(degree);
}

// ============================================================ requests

void goodwell_manager::giveGift(int soulid, std::vector<proto::drop_entry> list,
                                std::function<void(int result)> callback) {
    // The wrapper lets callers pass an empty callback, and being copyable it can serve both the
    // early exits and the answer.
    auto done = [callback = std::move(callback)](int result) {
        if (callback) callback(result);
    };
    if (!owns(soulid)) {
        done(2);
        return;
    }
    // try_emplace leaves an existing count alone, so only a soul without an entry starts at the
    // full limit.
    auto left = model_.gift_limit.try_emplace(soulid, data::GIFT_LIMIT).first;
    if (left->second <= 0) {
        done(4);
        return;
    }
    // One gift fewer left at once, so that a second press before the answer is judged by it;
    // a refusal gives it back, or, when the day's gifts are used up, leaves none.
    --left->second;
    // The gift list is captured by value because the items leave the inventory only once the
    // server has accepted them.
    session_.rpc<proto::give_favor_gift>(
        {soulid, list}, owner_, [this, soulid, list, done](const proto::give_favor_gift::Answer& a) {
            namespace codes = proto::result::give_favor_gift;
            if (a.result == proto::result::kDone) {
                storeFavor(soulid, a.favorlevel, a.favordegree);
                for (const proto::drop_entry& gift : list)
                    items_.deleteItem(static_cast<int>(gift.dropid), static_cast<int>(gift.dropNum));
                done(1);
                return;
            }
            // The count is looked up again by key, since the map may have changed while the
            // request was under way.
            int& giftsLeft = model_.gift_limit[soulid];
            if (a.result == codes::kNoGiftsLeft) {
                giftsLeft = 0;
            } else {
                // With 2 gifts left, the press makes it 1 and a refusal makes it 2 again; the cap
                // matters if the count was refilled to the limit in between.
                giftsLeft = std::min(giftsLeft + 1, static_cast<int>(data::GIFT_LIMIT));
            }
            // These three refusals reach the callback under their own codes; any other failure
            // becomes 0.
            const bool told = a.result == codes::kNotOwned || a.result == codes::kNotEnough || a.result == codes::kNoGiftsLeft;
            done(told ? static_cast<int>(a.result) : 0);
        });
}

void goodwell_manager::addFavorDegree(int soulid, int points, std::function<void(int result)> callback) {
    auto done = [callback = std::move(callback)](int result) {
        if (callback) callback(result);
    };
    if (!owns(soulid)) {
        done(2);
        return;
    }
    // Unlike giveGift, this takes nothing from the gift limit or the inventory, so a refusal has
    // nothing to restore.
    session_.rpc<proto::add_favor_degree>(
        {soulid, points}, owner_, [this, soulid, done](const proto::add_favor_degree::Answer& a) {
            if (a.result == proto::result::kDone) {
                storeFavor(soulid, a.favorlevel, a.favordegree);
                done(1);
            } else {
                done(a.result == proto::result::add_favor_degree::kNotOwned ? 2 : 0);
            }
        });
}

// Both maps are emptied before the request goes out, so nothing counts as unread until the answer
// arrives. If the answer is a failure they stay empty and the callback is not run.
void goodwell_manager::get_favor_event(std::function<void()> callback) {
    unlock_eventlist_.clear();
    alert_ids_.clear();
    session_.rpc<proto::get_favor_event>(
        {}, owner_, [this, callback = std::move(callback)](const proto::get_favor_event::Answer& a) {
            if (a.result != proto::result::kDone) return;
            for (int64_t id : a.event) {
                unlock_eventlist_[static_cast<int>(id)] = true;
                // Several events of one soul set the same flag, so it means that at least one of
                // them is unread.
                alert_ids_[data::soulOfFavorEvent(static_cast<int>(id))] = true;
            }
            if (callback) callback();
        });
}

// Only reports whether the server accepted the reading; the unread maps stay as they are until
// update_event_alert is called.
void goodwell_manager::readFavorEvent(int eventid, std::function<void(bool read)> callback) {
    session_.rpc<proto::read_favor_event>(
        {eventid}, owner_, [callback = std::move(callback)](const proto::read_favor_event::Answer& a) {
            if (callback) callback(a.result == proto::result::kDone);
        });
}

// ============================================================ the unread set

std::pair<int, std::vector<data::FavorEventEntry>> goodwell_manager::updateFavorEvents(int soulid, int level) const {
    std::set<int> unread;
    for (const auto& [id, on] : unlock_eventlist_)
        if (on) unread.insert(id);
    std::vector<data::FavorEventEntry> events = data::favorEventsOf(soulid, level, unread);
    // An event counts as unread here only if it is also open at this level, so a locked one
    // carries no mark even when its id is in the unread set.
    for (data::FavorEventEntry& e : events) e.unread = e.open && e.unread;
    // Braced initialisers are evaluated left to right, so the completion is computed before the
    // list is moved from.
    return {data::favorEventCompletion(events), std::move(events)};
}

bool goodwell_manager::check_event_alert(int eventid) const {
    auto it = unlock_eventlist_.find(eventid);
    return it != unlock_eventlist_.end() && it->second;
}

bool goodwell_manager::check_soul_event(int soulid) const {
    auto it = alert_ids_.find(soulid);
    return it != alert_ids_.end() && it->second;
}

// Takes one event out of the unread set and brings the soul's flag into line. If a soul has events
// 12 and 13 unread, removing 12 leaves its flag set, and removing 13 clears it.
void goodwell_manager::update_event_alert(int soulid, int eventid) {
    const bool wasUnread = unlock_eventlist_.erase(eventid) > 0;
    const bool herLeft = std::any_of(unlock_eventlist_.begin(), unlock_eventlist_.end(), [&](const auto& entry) {
        return data::soulOfFavorEvent(entry.first) == soulid;
    });
    if (!herLeft) alert_ids_[soulid] = false;
    // The alert is switched off only by the call that removes the last unread event; a repeated
    // call for the same event finds nothing to erase and sends nothing.
    if (wasUnread && unlock_eventlist_.empty()) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            ALERT_SYSTEM_EVENT, alert_system_event{data::ALERT_FAVOR, false});
    }
}

// ============================================================ widgets

void goodwell_manager::updateEventLabelNode(int soulid, engine::Node* node, data::Point position) const {
    alert_manager::add_redDot(node, check_soul_event(soulid), position);
}

void goodwell_manager::updateSoulEventNode(int eventid, engine::Node* node, data::Point position) const {
    alert_manager::add_redDot(node, check_event_alert(eventid), position);
}

void goodwell_manager::updateFavorprogressbar(int soulid, engine::Text* level, engine::LoadingBar* bar,
                                              engine::Text* points, engine::ImageView* title,
                                              engine::Text* maximum) const {
    // While the favor screen is not marked as shown, none of the widgets passed in is touched.
    if (!favorScreenShown_) return;
    auto it = model_.favor.find(soulid);
    // A soul without a record is shown with a default one; using find instead of operator[] keeps
    // a mere display from adding an entry to the model.
    const favor_record favor = it == model_.favor.end() ? favor_record{} : it->second;
    const std::optional<data::FavorBar> shown = data::favorBar(favor.favorlevel, favor.favordegree);
    // When there is no bar for this level and degree, the widgets keep what they showed before.
    if (!shown) return;
    // Each widget may be null, so a caller can pass just the ones it has.
    if (level) level->setString(shown->levelText);
    if (points) points->setString(shown->pointsText);
    if (bar) bar->setPercent(static_cast<float>(shown->percent));
    if (title) title->loadTexture(shown->titlePicture, engine::ImageSource::Frame);
    if (maximum) maximum->setString(std::to_string(data::favor_data().find(favor.favorlevel)->experience));
}
