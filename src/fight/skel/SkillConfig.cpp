/*
 * Turns the JSON text of a skill configuration into a SkillConfig, or into a refused one that
 * carries just a name and an error text. SkillConfigs::get looks in its cache and on a miss calls
 * load, which finds the file and hands its text to parse; add goes to parse directly. parse runs
 * one SkillConfigReader, whose read walks the document, checks values before storing them and
 * throws LoadError at the first fault. Names of states and projectiles are collected on the way
 * and resolved last, when both maps are complete.
 */
#include "fight/skel/SkillConfig.h"

#include <cctype>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <utility>

#include "data/SkillTables.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

using nlohmann::json;

// Its text is worded to follow a configuration's name, as in "has no attack state"; parse catches
// this type and puts the text into the log and into error_.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::string_view kPrefix = "fight.skel.";

// Names of modules are plain words: they become part of a file path.
bool isModuleName(std::string_view name) {
    if (name.empty()) return false;
    // Dots and slashes fail the test, so a name cannot lead out of fight/skel/ once load builds a
    // path from it. The cast is needed because isalnum is undefined for a negative char.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// What a state may hold, by where it stands.
enum class StateKind { attack, xp, impact };

// The sets are built on the first call and shared after that, so callers may hold the reference.
// An impact takes what an attack does plus action_on_complete. The xp set serves state a second
// time, to tell a misplaced key from an unknown one.
const std::set<std::string>& keysOf(StateKind kind) {
    static const std::set<std::string> attack = {"animation", "totalframe", "exe_tbl"};
    static const std::set<std::string> impact = {"animation", "totalframe", "exe_tbl", "action_on_complete"};
    static const std::set<std::string> xp = {"animation",
                                             "totalframe",
                                             "exe_tbl",
                                             "anitype",
                                             "nextani",
                                             "turnbacklimit",
                                             "lock_screen",
                                             "action_on_start",
                                             "action_on_complete",
                                             "exe_type",
                                             "exe_crash_type",
                                             "continue_time",
                                             "continue_end_condition"};
    return kind == StateKind::attack ? attack : kind == StateKind::impact ? impact : xp;
}

}  // namespace

// Builds a configuration from its JSON; the first fault stops it. Names that point elsewhere
// (states of useSkill, bullets of hit entries) are checked once everything is read.
class SkillConfigReader {
public:
    // Writes into the caller's object through a reference, so that object must outlive the reader.
    explicit SkillConfigReader(SkillConfig& config) : config_(config) {}

    void read(std::string_view text) {
        // With exceptions switched off, broken text yields a discarded value, which then becomes a
        // LoadError like the other faults.
        json doc = json::parse(text, nullptr, false);
        if (doc.is_discarded()) throw LoadError("is not valid JSON");
        if (!doc.is_object()) throw LoadError("is not an object");
        if (!doc.contains("attack")) throw LoadError("has no attack state");
        if (!doc.contains("xp")) throw LoadError("has no xp alternatives");
        if (doc.contains("extra")) readExtra(doc["extra"]);
        // Every top-level key besides these three is a named XP state. attack is kept apart and
        // never enters states_, so a useSkill that names "attack" fails in checkNames.
        for (const auto& [key, value] : doc.items()) {
            if (key == "attack" || key == "xp" || key == "extra") continue;
            config_.states_.emplace(key, state(value, key, StateKind::xp));
        }
        config_.attack_ = state(doc["attack"], "attack", StateKind::attack);
        readXp(doc["xp"]);
        // Has to stay last: a state may name one that is read after it, and an earlier check would
        // refuse such a forward reference.
        checkNames();
    }

private:
    // ---- values

