#pragma once
// The kill report of the tests and benchmarks that run the client's session
// against the in-process server: "pass_level" as parse_server's passMonster
// sends it, the answer's items turned into the counts gained. It credits
// nothing to the player model (that is parse_server's part); the fight gets
// the result, the drops, and kLost when the session gives the request up.
// Header only, so a benchmark can use it without the test library.

#include <map>
#include <memory>
#include <vector>

#include "fight/FightKillReport.h"
#include "network/net_owner.h"
#include "network/network.h"
#include "proto/Messages.h"

namespace rktest {

class SessionKillReport : public FightKillReport {
public:
    int sent = 0, granted = 0, refused = 0, lost = 0;

    void passMonster(int mode, int level, int monster,
                     std::function<void(int, const std::vector<FightDrop>&)> done) override {
        ++sent;
        auto callback =
            std::make_shared<std::function<void(int, const std::vector<FightDrop>&)>>(std::move(done));
        network::getInstance().rpc<proto::pass_level>(
            proto::pass_level::Request{mode, level, monster}, owner_,
            [this, callback](const proto::pass_level::Answer& answer) {
                std::vector<FightDrop> drops;
                if (answer.result == kGranted) {
                    ++granted;
                    for (const proto::server_item& item : answer.items) {
                        int64_t& held = held_[item.itemid];
                        drops.push_back(FightDrop{int(item.itemid), int(item.itemcount - held)});
                        held = item.itemcount;
                    }
                } else {
                    ++refused;
                }
                (*callback)(int(answer.result), drops);
            },
            [this, callback] {
                ++lost;
                (*callback)(kLost, {});
            });
    }

private:
    std::map<int64_t, int64_t> held_;  // item id -> count last answered
    OwnerToken owner_;
};

}  // namespace rktest
