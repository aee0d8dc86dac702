/*
 * Answers questions about part pieces and changes them, both in the bag and on the girls who wear
 * them. The lookups join a piece's own record from the player model with the table rows for its
 * part, its set and its strengthen level; findPiece is the common way to the record. The requests
 * check what they can locally, send one message, and change the model when the answer arrives,
 * looking the piece up again at that point. putComponent and deleteComponent keep an entry's
 * number, its list of pieces and the model's total count in step, so bag pieces should be added
 * and removed through them.
 */
#include "controller/component_manager.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <utility>

#include "controller/item_manager.h"
#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "network/network.h"
#include "proto/Results.h"

namespace {

// Maps the attribute keys used in tables and messages to the texts shown on screen. A key missing
// here has no shown name, and the callers below then fall back to an empty text or to the key
// itself.
struct AttrNames {
    const char* attr;
    const char* main;  // nullptr: never a main attribute
    const char* sub;
};
// The main name of ex_defence_point ("减伤") differs from its sub name ("免伤").
constexpr AttrNames kAttrNames[] = {
    {"defence", "防御", "防御"},         {"dodge", "闪避", "闪避"},
    {"critical", "暴击", "暴击"},        {"strike", "强击", "强击"},
    {"ex_attack_point", "加伤", "加伤"}, {"ex_defence_point", "减伤", "免伤"},
    {"spellpower", nullptr, "奥义"},
};

// Ordered by quality, 1 to 6, and indexed with quality - 1, so the order of the names matters.
constexpr std::array<const char*, 6> kQualityFrames = {"bg_white",  "bg_green",  "bg_blue",
                                                       "bg_purple", "bg_orange", "bg_yellow"};
constexpr const char* kGenericPicture = "parts/8900001.png";

void raiseBagRedDot() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        UPDATE_RED_DOT_EVENT, engine::Record{{"updateBag", true}});
}

}  // namespace

// Quality 3 with style 1 gives "parts/bg_blue_1.png", and with another style "parts/bg_blue.png".
// A quality outside 1 to 6 takes the white frame, which keeps the index inside the array.
std::string component_quality_frame(int quality, int style) {
    const size_t index = quality >= 1 && quality <= 6 ? static_cast<size_t>(quality - 1) : 0;
    return std::string("parts/") + kQualityFrames[index] + (style == 1 ? "_1.png" : ".png");
}

// Null has two causes: an unknown key, and a key such as spellpower that has no main name. Callers
// must test it before building a string.
const char* component_main_name(const std::string& attr) {
    for (const AttrNames& a : kAttrNames)
        if (attr == a.attr) return a.main;
    return nullptr;
}

const char* component_sub_name(const std::string& attr) {
    for (const AttrNames& a : kAttrNames)
        if (attr == a.attr) return a.sub;
    return nullptr;
}

// Lists the sub attributes that are present in the message, in the fixed order of the table below,
// which is also the order in which they are shown. Presence decides, not size: a value of 0 that
// was sent is listed, while an absent one is left out.
std::vector<std::pair<std::string, int>> component_rolled_subs(const proto::sub_attrs& s) {
    const std::pair<const char*, const std::optional<int64_t>*> fields[] = {
        {"defence", &s.defence},
        {"dodge", &s.dodge},
        {"strike", &s.strike},
        {"critical", &s.critical},
        {"spellpower", &s.spellpower},
        {"ex_attack_point", &s.ex_attack_point},
        {"ex_defence_point", &s.ex_defence_point}};
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [attr, value] : fields)
        if (*value) out.emplace_back(attr, static_cast<int>(**value));
    return out;
}

component_manager::component_manager(playermodel& model, network& session, item_manager& items,
                                     const data::ComponentTable& parts,
                                     const data::ComponentEffectTable& sets,
                                     const data::ComponentStrengthenTable& strengthen,
                                     const data::MajorFactorTable& souls,
                                     std::function<void()> changeComponent)
    : model_(model),
      session_(session),
      items_(items),
      parts_(parts),
      sets_(sets),
      strengthen_(strengthen),
      souls_(souls),
      changeComponent_(std::move(changeComponent)),
      table_(strengthen) {}

