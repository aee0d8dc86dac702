#pragma once
// Stand-in for the payment state of the economy (the purchase clients of the
// platforms), which replaces it: what the loading scene, the main scene and the
// full login in place call of it.
//
// init runs at every login. On "android" and "ios" it asks the server whether
// paid purchases wait undelivered ("check_uncomplete_form"): 1 sets the flag and
// runs the callback, 2 runs the callback, any other answer (or none) runs
// nothing. The iOS store's product request, which would come first there, is
// not part of the stand-in. On every other platform (the test client) the
// callback runs at once. checkalert shows the undelivered-purchase notice once
// (z 10004 on the running scene) and clears the flag; popMsg shows the iOS
// purchase results queued while no main scene existed (none are queued here).
//
// It also takes its place in the full login in place (after the player model),
// and keeps the session as it is while the recharge screen is open and the
// game goes to the background (the payment app takes the foreground).
// Owned by the Game.

#include <functional>
#include <string>

#include "network/net_owner.h"

class network;

inline constexpr int RECHARGE_NOTICE_Z = 10004;
inline constexpr const char* RECHARGE_NOTICE_NAME = "recharge_notice";
inline constexpr const char* RECHARGE_NOTICE_TITLE = "充值物品发放提醒";
inline constexpr const char* RECHARGE_NOTICE_TEXT = "您有尚未领取的充值物品, 请前往邮箱查收";

class recharge_manager {
public:
    static recharge_manager& getInstance();  // the Game's

    // `platform`: device_manager::platform, which chooses the purchase client.
    recharge_manager(network& session, std::string platform);
    recharge_manager(const recharge_manager&) = delete;
    recharge_manager& operator=(const recharge_manager&) = delete;

    void init(std::function<void()> done);
    void checkalert();
    void popMsg();

    bool formalert() const { return formalert_; }  // undelivered purchases were reported
    bool checksWithServer() const { return platform_ == "android" || platform_ == "ios"; }

private:
    network& session_;
    std::string platform_;
    bool formalert_ = false;
    OwnerToken owner_;
};
