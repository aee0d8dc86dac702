/*
 * Keeps the player's state: fills it at login from a batch of requests, then changes it as the
 * server confirms requests or as unlocks are applied locally. init creates one Load, the loaders
 * send through sendLoad, and answered counts the answers until done runs; a refusal, the time
 * bound or a closed session ends the Load early. Look, costume and formation changes are checked
 * against the local maps before anything is sent, and are applied only on a good answer, after
 * which the battle is told to replace the squad. Login requests belong to loadOwner_, which is
 * renewed to cut them off, and later ones to owner_.
 */
#include "model/playermodel.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "data/Element.h"
#include "data/HelpGirlTables.h"
#include "data/ItemTable.h"
#include "data/UnitTables.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "model/device_keys.h"
#include "model/fight_hooks.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

// The cap unlockSoul puts on a look's level; levels sent by the server are stored as they come.
constexpr int kTopClothesLevel = 20;

// A decimal text as the server sends gold and experience; nullopt when it holds no number.
std::optional<double> numberOfText(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // strtod stops at the first character it cannot use, so the end test refuses "12abc"; it also
    // reads "inf" and "nan", which isfinite refuses.
    if (end == begin || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

formation_entry formationOf(const proto::formation_entry& e) {
    formation_entry f;
    f.pos = static_cast<int>(e.pos);
    f.fight_girl = static_cast<int>(e.fight_girl);
    // An assist the message leaves out stays unset instead of becoming 0; checkBattleArray skips
    // unset assists and would look up a 0 as an id.
    if (e.first_assist) f.first_assist = static_cast<int>(*e.first_assist);
    if (e.second_assist) f.second_assist = static_cast<int>(*e.second_assist);
    return f;
}

proto::formation_entry wireOf(const formation_entry& f) {
    proto::formation_entry e;
    e.pos = f.pos;
    e.fight_girl = f.fight_girl;
    if (f.first_assist) e.first_assist = *f.first_assist;
    if (f.second_assist) e.second_assist = *f.second_assist;
    return e;
}

element_values valuesOf(const proto::element_values& v) {
    element_values out;
    for (data::Element e : data::kElements)
        out[std::string(data::elementName(e))] = static_cast<int>(data::byElement(v, e));
    return out;
}

element_lists listsOf(const proto::element_lists& v) {
    element_lists out;
    for (data::Element e : data::kElements) {
        // The lookup creates the key, so an element without costumes ends with an empty list and
        // not with a missing entry.
        std::vector<int>& list = out[std::string(data::elementName(e))];
        for (int64_t id : data::byElement(v, e)) list.push_back(static_cast<int>(id));
    }
    return out;
}

levelmode_entry levelModeOf(const proto::levelmode_entry& e) {
    return {static_cast<int>(e.level), static_cast<int>(e.curlevel), static_cast<int>(e.status),
            static_cast<int>(e.unlock_level)};
}

bool isElementName(const std::string& name) {
    return data::elementFromName(name).has_value();
}

template <class Map>
bool holds(const Map& map, int key) {
    // Uses find so that asking about an unknown key does not add it to the map.
    auto it = map.find(key);
    return it != map.end() && it->second;
}

// The look's clothes level, -1 (locked) when the girl or the look is unknown.
int lookLevel(const std::map<int, element_values>& clothes, int soulid, const std::string& element) {
    auto girl = clothes.find(soulid);
    if (girl == clothes.end()) return -1;
    auto look = girl->second.find(element);
    return look == girl->second.end() ? -1 : look->second;
}

}  // namespace

// ============================================================ the model

struct playermodel::Load {
    // Good answers so far, compared with PLAYERMODEL_LOAD_REQUESTS in answered.
    int answers = 0;
    // Runs once, after the last answer; a load that fails or is dropped never calls it.
    std::function<void()> done;
    // The timer that fails the load when answers stay out. Every path that ends a load cancels it,
    // so that it cannot fire into a later one.
    engine::TimerHandle bound;
};

playermodel::playermodel(network& session, std::function<engine::KeyValueStore&()> keyValues)
    : session_(session), keyValues_(std::move(keyValues)) {
    // A relogin repeats the whole login load, and the next step runs only from its done callback,
    // so a failed load does not continue the run. An id of 0 in the run falls back to the player
    // already loaded.
    session_.recovery().addReloginStep(RELOGIN_ORDER_PLAYERMODEL, owner_, [this](const relogin_run& run) {
        const int64_t id = run.playerid() != 0 ? run.playerid() : playerid;
        init(id, [run] { run.next(); });
    });
    // A logout closes the session: a load under way is dropped without a second logout.
    session_.events().listen(owner_, [this](const net_event& event) {
        if (std::holds_alternative<net_closed>(event) && loading_) {
            loading_->bound.cancel();
            loading_.reset();
            loadOwner_.renew();
        }
    });
}

playermodel::~playermodel() {
    // The timer's callback captures this, so it must not outlive the model.
    if (loading_) loading_->bound.cancel();
}

void playermodel::reset() {
    // Replaces the playermodel_fields part as a whole: a field declared there is cleared without
    // being named here, while members declared in playermodel itself are kept.
    static_cast<playermodel_fields&>(*this) = playermodel_fields{};
}

// ============================================================ login load

void playermodel::init(int64_t id, std::function<void()> done) {
    if (loading_) {
        loading_->bound.cancel();
        engine::logf("playermodel: a login load starts while one runs; the older one is dropped");
    }
    loadOwner_.renew();  // answers of an older load are not applied
    // Another player's fields must not show through, so a change of id clears them first. Loading
    // the same id again keeps the old fields until the loaders or their answers replace them.
    if (playerid != 0 && playerid != id) reset();
    playerid = id;

    // The Load has to exist before the first request goes out, because an answer that finds
    // loading_ empty is ignored.
    loading_ = std::make_unique<Load>();
    loading_->done = std::move(done);
    // One bound covers the whole load; an answer that arrives does not extend it.
    loading_->bound = engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [this](double) { failLoad("its answers stopped coming"); }, PLAYERMODEL_LOAD_BOUND_SECONDS);

    Load& load = *loading_;
    loadBasic(load);
    loadCores(load);
    loadSouls(load);
    loadItems(load);
    loadAssists(load);
    loadLevelMode(load);
    loadGuide(load);
    loadServerTime(load);
    loadAlerts(load);
}

