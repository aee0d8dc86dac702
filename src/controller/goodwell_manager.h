#pragma once
// The girls' favour as far as the hub asks for it: the points a tap on the hub
// girl earns. The favour screens, gifts and events build on this manager
// later. Owned by the Game.

#include <functional>

#include "network/net_owner.h"

class network;
class playermodel;

class goodwell_manager {
public:
    static goodwell_manager& getInstance();  // the Game's

    goodwell_manager(playermodel& model, network& session);
    goodwell_manager(const goodwell_manager&) = delete;
    goodwell_manager& operator=(const goodwell_manager&) = delete;

    // Adds `points` to girl `soulid` through "add_favor_degree". A girl the player does
    // not own calls back 2 at once and sends nothing. Result 1 stores the answer's level
    // and points in the player model and calls back 1; 2 calls back 2; anything else 0.
    void addFavorDegree(int soulid, int points, std::function<void(int result)> callback);

private:
    playermodel& model_;
    network& session_;
    OwnerToken owner_;
};