    static void onlyKeys(const json& j, const std::set<std::string>& allowed, const std::string& where) {
        // An unknown key is an error, so a misspelt optional key cannot silently leave its field
        // at the default. A newly supported key has to be added to the caller's set as well.
        for (const auto& [key, value] : j.items())
            if (!allowed.count(key)) throw LoadError(where + ": unknown key " + key);
    }
    // The contains test must come first, since operator[] on a const json is undefined for an
    // absent key. The result points into the document and is valid as long as read's doc.
    static const json& need(const json& j, const char* key, const std::string& where) {
        if (!j.contains(key)) throw LoadError(where + ": " + key + " is missing");
        return j[key];
    }
    static double number(const json& j, const std::string& what) {
        if (!j.is_number()) throw LoadError(what + " is not a number");
        return j.get<double>();
    }
    // Judges by how the number is written: 12 passes, but 12.0 is stored by the parser as a float
    // and is refused.
    static int whole(const json& j, const std::string& what) {
        if (!j.is_number_integer()) throw LoadError(what + " is not a whole number");
        return j.get<int>();
    }
    static std::string text(const json& j, const std::string& what) {
        if (!j.is_string() || j.get<std::string>().empty()) throw LoadError(what + " is not a text");
        return j.get<std::string>();
    }
    static bool flag(const json& j, const std::string& what) {
        if (!j.is_boolean()) throw LoadError(what + " is not true or false");
        return j.get<bool>();
    }
    // "self" or "target".
    static bool onSelf(const json& j, const std::string& what) {
        const std::string object = text(j, what);
        if (object != "self" && object != "target") throw LoadError(what + " is not \"self\" or \"target\"");
        return object == "self";
    }

    // ---- actions

    std::vector<SkillAction> actions(const json& j, const std::string& where) {
        // An empty list is refused as well, so an action list that is present holds at least one
        // action, and state can take the mere presence of action_on_complete as enough for
        // nextani.
        if (!j.is_array() || j.empty()) throw LoadError(where + " is not a list of actions");
        std::vector<SkillAction> out;
        for (size_t i = 0; i < j.size(); ++i)
            out.push_back(action(j[i], where + "[" + std::to_string(i) + "]"));
        return out;
    }

    SkillAction action(const json& j, const std::string& where) {
        if (!j.is_object()) throw LoadError(where + " is not an action");
        onlyKeys(j, {"method", "param", "operator"}, where);
        const std::string method = text(need(j, "method", where), where + ": method");
        const auto primitive = skillPrimitiveFor(method);
        if (!primitive) throw LoadError(where + ": the fighters have no action " + method);
        SkillAction a;
        a.method = *primitive;
        if (j.contains("operator")) a.op = text(j["operator"], where + ": operator");
        const std::string what = where + " " + method + ": its param";
        // Null means the key is absent. A param written as JSON null still gives a pointer, so it
        // counts as present and must pass the checks of its method.
        const json* p = j.contains("param") ? &j["param"] : nullptr;
        auto object = [&](std::initializer_list<std::string> keys) -> const json& {
            if (!p || !p->is_object()) throw LoadError(what + " is not a record");
            onlyKeys(*p, std::set<std::string>(keys), what);
            return *p;
        };
        switch (a.method) {
            case SkillPrimitive::useSkill:
                if (!p) throw LoadError(what + " is missing");
                a.state = text(*p, what);
                // Kept with its location because the state may not be read yet; checkNames looks
                // it up later and can still say where it was named.
                stateNames_.emplace_back(a.state, where);
                break;
            case SkillPrimitive::rush_forward: {
                const json& r = object({"distance", "frame", "time"});
                a.distance = number(need(r, "distance", what), what + "'s distance");
                // Equal answers mean both or neither, so exactly one must be given: distance 100
                // with frame 12 passes, while adding time 0.2 or dropping the frame does not.
                if (r.contains("frame") == r.contains("time"))
                    throw LoadError(what + " needs a frame or a time");
                if (r.contains("frame")) a.frame = positive(r["frame"], what + "'s frame");
                if (r.contains("time")) a.time = positive(r["time"], what + "'s time");
                break;
            }
            case SkillPrimitive::rush_to_target: {
                const json& r = object({"frame", "posx"});
                a.frame = positive(need(r, "frame", what), what + "'s frame");
                const json& posx = need(r, "posx", what);
                // Any text sets the flag, whatever it says, and leaves posx at its default; any
                // other value has to be a number.
                if (posx.is_string()) {
                    a.posxIsRange = true;
                } else {
                    a.posx = number(posx, what + "'s posx");
                }
                break;
            }
            case SkillPrimitive::rush_to_target_cycled:
                if (!p) throw LoadError(what + " is missing");
                a.speed = number(*p, what);
                break;
            case SkillPrimitive::catapult_next_target: {
                const json& r = object({"area", "condition", "maxcatapult"});
                a.area = number(need(r, "area", what), what + "'s area");
                a.condition = text(need(r, "condition", what), what + "'s condition");
                if (a.condition != "nearest" && a.condition != "next" && a.condition != "random" &&
                    a.condition != "normal")
                    throw LoadError(what + "'s condition " + a.condition +
                                    " is not nearest, next, random or normal");
                a.maxcatapult = whole(need(r, "maxcatapult", what), what + "'s maxcatapult");
                if (a.maxcatapult < 0) throw LoadError(what + "'s maxcatapult is below 0");
                break;
            }
            case SkillPrimitive::check_target_distance:
                if (!p) throw LoadError(what + " is missing");
                // Works as posx does in rush_to_target: a text sets the range flag, a number
                // becomes the limit.
                if (p->is_string()) {
                    a.limitIsRange = true;
                } else {
                    a.limit = number(*p, what);
                }
                break;
            case SkillPrimitive::change_to_invincible:
            case SkillPrimitive::remove_invincible:
                if (p) throw LoadError(what + " is not taken");
                break;
        }
        return a;
    }

