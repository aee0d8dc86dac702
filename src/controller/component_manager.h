#pragma once
// component_manager: the one service for equipment parts. A part is an item of
// category kITEM_COMPONENT whose pieces lie either in the bag (the inventory
// entry's component_attrs) or in one of a girl's four slots (the player
// model's component[soul][pos]); component_key.h says how a piece is named.
// The service keeps no state of its own besides the strengthen table, built by
// init() at each login: every piece lives in the player model, read on each
// call.
//
// It gives what a piece is worth (main value with its strengthen bonus, sub
// values, set effects), the part icon and intro text, the sorted part lists the
// screens show, and the four requests: strengthen, smelt, equip and detach.
// Each request checks locally with the server's own result codes first (no
// request then), changes the player model only after the server's answer, and
// reports through its callback with a result code. Its answers belong to the
// service: one that arrives after the asking screen has gone still changes the
// model (the callback must check its own screen).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/component_key.h"
#include "data/ComponentEffectTable.h"
#include "data/ComponentStrengthenTable.h"
#include "data/ComponentTable.h"
#include "data/PartRules.h"
#include "data/UnitTables.h"
#include "engine/scene/Sprite.h"
#include "fight/model_manager.h"
#include "model/playermodel.h"
#include "network/net_owner.h"
#include "proto/Messages.h"

class item_manager;
class network;

// Largest sub-attribute gain of one strengthen step (shown as "+8~20"), and the
// weight of a rolled sub attribute in its value.
inline constexpr int MAX_COMPONENT_SUB_ATTR = 20;
inline constexpr int SUB_ATTR_FACTOR = 1;

// Display names of the part attributes: the main name (by main_attr 1..6) and
// the sub name (by attribute); nullptr for an unknown one.
const char* component_main_name(const std::string& attr);
// The quality frame of a part picture: "parts/bg_<colour>.png", style 1 the "_1" form; quality out of 1..6 reads 1.
std::string component_quality_frame(int quality, int style = 0);
const char* component_sub_name(const std::string& attr);

// The rolled sub attributes of a piece in the record's order: (attribute, rolled).
std::vector<std::pair<std::string, int>> component_rolled_subs(const proto::sub_attrs& subs);

// What a set of worn pieces gives: one entry per piece and the totals of the
// complete sets (SoulComponents, for the unit attribute model), with the active
// set list, each set id once per completed set (order not defined).
struct component_list {
    SoulComponents parts;
    std::vector<int> sets;
};

// One bag piece of filterComponent.
struct component_candidate {
    int itemid = 0;
    int order = 0;  // bag order
    component_piece attr;
    int quality = 0;
    int effect = 0;
    int extra = 0;
};

// What the strengthen pop-ups show of one step.
struct component_strengthen_info {
    struct Line {
        std::string name;  // main display name
        int value = 0;
    };
    Line now;                                       // the main value now
    Line next;                                      // after the step (the base at the top level)
    std::vector<std::pair<std::string, int>> subs;  // sub display name -> value, record order
    std::vector<proto::drop_entry> materials;       // of the step; empty at the top level
    int extra = 0;                                  // the level now
};

struct component_info {
    std::string name;  // the set's name
    int equip_quality = 0;
};

class component_manager {
public:
    static component_manager& getInstance();  // the Game's

    // `changeComponent` tells the battle that a formation girl's parts changed
    // (registerPlayerChangeComponent of FightManager). Everything given outlives the service.
    component_manager(playermodel& model, network& session, item_manager& items,
                      const data::ComponentTable& parts, const data::ComponentEffectTable& sets,
                      const data::ComponentStrengthenTable& strengthen, const data::MajorFactorTable& souls,
                      std::function<void()> changeComponent);
    component_manager(const component_manager&) = delete;
    component_manager& operator=(const component_manager&) = delete;

    // Builds the strengthen table [quality][level] (qualities 1..5); sends nothing.
    void init();
    bool isReady() const { return ready_; }

    // ---- One piece (bag order or slot address).
    // The piece, or nullptr when none is held under that id and order.
    const component_piece* findPiece(int itemid, const PartOrder& order) const;
    // Quality frame with the piece's set picture; without an order the generic part picture.
    std::unique_ptr<engine::Sprite> create_component_icon(
        int itemid, const std::optional<PartOrder>& order = std::nullopt, int style = 0) const;
    std::string initComponentIntro(int itemid, const PartOrder& order) const;
    std::optional<component_info> getComponentInfo(int itemid, const PartOrder& order) const;
    int getExtraPoint(int itemid, const PartOrder& order) const;  // 0 for a piece not held
    // Main value: the catalogue base plus the bonus of the strengthen level (0 at level 0).
    int mainValue(int itemid, int extra) const;
    // Catalogue base ("sub_" + name) + rolled x SUB_ATTR_FACTOR.
    int calculateSubAttr(int itemid, const std::string& attr, int rolled) const;
    bool getStrengthenStatus(int itemid, const PartOrder& order) const;  // a next level exists
    component_strengthen_info getStrengthenInfo(int itemid, const PartOrder& order) const;

    // ---- Lists.
    // "soul_" + id, "all", the girl's career and attack type.
    std::vector<std::string> getSoulComponentConditions(int soulid) const;
    // Bag pieces whose part has its quality, slot and wearer condition in the lists given
    // (nullopt matches everything), locked ones too; by quality, level, item id, set id and
    // order, each descending.
    std::vector<component_candidate> filterComponent(
        const std::optional<std::vector<int>>& qualities, const std::optional<std::vector<int>>& slots,
        const std::optional<std::vector<std::string>>& conditions) const;
    component_list getSoulComponentlist(int soulid) const;
    // The pieces of a girl's slots or of an arena fighter; nullptr: nothing.
    component_list getComponentlistByData(const std::vector<equipped_part>* records) const;

    // ---- Bag bookkeeping (component_count follows; no event).
    void putComponent(int itemid, int count, const std::vector<component_piece>& records);
    bool deleteComponent(int itemid, int order);  // false (logged) when not held

    // ---- Requests.
    // 1 done; 2 top level; 3 a material short; 0 other.
    void strengthenComponent(int itemid, const PartOrder& order, std::function<void(int result)> callback);
    // 1 done (with the awards and the refunded materials); 2 empty list; 0 refused, the bag's
    // parts taken again from the answer. Another answer calls back with its result, nothing changed.
    using SmeltCallback = std::function<void(int result, const std::vector<proto::smelt_award>& awards,
                                             const std::vector<proto::drop_entry>& refunds)>;
    void smeltComponent(std::vector<proto::smelt_entry> list, SmeltCallback callback);
    // Equips the bag piece `order` of `itemid` in the slot; the piece there goes back to the bag.
    // 1 done; 3 the part does not fit the slot; 0 other.
    void setComponent(int soulid, int pos, int itemid, int order, std::function<void(int result)> callback);
    // 1 done; 2 the slot is empty; 0 other.
    void detachComponent(int soulid, int pos, std::function<void(int result)> callback);

private:
    const data::ComponentRow* partRow(int itemid) const;
    component_piece* findPiece(int itemid, const PartOrder& order);
    bool inFormation(int soulid) const;
    void tellFight(int soulid) const;

    playermodel& model_;
    network& session_;
    item_manager& items_;
    const data::ComponentTable& parts_;
    const data::ComponentEffectTable& sets_;
    const data::ComponentStrengthenTable& strengthen_;
    const data::MajorFactorTable& souls_;
    std::function<void()> changeComponent_;
    data::PartStrengthenIndex table_;
    bool ready_ = false;
    OwnerToken owner_;
};
