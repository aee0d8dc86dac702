#include "controller/goodwell_manager.h"

#include "model/playermodel.h"
#include "network/network.h"
#include "proto/Results.h"

goodwell_manager::goodwell_manager(playermodel& model, network& session) : model_(model), session_(session) {}

void goodwell_manager::addFavorDegree(int soulid, int points, std::function<void(int result)> callback) {
    auto done = [callback = std::move(callback)](int result) {
        if (callback) callback(result);
    };
    auto owned = model_.haveSuit.find(soulid);
    if (owned == model_.haveSuit.end() || !owned->second) {
        done(2);
        return;
    }
    session_.rpc<proto::add_favor_degree>(
        {soulid, points}, owner_, [this, soulid, done](const proto::add_favor_degree::Answer& a) {
            if (a.result == proto::result::kDone) {
                favor_record& favor = model_.favor[soulid];
                favor.favorlevel = static_cast<int>(a.favorlevel);
                favor.favordegree = static_cast<int>(a.favordegree);
                done(1);
            } else {
                done(a.result == proto::result::add_favor_degree::kNotOwned ? 2 : 0);
            }
        });
}