    static double positive(const json& j, const std::string& what) {
        const double v = number(j, what);
        // Written as a negated comparison so that a NaN would fail as well; 0 itself is refused.
        if (!(v > 0)) throw LoadError(what + " is not above 0");
        return v;
    }

    // ---- hit entries

    HitEntry entry(const json& j, const std::string& where, bool timed, StateKind kind) {
        if (!j.is_object()) throw LoadError(where + " is not a hit entry");
        onlyKeys(j, {"frame", "id", "bullet", "sound", "shake", "effect", "force", "behitted"}, where);
        HitEntry e;
        // A timed state hits at set frames, so each entry needs a frame from 1 up. In a contact
        // state (exe_type cross or crash) the hit comes from touching, so a frame there is an
        // error and e.frame stays empty.
        if (timed) {
            e.frame = whole(need(j, "frame", where), where + ": frame");
            if (*e.frame <= 0) throw LoadError(where + ": frame is not above 0");
        } else if (j.contains("frame")) {
            throw LoadError(where + ": a contact state's hits have no frame");
        }
        if (j.contains("id")) {
            e.id = whole(j["id"], where + ": id");
            // An id missing from the table refuses the whole configuration. An entry without an id
            // is allowed and keeps e.id empty.
            if (!data::skill_data().contains(*e.id))
                throw LoadError(where + ": skill " + std::to_string(*e.id) + " is not in skill_data");
        }
        if (j.contains("bullet")) {
            // Impacts are the attack states of projectiles, so this rule keeps a projectile's hit
            // entries from firing another projectile.
            if (kind == StateKind::impact) throw LoadError(where + ": an impact fires no projectile");
            e.bullet = text(j["bullet"], where + ": bullet");
            bulletNames_.emplace_back(*e.bullet, where);
        }
        if (j.contains("sound")) e.sound = sound(j["sound"], where + ": sound");
        if (j.contains("shake")) {
            const json& s = j["shake"];
            if (!s.is_object()) throw LoadError(where + ": shake is not {x, y}");
            onlyKeys(s, {"x", "y"}, where + ": shake");
            e.shake = SkillShake{number(need(s, "x", where + ": shake"), where + ": shake x"),
                                 number(need(s, "y", where + ": shake"), where + ": shake y")};
        }
        if (j.contains("effect")) {
            const json& list = j["effect"];
            if (!list.is_array()) throw LoadError(where + ": effect is not a list");
            for (size_t i = 0; i < list.size(); ++i)
                e.effect.push_back(effect(list[i], where + ": effect[" + std::to_string(i) + "]"));
        }
        if (j.contains("force")) {
            const json& list = j["force"];
            if (!list.is_array()) throw LoadError(where + ": force is not a list");
            for (size_t i = 0; i < list.size(); ++i)
                e.force.push_back(force(list[i], where + ": force[" + std::to_string(i) + "]"));
        }
        if (j.contains("behitted")) e.behitted = text(j["behitted"], where + ": behitted");
        return e;
    }