// Builds the strengthen index anew in place of the one made in the constructor, and only then
// marks the manager as ready.
void component_manager::init() {
    table_ = data::PartStrengthenIndex(strengthen_);
    ready_ = true;
}

// ============================================================ one piece

const data::ComponentRow* component_manager::partRow(int itemid) const {
    return parts_.find(itemid);
}

// The kind of order chooses the place to search: a number looks in the bag, a text looks at what a
// girl wears. For a worn piece the part in the slot must also have the given id, so a stale
// address does not return a different part. The pointer leads into the model and must not be kept
// across adding or removing pieces.
const component_piece* component_manager::findPiece(int itemid, const PartOrder& order) const {
    if (const int* index = std::get_if<int>(&order)) {
        auto entry = model_.items.find(itemid);
        if (entry == model_.items.end() || *index < 1 ||
            static_cast<size_t>(*index) > entry->second.component_attrs.size())
            return nullptr;
        return &entry->second.component_attrs[static_cast<size_t>(*index) - 1];
    }
    const auto slot = component_slot_of(std::get<std::string>(order));
    if (!slot) return nullptr;
    auto girl = model_.component.find(slot->first);
    if (girl == model_.component.end()) return nullptr;
    auto part = girl->second.find(slot->second);
    if (part == girl->second.end() || part->second.id != itemid) return nullptr;
    return &part->second.component_attr;
}

// Reuses the const search and takes the const off its result, which is allowed because the model
// was handed to this manager as writable. Changes made through the pointer go straight into the
// player's data.
component_piece* component_manager::findPiece(int itemid, const PartOrder& order) {
    return const_cast<component_piece*>(std::as_const(*this).findPiece(itemid, order));
}

std::unique_ptr<engine::Sprite> component_manager::create_component_icon(
    int itemid, const std::optional<PartOrder>& order, int style) const {
    // A part without a table row still gets an icon, with the frame of quality 1.
    const data::ComponentRow* row = partRow(itemid);
    auto frame = engine::Sprite::createWithSpriteFrameName(component_quality_frame(row ? row->equip_quality : 1, style));
    frame->setAnchorPoint({0.5f, 0.5f});
    std::string picture = kGenericPicture;
    // The picture depends on the set of the single piece, not on the part id. Without an order, or
    // when the piece or its set is not found, the generic picture stays.
    if (order) {
        const component_piece* piece = findPiece(itemid, *order);
        const data::ComponentEffectRow* set =
            piece ? sets_.tryFind(static_cast<int>(piece->effect)) : nullptr;
        if (set) picture = "parts/" + set->image_id + ".png";
    }
    auto setPicture = engine::Sprite::createWithSpriteFrameName(picture);
    const engine::Size size = frame->getContentSize();
    // The picture is centred on the frame, and its name "effect" lets a caller find and replace it
    // later.
    setPicture->setPosition(size.width / 2, size.height / 2);
    frame->addChild(std::move(setPicture), 1, "effect");
    return frame;
}

// Gives 0 both for an unknown part and for a level the index has no value for, so callers can add
// or print the result without a test.
int component_manager::mainValue(int itemid, int extra) const {
    const data::ComponentRow* row = partRow(itemid);
    if (!row) return 0;
    return table_.mainValue(*row, extra).value_or(0);
}

// The column name is built from the key, so "dodge" reads "sub_dodge". The rolled value is
// multiplied by SUB_ATTR_FACTOR and the base is not: base 10 and a roll of 3 give 10 plus 3 times
// the factor. A missing row or column counts as base 0.
int component_manager::calculateSubAttr(int itemid, const std::string& attr, int rolled) const {
    const data::ComponentRow* row = partRow(itemid);
    const int base = row ? row->getInt("sub_" + attr).value_or(0) : 0;
    return base + rolled * SUB_ATTR_FACTOR;
}

