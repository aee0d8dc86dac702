#pragma once
// A scripted player for rkgame runs (test infrastructure, not part of the
// game): it plays a list of steps through the real touch dispatcher and the
// edit boxes' keyboard, by widget path, as a player would. One step a line:
//
//   tap PATH             the widget at PATH, once it is shown and the touch at its centre reaches
//                        it (a touch that something over it takes is cancelled and tried again)
//   dismiss PATH         from here on, a tap whose touch something over its target takes first
//                        taps the widget at PATH away when it shows (a tip that opens at any time)
//   tapat X Y            the point X, Y of the screen (points from its top left), whatever lies there
//   swipe X Y X2 Y2      a touch drawn from X, Y to X2, Y2 (points as for tapat) in ten moves, once no
//                        widget named by a dismiss step shows (one that does is tapped away first)
//   guide LIST           the tutorial's guide list LIST, played over the scene as the tutorial plays it
//   swipeguide N         the first-run swipe tutorial's sideways (1) or upward (2) swipe layer, opened
//   type PATH TEXT       the edit box at PATH: tapped, emptied, TEXT typed, then Done
//   code PATH PHONE      as type, with the SMS code that reached PHONE (the SMS inbox below)
//   scene NAME           waits until the scene named NAME runs
//   see PATH             waits until the widget at PATH is shown whole
//   back                 the back key, pressed and released
//   shot NAME            the frame as it stands, handed to the shooter as NAME
//   logout CODE          the session ends with logout CODE, as the server's logout order ends it
//   wait SECONDS         lets SECONDS of game time pass
//   end                  the program stops after this frame
//
// Blank lines and lines starting with "#" are skipped. Paths are as the test
// driver reads them: the first name at any depth below the running scene, each
// further name among the children of the one before. Each step waits at most
// kStepSeconds of game time; a step that times out ends the script as failed, and the program.
// While a step waits for something outside the game (the server's answer, an
// SMS), each frame sleeps kWaitSleepMs of wall time, so that a run in virtual
// time leaves the other processes their turn.
//
// SMS: a code step takes the code that reached PHONE on the device's SMS
// service (engine/sdk/HeadlessSmsService.h), whose relay folder (rkgame
// --sms-dir) the local server answers through (rkdevserver --sms-dir).
//
// The log says "script: step N: ..." for each step and "script: done" or
// "script: failed at step N (...)" at the end.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/NodeRef.h"
#include "engine/scheduler/Scheduler.h"

class ScriptedPlayer {
public:
    static constexpr double kStepSeconds = 60;
    static constexpr int kWaitSleepMs = 1;

    struct Step {
        std::string verb;
        std::string target;  // path, scene name, phone, code or seconds
        std::string text;    // typed text, phone
        int line = 0;
    };

    // The steps of `text`; nullopt with `error` naming the line when one does not read.
    static std::optional<std::vector<Step>> parse(const std::string& text, std::string& error);

    // Plays `steps` from the next frame on.
    explicit ScriptedPlayer(std::vector<Step> steps);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Keeps the frame for a shot step (false: it could not, and the script fails);
    // without a shooter shot steps are logged and passed over.
    using Shooter = std::function<bool(const std::string& name)>;
    void setShooter(Shooter shooter) { shooter_ = std::move(shooter); }

    bool isDone() const { return done_; }
    bool hasFailed() const { return failed_; }

private:
    void tick(double dt);
    bool runStep(const Step& step);  // true when the step is done
    std::optional<std::string> takeSmsCode(const std::string& phone) const;
    bool tapAway();  // true when it tapped one

    std::vector<Step> steps_;
    size_t at_ = 0;
    double waited_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool covered_ = false;                      // the tap of this step met a widget over its target
    std::vector<std::string> dismissed_;        // paths of dismiss steps
    engine::NodeRef<engine::Node> tappedAway_;  // the widget tapped away last, logged once
    std::optional<std::string> code_;           // taken from the inbox, not typed yet
    Shooter shooter_;
    engine::TimerHandle timer_;
};