    static SkillSound sound(const json& j, const std::string& what) {
        SkillSound s;
        // The short form "hit" leaves the volume at its default; the long form ["hit", 0.5] sets
        // it, with 0 and 1 both allowed.
        if (j.is_string()) {
            s.name = text(j, what);
            return s;
        }
        if (!j.is_array() || j.size() != 2) throw LoadError(what + " is not a text or [text, volume]");
        s.name = text(j[0], what + "'s name");
        s.volume = number(j[1], what + "'s volume");
        if (s.volume < 0 || s.volume > 1) throw LoadError(what + "'s volume is not within 0 and 1");
        return s;
    }

    static SkillEffect effect(const json& j, const std::string& where) {
        if (!j.is_object()) throw LoadError(where + " is not an effect");
        onlyKeys(j, {"name", "ani", "object", "offsetX", "offsetY", "offsetZ"}, where);
        SkillEffect e;
        e.name = text(need(j, "name", where), where + ": name");
        e.ani = text(need(j, "ani", where), where + ": ani");
        e.onSelf = onSelf(need(j, "object", where), where + ": object");
        if (j.contains("offsetX")) e.offsetX = number(j["offsetX"], where + ": offsetX");
        if (j.contains("offsetY")) e.offsetY = number(j["offsetY"], where + ": offsetY");
        if (j.contains("offsetZ")) e.offsetZ = number(j["offsetZ"], where + ": offsetZ");
        return e;
    }

    static SkillForce force(const json& j, const std::string& where) {
        if (!j.is_object()) throw LoadError(where + " is not a force");
        onlyKeys(j, {"object", "distance", "time", "shutdown"}, where);
        SkillForce f;
        f.onSelf = onSelf(need(j, "object", where), where + ": object");
        f.distance = number(need(j, "distance", where), where + ": distance");
        f.time = number(need(j, "time", where), where + ": time");
        if (f.time < 0) throw LoadError(where + ": time is below 0");
        if (j.contains("shutdown")) f.shutdown = flag(j["shutdown"], where + ": shutdown");
        // An interrupting force is therefore possible only on the target; writing shutdown false
        // for self is accepted.
        if (f.onSelf && f.shutdown) throw LoadError(where + ": a force on the caster never interrupts");
        return f;
    }

    // ---- states

