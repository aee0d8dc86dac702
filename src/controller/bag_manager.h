#pragma once
// The bag's requests that change the player: opening gift bags, gold bags,
// strengthen-stone bags and boxes (one or ten), a part's lock, and a larger
// part bag. Each sends one request, applies the answer to the player model and
// the inventory (only what the answer names), plays and shows its result (the
// sound, the texts, the reward pop-up through global_gain) and calls back once
// with the result code. Answers apply even when the bag has gone meanwhile;
// the screen redraws from the callback under its own owner. An unanswered
// request never calls back. Owned by the Game.

#include <cstdint>
#include <functional>

#include "network/net_owner.h"

class network;
class playermodel;
class item_manager;

class bag_manager {
public:
    static bag_manager& getInstance();  // the Game's

    bag_manager(network& session, playermodel& model, item_manager& items);
    bag_manager(const bag_manager&) = delete;
    bag_manager& operator=(const bag_manager&) = delete;

    using ResultCallback = std::function<void(int64_t result)>;

    // A gift bag of `itemid`: one is used up and its contents credited and shown.
    void use_gift_bag(int itemid, ResultCallback done);
    // Gold or stone bags of `itemid`, one or ten (the answer says how many were used).
    void use_gold_bag(int itemid, bool ten, ResultCallback done);
    void use_strengthen_stone_bag(int itemid, bool ten, ResultCallback done);
    // Boxes of `itemid`, one or ten, each with its key (the box's id - BOX_KEY_OFFSET) used up.
    void use_box(int itemid, bool ten, ResultCallback done);
    static constexpr int BOX_KEY_OFFSET = 100000;
    // Locks (or unlocks, when locked) the part piece `order` of `itemid`; `done` runs only once the
    // answer set the lock (`lock`, the answer's) on a piece still held.
    void lock_item(int itemid, int order, bool locked, std::function<void(int64_t result, bool lock)> done);
    // The part bag grows by COMPONENT_ADD_CONTENT for the answer's diamonds.
    void add_bag_content(ResultCallback done);

private:
    void usedBox(int itemid, int64_t result, int64_t count);

    network& session_;
    playermodel& model_;
    item_manager& items_;
    OwnerToken owner_;
};
