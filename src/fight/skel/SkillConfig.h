#pragma once
// A fighter's skill-animation configuration as data (docs/fight.md, "Skill
// configurations"): read once from "fight/skel/<name>.json" through the search
// paths, validated whole, and shared unchanged by every fighter that names it
// (the unit model's skelcfg "fight.skel.<name>"). A file with any fault is
// refused with one log line and holds nothing: no state of it is ever played.
//
// Units: frames count 30 a second; distances and speeds are battle-map pixels
// (a second); offsets in model sizes are multiples of a fighter's drawn width
// or height; times are seconds.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fight/FightSkillExecuter.h"

// A battle sound of a hit entry: the path stem and its volume (0 to 1).
struct SkillSound {
    std::string name;
    double volume = 0.5;
};

struct SkillShake {
    double x = 0, y = 0;
};

// An effect animation of a hit: on the caster ("self") at once, else on every fighter hit.
struct SkillEffect {
    std::string name;  // effect skeleton under EFFECT_SKEL_PATH
    std::string ani;   // played once
    bool onSelf = false;
    double offsetX = 0, offsetY = 0, offsetZ = 0;  // model widths and heights; z among the fighter's children
};

// A knock-back of a hit: on the caster ("self", never interrupting) or on every fighter hit.
struct SkillForce {
    bool onSelf = false;
    double distance = 0;  // pixels along the caster's facing
    double time = 0;      // seconds; 0 only interrupts
    bool shutdown = false;
};

// One hit of a state (an element of exe_tbl).
struct HitEntry {
    std::optional<int> frame;  // configuration frames after the animation starts; none in contact states
    std::optional<int> id;     // skill_data row the hit applies
    std::optional<std::string> bullet;  // a projectile of `extra`, fired only without an id
    std::optional<SkillSound> sound;
    std::optional<SkillShake> shake;
    std::vector<SkillEffect> effect;
    std::vector<SkillForce> force;
    std::optional<std::string> behitted;  // hit animation instead of the short flash
};

enum class SkillAniType { released, continued };
enum class SkillContact { none, cross, crash };

// The screen lock of an XP state, in configuration frames from the animation's start.
struct SkillLockScreen {
    int startframe = 0;
    int lastframe = 0;
};

// One state of a skill: one play of one animation.
struct SkillState {
    std::string name;  // its key in the configuration
    std::string animation;
    int totalframe = 0;  // the animation's length in configuration frames (> 0)
    std::vector<HitEntry> exe_tbl;
    SkillAniType anitype = SkillAniType::released;
    bool nextani = false;  // hands the use on through action_on_complete
    bool turnbacklimit = false;
    std::optional<SkillLockScreen> lock_screen;
    std::optional<std::vector<SkillAction>> action_on_start;
    std::optional<std::vector<SkillAction>> action_on_complete;
    SkillContact exe_type = SkillContact::none;
    std::string exe_crash_type;           // crash: "once", or anything else for carrying
    std::optional<double> continue_time;  // held state: seconds
    std::optional<std::vector<SkillAction>> continue_end_condition;  // held state
};

enum class BulletMotion { locktarget, lockposition, lockdirection };

// A point on a fighter in its model sizes: on the caster ("self") or on the target.
struct BulletPoint {
    bool onTarget = false;
    double offsetX = 0, offsetY = 0;
};

// A projectile of `extra`.
struct BulletConfig {
    std::string name;      // its key in `extra`
    std::string filename;  // effect skeleton under EFFECT_SKEL_PATH
    BulletMotion movingtype = BulletMotion::locktarget;
    std::optional<std::string> movingani;  // looped in flight
    double speed = 0;                      // pixels a second
    double maxdistance = 0;                // pixels of lane distance
    int offsetZ = 0;                       // homing: drawing order over the target's
    double width = 50, height = 50;        // the contact box, pixels
    BulletPoint initpos;
    // finalpos, by motion: locktarget aims at `aim`; lockposition flies |pos| pixels (negative:
    // against the caster's facing); lockdirection flies along direction x the caster's facing.
    BulletPoint aim;
    double pos = 0;
    int direction = 1;
    std::string crashtype;   // lockdirection: "once", "cross" or "carry"
    std::string targettype;  // lockdirection: "oponent" or "teammate"
    SkillState attack;       // the impact (animation, totalframe, exe_tbl, action_on_complete)
};

class SkillConfig {
public:
    // Reads a configuration from its text; `name` names it in messages. A fault refuses the
    // whole file: one log line, ok() false, nothing held.
    static SkillConfig parse(std::string_view text, const std::string& name);
    // Reads "fight/skel/<name>.json" through the search paths.
    static SkillConfig load(const std::string& name);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }  // the fault, "" when valid
    const std::string& name() const { return name_; }

    const SkillState& attack() const { return attack_; }
    // The XP's alternatives, tried in order.
    const std::vector<std::vector<SkillAction>>& xp() const { return xp_; }
    // An XP state by its key; nullptr for a name the configuration lacks.
    const SkillState* state(const std::string& key) const;
    const BulletConfig* bullet(const std::string& key) const;
    const std::map<std::string, SkillState>& states() const { return states_; }
    const std::map<std::string, BulletConfig>& extra() const { return extra_; }

private:
    friend class SkillConfigReader;
    std::string name_;
    std::string error_;
    SkillState attack_;
    std::vector<std::vector<SkillAction>> xp_;
    std::map<std::string, SkillState> states_;
    std::map<std::string, BulletConfig> extra_;
};

// The configurations of one fight, each read once and shared by every fighter that names it.
class SkillConfigs {
public:
    // The configuration of a unit's skelcfg ("fight.skel.<name>", or a bare name); never null.
    // A skill use holds it, so a later add() does not pull it from under the use.
    std::shared_ptr<const SkillConfig> get(const std::string& skelcfg);
    // A configuration given as text under a name (tests and tools); it replaces one read before
    // for uses started later.
    std::shared_ptr<const SkillConfig> add(const std::string& name, std::string_view text);

private:
    std::map<std::string, std::shared_ptr<const SkillConfig>> configs_;
};
