/*
 * Sends the gacha requests and applies their answers to the bag and the diamonds. A successful
 * draw, single or ten, is copied into a Draw, passed through credit(), which takes tickets and
 * adds the items, and then handed to the callback. A refused draw skips credit() and arrives with
 * its result and empty lists. Requests run under the manager's own owner_, as their handlers use
 * its members.
 */
#include "controller/twistegg_manager.h"

#include <algorithm>
#include <utility>

#include "controller/global_func.h"
#include "controller/item_manager.h"
#include "data/constants.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"

twistegg_manager::twistegg_manager(network& session, playermodel& model, item_manager& items)
    : session_(session), model_(model), items_(items) {}

void twistegg_manager::credit(int type, int times, Draw& draw) {
    if (type != kNormal) {
        // Any times other than 1 takes the price of a ten draw.
        const int uses = times == 1 ? data::TICKET_COST_FOR_ONCE : data::TICKET_COST_FOR_TEN;
        // Never below what is held: the server counted from its own state.
        const int take = std::min(uses, items_.getItemNumber(data::TWIST_TICKET_ID));
        if (take > 0) items_.deleteItem(data::TWIST_TICKET_ID, take);
    }
    // One count is pushed for each item in order, which keeps gained[k] in step with items[k].
    for (const proto::server_item& item : draw.items) draw.gained.push_back(items_.setItemByServerItem(item));
}

void twistegg_manager::twist(int type, int times, std::function<void(const Draw& draw)> done) {
    if (times == 1) {
        session_.rpc<proto::add_twistegg_items>(
            {type}, owner_,
            [this, type, done = std::move(done)](const proto::add_twistegg_items::Answer& a) {
                Draw draw;
                draw.result = a.result;
                // Both records are needed, so that items[0] and drops[0] always form a pair.
                if (a.result == proto::result::kDone && a.item && a.dropitem) {
                    draw.items = {*a.item};
                    draw.drops = {*a.dropitem};
                    credit(type, 1, draw);
                }
                if (done) done(draw);
            });
        return;
    }
    session_.rpc<proto::add_twistegg_items_for_ten>(
        {type}, owner_,
        [this, type, done = std::move(done)](const proto::add_twistegg_items_for_ten::Answer& a) {
            Draw draw;
            draw.result = a.result;
            if (a.result == proto::result::kDone) {
                draw.items = a.items;
                draw.drops = a.dropitems;
                // 11 is not 1, so credit() charges TICKET_COST_FOR_TEN once, not a price for each
                // item.
                credit(type, 11, draw);
            }
            if (done) done(draw);
        });
}

void twistegg_manager::buy_twist_ticket(int num, std::function<void(int64_t result, int64_t bought)> done) {
    session_.rpc<proto::buy_twist_ticket>(
        {num}, owner_, [this, done = std::move(done)](const proto::buy_twist_ticket::Answer& a) {
            // The amounts below follow the number in the answer, not the number asked for; an
            // answer of 0 changes nothing.
            if (a.result == proto::result::kDone && a.num >= 1) {
                model_.diamond -= a.num * data::DIAMOND_COST_FOR_ONCE;
                items_.putItem(data::kITEM_AWARD_TICKET, data::TWIST_TICKET_ID, static_cast<int>(a.num));
                // The model is already lowered here; the diamonds spent are passed as a positive
                // amount.
                global_update_gold_stone_diamond(0, 0, static_cast<double>(a.num * data::DIAMOND_COST_FOR_ONCE));
            }
            if (done) done(a.result, a.num);
        });
}
