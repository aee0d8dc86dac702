/*
 * Turns the text of a model file into a LayeredModelData and answers lookups and pose questions on
 * the result. parseLayeredModel hands the parsed JSON to a Reader, which checks each section as it
 * copies it; the first fault ends the reading and comes back as an error text, so no half-read
 * model gets out. The sections are read in dependency order: parts need the slot count, motions
 * name parts, and the idle group and touch reactions name motion groups.
 */
#include "engine/layered/LayeredModelData.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace engine {
namespace {

using nlohmann::json;

// A type of its own lets parseLayeredModel tell a fault in the model's content from an exception
// of the JSON library, which it reports as malformed JSON.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const std::string& why) {
    throw Refusal(why);
}

// The result refers into j, so it lives no longer than the document. Callers check first that j is
// an object.
const json& member(const json& j, const char* key, const std::string& what) {
    auto it = j.find(key);
    if (it == j.end()) refuse(what + " has no \"" + key + "\"");
    return *it;
}

double number(const json& j, const std::string& what) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) refuse(what + " is not a number");
    return j.get<double>();
}

double optionalNumber(const json& j, const char* key, double fallback, const std::string& what) {
    auto it = j.find(key);
    return it == j.end() ? fallback : number(*it, what + " \"" + key + "\"");
}

int wholeNumber(const json& j, const std::string& what) {
    const double v = number(j, what);
    // 3.0 passes as 3 and 3.5 is refused. The 1e9 limit comes before the cast because converting a
    // double beyond int's range is undefined; it stays below the 32-bit maximum of 2147483647.
    if (v != std::floor(v) || std::fabs(v) > 1e9) refuse(what + " is not a whole number");
    return static_cast<int>(v);
}

std::string text(const json& j, const std::string& what) {
    if (!j.is_string()) refuse(what + " is not a text");
    return j.get<std::string>();
}

// Four numbers [x, y, w, h] with w and h above 0.
Rect rect(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 4) refuse(what + " is not [x, y, w, h]");
    const Rect r(number(j[0], what), number(j[1], what), number(j[2], what), number(j[3], what));
    // LayeredModelView divides by a region's width and height, so neither may be 0. The corner is
    // free to be negative, as places on the canvas are.
    if (!(r.size.width > 0 && r.size.height > 0)) refuse(what + " has no size");
    return r;
}

class Reader {
public:
    explicit Reader(LayeredModelData& d) : d_(d) {}

    void read(const json& doc) {
        if (!doc.is_object()) refuse("not a JSON object");
        // A file without a version is accepted; 2 is refused here, and 1.5 already by wholeNumber.
        if (auto v = doc.find("version"); v != doc.end() && wholeNumber(*v, "version") != 1)
            refuse("version " + v->dump() + " is not 1");
        d_.name = text(member(doc, "name", "the model"), "name");
        const json& canvas = member(doc, "canvas", "the model");
        if (!canvas.is_array() || canvas.size() != 2) refuse("canvas is not [width, height]");
        d_.canvas = {number(canvas[0], "canvas"), number(canvas[1], "canvas")};
        d_.textures = wholeNumber(member(doc, "textures", "the model"), "textures");
        if (d_.textures < 1 || d_.textures > 16) refuse("textures must be 1..16");
        readParts(member(doc, "parts", "the model"));
        if (auto m = doc.find("motions"); m != doc.end()) readMotions(*m);
        if (auto idle = doc.find("idle"); idle != doc.end()) {
            d_.idle = text(*idle, "idle");
            if (!d_.motions.count(d_.idle)) refuse("the idle group \"" + d_.idle + "\" has no motions");
        }
        if (auto t = doc.find("touch"); t != doc.end()) readReactions(*t);
    }

private:
    void readParts(const json& parts) {
        if (!parts.is_array()) refuse("parts is not a list");
        std::set<std::string> ids;
        for (const json& p : parts) {
            if (!p.is_object()) refuse("a part is not an object");
            LayeredModelPart part;
            part.id = text(member(p, "id", "a part"), "a part's id");
            const std::string what = "part \"" + part.id + "\"";
            // insert reports false for an id already seen. Ids must be unique because findPart
            // stops at the first match and the view keys its sprites by model and part.
            if (part.id.empty() || !ids.insert(part.id).second) refuse(what + ": empty or named twice");
            part.texture = wholeNumber(member(p, "texture", what), what + " texture");
            if (part.texture < 0 || part.texture >= d_.textures)
                refuse(what + ": no texture slot " + std::to_string(part.texture));
            part.region = rect(member(p, "region", what), what + " region");
            part.place = rect(member(p, "place", what), what + " place");
            d_.parts.push_back(std::move(part));
        }
    }

    void readMotions(const json& motions) {
        if (!motions.is_object()) refuse("motions is not an object of groups");
        for (const auto& [group, list] : motions.items()) {
            const std::string what = "motion group \"" + group + "\"";
            // With empty lists refused, a group present in motions has at least one motion, so the
            // idle and touch checks need only count().
            if (!list.is_array() || list.empty()) refuse(what + " is not a list of motions");
            std::vector<LayeredModelMotion>& out = d_.motions[group];
            for (size_t i = 0; i < list.size(); ++i)
                out.push_back(readMotion(list[i], what + " #" + std::to_string(i)));
        }
    }