// Builds the text from whatever is found. Without the piece, the main value is that of level 0 and
// the sub attributes and the set text are left out; without a main name, the name stays empty.
std::string component_manager::initComponentIntro(int itemid, const PartOrder& order) const {
    const data::ComponentRow* row = partRow(itemid);
    const component_piece* piece = findPiece(itemid, order);
    const char* attr = row && row->main_attr ? data::mainAttrName(*row->main_attr) : nullptr;
    const char* mainName = attr ? component_main_name(attr) : nullptr;
    const int extra = piece ? static_cast<int>(piece->extra) : 0;

    std::string text = "主属性: \n   ";
    text += std::string(mainName ? mainName : "") + " + " + std::to_string(mainValue(itemid, extra)) + "\n";
    text += "副属性: \n   ";
    if (piece) {
        // Each entry ends with a comma and a blank, the last one too.
        for (const auto& [sub, rolled] : component_rolled_subs(piece->sub_attr)) {
            const char* name = component_sub_name(sub);
            text += std::string(name ? name : sub) + " + " +
                    std::to_string(calculateSubAttr(itemid, sub, rolled)) + ", ";
        }
    }
    text += "\n\n";
    const data::ComponentEffectRow* set = piece ? sets_.tryFind(static_cast<int>(piece->effect)) : nullptr;
    if (set) text += set->intro;
    return text;
}

// Needs both the table row and the held piece. An unknown set alone is no failure and only leaves
// the name empty.
std::optional<component_info> component_manager::getComponentInfo(int itemid, const PartOrder& order) const {
    const data::ComponentRow* row = partRow(itemid);
    const component_piece* piece = findPiece(itemid, order);
    if (!row || !piece) return std::nullopt;
    const data::ComponentEffectRow* set = sets_.tryFind(static_cast<int>(piece->effect));
    return component_info{set ? set->name : std::string(), row->equip_quality};
}

int component_manager::getExtraPoint(int itemid, const PartOrder& order) const {
    const component_piece* piece = findPiece(itemid, order);
    return piece ? static_cast<int>(piece->extra) : 0;
}

// True while the index has a level after the piece's present one for this quality. A piece that is
// not found counts as level 0, so the answer does not prove that the piece is held.
bool component_manager::getStrengthenStatus(int itemid, const PartOrder& order) const {
    const data::ComponentRow* row = partRow(itemid);
    return row && table_.nextLevel(row->equip_quality, getExtraPoint(itemid, order)) != nullptr;
}

// Fills what it can and returns early for an unknown part, with the level as the only field set.
// The list of materials stays empty when there is no next level.
component_strengthen_info component_manager::getStrengthenInfo(int itemid, const PartOrder& order) const {
    component_strengthen_info info;
    const data::ComponentRow* row = partRow(itemid);
    const component_piece* piece = findPiece(itemid, order);
    info.extra = piece ? static_cast<int>(piece->extra) : 0;
    if (!row) return info;
    const char* attr = row->main_attr ? data::mainAttrName(*row->main_attr) : nullptr;
    const char* name = attr ? component_main_name(attr) : nullptr;
    info.now = {name ? name : "", mainValue(itemid, info.extra)};
    info.next.name = info.now.name;
    const data::ComponentStrengthenRow* step = table_.nextLevel(row->equip_quality, info.extra);
    info.next.value = step ? mainValue(itemid, info.extra + 1) : row->mainBase().value_or(0);
    if (piece) {
        // These are the sub values at the present level. The manager does not predict what a
        // strengthening will do to them; the new rolls come with the answer.
        for (const auto& [sub, rolled] : component_rolled_subs(piece->sub_attr)) {
            const char* subName = component_sub_name(sub);
            info.subs.emplace_back(subName ? subName : sub, calculateSubAttr(itemid, sub, rolled));
        }
    }
    if (step)
        for (const data::ItemCount& m : step->materials) info.materials.push_back({m.id, m.num});
    return info;
}

// ============================================================ lists

std::vector<std::string> component_manager::getSoulComponentConditions(int soulid) const {
    // For soul 7 the list starts with "soul_7" and "all"; the career and the attack type follow if
    // the soul has a row. Matched against a part's equip condition in filterComponent, these are
    // the texts a part for this girl can carry.
    std::vector<std::string> conditions = {"soul_" + std::to_string(soulid), "all"};
    if (const data::MajorFactorRow* soul = souls_.find(soulid)) {
        conditions.push_back(soul->career);
        conditions.push_back(soul->attacktype);
    }
    return conditions;
}