template <class M>
void playermodel::sendLoad(Load& load, const typename M::Request& request,
                           std::function<void(const typename M::Answer&)> apply) {
    // A good answer is applied first and counted second, so done already sees the data of the last
    // one. A refused answer is not applied at all and goes on to answered, which fails the load.
    session_.rpc<M>(request, loadOwner_, [this, apply = std::move(apply)](const typename M::Answer& answer) {
        if (!loading_) return;
        if (answer.result == proto::result::kDone) apply(answer);
        answered(answer.result, M::kName.data());
    });
}

void playermodel::answered(int64_t result, const char* message) {
    if (result != proto::result::kDone) {
        engine::logf("playermodel: %s answered result %lld", message, static_cast<long long>(result));
        failLoad("an answer was refused");
        return;
    }
    // init sends ten requests, two from loadSouls and one from each of the other eight loaders,
    // and the constant has to match. A smaller one would run done before all data is in; a larger
    // one would leave the load waiting until its bound fails it.
    if (++loading_->answers < PLAYERMODEL_LOAD_REQUESTS) return;
    // The load is moved out before done runs, so a done that calls init again finds no load under
    // way and its new Load is not touched here.
    std::unique_ptr<Load> load = std::move(loading_);
    load->bound.cancel();
    if (load->done) load->done();
}

void playermodel::failLoad(const char* why) {
    if (!loading_) return;
    engine::logf("playermodel: the login load of player %lld failed: %s", static_cast<long long>(playerid),
                 why);
    loading_->bound.cancel();
    loading_.reset();
    // Cuts off the answers still on their way. By the time net_logout is raised loading_ is
    // already empty, so a net_closed that follows finds nothing to drop.
    loadOwner_.renew();
    session_.events().raise(net_logout{LOGOUT_NETWORK});
}

