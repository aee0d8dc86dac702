/*
 * Turns the condition texts of an entry into a JudgeSet and tests that set against two fighters.
 * Decoding stores targets as whole numbers but parameters as raw text, so a parameter is parsed
 * again each time its condition is tested. Testing reads the fighters' current hit points, buff
 * layers and attack count and changes nothing, so the result holds only for the moment of the
 * call.
 */
#include "fight/trigger_manager.h"

#include <charconv>
#include <cmath>

#include "data/SkillTables.h"
#include "engine/base/Log.h"
#include "fight/FightCharacter.h"

namespace trigger_manager {
namespace {

// The whole text must be used up: "0.5" reads, while "0.5x", an empty text or a leading space
// gives nullopt.
std::optional<double> readNumber(std::string_view text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<int> readInt(std::string_view text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

// A total of 0 or less gives a share of 0, which avoids the division.
double hpShare(const FightCharacter& f) {
    const double hp = f.model().hp;
    return hp > 0 ? f.model().curhp / hp : 0;
}

// Every "buff=layers" pair of the text is held; a pair that does not read fails.
bool holdsLayers(const FightCharacter& f, std::string_view pairs) {
    // Each pass tests one pair and drops it with its slash: "12=3/15=1" asks for 3 layers of buff
    // 12, then 1 of buff 15. A trailing slash leaves an empty pair, which fails.
    while (true) {
        const size_t slash = pairs.find('/');
        const std::string_view pair = pairs.substr(0, slash);
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos) return false;
        const auto buff = readInt(pair.substr(0, eq));
        const auto layers = readInt(pair.substr(eq + 1));
        if (!buff || !layers || f.getBuffCount(*buff) < *layers) return false;
        if (slash == std::string_view::npos) return true;
        pairs.remove_prefix(slash + 1);
    }
}

bool holds(int code, const JudgeSet& judge, const FightCharacter* first, const FightCharacter* second) {
    const auto targetIt = judge.targets.find(code);
    // The default -1 equals neither 0 nor 1, so codes 1 to 3 then test the second fighter.
    const int target = targetIt == judge.targets.end() ? -1 : targetIt->second;  // -1: none given
    const auto paramIt = judge.params.find(code);
    const std::string* param = paramIt == judge.params.end() ? nullptr : &paramIt->second;
    switch (code) {
        case 1:
        case 2: {
            const FightCharacter* f = target == 1 ? first : second;
            const auto share = param ? readNumber(*param) : std::nullopt;
            if (!f || !share) return false;
            // Both comparisons are strict: 50 of 100 hit points against 0.5 holds neither as below
            // nor as above.
            return code == 1 ? hpShare(*f) < *share : *share < hpShare(*f);
        }
        case 3: {
            const FightCharacter* f = target == 0 ? first : second;
            return f && param && holdsLayers(*f, *param);
        }
        case 5: {
            const auto k = param ? readInt(*param) : std::nullopt;
            if (!first || !k || *k < 1) return false;
            const int count = first->getAttackcount();
            // 0 is a multiple of every k, so it is ruled out first; with k 3 the condition holds
            // at 3, 6 and 9.
            return count > 0 && count % *k == 0;
        }
        default:
            return true;  // 0 always; 4 has no test
    }
}

}  // namespace

JudgeSet decode_judge_conditions(std::string_view types, const std::optional<std::string>& targets,
                                 const std::optional<std::string>& params) {
    JudgeSet judge;
    judge.codes = data::judgeConditions(types);
    if (targets)
        for (const auto& [code, text] : data::judgePairs(*targets)) {
            // A code given twice keeps its last readable target.
            if (const auto n = readInt(text)) {
                judge.targets[code] = *n;
            } else {
                engine::logf("trigger_manager: judge target %d:%s is not a whole number", code, text.c_str());
            }
        }
    if (params)
        for (const auto& [code, text] : data::judgePairs(*params)) judge.params[code] = text;
    return judge;
}

bool judge_conditions(const JudgeSet& judge, const FightCharacter* first, const FightCharacter* second) {
    for (int code : judge.codes)
        if (!holds(code, judge, first, second)) return false;
    return true;
}

}  // namespace trigger_manager
