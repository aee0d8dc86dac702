#pragma once
// The gacha's requests that change the player: the draws and the ticket
// purchase. A draw answered 1 takes the tickets it cost (on every machine but
// the normal one, whose free uses the screen counts; never below what is held)
// and credits every item drawn, in the answer's order, before it calls back,
// so the inventory follows the server whether or not the reveal is ever shown.
// A purchase answered 1 takes its diamonds, credits the tickets and refreshes
// the top bar. Answers apply even when the gacha screen has gone; the screen
// reveals a draw from the callback under its own owner. An unanswered request
// never calls back. Owned by the Game.

#include <cstdint>
#include <functional>
#include <vector>

#include "network/net_owner.h"
#include "proto/Messages.h"

class network;
class playermodel;
class item_manager;

class twistegg_manager {
public:
    static twistegg_manager& getInstance();  // the Game's

    static constexpr int kNormal = 1;  // the machine drawn with free uses, not tickets

    twistegg_manager(network& session, playermodel& model, item_manager& items);
    twistegg_manager(const twistegg_manager&) = delete;
    twistegg_manager& operator=(const twistegg_manager&) = delete;

    // A draw's answer: the server's result and, on 1, what was drawn. items[k] is the awarded
    // record of drops[k]; gained[k] the count its credit added.
    struct Draw {
        int64_t result = 0;
        std::vector<proto::server_item> items;
        std::vector<proto::drop_record> drops;
        std::vector<int> gained;
    };
    // One draw (times 1, "add_twistegg_items") or a ten draw (times 11,
    // "add_twistegg_items_for_ten") on machine `type`. A single draw answered 1 without its item
    // and drop comes back with that result, nothing drawn and nothing taken.
    void twist(int type, int times, std::function<void(const Draw& draw)> done);
    // Buys `num` tickets; called back with the answer's result and the tickets bought.
    void buy_twist_ticket(int num, std::function<void(int64_t result, int64_t bought)> done);

private:
    void credit(int type, int times, Draw& draw);

    network& session_;
    playermodel& model_;
    item_manager& items_;
    OwnerToken owner_;
};