void playermodel::loadBasic(Load& load) {
    engine::KeyValueStore& store = keyValues_();
    // These are interim values until the answers arrive: showgirl is then overwritten with
    // head_sculpture, and science_point is worked out again by calculateCoreAddition.
    basicmodel = model_manager();
    basicmodel.science_point = data::INIT_SCIENCE_POINT;
    showgirl = store.getInt(SHOWGIRL_STORAGE_KEY, 0);
    autoXP = store.getBool(FIGHTAUTO_STORAGE_KEY, false);
    stone = 0;
    sendLoad<proto::get_player_basic>(load, {playerid}, [this](const proto::get_player_basic::Answer& a) {
        const proto::player_basic& d = a.data;
        playerid = d.playerid;
        // Gold and exp come as text. One that does not read keeps its former value and does not
        // fail the load. Gold is rounded, so "12.6" becomes 13, while exp keeps its fraction.
        if (auto g = numberOfText(d.gold)) {
            gold = static_cast<int64_t>(std::llround(*g));
        } else {
            engine::logf("playermodel: gold \"%s\" holds no number; kept", d.gold.c_str());
        }
        diamond = d.diamond;
        honor = d.honor;
        if (auto x = numberOfText(d.exp)) {
            exp = *x;
        } else {
            engine::logf("playermodel: exp \"%s\" holds no number; kept", d.exp.c_str());
        }
        grade = static_cast<int>(d.grade);
        class_ = static_cast<int>(d.class_);
        level = static_cast<int>(d.level);
        curLevel = static_cast<int>(d.cur_stayin_level.value_or(1));
        curMode = static_cast<int>(d.cur_stayin_mode.value_or(data::MODE_EASY));
        curSoul.clear();
        // Keyed by position, so a position sent twice keeps its last entry.
        for (const proto::formation_entry& e : d.cursoul) curSoul[static_cast<int>(e.pos)] = formationOf(e);
        nickname = d.nickname;
        head_sculpture = static_cast<int>(d.head_sculpture);
        showgirl = head_sculpture;
        component_count = static_cast<int>(d.component_count);
        component_limit = static_cast<int>(d.component_limit.value_or(200));
        component_smeltnum = static_cast<int>(d.component_smeltnum);

        // The enemy counts come from the device store and not from the answer; a difficulty with
        // nothing stored starts at 0.
        engine::KeyValueStore& kv = keyValues_();
        curenemyCount.easy = kv.getInt(data::enemyCountKey(data::MODE_EASY), 0);
        curenemyCount.normal = kv.getInt(data::enemyCountKey(data::MODE_NORMAL), 0);
        curenemyCount.hard = kv.getInt(data::enemyCountKey(data::MODE_HARD), 0);
    });
}

void playermodel::loadCores(Load& load) {
    // Emptied before the request goes out. The answer only adds entries, so a core left from an
    // earlier load would otherwise stay, perhaps in both maps.
    unlockedCore.clear();
    lockedCore.clear();
    if (links_.initCores) links_.initCores();
    sendLoad<proto::get_player_core>(load, {}, [this](const proto::get_player_core::Answer& a) {
        for (const proto::core_entry& c : a.cores) {
            const int order = static_cast<int>(c.coreorder);
            const int id = static_cast<int>(c.coreid);
            if (c.unlocked) {
                // For an unlocked core extra is its level, which the core service turns into the
                // value the core adds. With no service the value is 0 and the core adds nothing to
                // science_point.
                const int lv = static_cast<int>(c.extra);
                const int value = links_.coreValue ? links_.coreValue(id, lv) : 0;
                unlockedCore[order] = core_record{order, id, lv, value};
            } else {
                lockedCore[order] = locked_core_record{order, id};
            }
        }
        if (!links_.coreValue) engine::logf("playermodel: no core service; core values left at 0");
        calculateCoreAddition();
    });
}

