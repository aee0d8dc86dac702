#pragma once
// The favour system's one service. Every owned girl has a favour level 0..10
// and points inside it, kept in the player model and replaced only by the
// server's answers (the client never computes a level). Gifts from the
// inventory and the hub's tap talk raise them; levels 2, 6 and 10 unlock a
// girl's three events (favorevent_data), which the server keeps unread until
// they are read. This keeps the unread set as the last "get_favor_event"
// answer gave it, less the events read since, and fills the favour screen's
// progress widgets and red dots. Owned by the Game; it owns no screen and no
// timer. Every callback is optional; a request the retry pool gives up on
// changes nothing and calls nothing back.

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "data/FavorTables.h"
#include "data/constants.h"
#include "network/net_owner.h"
#include "proto/Messages.h"

class item_manager;
class network;
class playermodel;
namespace engine {
class ImageView;
class LoadingBar;
class Node;
class Text;
}  // namespace engine

class goodwell_manager {
public:
    static goodwell_manager& getInstance();  // the Game's

    goodwell_manager(playermodel& model, network& session, item_manager& items);
    goodwell_manager(const goodwell_manager&) = delete;
    goodwell_manager& operator=(const goodwell_manager&) = delete;

    // ---- Requests
    // Gives the list to `soulid`: 1 given (the answer's level and points stored, the gifts taken
    // out of the inventory), 2 not owned (nothing sent), 3 not enough of a gift, 4 none left today
    // (also at once, nothing sent, when her gifts left are used up), 0 any other answer. Her gifts
    // left (gift_limit, 10 when absent) go down by one as it sends; a refusal gives that one back,
    // except 4, after which none are left.
    void giveGift(int soulid, std::vector<proto::drop_entry> list, std::function<void(int result)> callback);
    // Adds tap-talk points: 1 added (level and points stored), 2 not owned (nothing sent), 0 other.
    void addFavorDegree(int soulid, int points, std::function<void(int result)> callback);
    // Empties the unread set at once, asks for it again and, on result 1, fills it and calls back.
    void get_favor_event(std::function<void()> callback);
    // Asks the server to mark the event read and calls back with whether it did (result 1).
    void readFavorEvent(int eventid, std::function<void(bool read)> callback);

    // ---- The unread set
    // The percentage of the girl's events that her `level` unlocks (0, 33, 66, 100; 0 without
    // events) and her events by unlock level, `unread` set for those unlocked and unread.
    std::pair<int, std::vector<data::FavorEventEntry>> updateFavorEvents(int soulid, int level) const;
    bool check_event_alert(int eventid) const;  // unread
    bool check_soul_event(int soulid) const;    // has an unread event
    // Marks the event read here; when it was the last unread event, raises "alert_system"
    // {ALERT_FAVOR, false} (once: an event read again raises nothing).
    void update_event_alert(int soulid, int eventid);
    const std::map<int, bool>& unlock_eventlist() const { return unlock_eventlist_; }
    const std::map<int, bool>& alert_ids() const { return alert_ids_; }

    // ---- The favour screen's widgets
    // Red dot on `node` at `position` when the girl has an unread event, none otherwise.
    void updateEventLabelNode(int soulid, engine::Node* node, data::Point position) const;
    // Red dot on `node` at `position` when the event is unread, none otherwise.
    void updateSoulEventNode(int eventid, engine::Node* node, data::Point position) const;
    // Fills each given widget with the girl's favour ("LV" + level, points "/" the level's
    // experience, the bar's percentage, the title picture, the experience), only while the
    // favour screen is shown.
    void updateFavorprogressbar(int soulid, engine::Text* level, engine::LoadingBar* bar, engine::Text* points,
                                engine::ImageView* title, engine::Text* maximum) const;
    // The favour screen says when it is shown.
    void setFavorScreenShown(bool shown) { favorScreenShown_ = shown; }
    // The girl the favour screen's room panel shows, kept from one opening of the screen to the next.
    int roomGirl = 1;

private:
    bool owns(int soulid) const;
    void storeFavor(int soulid, int64_t level, int64_t degree);

    playermodel& model_;
    network& session_;
    item_manager& items_;
    OwnerToken owner_;
    std::map<int, bool> unlock_eventlist_;  // event id -> unread
    std::map<int, bool> alert_ids_;         // girl -> has an unread event
    bool favorScreenShown_ = false;
};