    LayeredModelMotion readMotion(const json& m, const std::string& what) {
        if (!m.is_object()) refuse(what + " is not an object");
        LayeredModelMotion motion;
        motion.seconds = number(member(m, "seconds", what), what + " seconds");
        if (!(motion.seconds > 0 && motion.seconds <= 3600)) refuse(what + " must last 0..3600 s");
        auto keys = m.find("keys");
        // A motion without keys is valid: it lasts its seconds and moves no part.
        if (keys == m.end()) return motion;
        if (!keys->is_object()) refuse(what + " keys is not an object of parts");
        for (const auto& [part, list] : keys->items()) {
            const std::string at = what + " part \"" + part + "\"";
            if (!d_.findPart(part)) refuse(at + ": no such part");
            if (!list.is_array()) refuse(at + " is not a list of keys");
            std::vector<LayeredModelKey>& out = motion.keys[part];
            for (const json& k : list) {
                if (!k.is_object()) refuse(at + ": a key is not an object");
                LayeredModelKey key;
                key.at = number(member(k, "at", at + " key"), at + " key");
                if (key.at < 0 || key.at > motion.seconds) refuse(at + ": a key outside the motion");
                // Equal times are allowed and make a jump: with keys at 0 (x 0), 1 (x 10), 1 (x
                // 50) and 2 (x 50), layeredPartPose gives 10 at second 1 and 50 just after.
                if (!out.empty() && key.at < out.back().at) refuse(at + ": keys out of time order");
                // A field left out takes its default, not the previous key's value: after a key
                // with x 10, a key giving opacity alone brings x back to 0.
                key.x = static_cast<float>(optionalNumber(k, "x", 0, at));
                key.y = static_cast<float>(optionalNumber(k, "y", 0, at));
                key.opacity = static_cast<float>(optionalNumber(k, "opacity", 1, at));
                if (key.opacity < 0 || key.opacity > 1) refuse(at + ": opacity outside 0..1");
                out.push_back(key);
            }
        }
        return motion;
    }

    void readReactions(const json& touch) {
        if (!touch.is_array()) refuse("touch is not a list");
        for (const json& t : touch) {
            if (!t.is_object()) refuse("a touch reaction is not an object");
            LayeredModelReaction r;
            r.area = wholeNumber(member(t, "area", "a touch reaction"), "a touch area");
            const std::string what = "touch area " + std::to_string(r.area);
            if (r.area < 0 || r.area >= LayeredModelData::kTouchAreas) refuse(what + " is not 0..2");
            // findReaction sees the reactions pushed so far and returns the first match, so a
            // second entry for an area would never be reached.
            if (d_.findReaction(r.area)) refuse(what + " is given twice");
            r.group = text(member(t, "group", what), what + " group");
            if (!d_.motions.count(r.group)) refuse(what + ": the group \"" + r.group + "\" has no motions");
            if (auto s = t.find("speech"); s != t.end()) {
                if (!s->is_array()) refuse(what + " speech is not a list");
                for (const json& line : *s) {
                    if (!line.is_object()) refuse(what + ": a speech line is not an object");
                    LayeredModelSpeech speech;
                    speech.text = text(member(line, "text", what + " speech"), what + " speech text");
                    // operator[] on a const json must not be given a missing key, so contains is
                    // asked first.
                    speech.extra = line.contains("extra") ? wholeNumber(line["extra"], what + " extra") : 0;
                    r.speech.push_back(std::move(speech));
                }
            }
            d_.reactions.push_back(std::move(r));
        }
    }

    LayeredModelData& d_;
};

}  // namespace

const LayeredModelPart* LayeredModelData::findPart(const std::string& id) const {
    for (const LayeredModelPart& p : parts)
        if (p.id == id) return &p;
    return nullptr;
}

const LayeredModelMotion* LayeredModelData::findMotion(const std::string& group, int index) const {
    auto it = motions.find(group);
    // The bounds are checked while index is still signed; cast first, -1 would become a huge
    // size_t.
    if (it == motions.end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
    return &it->second[static_cast<size_t>(index)];
}

const LayeredModelReaction* LayeredModelData::findReaction(int area) const {
    for (const LayeredModelReaction& r : reactions)
        if (r.area == area) return &r;
    return nullptr;
}

// On success error is left as it was, so test the returned optional, not the text.
std::optional<LayeredModelData> parseLayeredModel(const std::string& text, std::string& error) {
    LayeredModelData data;
    try {
        Reader(data).read(json::parse(text));
    } catch (const Refusal& r) {
        error = r.what();
        return std::nullopt;
    } catch (const json::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
    return data;
}

// Keys must be in time order, as the reader ensures. No keys give the default pose: no offset,
// opacity 1. Up to the first key, that key's values hold. Between keys, with x 0 at second 0 and x
// 10 at second 2, second 0.5 gives f 0.25 and x 2.5. A held pose carries the key's own time in at,
// an interpolated one the seconds asked for.
LayeredModelKey layeredPartPose(const std::vector<LayeredModelKey>& keys, double seconds) {
    if (keys.empty()) return {};
    if (seconds <= keys.front().at) return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        const LayeredModelKey& a = keys[i - 1];
        const LayeredModelKey& b = keys[i];
        if (seconds > b.at) continue;
        const double span = b.at - a.at;
        const float f = span > 0 ? static_cast<float>((seconds - a.at) / span) : 1.0f;
        return {seconds, a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f,
                a.opacity + (b.opacity - a.opacity) * f};
    }
    return keys.back();
}

}  // namespace engine