void playermodel::loadSouls(Load& load) {
    haveSuit.clear();
    soulClothes.clear();
    soulDress.clear();
    soulWear.clear();
    soulConfig.clear();
    favor.clear();
    component.clear();
    gift_limit.clear();
    sendLoad<proto::get_player_soul>(load, {}, [this](const proto::get_player_soul::Answer& a) {
        for (const proto::soul_info& s : a.souls) {
            // An entry without an id has no key to be stored under, so it is skipped and the rest
            // still load.
            if (!s.soulid) continue;
            const int id = static_cast<int>(*s.soulid);
            haveSuit[id] = s.contract;
            soulClothes[id] = valuesOf(s.soul_clothes);
            soulDress[id] = listsOf(s.soul_dress);
            soulConfig[id] = valuesOf(s.soul_config);
            soulWear[id] = s.soul_wear;
            favor[id] = favor_record{static_cast<int>(s.favorlevel), static_cast<int>(s.favordegree)};
            // Only a soul with parts gets an entry, so one with nothing equipped has no key in
            // component.
            if (!s.component.empty()) {
                std::map<int, equipped_part>& parts = component[id];
                parts.clear();
                for (const proto::soul_component& c : s.component) {
                    const int pos = static_cast<int>(c.pos);
                    parts[pos] = equipped_part{pos, static_cast<int>(c.id), c.component_attr};
                }
            }
        }
    });
    sendLoad<proto::get_favor_gift_limit>(load, {}, [this](const proto::get_favor_gift_limit::Answer& a) {
        // The map stores GIFT_LIMIT minus the limit sent: were GIFT_LIMIT 10, a sent 3 would store
        // 7. The full amount is filled in first, for souls the answer leaves out; done afterwards
        // it would wipe out the subtracted values.
        for (int id = 1; id <= data::TOTAL_SOUL_COUNT; ++id) gift_limit[id] = data::GIFT_LIMIT;
        for (const proto::gift_limit_entry& g : a.gift_limit)
            gift_limit[static_cast<int>(g.soulid)] = data::GIFT_LIMIT - static_cast<int>(g.limit);
    });
}

void playermodel::loadItems(Load& load) {
    items.clear();
    itemStore = true;
    if (links_.initComponents) links_.initComponents();
    sendLoad<proto::get_player_items>(load, {}, [this](const proto::get_player_items::Answer& a) {
        for (const proto::server_item& s : a.items) {
            const int id = static_cast<int>(s.itemid);
            inventory_entry entry;
            entry.itemid = id;
            const data::ItemRow* row = data::item_data().find(id);
            // An item without a table row is still kept, with type 0.
            entry.itemtype = row ? row->bag_item_type : 0;
            entry.number = static_cast<int>(s.itemcount);
            entry.component_attrs = s.component_attrs;
            items[id] = std::move(entry);
        }
    });
}

void playermodel::loadAssists(Load& load) {
    helpgirl.clear();
    unhaveGirl.clear();
    // Every family starts as not owned. The answer then takes each owned type out of unhaveGirl
    // and puts it into helpgirl, so a type is never in both maps.
    for (const data::HelpGirlFamily& f : data::helpGirlFamilies(data::HelpGirl_data())) {
        std::string attr;
        // attr stays empty when the family's element index stands for no element.
        if (auto e = data::elementFromIndex(f.element)) attr = std::string(data::elementName(*e));
        unhaveGirl[f.type] = unhave_girl_record{f.type, f.id, attr};
    }
    sendLoad<proto::get_player_helpgirl>(load, {}, [this](const proto::get_player_helpgirl::Answer& a) {
        for (const proto::helpgirl_info& h : a.helpgirl) {
            const int type = static_cast<int>(h.helpgirltype);
            unhaveGirl.erase(type);
            helpgirl[type] = helpgirl_record{type,
                                             static_cast<int>(h.id),
                                             h.attr,
                                             static_cast<int>(h.status),
                                             static_cast<int>(h.exp),
                                             static_cast<int>(h.grade)};
        }
    });
}

void playermodel::loadLevelMode(Load& load) {
    sendLoad<proto::get_player_levelmode>(load, {}, [this](const proto::get_player_levelmode::Answer& a) {
        // Cleared only when the answer is here, so the old entries can be read until then. A
        // difficulty the answer leaves out ends without an entry.
        levelmode.clear();
        for (data::Difficulty d : data::kDifficulties) {
            if (const auto& entry = data::byDifficulty(a.mode, d))
                levelmode[std::string(data::difficultyKey(d))] = levelModeOf(*entry);
        }
    });
}

void playermodel::loadGuide(Load& load) {
    sendLoad<proto::get_guide_step>(load, {},
                                    [this](const proto::get_guide_step::Answer& a) { guide_step = a.step; });
}

void playermodel::loadServerTime(Load& load) {
    // Nothing is stored here, yet the answer counts towards the load, and a refused one fails it
    // like any other.
    sendLoad<proto::get_server_time>(load, {}, [](const proto::get_server_time::Answer&) {});
}