std::vector<component_candidate> component_manager::filterComponent(
    const std::optional<std::vector<int>>& qualities, const std::optional<std::vector<int>>& slots,
    const std::optional<std::vector<std::string>>& conditions) const {
    // A list that is not given lets everything through, whereas a given but empty list matches
    // nothing.
    auto within = [](const auto& list, const auto& value) {
        return !list || std::find(list->begin(), list->end(), value) != list->end();
    };
    std::vector<component_candidate> out;
    for (const auto& [id, entry] : model_.items) {
        if (entry.itemtype != data::kITEM_COMPONENT) continue;
        const data::ComponentRow* row = partRow(id);
        if (!row) continue;
        // The three tests look at the part's row, so they hold for all pieces of that part at
        // once. A missing slot is compared as 0 and a missing condition as an empty text.
        if (!within(qualities, row->equip_quality) || !within(slots, row->pos.value_or(0)) ||
            !within(conditions, row->equip_condition.value_or("")))
            continue;
        for (size_t i = 0; i < entry.component_attrs.size(); ++i) {
            const component_piece& piece = entry.component_attrs[i];
            // The order is taken before sorting, so i + 1 still names the piece's place in the bag
            // after the list has been rearranged.
            out.push_back({id, static_cast<int>(i + 1), piece, row->equip_quality,
                           static_cast<int>(piece.effect), static_cast<int>(piece.extra)});
        }
    }
    // Both sides are compared with "greater", so the best come first: quality 5 level 2, then
    // quality 5 level 1, then quality 4 level 9. The item id and order at the end of the key tell
    // any two pieces apart, which makes the result the same every time.
    std::sort(out.begin(), out.end(), [](const component_candidate& a, const component_candidate& b) {
        return std::tie(a.quality, a.extra, a.itemid, a.effect, a.order) >
               std::tie(b.quality, b.extra, b.itemid, b.effect, b.order);
    });
    return out;
}

// A girl without an entry in the model gets an empty list, by way of the null passed on.
component_list component_manager::getSoulComponentlist(int soulid) const {
    auto girl = model_.component.find(soulid);
    if (girl == model_.component.end()) return getComponentlistByData(nullptr);
    std::vector<equipped_part> records;
    for (const auto& [pos, part] : girl->second) records.push_back(part);
    return getComponentlistByData(&records);
}

// Works on records that need not belong to the player's own model. It first gathers the attributes
// of each part and counts the pieces per set id, then turns the counts into set bonuses.
component_list component_manager::getComponentlistByData(const std::vector<equipped_part>* records) const {
    component_list list;
    if (!records) return list;
    std::map<int, int> pieces;  // set id -> pieces worn
    for (const equipped_part& record : *records) {
        PartAttrs entry;
        const data::ComponentRow* row = partRow(record.id);
        const char* attr = row && row->main_attr ? data::mainAttrName(*row->main_attr) : nullptr;
        // A main attribute without a known key is left out, because the key is what the value is
        // stored under.
        if (attr) entry.main[attr] = mainValue(record.id, static_cast<int>(record.component_attr.extra));
        for (const auto& [sub, rolled] : component_rolled_subs(record.component_attr.sub_attr))
            entry.sub[sub] = calculateSubAttr(record.id, sub, rolled);
        // One entry is added for each record, even when the part has no row; its main attributes
        // are then empty.
        list.parts.parts.push_back(std::move(entry));
        ++pieces[static_cast<int>(record.component_attr.effect)];
    }
    for (const auto& [id, count] : pieces) {
        const data::ComponentEffectRow* set = sets_.tryFind(id);
        // The test on need_count also guards the division below against zero.
        if (!set || set->need_count <= 0) continue;
        // Whole sets only: with a need of 2, three pieces give 1 set and four give 2. The bonus is
        // multiplied by that number and the id is listed as often, and different sets that raise
        // the same attribute add up.
        const int sets = count / set->need_count;
        if (sets == 0) continue;
        list.parts.effect[set->attr] += set->value * sets;
        list.sets.insert(list.sets.end(), static_cast<size_t>(sets), id);
    }
    return list;
}