    SkillState state(const json& j, const std::string& key, StateKind kind) {
        // For an impact, key is already a full location such as "projectile arrow: attack", which
        // also becomes the state's name; the other kinds get the word state in front.
        const std::string where = kind == StateKind::impact ? key : "state " + key;
        if (!j.is_object()) throw LoadError(where + " is not a state");
        // Runs before the fields are read, so the code below need not ask for the kind again: an
        // attack that holds anitype or lock_screen has been refused by then. anitype in an attack
        // is reported as read only in XP states, a typo as an unknown key.
        for (const auto& [k, value] : j.items())
            if (!keysOf(kind).count(k))
                throw LoadError(
                    where + ": " + k +
                    (keysOf(StateKind::xp).count(k) ? " is read only in XP states" : " is an unknown key"));
        SkillState s;
        s.name = key;
        s.animation = text(need(j, "animation", where), where + ": animation");
        s.totalframe = whole(need(j, "totalframe", where), where + ": totalframe");
        if (s.totalframe <= 0) throw LoadError(where + ": totalframe is not above 0");
        if (j.contains("anitype")) {
            const std::string t = text(j["anitype"], where + ": anitype");
            if (t != "released" && t != "continued")
                throw LoadError(where + ": anitype " + t + " is not released or continued");
            s.anitype = t == "continued" ? SkillAniType::continued : SkillAniType::released;
        }
        // Has to be read before exe_crash_type and exe_tbl: it decides whether a crash type is
        // allowed and whether the hit entries must carry a frame.
        if (j.contains("exe_type")) {
            const std::string t = text(j["exe_type"], where + ": exe_type");
            if (t != "cross" && t != "crash")
                throw LoadError(where + ": exe_type " + t + " is not cross or crash");
            s.exe_type = t == "cross" ? SkillContact::cross : SkillContact::crash;
        }
        if (j.contains("exe_crash_type")) {
            if (s.exe_type != SkillContact::crash)
                throw LoadError(where + ": exe_crash_type without exe_type crash");
            s.exe_crash_type = text(j["exe_crash_type"], where + ": exe_crash_type");
        }
        if (j.contains("exe_tbl")) {
            const json& list = j["exe_tbl"];
            if (!list.is_array()) throw LoadError(where + ": exe_tbl is not a list");
            for (size_t i = 0; i < list.size(); ++i)
                s.exe_tbl.push_back(entry(list[i], where + ": exe_tbl[" + std::to_string(i) + "]",
                                          s.exe_type == SkillContact::none, kind));
        }
        if (j.contains("nextani")) s.nextani = flag(j["nextani"], where + ": nextani");
        if (j.contains("turnbacklimit"))
            s.turnbacklimit = flag(j["turnbacklimit"], where + ": turnbacklimit");
        if (j.contains("lock_screen")) {
            const json& l = j["lock_screen"];
            if (!l.is_object()) throw LoadError(where + ": lock_screen is not {startframe, lastframe}");
            onlyKeys(l, {"startframe", "lastframe"}, where + ": lock_screen");
            SkillLockScreen lock;
            lock.startframe =
                whole(need(l, "startframe", where + ": lock_screen"), where + ": lock_screen startframe");
            lock.lastframe =
                whole(need(l, "lastframe", where + ": lock_screen"), where + ": lock_screen lastframe");
            if (lock.startframe < 0) throw LoadError(where + ": lock_screen startframe is below 0");
            if (lock.lastframe <= 0) throw LoadError(where + ": lock_screen lastframe is not above 0");
            s.lock_screen = lock;
        }
        if (j.contains("action_on_start"))
            s.action_on_start = actions(j["action_on_start"], where + ": action_on_start");
        if (j.contains("action_on_complete"))
            s.action_on_complete = actions(j["action_on_complete"], where + ": action_on_complete");
        if (j.contains("continue_time"))
            s.continue_time = positive(j["continue_time"], where + ": continue_time");
        if (j.contains("continue_end_condition"))
            s.continue_end_condition =
                actions(j["continue_end_condition"], where + ": continue_end_condition");
        // A false nextani needs no action_on_complete. This check and the two after it wait until
        // the keys are read, because each ties several of them together.
        if (s.nextani && !s.action_on_complete)
            throw LoadError(
                where +
                ": what's the meaning of a skill with a nextani while not having action_on_complete??????");
        // A continued state needs at least one way to end and may have both, while a state that is
        // not continued may have neither. For example, anitype continued with continue_time 2
        // passes, and the same continue_time with anitype released is refused.
        const bool held = s.anitype == SkillAniType::continued;
        if (held && !s.continue_time && !s.continue_end_condition)
            throw LoadError(where + ": a continued state needs continue_time or continue_end_condition");
        if (!held && (s.continue_time || s.continue_end_condition))
            throw LoadError(where + ": continue_time and continue_end_condition belong to continued states");
        return s;
    }

    void readXp(const json& j) {
        if (!j.is_array() || j.empty()) throw LoadError("xp is not a list of alternatives");
        for (size_t i = 0; i < j.size(); ++i)
            config_.xp_.push_back(actions(j[i], "xp[" + std::to_string(i) + "]"));
    }

    // ---- projectiles

    void readExtra(const json& j) {
        if (!j.is_object()) throw LoadError("extra is not a record of projectiles");
        for (const auto& [key, value] : j.items()) config_.extra_.emplace(key, bullet(value, key));
    }