void playermodel::loadAlerts(Load& load) {
    sendLoad<proto::check_system_alert>(load, {}, [this](const proto::check_system_alert::Answer& a) {
        for (int64_t code : a.alert_system) {
            // Without a dispatcher the alert is only logged and the load goes on.
            if (links_.dispatchAlert) {
                links_.dispatchAlert(static_cast<int>(code));
            } else {
                engine::logf("playermodel: no alert flags; alert %lld not raised",
                             static_cast<long long>(code));
            }
        }
    });
}

void playermodel::calculateCoreAddition() {
    // The sum is built anew from the start value, so calling this again does not count a core
    // twice. Cores worth 5 and 7 leave science_point 12 above INIT_SCIENCE_POINT.
    basicmodel.init();
    basicmodel.science_point = data::INIT_SCIENCE_POINT;
    for (const auto& [order, core] : unlockedCore) basicmodel.science_point += core.strengthenValue;
}

// ============================================================ looks and costumes

void playermodel::changeSoulWear(int soulid, const std::string& element, std::function<void(int)> callback) {
    auto reply = [callback](int result) {
        if (callback) callback(result);
    };
    // Refusals found in the local maps call back before this function returns, while server
    // results call back later; a caller has to cope with both.
    if (!holds(haveSuit, soulid)) return reply(proto::result::change_soul_wear::kNotOwned);
    if (lookLevel(soulClothes, soulid, element) < 0)
        return reply(proto::result::change_soul_wear::kLookLocked);

    session_.rpc<proto::change_soul_wear>(
        {soulid, element}, owner_, [this, soulid, element, reply](const proto::change_soul_wear::Answer& a) {
            namespace r = proto::result::change_soul_wear;
            if (a.result == proto::result::kDone) {
                soulWear[soulid] = element;
                for (auto& [pos, entry] : curSoul) {
                    if (entry.fight_girl != soulid) continue;
                    // The new look drops both assists of the girl, because checkBattleArray
                    // accepts only assists whose attr equals the worn element.
                    entry = formation_entry{pos, soulid, std::nullopt, std::nullopt};
                    if (formation_screen* screen = openFormationScreen()) {
                        screen->refreshArray(pos, entry);
                        screen->updateArray(pos);
                    }
                    registerReplace();
                }
                return reply(proto::result::kDone);
            }
            // Only results the callback can act on pass through; anything else becomes kOther.
            if (a.result == r::kNotOwned || a.result == r::kLookLocked)
                return reply(static_cast<int>(a.result));
            reply(proto::result::kOther);
        });
}

void playermodel::changeSoulConfig(int soulid, const std::string& element, int dress,
                                   std::function<void(int, int)> callback) {
    auto reply = [callback](int result, int gained) {
        if (callback) callback(result, gained);
    };
    namespace r = proto::result::change_soul_config;
    if (!holds(haveSuit, soulid)) return reply(r::kNotOwned, 0);
    if (lookLevel(soulClothes, soulid, element) < 0) return reply(r::kLookLocked, 0);

    session_.rpc<proto::change_soul_config>(
        {soulid, element, dress}, owner_,
        [this, soulid, element, dress, reply](const proto::change_soul_config::Answer& a) {
            if (a.result == proto::result::kDone) {
                soulConfig[soulid][element] = dress;
                // favor is what this change earned and goes to the callback, while favorlevel and
                // favordegree replace the stored record whole. Without a gain the record is left
                // as it is.
                if (a.favor > 0)
                    favor[soulid] =
                        favor_record{static_cast<int>(a.favorlevel), static_cast<int>(a.favordegree)};
                for (const auto& [pos, entry] : curSoul) {
                    // The costume is stored for its look even when that look is not worn. The
                    // screen and the battle hear of it only for a squad member who wears this very
                    // element, since nothing visible changes otherwise.
                    auto worn = soulWear.find(soulid);
                    if (entry.fight_girl != soulid || worn == soulWear.end() || worn->second != element)
                        continue;
                    if (formation_screen* screen = openFormationScreen()) screen->updateArray(pos);
                    registerReplace();
                }
                return reply(proto::result::kDone, static_cast<int>(a.favor));
            }
            if (a.result == r::kNotOwned || a.result == r::kLookLocked || a.result == r::kDressNotOwned)
                return reply(static_cast<int>(a.result), 0);
            reply(proto::result::kOther, 0);
        });
}

// ============================================================ formation