// ============================================================ bag bookkeeping

void component_manager::putComponent(int itemid, int count, const std::vector<component_piece>& records) {
    auto it = model_.items.find(itemid);
    if (it == model_.items.end()) {
        inventory_entry entry;
        entry.itemid = itemid;
        entry.itemtype = data::kITEM_COMPONENT;
        entry.number = count;
        entry.component_attrs = records;
        model_.items.emplace(itemid, std::move(entry));
    } else {
        it->second.number += count;
        it->second.component_attrs.insert(it->second.component_attrs.end(), records.begin(), records.end());
    }
    model_.component_count += count;
}

// Removes one piece by its 1-based order and returns false, with a log line and no change, when
// the part or the order does not exist. The pieces behind it move up: once order 2 is gone, the
// old order 3 is order 2. Orders a caller noted earlier may therefore name other pieces
// afterwards.
bool component_manager::deleteComponent(int itemid, int order) {
    auto it = model_.items.find(itemid);
    if (it == model_.items.end()) {
        engine::logf("component_manager: part %d is not held; nothing deleted", itemid);
        return false;
    }
    std::vector<component_piece>& pieces = it->second.component_attrs;
    if (order < 1 || order > static_cast<int>(pieces.size())) {
        engine::logf("component_manager: part %d has no piece %d (%zu held); nothing deleted", itemid, order,
                     pieces.size());
        return false;
    }
    pieces.erase(pieces.begin() + (order - 1));
    it->second.number -= 1;
    // The entry goes with its last piece, which leaves the reference to its pieces dangling, so
    // nothing may use that reference from here on.
    if (it->second.number <= 0) model_.items.erase(it);
    model_.component_count -= 1;
    return true;
}

// ============================================================ requests

bool component_manager::inFormation(int soulid) const {
    return std::any_of(model_.curSoul.begin(), model_.curSoul.end(),
                       [soulid](const auto& entry) { return entry.second.fight_girl == soulid; });
}

// Tells the fight of changed parts when the girl is in the formation. Call it after the model
// holds the new state, because the listener takes no arguments and has to read what it needs
// elsewhere.
void component_manager::tellFight(int soulid) const {
    if (inFormation(soulid) && changeComponent_) changeComponent_();
}

void component_manager::strengthenComponent(int itemid, const PartOrder& order,
                                            std::function<void(int)> callback) {
    // Lets the code below report a result without testing for an empty callback each time. Local
    // refusals are reported before this method returns, so a caller must be ready for its callback
    // to run at once.
    auto reply = [callback](int64_t result) {
        if (callback) callback(static_cast<int>(result));
    };
    namespace r = proto::result::strengthen_component;
    const component_piece* piece = findPiece(itemid, order);
    const data::ComponentRow* row = partRow(itemid);
    if (!piece || !row) {
        engine::logf("component_manager: no piece %s to strengthen",
                     component_part_key(itemid, order).c_str());
        return reply(proto::result::kOther);
    }
    const data::ComponentStrengthenRow* step =
        table_.nextLevel(row->equip_quality, static_cast<int>(piece->extra));
    // The level is checked before the materials, so a piece at the top reports that even when
    // materials are short too.
    if (!step) return reply(r::kTopLevel);
    std::vector<proto::drop_entry> consume;
    // The amounts are checked and collected in one pass. The same list goes out with the request
    // and is taken from the bag after success, so what is removed is what was offered.
    for (const data::ItemCount& m : step->materials) {
        if (items_.getItemNumber(m.id) < m.num) return reply(r::kMaterialsShort);
        consume.push_back({m.id, m.num});
    }

    proto::strengthen_component::Request request;
    std::optional<std::pair<int, int>> slot;
    if (const std::string* address = std::get_if<std::string>(&order)) {
        slot = component_slot_of(*address);
        request.componentType = r::kWorn;
        // The address is known to parse here, because findPiece above has already found a piece
        // through it.
        request.soul = slot->first;
        request.pos = slot->second;
    } else {
        request.componentType = r::kInBag;
        request.id = itemid;
        request.order = std::get<int>(order);
    }
    request.consume_item = consume;
    session_.rpc<proto::strengthen_component>(
        request, owner_,
        [this, itemid, order, slot, consume, reply](const proto::strengthen_component::Answer& a) {
            if (a.result == proto::result::kDone) {
                // The piece is searched again, since the pointer from before the request may be
                // invalid by now. If it has gone, the event is logged, but the materials are still
                // used up and success is still reported.
                if (component_piece* held = findPiece(itemid, order); held && a.component) {
                    // Only the level and the rolled values are taken over; the set and the lock of
                    // the held piece stay as they are.
                    held->extra = a.component->extra;
                    held->sub_attr = a.component->sub_attr;
                } else {
                    engine::logf("component_manager: the strengthened piece %s is no longer held",
                                 component_part_key(itemid, order).c_str());
                }
                // Only a worn piece has a slot, so strengthening in the bag does not disturb the
                // fight.
                if (slot) tellFight(slot->first);
                for (const proto::drop_entry& m : consume)
                    items_.deleteItem(static_cast<int>(m.dropid), static_cast<int>(m.dropNum));
                return reply(proto::result::kDone);
            }
            // The two refusals that a caller can explain to the player pass through unchanged, and
            // the rest become the general failure.
            if (a.result == r::kTopLevel || a.result == r::kMaterialsShort) return reply(a.result);
            reply(proto::result::kOther);
        });
}