    static BulletPoint point(const json& j, const std::string& what) {
        if (!j.is_object()) throw LoadError(what + " is not {object, offsetX, offsetY}");
        onlyKeys(j, {"object", "offsetX", "offsetY"}, what);
        BulletPoint p;
        // The field is the reverse of the helper's answer: object "target" gives onTarget true.
        // The same record describes where a projectile starts and, for locktarget, where it aims.
        p.onTarget = !onSelf(need(j, "object", what), what + " object");
        if (j.contains("offsetX")) p.offsetX = number(j["offsetX"], what + " offsetX");
        if (j.contains("offsetY")) p.offsetY = number(j["offsetY"], what + " offsetY");
        return p;
    }

    BulletConfig bullet(const json& j, const std::string& key) {
        const std::string where = "projectile " + key;
        if (!j.is_object()) throw LoadError(where + " is not a record");
        onlyKeys(j,
                 {"filename", "movingtype", "movingani", "speed", "maxdistance", "offsetZ", "size", "initpos",
                  "finalpos", "attack"},
                 where);
        BulletConfig b;
        b.name = key;
        b.filename = text(need(j, "filename", where), where + ": filename");
        // Read early, since the motion decides below whether offsetZ is required and which keys
        // finalpos takes.
        const std::string motion = text(need(j, "movingtype", where), where + ": movingtype");
        if (motion == "locktarget") {
            b.movingtype = BulletMotion::locktarget;
        } else if (motion == "lockposition") {
            b.movingtype = BulletMotion::lockposition;
        } else if (motion == "lockdirection") {
            b.movingtype = BulletMotion::lockdirection;
        } else {
            throw LoadError(where + ": movingtype " + motion +
                            " is not locktarget, lockposition or lockdirection");
        }
        if (j.contains("movingani")) b.movingani = text(j["movingani"], where + ": movingani");
        b.speed = positive(need(j, "speed", where), where + ": speed");
        b.maxdistance = positive(need(j, "maxdistance", where), where + ": maxdistance");
        // Required for locktarget alone; the other two motions keep the default when it is absent.
        if (j.contains("offsetZ")) {
            b.offsetZ = whole(j["offsetZ"], where + ": offsetZ");
        } else if (b.movingtype == BulletMotion::locktarget) {
            throw LoadError(where + ": offsetZ is missing");
        }
        if (j.contains("size")) {
            const json& s = j["size"];
            if (!s.is_object()) throw LoadError(where + ": size is not {width, height}");
            onlyKeys(s, {"width", "height"}, where + ": size");
            b.width = positive(need(s, "width", where + ": size"), where + ": size width");
            b.height = positive(need(s, "height", where + ": size"), where + ": size height");
        }
        b.initpos = point(need(j, "initpos", where), where + ": initpos");
        const json& f = need(j, "finalpos", where);
        const std::string fwhere = where + ": finalpos";
        if (!f.is_object()) throw LoadError(fwhere + " is not a record");
        // finalpos has a different shape for each motion: locktarget takes a point like initpos,
        // lockposition a single number, and lockdirection a sign with two words. point checks its
        // own keys, so only the other two cases call onlyKeys.
        switch (b.movingtype) {
            case BulletMotion::locktarget:
                b.aim = point(f, fwhere);
                break;
            case BulletMotion::lockposition:
                onlyKeys(f, {"pos"}, fwhere);
                b.pos = number(need(f, "pos", fwhere), fwhere + " pos");
                break;
            case BulletMotion::lockdirection: {
                onlyKeys(f, {"direction", "crashtype", "targettype"}, fwhere);
                b.direction = whole(need(f, "direction", fwhere), fwhere + " direction");
                if (b.direction != 1 && b.direction != -1)
                    throw LoadError(fwhere + " direction is not 1 or -1");
                b.crashtype = text(need(f, "crashtype", fwhere), fwhere + " crashtype");
                if (b.crashtype != "once" && b.crashtype != "cross" && b.crashtype != "carry")
                    throw LoadError(fwhere + " crashtype " + b.crashtype + " is not once, cross or carry");
                b.targettype = text(need(f, "targettype", fwhere), fwhere + " targettype");
                // The data spells the word oponent and it is compared letter by letter; "opponent"
                // is refused.
                if (b.targettype != "oponent" && b.targettype != "teammate")
                    throw LoadError(fwhere + " targettype " + b.targettype + " is not oponent or teammate");
                break;
            }
        }
        b.attack = state(need(j, "attack", where), where + ": attack", StateKind::impact);
        return b;
    }

