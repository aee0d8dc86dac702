#pragma once
// Which game systems have something waiting for the player (a lab product, unread
// mail, a sign-in, a task reward, ...), and the two badges that say so: a red dot
// on a button, and a shine (a slow opacity pulse with a dot).
//
// The server decides: the login load sets the flag of every code of
// "check_system_alert"; during play the push "alert_main" arrives as the custom
// event "alert_system" {system, show = true}, which the screen switcher hands
// here; a screen clears its flag by raising "alert_system" with show false.
// Clearing the last set flag raises "updateRedDot" (UPDATE_RED_DOT_EVENT of
// item_manager.h, without a payload) so that the navigation bar takes its hub
// dot away.
//
// The flags last for the run and a login of the same player only sets flags; a
// login of another player starts from clear flags (beginLogin), so nothing of
// the previous account shows on the new one. Owned by the Game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/constants.h"
#include "engine/scene/Node.h"

// The custom event "alert_system": sets (show) or clears a system's flag and the hub's badge.
inline constexpr const char* ALERT_SYSTEM_EVENT = "alert_system";
struct alert_system_event {
    std::optional<int64_t> system;  // an ALERT_ code; absent: the event is ignored
    bool show = false;
};

class alert_manager {
public:
    static constexpr const char* kBadgePicture = "reddot/reddot2.png";
    static constexpr const char* kRedDotName = "alert_reddot";
    static constexpr const char* kShineName = "alert_shine";
    static constexpr double kShineFadeSeconds = 0.8;  // to opacity 100 and back, each
    static constexpr double kShineRestSeconds = 0.4;  // a cycle lasts 2 s
    static constexpr uint8_t kShineLowOpacity = 100;

    static alert_manager& getInstance();  // the Game's

    // Sets the code's flag; a code without a flag (6, 10, 12, outside 1..13) is ignored.
    void dispatch_alert(int64_t code);
    // Clears the code's flag; when none is left set, raises "updateRedDot". A code
    // without a flag is ignored altogether.
    void undispatch_alert(int64_t code);
    // The codes whose flags are set, in the order lab, lab_command (as ALERT_LAB),
    // adventure, arena, market, favor, sign, mail, photo, task.
    std::vector<int> check_system_status() const;
    // Any of the ten flags set.
    bool is_main_alert() const;

    // A login of `playerid` begins: when the last login was of another player, every
    // flag is cleared first. The loading scene calls it before the login load.
    void beginLogin(int64_t playerid);

    // ---- Badges. A missing node does nothing.
    // Puts the red dot "alert_reddot" on the node (at `position`, turned by `rotation`
    // degrees) or takes it away; a dot already there stays where it is.
    static void add_redDot(engine::Node* node, bool on, data::Point position = data::LISTBUTTON,
                           std::optional<float> rotation = std::nullopt);
    // Starts the node's shine (endless pulse and the dot "alert_shine") or stops it.
    // Stopping stops every action of the node and puts its opacity back to 255.
    static void add_shine(engine::Node* node, bool on);
    static bool isShining(const engine::Node* node);  // the node's alert_shine
    // A hub button by its code: 1..5 a red dot at MAINBUTTON, 7, 8, 9 and 11 a shine,
    // any other code nothing.
    static void add_alert(int64_t code, engine::Node* node, bool on);

    // ---- The flags, read directly by the navigation bar, the labs and the mall.
    bool lab = false;
    bool adventure = false;
    bool arena = false;
    bool market = false;
    bool favor = false;
    bool sign = false;
    bool mail = false;
    bool photo = false;
    bool task = false;
    bool lab_command = false;  // ALERT_ASSIST_ADVENTURE: the assist girls' jobs

private:
    bool* flagOf(int64_t code);
    void clearAll();

    std::optional<int64_t> player_;  // of the last login
};