void component_manager::smeltComponent(std::vector<proto::smelt_entry> list, SmeltCallback callback) {
    namespace r = proto::result::smelt_component;
    if (list.empty()) {
        if (callback) callback(static_cast<int>(r::kEmptyList), {}, {});
        return;
    }
    // Removing the pieces one after another must keep the orders of the rest valid.
    std::sort(list.begin(), list.end(), [](const proto::smelt_entry& a, const proto::smelt_entry& b) {
        return std::tie(a.itemid, a.order) > std::tie(b.itemid, b.order);
    });
    proto::smelt_component::Request request;
    request.smeltlist = list;
    session_.rpc<proto::smelt_component>(
        request, owner_, [this, list, callback](const proto::smelt_component::Answer& a) {
            if (a.result == proto::result::kDone) {
                // Removal comes before the answer's items are entered, while the orders that were
                // sent still match the bag.
                for (const proto::smelt_entry& e : list)
                    deleteComponent(static_cast<int>(e.itemid), static_cast<int>(e.order));
                for (const proto::server_item& item : a.items) items_.setItemByServerItem(item);
                std::vector<proto::drop_entry> refunds;
                // Returned items are entered like the others, and the number that
                // setItemByServerItem returns is passed to the caller as the refund's amount.
                for (const proto::server_item& item : a.return_items)
                    refunds.push_back({item.itemid, items_.setItemByServerItem(item)});
                for (const proto::smelt_award& award : a.smeltawards)
                    model_.component_smeltnum += static_cast<int>(award.smeltnum);
                raiseBagRedDot();
                if (callback) callback(static_cast<int>(proto::result::kDone), a.smeltawards, refunds);
                return;
            }
            // The general failure brings the bag's parts back in line with the answer: the part
            // entries are dropped and rebuilt from its items, and the total is set from it instead
            // of being counted. Entries of other types are kept unless the answer lists the same
            // id.
            if (a.result == proto::result::kOther) {
                std::erase_if(model_.items, [](const auto& entry) {
                    return entry.second.itemtype == data::kITEM_COMPONENT;
                });
                for (const proto::server_item& item : a.items) {
                    const data::ComponentRow* row = partRow(static_cast<int>(item.itemid));
                    inventory_entry entry;
                    entry.itemid = static_cast<int>(item.itemid);
                    // The type comes from the table row where there is one, and otherwise the item
                    // is entered as a part.
                    entry.itemtype = row ? row->bag_item_type : data::kITEM_COMPONENT;
                    entry.number = static_cast<int>(item.itemcount);
                    entry.component_attrs = item.component_attrs;
                    model_.items[entry.itemid] = std::move(entry);
                }
                model_.component_count = static_cast<int>(a.component_count.value_or(0));
                raiseBagRedDot();
                if (callback) callback(static_cast<int>(proto::result::kOther), {}, {});
                return;
            }
            // Any other answer changed nothing here; the caller still hears of it.
            raiseBagRedDot();
            if (callback) callback(static_cast<int>(a.result), {}, {});
        });
}