playermodel::FormationCheck playermodel::checkBattleArray(
    const std::map<int, formation_entry>& entries) const {
    namespace r = proto::result::set_battlearray;
    FormationCheck check;
    std::set<int> girls;
    std::set<int> assists;
    // Entries accepted before the refusal are cleared, so a refused check never carries half a
    // formation.
    auto refuse = [&check](int result, int pos, int reason) {
        check.result = result;
        check.errpos = pos;
        check.errmsg = reason;
        check.entries.clear();
        return check;
    };
    // Positions are walked in ascending order and the first refusal ends the check, so errpos is
    // the lowest position that fails.
    for (const auto& [pos, given] : entries) {
        formation_entry entry = given;
        // The map key decides the position; a different pos inside the given entry is overwritten.
        entry.pos = pos;
        auto owned = haveSuit.find(entry.fight_girl);
        if (owned == haveSuit.end() || !owned->second) return refuse(r::kGirlRefused, pos, r::kGirlNotOwned);
        if (girls.count(entry.fight_girl)) return refuse(r::kGirlRefused, pos, r::kGirlTwice);
        auto wear = soulWear.find(entry.fight_girl);
        // A girl with no recorded look gets an empty element here, so an assist with an attr of
        // its own is refused for her.
        const std::string worn = wear == soulWear.end() ? std::string() : wear->second;
        for (const std::optional<int>& assist : {entry.first_assist, entry.second_assist}) {
            if (!assist) continue;
            auto girl = helpgirl.find(*assist);
            if (girl == helpgirl.end()) return refuse(r::kAssistRefused, pos, r::kAssistNotOwned);
            if (girl->second.attr != worn) return refuse(r::kAssistRefused, pos, r::kAssistOtherElement);
            // The set spans all positions. If assist 7 stands at positions 1 and 2 and passes the
            // tests above, position 1 takes it and position 2 is refused with kAssistTwice.
            if (assists.count(*assist)) return refuse(r::kAssistRefused, pos, r::kAssistTwice);
            assists.insert(*assist);
        }
        girls.insert(entry.fight_girl);
        check.entries.push_back(entry);
    }
    return check;
}

void playermodel::updateBattleArray(const std::map<int, formation_entry>& entries,
                                    std::function<void(int, int, int)> callback) {
    auto reply = [callback](int result, int errpos, int errmsg) {
        if (callback) callback(result, errpos, errmsg);
    };
    namespace r = proto::result::set_battlearray;
    FormationCheck check = checkBattleArray(entries);
    if (check.result != proto::result::kDone) return reply(check.result, check.errpos, check.errmsg);
    if (check.entries.empty()) return reply(r::kEmpty, 0, 0);
    // Positions are unique on both sides, so equal sizes and a match for every checked entry mean
    // the same formation, and no request is spent on it. With different sizes the comparison is
    // skipped.
    if (check.entries.size() == curSoul.size()) {
        bool same = true;
        for (const formation_entry& e : check.entries) {
            auto it = curSoul.find(e.pos);
            same = same && it != curSoul.end() && it->second.fight_girl == e.fight_girl &&
                   it->second.first_assist == e.first_assist && it->second.second_assist == e.second_assist;
        }
        if (same) return reply(r::kUnchanged, 0, 0);
    }

    proto::set_battlearray::Request request;
    for (const formation_entry& e : check.entries) request.battlearray.push_back(wireOf(e));
    session_.rpc<proto::set_battlearray>(
        request, owner_, [this, reply](const proto::set_battlearray::Answer& a) {
            if (a.result == proto::result::kDone) {
                // The formation in the answer is stored, not the one that was sent, so curSoul
                // follows the server should the two differ.
                curSoul.clear();
                for (const proto::formation_entry& e : a.cursoul)
                    curSoul[static_cast<int>(e.pos)] = formationOf(e);
                registerReplace();
                return reply(proto::result::kDone, 0, 0);
            }
            // errpos and errmsg are passed on only for these two refusals; with other results they
            // are 0.
            if (a.result == r::kGirlRefused || a.result == r::kAssistRefused)
                return reply(static_cast<int>(a.result), static_cast<int>(a.errpos),
                             static_cast<int>(a.errmsg));
            reply(proto::result::kOther, 0, 0);
        });
}

// ============================================================ unlocks from the inventory