    // ---- names that point elsewhere

    void checkNames() {
        // Both lists are in reading order, with the projectiles' own actions first because read
        // takes extra before the states. The first bad name in that order is the one reported, and
        // states are checked before projectiles.
        for (const auto& [name, where] : stateNames_)
            if (!config_.states_.count(name))
                throw LoadError(where + ": useSkill names the state " + name + ", which it has not");
        for (const auto& [name, where] : bulletNames_)
            if (!config_.extra_.count(name))
                throw LoadError(where + ": the projectile " + name + " is not in extra");
    }

    SkillConfig& config_;
    std::vector<std::pair<std::string, std::string>> stateNames_;   // (state, where named)
    std::vector<std::pair<std::string, std::string>> bulletNames_;  // (bullet, where named)
};

SkillConfig SkillConfig::parse(std::string_view text, const std::string& name) {
    SkillConfig config;
    config.name_ = name;
    try {
        // Just LoadError is caught, so the helpers test a value's type before they fetch it; an
        // exception from the JSON library would pass through to the caller.
        SkillConfigReader(config).read(text);
    } catch (const LoadError& e) {
        // config may be half filled at this point, so a new object is returned with the name and
        // the error but no states.
        SkillConfig refused;
        refused.name_ = name;
        refused.error_ = e.what();
        engine::logf("skill configuration %s: %s; refused", name.c_str(), e.what());
        return refused;
    }
    return config;
}

SkillConfig SkillConfig::load(const std::string& name) {
    auto refuse = [&](const std::string& why) {
        SkillConfig config;
        config.name_ = name;
        config.error_ = why;
        engine::logf("skill configuration %s: %s; refused", name.c_str(), why.c_str());
        return config;
    };
    if (!isModuleName(name)) return refuse("is not a plain name");
    const std::string path = "fight/skel/" + name + ".json";
    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(path)) return refuse("no file " + path);
    // The path is passed as the name, so a configuration read from a file, and parse's log line
    // about it, show the path.
    return parse(files->getStringFromFile(path), path);
}

// Null when the key is unknown. The pointer leads into this configuration's own map, so it holds
// only while the configuration lives. The basic attack state is not found here.
const SkillState* SkillConfig::state(const std::string& key) const {
    auto it = states_.find(key);
    return it == states_.end() ? nullptr : &it->second;
}

const BulletConfig* SkillConfig::bullet(const std::string& key) const {
    auto it = extra_.find(key);
    return it == extra_.end() ? nullptr : &it->second;
}

std::shared_ptr<const SkillConfig> SkillConfigs::get(const std::string& skelcfg) {
    // rfind with position 0 tests the start alone, so "fight.skel.slash" and "slash" share one
    // cache entry, while the same text further inside stays part of the name.
    const std::string name = skelcfg.rfind(kPrefix, 0) == 0 ? skelcfg.substr(kPrefix.size()) : skelcfg;
    auto it = configs_.find(name);
    if (it == configs_.end())
        it = configs_.emplace(name, std::make_shared<const SkillConfig>(SkillConfig::load(name))).first;
    return it->second;
}

// The name is the cache key as given; get strips the prefix before it looks, so an entry has to be
// added under its bare name to be found. An entry already there is replaced, and holders of the
// earlier shared pointer keep their configuration.
std::shared_ptr<const SkillConfig> SkillConfigs::add(const std::string& name, std::string_view text) {
    auto config = std::make_shared<const SkillConfig>(SkillConfig::parse(text, name));
    configs_[name] = config;
    return config;
}