void component_manager::setComponent(int soulid, int pos, int itemid, int order,
                                     std::function<void(int)> callback) {
    auto reply = [callback](int64_t result) {
        if (callback) callback(static_cast<int>(result));
    };
    const data::ComponentRow* row = partRow(itemid);
    // A part fits the one slot its row names, and a mismatch is refused without a request. A row
    // without a slot counts as slot 0, and an unknown part is refused with the same code.
    if (!row || row->pos.value_or(0) != pos) return reply(proto::result::set_component::kWrongSlot);
    session_.rpc<proto::set_component>(
        {soulid, pos, itemid, order}, owner_,
        [this, soulid, pos, itemid, order, reply](const proto::set_component::Answer& a) {
            const bool done = a.result == proto::result::kDone;
            // The bag is searched again because it may have changed while the request ran. If the
            // piece has gone, the model stays as it is and the caller is told of a failure.
            const component_piece* piece = done ? findPiece(itemid, PartOrder(order)) : nullptr;
            if (done && !piece)
                engine::logf("component_manager: the bag piece %d-%d to equip is no longer held", itemid,
                             order);
            if (piece) {
                equipped_part record;
                record.id = itemid;
                record.pos = pos;
                // The values are copied before deleteComponent erases the element that piece
                // points to. A worn piece carries no lock, so the flag is cleared.
                record.component_attr = component_piece{piece->effect, piece->extra, piece->sub_attr, false};
                deleteComponent(itemid, order);
                auto& slots = model_.component[soulid];
                // A part already in the slot goes back to the bag, unlocked and behind the pieces
                // held under its id. The total count ends where it began, because one piece left
                // and one came back.
                if (auto old = slots.find(pos); old != slots.end()) {
                    component_piece back = old->second.component_attr;
                    back.lock = false;
                    putComponent(old->second.id, 1, {back});
                    slots.erase(old);
                }
                slots[pos] = record;
                // Called once the slot holds the new part, so a listener that reads the model
                // finds it there.
                tellFight(soulid);
            }
            raiseBagRedDot();
            reply(piece ? proto::result::kDone : proto::result::kOther);
        });
}

void component_manager::detachComponent(int soulid, int pos, std::function<void(int)> callback) {
    auto reply = [callback](int64_t result) {
        if (callback) callback(static_cast<int>(result));
    };
    // An empty slot is answered at once and nothing is sent.
    auto girl = model_.component.find(soulid);
    if (girl == model_.component.end() || !girl->second.count(pos))
        return reply(proto::result::detach_component::kEmptySlot);
    session_.rpc<proto::detach_component>(
        {soulid, pos}, owner_, [this, soulid, pos, reply](const proto::detach_component::Answer& a) {
            // The girl and the slot are looked up afresh, as the iterator from before the request
            // may no longer be valid. A slot emptied in the meantime turns even a positive answer
            // into the general failure, which keeps the piece from entering the bag twice.
            auto girl = model_.component.find(soulid);
            const bool held = girl != model_.component.end() && girl->second.count(pos);
            const bool done = a.result == proto::result::kDone && held;
            if (done) {
                // A copy, because the slot is erased before this step ends. The piece returns to
                // the bag unlocked, as after a swap in setComponent.
                const equipped_part record = girl->second.at(pos);
                component_piece back = record.component_attr;
                back.lock = false;
                putComponent(record.id, 1, {back});
                girl->second.erase(pos);
                tellFight(soulid);
            }
            // The red dot event is raised on failure too, before the caller hears the result.
            raiseBagRedDot();
            reply(done ? proto::result::kDone : proto::result::kOther);
        });
}