void playermodel::unlockSoul(int soulid, const std::string& element, int count) {
    // Looks are keyed by element name, so an unknown name would add a look that belongs to no
    // element.
    if (!isElementName(element)) {
        engine::logf("playermodel: unlockSoul of soul %d names no element (\"%s\")", soulid, element.c_str());
        return;
    }
    if (holds(haveSuit, soulid)) {
        element_values& looks = soulClothes[soulid];
        int& look = looks.try_emplace(element, -1).first->second;  // an unknown look is locked
        // Count adds levels up to the cap: level 18 with count 5 ends at 20, and a locked look
        // with count 1 goes from -1 to 0.
        if (look < kTopClothesLevel) look = std::min(look + count, kTopClothesLevel);
        return;
    }
    haveSuit[soulid] = true;
    element_values& looks = soulClothes[soulid];
    element_lists& dresses = soulDress[soulid];
    element_values& config = soulConfig[soulid];
    // A new soul gets an entry for every element in all three maps, with each look locked and no
    // costume chosen.
    for (std::string_view e : data::kElementNames) {
        const std::string name(e);
        looks[name] = -1;
        // Costumes gained earlier are kept, because unlockDress also works for a soul not yet
        // owned.
        if (dresses[name].empty()) dresses[name] = {-1};
        config[name] = -1;
    }
    favor[soulid] = favor_record{0, 0};
    // Has to follow the loop, which locks every look. Counting starts from the locked -1, so count
    // 1 gives level 0 and count 3 gives level 2.
    looks[element] = std::min(-1 + count, kTopClothesLevel);
    soulWear[soulid] = element;
}

void playermodel::unlockDress(int soulid, const std::string& element, int dress) {
    if (!isElementName(element)) {
        engine::logf("playermodel: unlockDress of soul %d names no element (\"%s\")", soulid,
                     element.c_str());
        return;
    }
    element_lists& dresses = soulDress[soulid];
    // Gives every element a list that starts with -1, as unlockSoul does, so the order in which a
    // soul and its costume arrive does not matter.
    for (std::string_view e : data::kElementNames) {
        std::vector<int>& list = dresses[std::string(e)];
        if (list.empty()) list = {-1};
    }
    std::vector<int>& list = dresses[element];
    // A costume unlocked twice is listed once: {-1, 5} stays as it is when 5 comes again.
    if (std::find(list.begin(), list.end(), dress) == list.end()) list.push_back(dress);
}

void playermodel::setPlayerGuide(const std::string& step) {
    // Set at once, without waiting for the answer, whose result is not looked at.
    guide_step = step;
    session_.rpc<proto::set_guide_step>({step}, owner_, [](const proto::set_guide_step::Answer&) {});
}

std::optional<int> playermodel::wornModelId(int soulid) const {
    const data::MajorFactorRow* row = data::major_factor_data().find(soulid);
    if (!row) return std::nullopt;
    auto worn = soulWear.find(soulid);
    // A soul without a recorded look, such as one not yet owned, is shown in the default model of
    // its table row. A name that is no element gives nullopt below.
    const std::string element = worn != soulWear.end() ? worn->second : row->default_model;
    const std::optional<data::Element> e = data::elementFromName(element);
    if (!e) return std::nullopt;
    // Stays -1 when no costume is recorded for the look, the same value unlockSoul stores for a
    // new soul.
    int costume = -1;
    if (auto looks = soulConfig.find(soulid); looks != soulConfig.end()) {
        if (auto chosen = looks->second.find(element); chosen != looks->second.end()) costume = chosen->second;
    }
    return data::lookModelId(soulid, data::elementIndex(*e), costume);
}

// ============================================================ the battle and the formation screen

void playermodel::setFormationScreen(Owner owner, formation_screen* screen) {
    // The screen is borrowed, not owned; the owner kept beside it tells whether it is still there.
    formationOwner_ = std::move(owner);
    formationScreen_ = screen;
}

formation_screen* playermodel::openFormationScreen() const {
    // The owner is asked each time, since the pointer itself does not show that the screen has
    // gone. Callers fetch the screen anew for each use and do not keep it.
    if (!formationScreen_ || formationOwner_.isGone()) return nullptr;
    return formationScreen_;
}

void playermodel::registerReplace() {
    // The player's state can change with no battle linked; the change then stands and only the
    // replace is left out.
    if (links_.fight) {
        links_.fight->registerPlayerReplace();
    } else {
        engine::logf("playermodel: no battle to replace the squad in");
    }
}
