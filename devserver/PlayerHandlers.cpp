// Changes of the player's looks, costumes, squad and tutorial step, and the
// class advance, with the same refusals as the client's own checks.

#include <algorithm>
#include <memory>
#include <set>

#include "data/Element.h"
#include "data/constants.h"
#include "devserver/Context.h"
#include "devserver/DefaultHandlers.h"
#include "devserver/PlayerAnswers.h"
#include "devserver/PlayerRules.h"
#include "devserver/Server.h"
#include "proto/Results.h"

namespace devserver {

namespace {

inline constexpr const char* kHighestClassText = "已是最高阶";

// The soul when the player owns it, else nullptr.
Soul* ownedSoul(Player& p, int64_t soulid) {
    // An entry in souls is not ownership by itself: she counts as owned only once contract is set,
    // which raiseLook does when her first look item is credited. The pointer leads into p.souls,
    // so a write through it changes the player.
    auto it = p.souls.find(soulid);
    return it != p.souls.end() && it->second.contract ? &it->second : nullptr;
}

// The slot of an open look, or nullopt for a locked look or a text that names no element.
std::optional<size_t> openLook(const Soul& soul, const std::string& element) {
    const std::optional<data::Element> e = data::elementFromName(element);
    // A negative level marks a closed look, while 0 already counts as open. The slot returned
    // indexes soul_clothes, soul_config and soul_dress alike.
    if (!e || soul.soul_clothes[elementSlot(*e)] < 0) return std::nullopt;
    return elementSlot(*e);
}

proto::change_soul_wear::Answer changeSoulWear(Context& ctx, const proto::change_soul_wear::Request& req) {
    namespace r = proto::result::change_soul_wear;
    Player& p = ctx.player();
    Soul* soul = ownedSoul(p, req.soulid);
    if (!soul) return {r::kNotOwned};
    if (!openLook(*soul, req.clothes)) return {r::kLookLocked};
    // Written only after both checks, so a refusal leaves the player unchanged. checkFormation
    // compares each assist's attr with this field, which ties the squad to it.
    soul->soul_wear = req.clothes;
    // Assists must match the worn element: she leaves the squad's assists behind.
    for (FormationEntry& f : p.cursoul) {
        if (f.fight_girl != req.soulid) continue;
        f.first_assist.reset();
        f.second_assist.reset();
    }
    return {proto::result::kDone};
}

// Sets the costume of one open look, which need not be the look she wears now. The three checks
// come before the single write, and the favor values are filled in only on success.
proto::change_soul_config::Answer changeSoulConfig(Context& ctx,
                                                   const proto::change_soul_config::Request& req) {
    namespace r = proto::result::change_soul_config;
    Player& p = ctx.player();
    proto::change_soul_config::Answer a;
    Soul* soul = ownedSoul(p, req.soulid);
    if (!soul) {
        a.result = r::kNotOwned;
        return a;
    }
    const std::optional<size_t> look = openLook(*soul, req.clothes);
    if (!look) {
        a.result = r::kLookLocked;
        return a;
    }
    const std::vector<int64_t>& owned = soul->soul_dress[*look];
    // The costume must be in this look's own list; one she has for another element is refused. -1
    // passes without a search, as it is the value raiseLook gives a look before a choice is made.
    if (req.dress != -1 && std::find(owned.begin(), owned.end(), req.dress) == owned.end()) {
        a.result = r::kDressNotOwned;
        return a;
    }
    soul->soul_config[*look] = req.dress;
    a.result = proto::result::kDone;
    a.favorlevel = soul->favorlevel;
    a.favordegree = soul->favordegree;
    return a;
}

proto::set_battlearray::Answer setBattleArray(Context& ctx, const proto::set_battlearray::Request& req) {
    Player& p = ctx.player();
    proto::set_battlearray::Answer a;
    // A copy, because checkFormation sorts the entries in place and the request is const. The
    // squad and the answer then take the sorted order: positions sent as 3, 1 are stored as 1, 3.
    std::vector<proto::formation_entry> entries = req.battlearray;
    if (std::optional<rules::FormationRefusal> refused = rules::checkFormation(p, entries)) {
        a.result = refused->result;
        // Position 0 means the refusal concerns the formation as a whole, so no position or reason
        // is sent.
        if (refused->pos != 0) {
            a.errpos = refused->pos;
            a.errmsg = refused->reason;
        }
        return a;
    }
    // The squad is replaced whole, not merged: a position absent from the request is empty
    // afterwards.
    p.cursoul.clear();
    for (const proto::formation_entry& e : entries) {
        p.cursoul.push_back(FormationEntry{e.pos, e.fight_girl, e.first_assist, e.second_assist});
        a.cursoul.push_back(e);
    }
    a.result = proto::result::kDone;
    return a;
}

// Three whole numbers joined by "_".
bool isGuideStep(const std::string& step) {
    // digit tells whether the current part has a digit yet. "1_12_3" passes; "1__3" fails at its
    // second underscore, "1_2_" at the end, and "1_2" has only two parts.
    int parts = 1;
    bool digit = false;
    for (char c : step) {
        if (c == '_') {
            if (!digit) return false;
            ++parts;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return parts == 3 && digit;
}

proto::set_guide_step::Answer setGuideStep(Context& ctx, const proto::set_guide_step::Request& req) {
    // A malformed step keeps the stored one and gets the same answer as a good one.
    if (isGuideStep(req.step)) ctx.player().guide_step = req.step;
    return {};
}

}  // namespace

void registerPlayerHandlers(Server& server) {
    server.on<proto::change_soul_wear>(changeSoulWear);
    server.on<proto::change_soul_config>(changeSoulConfig);
    server.on<proto::set_battlearray>(setBattleArray);
    server.on<proto::set_guide_step>(setGuideStep);

    // Loaded once, at registration. Both class handlers hold the shared pointer, which keeps the
    // rules alive after this function returns. If loading fails the rules are empty, and no class
    // can be advanced.
    auto classRules = std::make_shared<rules::ClassRules>(
        rules::loadClassRules(server.config().resourceRoot + "/devserver/class_rules.json"));
    server.on<proto::get_class_info>([classRules](Context& ctx, const proto::get_class_info::Request&) {
        Player& p = ctx.player();
        proto::get_class_info::Answer a;
        if (p.player_class >= data::CLASS_EXPERT) {
            a.result = proto::result::get_class_info::kHighestClass;
            return a;
        }
        a.result = proto::result::kDone;
        a.update_conditions = rules::classConditions(p, *classRules);
        a.drop = classRules->rewards.count(p.player_class) ? classRules->rewards.at(p.player_class) : 0;
        return a;
    });
    server.on<proto::player_update_class>([classRules](Context& ctx,
                                                       const proto::player_update_class::Request&) {
        namespace r = proto::result::player_update_class;
        Player& p = ctx.player();
        proto::player_update_class::Answer a;
        if (p.player_class >= data::CLASS_EXPERT) {
            a.result = r::kShowMessage;
            a.errmsg = kHighestClassText;
            return a;
        }
        const std::vector<proto::class_condition> conditions = rules::classConditions(p, *classRules);
        // all_of is true for an empty range, so the emptiness test is what keeps a class without
        // conditions from advancing for free.
        const bool met = !conditions.empty() && std::all_of(conditions.begin(), conditions.end(),
                                                            [](const auto& c) { return c.percent >= 100; });
        if (!met) {
            a.result = r::kConditionsNotMet;
            return a;
        }
        // Looked up before the increment, since rewards are keyed by the class being left: going
        // from 2 to 3 pays the reward of 2.
        const auto drop = classRules->rewards.find(p.player_class);
        ++p.player_class;
        if (drop != classRules->rewards.end()) {
            // playerRolls moves the player's draw counter, so it is called only when there is a
            // drop to roll.
            engine::Random rng = rules::playerRolls(p);
            const rules::Loot loot = rules::rollDrop(static_cast<int>(drop->second), rng);
            a.items = rules::creditItems(p, loot.items);
            rules::addExp(p, loot.exp);
        }
        a.result = proto::result::kDone;
        a.class_ = p.player_class;
        // Read after addExp, which may have spent exp on new grades.
        a.exp = p.exp;
        a.grade = p.grade;
        return a;
    });
}

}  // namespace devserver
