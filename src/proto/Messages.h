#pragma once
// clang-format off
// The message catalogue: a struct per record type and a request and an answer
// struct per message of res/proto/c2s.schema and s2c.schema (pushes, in
// namespace push). Written by tools/gen_proto.py; do not edit.
//
// Members are named as the fields (a C++ keyword takes a trailing underscore).
// A plain member is always sent and reads an absent field as 0, false, "" or
// empty; a std::optional member is a field whose absence means something to
// its reader (marked "optional" in the schema), sent only when it holds a value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace proto {

// The Answer of a message that is never answered.
struct NoAnswer {
    bool operator==(const NoAnswer&) const = default;
};

// ---------------------------------------------------------------- c2s records

struct itemids {
    int64_t itemid = 0;
    bool operator==(const itemids&) const = default;
};

// Rolled sub attributes of a part; only rolled ones are present.
struct sub_attrs {
    std::optional<int64_t> defence;           // rolled only
    std::optional<int64_t> dodge;             // rolled only
    std::optional<int64_t> strike;            // rolled only
    std::optional<int64_t> critical;          // rolled only
    std::optional<int64_t> spellpower;        // rolled only
    std::optional<int64_t> ex_attack_point;   // rolled only
    std::optional<int64_t> ex_defence_point;  // rolled only
    bool operator==(const sub_attrs&) const = default;
};

// One piece of a part kind.
struct component_attr {
    int64_t effect = 0;  // set id
    int64_t extra = 0;   // strengthen level
    sub_attrs sub_attr;
    bool lock = false;
    bool operator==(const component_attr&) const = default;
};

// The absolute state of one item kind after a server operation.
struct server_item {
    int64_t itemid = 0;
    int64_t itemtype = 0;
    int64_t itemcount = 0;  // count now held, not a change
    std::vector<component_attr> component_attrs;
    bool operator==(const server_item&) const = default;
};

struct formation_entry {
    int64_t pos = 0;
    int64_t fight_girl = 0;
    std::optional<int64_t> first_assist;   // absent when the slot has none
    std::optional<int64_t> second_assist;  // absent when the slot has none
    bool operator==(const formation_entry&) const = default;
};

struct levelmode_entry {
    int64_t level = 0;
    int64_t curlevel = 0;
    int64_t status = 0;
    int64_t unlock_level = 0;
    bool operator==(const levelmode_entry&) const = default;
};

// Progress per difficulty, keyed by the difficulty's name.
struct levelmode {
    std::optional<levelmode_entry> easy;
    std::optional<levelmode_entry> normal;
    std::optional<levelmode_entry> hard;
    std::optional<levelmode_entry> nightmare;
    std::optional<levelmode_entry> hell;
    bool operator==(const levelmode&) const = default;
};

struct element_values {
    int64_t wind = 0;
    int64_t fire = 0;
    int64_t water = 0;
    int64_t light = 0;
    int64_t dark = 0;
    bool operator==(const element_values&) const = default;
};

struct element_lists {
    std::vector<int64_t> wind;
    std::vector<int64_t> fire;
    std::vector<int64_t> water;
    std::vector<int64_t> light;
    std::vector<int64_t> dark;
    bool operator==(const element_lists&) const = default;
};

// A part worn by a girl.
struct soul_component {
    int64_t pos = 0;
    int64_t id = 0;
    ::proto::component_attr component_attr;
    bool operator==(const soul_component&) const = default;
};

struct soul_info {
    std::optional<int64_t> soulid;  // entries without one are skipped
    bool contract = false;
    element_values soul_clothes;
    element_lists soul_dress;
    element_values soul_config;
    std::string soul_wear;
    int64_t favorlevel = 0;
    int64_t favordegree = 0;
    std::vector<soul_component> component;
    bool operator==(const soul_info&) const = default;
};

struct player_basic {
    int64_t playerid = 0;
    std::string gold;
    int64_t diamond = 0;
    int64_t honor = 0;
    std::string exp;
    int64_t grade = 0;
    int64_t class_ = 0;
    int64_t level = 0;
    std::optional<int64_t> cur_stayin_level;  // 1 when absent
    std::optional<int64_t> cur_stayin_mode;   // 1 when absent
    std::vector<formation_entry> cursoul;
    std::string nickname;
    int64_t head_sculpture = 0;
    int64_t component_count = 0;
    std::optional<int64_t> component_limit;   // 200 when absent
    int64_t component_smeltnum = 0;
    int64_t last_login_time = 0;
    int64_t create_time = 0;
    bool operator==(const player_basic&) const = default;
};

struct core_entry {
    int64_t coreorder = 0;
    int64_t coreid = 0;
    bool unlocked = false;
    int64_t extra = 0;
    bool operator==(const core_entry&) const = default;
};

struct gift_limit_entry {
    int64_t soulid = 0;
    int64_t limit = 0;
    bool operator==(const gift_limit_entry&) const = default;
};

struct helpgirl_info {
    int64_t helpgirltype = 0;
    int64_t id = 0;
    std::string attr;  // element name
    int64_t status = 0;
    int64_t exp = 0;
    int64_t grade = 0;
    bool operator==(const helpgirl_info&) const = default;
};

struct notice_entry {
    int64_t id = 0;
    int64_t noticetype = 0;
    std::string title;
    std::string time;
    bool operator==(const notice_entry&) const = default;
};

struct class_condition {
    int64_t taskid = 0;
    int64_t finished = 0;
    int64_t need = 0;
    int64_t percent = 0;
    bool operator==(const class_condition&) const = default;
};

// Stage progress after a change of chapter or difficulty.
struct stage_progress {
    int64_t result = 0;
    std::optional<int64_t> level;     // refusals may leave the progress out
    std::optional<levelmode> mode;    // refusals may leave the progress out
    std::optional<int64_t> curlevel;  // refusals may leave the progress out
    std::optional<int64_t> curmode;   // refusals may leave the progress out
    bool operator==(const stage_progress&) const = default;
};

// A core slot as the core messages answer it: its slot, its core and strengthen level.
struct core_slot {
    int64_t coreorder = 0;
    int64_t coreid = 0;
    int64_t extra = 0;  // strengthen level
    bool operator==(const core_slot&) const = default;
};

// A core that can be unlocked next.
struct core_locked {
    int64_t coreorder = 0;
    int64_t coreid = 0;
    bool operator==(const core_locked&) const = default;
};

// Items an advance consumes: item id and count.
struct core_material {
    int64_t dropid = 0;
    int64_t dropNum = 0;
    bool operator==(const core_material&) const = default;
};

// An assist girl's growth after a feeding or a job.
struct assist_growth {
    int64_t helpgirltype = 0;
    std::optional<int64_t> status;  // feeding answers leave it out
    int64_t exp = 0;
    int64_t grade = 0;
    bool operator==(const assist_growth&) const = default;
};

// Items handed over: an item id and a count.
struct drop_item {
    int64_t dropid = 0;
    int64_t dropNum = 0;
    bool operator==(const drop_item&) const = default;
};

// One slot of the assist-job board.
struct assist_job {
    int64_t order = 0;             // the slot; the key of every request about it
    int64_t id = 0;                // adventure_task_data
    int64_t status = 0;            // 0 free, 1 working, 2 finished
    int64_t time = 0;              // seconds left while working
    std::vector<int64_t> worktbl;  // families at work in this slot
    bool operator==(const assist_job&) const = default;
};

// An item id and a count (a strengthen step's materials).
struct drop_entry {
    int64_t dropid = 0;
    int64_t dropNum = 0;
    bool operator==(const drop_entry&) const = default;
};

// A part piece after a strengthen step.
struct strengthened_component {
    int64_t extra = 0;
    sub_attrs sub_attr;
    bool operator==(const strengthened_component&) const = default;
};

// One bag piece given to the smelter: its item id, its 1-based order among the
// pieces of that id, and the smelt slot it sat in.
struct smelt_entry {
    int64_t pos = 0;
    int64_t itemid = 0;
    int64_t order = 0;
    bool operator==(const smelt_entry&) const = default;
};

// What one smelted piece gave: smelt points, and maybe a new part piece (already
// among the answer's items).
struct smelt_award {
    int64_t smeltnum = 0;
    std::optional<int64_t> itemid;  // present for a new part piece
    std::optional<int64_t> order;   // its order among the pieces of itemid
    bool operator==(const smelt_award&) const = default;
};

// One dungeon of a family, in the family's mode order.
struct adventure_mode {
    int64_t level = 0;          // the frontier: the next level to clear
    int64_t roblevel = 0;       // the highest level that may be swept (0: none)
    int64_t status = 0;         // 0 locked, 1 closed today, 2 open
    std::optional<int64_t> id;  // the mode (event dungeons)
    bool operator==(const adventure_mode&) const = default;
};

struct twist_status {
    bool status = false;  // open
    bool operator==(const twist_status&) const = default;
};

struct drop_record {
    int64_t dropid = 0;
    int64_t dropNum = 0;
    bool operator==(const drop_record&) const = default;
};

// A good of the item shop.
struct shop_good {
    int64_t shopid = 0;
    int64_t pos = 0;                   // display order
    int64_t itemtype = 0;              // item id
    int64_t item_number = 0;           // pieces a purchase
    std::optional<int64_t> buy_limit;  // absent = no limit
    int64_t have_bought = 0;
    std::optional<int64_t> tag;        // 1..3, the good's badge
    bool operator==(const shop_good&) const = default;
};

// A good of a market (cat shop, arena shop, part forge).
struct market_good {
    int64_t shopid = 0;
    int64_t pos = 0;                    // the good's slot, sent back to buy it
    int64_t itemtype = 0;
    int64_t item_number = 0;
    int64_t discount = 0;               // tenths of the full price
    std::optional<bool> soldbydiamond;  // priced in diamonds
    int64_t have_bought = 0;
    std::optional<int64_t> tag;
    bool operator==(const market_good&) const = default;
};

// A recharge product's state for this player.
struct recharge_status {
    int64_t id = 0;
    int64_t time = 0;    // times bought; 0: the first-purchase bonus is open
    int64_t remain = 0;  // month-card days left
    bool operator==(const recharge_status&) const = default;
};

// One room, by room type: lists of rooms are in room-type order (1 the
// command centre, 2 the gold room, 3 the smelt room, 4 the compound room).
struct lab_room {
    int64_t status = 0;  // 0 locked, otherwise unlocked
    int64_t level = 0;   // 1..10
    bool operator==(const lab_room&) const = default;
};

// An item and a count handed over for a room upgrade.
struct lab_material {
    int64_t dropid = 0;
    int64_t dropNum = 0;
    bool operator==(const lab_material&) const = default;
};

// The compound room's synthesis.
struct compound_info {
    int64_t status = 0;            // 1 idle, 2 synthesising, 3 finished
    int64_t remain_time = 0;       // seconds left of the synthesis
    int64_t consume_crystal = 0;   // the lab chip put in
    int64_t consume_scroll = 0;    // its circuit diagram
    int64_t compound_crystal = 0;  // the lab chip being made
    bool operator==(const compound_info&) const = default;
};

// A girl of an arena line-up as the arena records carry it: a formation entry
// (its assists the owner's star rows, HelpGirl_data ids, as the fighters take
// them) with the look, the clothes levels and the parts she fights in.
struct arena_entry {
    int64_t pos = 0;
    int64_t fight_girl = 0;
    std::optional<int64_t> first_assist;   // absent when the slot has none
    std::optional<int64_t> second_assist;  // absent when the slot has none
    std::string soul_wear;                 // the element she wears
    std::optional<int64_t> soul_dress;     // the costume worn with it, 0 none
    element_values soul_clothes;           // clothes levels per look, -1 locked
    std::vector<soul_component> component;
    bool operator==(const arena_entry&) const = default;
};

struct arena_basic_model {
    std::optional<int64_t> science_point;  // absent counts as 0
    bool operator==(const arena_basic_model&) const = default;
};

// A player as the arena shows and fights her.
struct arena_record {
    int64_t playerid = 0;
    int64_t rank = 0;
    int64_t fight_power = 0;
    std::string nickname;
    int64_t level = 0;
    int64_t head_sculpture = 0;  // head picture: role/wuji/<id>.png
    int64_t bg = 0;              // panel background: role/<id>.png
    arena_basic_model basic_model;
    std::vector<arena_entry> battle_array;
    bool operator==(const arena_record&) const = default;
};

// One line of the arena ladder.
struct rank_row {
    int64_t head_sculpture = 0;
    std::string name;
    int64_t level = 0;
    int64_t rank = 0;
    bool operator==(const rank_row&) const = default;
};

// The mailbox. A mail id is "<part>_<mail_data id>_<rest>"; it is sent back to
// claim the mail, which also deletes it.
struct mail_entry {
    std::string mailid;
    std::optional<std::string> mailtitle;  // the template's name when absent
    std::string remain;                    // the time left, as shown
    std::optional<std::string> info;       // the template's info when absent
    std::string target;                    // the other player's name (templates of kind 3 and 4)
    std::string gold;                      // gold attached, a decimal text
    int64_t diamond = 0;
    int64_t honor = 0;
    std::vector<drop_entry> items;         // items attached
    std::string send_time;                 // when it was sent, "YYYY-MM-DD hh:mm:ss"
    bool operator==(const mail_entry&) const = default;
};

// Tasks: one list per kind (1 common, 2 daily, 3 achievements).
struct task_entry {
    int64_t taskid = 0;
    int64_t percent = 0;   // 100: complete and claimable
    int64_t finished = 0;  // progress so far, in the task's own unit
    int64_t need = 0;      // progress required
    bool operator==(const task_entry&) const = default;
};

// ---------------------------------------------------------------- c2s messages

struct quit {
    static constexpr std::string_view kName = "quit";
    static constexpr int kTag = 101;
    static constexpr bool kAnswered = false;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    using Answer = NoAnswer;
};

struct handshake {
    static constexpr std::string_view kName = "handshake";
    static constexpr int kTag = 301;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string msg;
        std::string type;
        std::string token;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::string msg;
        bool operator==(const Answer&) const = default;
    };
};

struct get_player_basic {
    static constexpr std::string_view kName = "get_player_basic";
    static constexpr int kTag = 302;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t playerid = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        player_basic data;
        bool operator==(const Answer&) const = default;
    };
};

struct get_player_core {
    static constexpr std::string_view kName = "get_player_core";
    static constexpr int kTag = 303;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<core_entry> cores;
        bool operator==(const Answer&) const = default;
    };
};

struct get_player_soul {
    static constexpr std::string_view kName = "get_player_soul";
    static constexpr int kTag = 304;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<soul_info> souls;
        bool operator==(const Answer&) const = default;
    };
};

struct get_favor_gift_limit {
    static constexpr std::string_view kName = "get_favor_gift_limit";
    static constexpr int kTag = 305;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<gift_limit_entry> gift_limit;
        bool operator==(const Answer&) const = default;
    };
};

struct get_player_items {
    static constexpr std::string_view kName = "get_player_items";
    static constexpr int kTag = 306;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<server_item> items;
        bool operator==(const Answer&) const = default;
    };
};

struct get_player_helpgirl {
    static constexpr std::string_view kName = "get_player_helpgirl";
    static constexpr int kTag = 307;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<helpgirl_info> helpgirl;
        bool operator==(const Answer&) const = default;
    };
};

struct get_player_levelmode {
    static constexpr std::string_view kName = "get_player_levelmode";
    static constexpr int kTag = 308;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        levelmode mode;
        bool operator==(const Answer&) const = default;
    };
};

struct get_guide_step {
    static constexpr std::string_view kName = "get_guide_step";
    static constexpr int kTag = 309;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::string step;
        bool operator==(const Answer&) const = default;
    };
};

struct get_server_time {
    static constexpr std::string_view kName = "get_server_time";
    static constexpr int kTag = 310;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::string time;  // Unix seconds
        bool operator==(const Answer&) const = default;
    };
};

struct check_system_alert {
    static constexpr std::string_view kName = "check_system_alert";
    static constexpr int kTag = 311;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<int64_t> alert_system;
        bool operator==(const Answer&) const = default;
    };
};

struct change_soul_wear {
    static constexpr std::string_view kName = "change_soul_wear";
    static constexpr int kTag = 312;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t soulid = 0;
        std::string clothes;  // element name
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct change_soul_config {
    static constexpr std::string_view kName = "change_soul_config";
    static constexpr int kTag = 313;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t soulid = 0;
        std::string clothes;  // element name
        int64_t dress = 0;    // costume id, -1 for the default
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t favor = 0;
        int64_t favorlevel = 0;
        int64_t favordegree = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct set_battlearray {
    static constexpr std::string_view kName = "set_battlearray";
    static constexpr int kTag = 314;
    static constexpr bool kAnswered = true;
    struct Request {
        std::vector<formation_entry> battlearray;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<formation_entry> cursoul;
        int64_t errpos = 0;
        int64_t errmsg = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct set_guide_step {
    static constexpr std::string_view kName = "set_guide_step";
    static constexpr int kTag = 315;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string step;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        bool operator==(const Answer&) const = default;
    };
};

struct pass_level {
    static constexpr std::string_view kName = "pass_level";
    static constexpr int kTag = 316;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t mode = 0;
        int64_t level = 0;
        int64_t monster = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;
        std::optional<int64_t> diamond;
        std::vector<server_item> items;
        std::optional<int64_t> exp;
        std::optional<int64_t> grade;
        bool operator==(const Answer&) const = default;
    };
};

struct pass_boss_level {
    static constexpr std::string_view kName = "pass_boss_level";
    static constexpr int kTag = 317;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t mode = 0;
        int64_t level = 0;
        std::string token;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;
        std::optional<int64_t> diamond;
        std::vector<server_item> items;
        std::optional<int64_t> exp;
        std::optional<int64_t> grade;
        std::optional<int64_t> level;
        std::optional<levelmode> mode;
        std::optional<int64_t> curlevel;
        std::optional<int64_t> curmode;
        bool operator==(const Answer&) const = default;
    };
};

struct unlock_next_chapter {
    static constexpr std::string_view kName = "unlock_next_chapter";
    static constexpr int kTag = 318;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t mode = 0;
        int64_t level = 0;
        bool operator==(const Request&) const = default;
    };
    using Answer = stage_progress;
};

struct select_curmode {
    static constexpr std::string_view kName = "select_curmode";
    static constexpr int kTag = 319;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t mode = 0;
        bool operator==(const Request&) const = default;
    };
    using Answer = stage_progress;
};

struct get_quick_pass_used_time {
    static constexpr std::string_view kName = "get_quick_pass_used_time";
    static constexpr int kTag = 320;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t times = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct quick_pass_level {
    static constexpr std::string_view kName = "quick_pass_level";
    static constexpr int kTag = 321;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t fightcount = 0;
        int64_t diecount = 0;
        std::optional<int64_t> gold;
        std::optional<int64_t> diamond;
        std::optional<int64_t> costdiamond;
        std::vector<server_item> items;
        std::optional<int64_t> exp;
        std::optional<int64_t> grade;
        int64_t gainexp = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct pass_offline {
    static constexpr std::string_view kName = "pass_offline";
    static constexpr int kTag = 322;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t offlinetime = 0;
        int64_t fightcount = 0;
        int64_t diecount = 0;
        int64_t gold = 0;
        std::vector<server_item> items;
        std::optional<int64_t> exp;
        std::optional<int64_t> grade;
        int64_t gainexp = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct player_update_class {
    static constexpr std::string_view kName = "player_update_class";
    static constexpr int kTag = 323;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t class_ = 0;
        std::vector<server_item> items;
        int64_t exp = 0;
        int64_t grade = 0;
        std::string errmsg;
        bool operator==(const Answer&) const = default;
    };
};

struct get_class_info {
    static constexpr std::string_view kName = "get_class_info";
    static constexpr int kTag = 324;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<class_condition> update_conditions;
        int64_t drop = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct register_zembra_player {
    static constexpr std::string_view kName = "register_zembra_player";
    static constexpr int kTag = 325;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string token;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::string userid;  // Base64 of the decimal id
        bool operator==(const Answer&) const = default;
    };
};

struct login_zembra_player {
    static constexpr std::string_view kName = "login_zembra_player";
    static constexpr int kTag = 326;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string token;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::string userid;      // Base64 of the decimal id
        std::string playername;  // Base64
        bool operator==(const Answer&) const = default;
    };
};

struct verify_smscode {
    static constexpr std::string_view kName = "verify_smscode";
    static constexpr int kTag = 327;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t verifytype = 0;
        std::string phone;
        std::string verifycode;
        std::string token;
        std::string password;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::string token;
        bool operator==(const Answer&) const = default;
    };
};

struct create_new_player {
    static constexpr std::string_view kName = "create_new_player";
    static constexpr int kTag = 328;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string nickname;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t playerid = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct player_login {
    static constexpr std::string_view kName = "player_login";
    static constexpr int kTag = 329;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string token;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t playerid = 0;
        std::string errmsg;
        bool operator==(const Answer&) const = default;
    };
};

struct guest_login {
    static constexpr std::string_view kName = "guest_login";
    static constexpr int kTag = 330;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t playerid = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t playerid = 0;
        std::string errmsg;
        bool operator==(const Answer&) const = default;
    };
};

struct check_account_bind {
    static constexpr std::string_view kName = "check_account_bind";
    static constexpr int kTag = 331;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string playername;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct check_phone_number {
    static constexpr std::string_view kName = "check_phone_number";
    static constexpr int kTag = 332;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string phone;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct get_notice_id {
    static constexpr std::string_view kName = "get_notice_id";
    static constexpr int kTag = 333;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<notice_entry> notice_tbl;
        bool operator==(const Answer&) const = default;
    };
};

struct unlock_core {
    static constexpr std::string_view kName = "unlock_core";
    static constexpr int kTag = 850;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t coreorder = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        core_slot core;
        std::optional<core_locked> newcore;  // a slot revealed by this unlock
        bool operator==(const Answer&) const = default;
    };
};

struct strengthen_core {
    static constexpr std::string_view kName = "strengthen_core";
    static constexpr int kTag = 851;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t gold = 0;  // the cost the client computed
        int64_t coreorder = 0;
        int64_t time = 0;  // levels to add
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t extra = 0;  // the new strengthen level
        bool operator==(const Answer&) const = default;
    };
};

struct upgrade_core {
    static constexpr std::string_view kName = "upgrade_core";
    static constexpr int kTag = 852;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t gold = 0;  // the successor's price
        std::vector<core_material> consume_item;
        int64_t coreorder = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        core_slot core;
        bool operator==(const Answer&) const = default;
    };
};

struct compound_helpgirl {
    static constexpr std::string_view kName = "compound_helpgirl";
    static constexpr int kTag = 820;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t helpgirltype = 0;
        int64_t id = 0;  // the family's lowest row
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<helpgirl_info> helpgirl;  // only when built
        int64_t count = 0;                      // chips consumed
        bool operator==(const Answer&) const = default;
    };
};

struct update_helpgirl {
    static constexpr std::string_view kName = "update_helpgirl";
    static constexpr int kTag = 821;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t helpgirltype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t id = 0;     // the new star row
        int64_t count = 0;  // chips consumed
        bool operator==(const Answer&) const = default;
    };
};

struct feed_assist {
    static constexpr std::string_view kName = "feed_assist";
    static constexpr int kTag = 822;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t helpgirltype = 0;
        std::vector<drop_item> list;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<assist_growth> helpgirl;  // only when fed
        bool operator==(const Answer&) const = default;
    };
};

struct get_assist_adventure_list {
    static constexpr std::string_view kName = "get_assist_adventure_list";
    static constexpr int kTag = 823;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        std::vector<assist_job> adventurelist;
        int64_t refreshtime = 0;  // Unix seconds of the board's next timed renewal
        bool operator==(const Answer&) const = default;
    };
};

struct refresh_assist_adventure_list {
    static constexpr std::string_view kName = "refresh_assist_adventure_list";
    static constexpr int kTag = 824;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<assist_job> adventurelist;
        std::optional<int64_t> diamond;  // diamonds spent
        bool operator==(const Answer&) const = default;
    };
};

struct get_assist_adventure_refresh_time {
    static constexpr std::string_view kName = "get_assist_adventure_refresh_time";
    static constexpr int kTag = 825;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t time = 0;  // paid refreshes used today
        bool operator==(const Answer&) const = default;
    };
};

struct start_assist_adventure {
    static constexpr std::string_view kName = "start_assist_adventure";
    static constexpr int kTag = 826;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t order = 0;
        int64_t ad_id = 0;
        std::vector<int64_t> helpgirls;  // families
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t time = 0;  // seconds the job takes
        bool operator==(const Answer&) const = default;
    };
};

struct get_assist_adventure_awards {
    static constexpr std::string_view kName = "get_assist_adventure_awards";
    static constexpr int kTag = 827;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t order = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;
        std::vector<server_item> items;
        std::vector<assist_growth> helpgirls;
        bool operator==(const Answer&) const = default;
    };
};

struct quick_get_assist_adventure_awards {
    static constexpr std::string_view kName = "quick_get_assist_adventure_awards";
    static constexpr int kTag = 828;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t order = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;
        std::vector<server_item> items;
        std::vector<assist_growth> helpgirls;
        std::optional<int64_t> diamond;  // diamonds spent
        bool operator==(const Answer&) const = default;
    };
};

// The girl shown on the hub, and the player's portrait (0: the layered lead model).
struct set_sculpture {
    static constexpr std::string_view kName = "set_sculpture";
    static constexpr int kTag = 701;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t sculpture = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct strengthen_component {
    static constexpr std::string_view kName = "strengthen_component";
    static constexpr int kTag = 801;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t componentType = 0;     // 1 a piece a girl wears (soul, pos), 2 a bag piece (id, order)
        std::optional<int64_t> soul;   // componentType 1
        std::optional<int64_t> pos;    // componentType 1
        std::optional<int64_t> id;     // componentType 2
        std::optional<int64_t> order;  // componentType 2
        std::vector<drop_entry> consume_item;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<strengthened_component> component;  // result 1
        bool operator==(const Answer&) const = default;
    };
};

struct smelt_component {
    static constexpr std::string_view kName = "smelt_component";
    static constexpr int kTag = 802;
    static constexpr bool kAnswered = true;
    struct Request {
        std::vector<smelt_entry> smeltlist;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<server_item> items;          // result 1: part kinds gained; result 0: every part kind held
        std::vector<server_item> return_items;   // result 1: refunded materials, as now held
        std::vector<smelt_award> smeltawards;
        std::optional<int64_t> component_count;  // result 0, the pieces held
        bool operator==(const Answer&) const = default;
    };
};

struct set_component {
    static constexpr std::string_view kName = "set_component";
    static constexpr int kTag = 803;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t soul = 0;
        int64_t pos = 0;    // slot 1..4
        int64_t itemid = 0;
        int64_t order = 0;  // the bag piece's order among the pieces of itemid
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct detach_component {
    static constexpr std::string_view kName = "detach_component";
    static constexpr int kTag = 804;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t soul = 0;
        int64_t pos = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct check_uncomplete_form {
    static constexpr std::string_view kName = "check_uncomplete_form";
    static constexpr int kTag = 901;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct get_adventure_status {
    static constexpr std::string_view kName = "get_adventure_status";
    static constexpr int kTag = 1001;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t ad_type = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t traintime = 0;                            // training tries used today
        int64_t buy_time = 0;                             // training tries bought today
        std::optional<std::vector<adventure_mode>> mode;  // absent when refused
        bool operator==(const Answer&) const = default;
    };
};

// A sweep of a level up to the sweepable bound; `id` is its stage key.
struct get_adventure_drop {
    static constexpr std::string_view kName = "get_adventure_drop";
    static constexpr int kTag = 1002;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t ad_type = 0;
        std::string id;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;     // gained
        std::optional<int64_t> diamond;  // gained
        std::vector<server_item> items;
        std::optional<int64_t> ticket;   // the ticket item spent
        int64_t traintime = 0;           // training tries used today, after the sweep
        int64_t buy_time = 0;            // training tries bought today
        bool operator==(const Answer&) const = default;
    };
};

// A won dungeon fight; `canrob` is true when no girl of the squad fell.
struct pass_adventure {
    static constexpr std::string_view kName = "pass_adventure";
    static constexpr int kTag = 1003;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t mode = 0;
        int64_t level = 0;
        bool canrob = false;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;     // gained
        std::optional<int64_t> diamond;  // gained
        std::vector<server_item> items;
        std::optional<int64_t> ticket;   // the ticket item spent
        bool operator==(const Answer&) const = default;
    };
};

// One more training try for today, bought with diamonds.
struct add_train_time {
    static constexpr std::string_view kName = "add_train_time";
    static constexpr int kTag = 1004;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t traintime = 0;  // training tries used today
        int64_t diamond = 0;    // diamonds spent
        bool operator==(const Answer&) const = default;
    };
};

// Favour points for a girl (taps on the hub); the answer holds her new level and points.
struct add_favor_degree {
    static constexpr std::string_view kName = "add_favor_degree";
    static constexpr int kTag = 1101;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t soulid = 0;
        int64_t favor = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t favorlevel = 0;
        int64_t favordegree = 0;
        bool operator==(const Answer&) const = default;
    };
};

// Gifts from the inventory for a girl; the answer holds her new level and points.
// Refusals: 2 the girl is not owned, 3 not enough of a gift, 4 no gifts left today.
struct give_favor_gift {
    static constexpr std::string_view kName = "give_favor_gift";
    static constexpr int kTag = 1102;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t soulid = 0;
        std::vector<drop_entry> list;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t favorlevel = 0;
        int64_t favordegree = 0;
        bool operator==(const Answer&) const = default;
    };
};

// The unlocked favour events the player has not read yet.
struct get_favor_event {
    static constexpr std::string_view kName = "get_favor_event";
    static constexpr int kTag = 1103;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<int64_t> event;  // event ids; absent when there are none
        bool operator==(const Answer&) const = default;
    };
};

// Marks an unlocked favour event read.
struct read_favor_event {
    static constexpr std::string_view kName = "read_favor_event";
    static constexpr int kTag = 1104;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t eventid = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct get_bag_content_status {
    static constexpr std::string_view kName = "get_bag_content_status";
    static constexpr int kTag = 930;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t bagtype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t content = 0;  // expansions bought so far
        bool operator==(const Answer&) const = default;
    };
};

struct add_bag_content {
    static constexpr std::string_view kName = "add_bag_content";
    static constexpr int kTag = 931;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t bagtype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t diamond = 0;  // diamonds spent
        bool operator==(const Answer&) const = default;
    };
};

// The bag's use requests name the used item's id in `itemtype`.
struct use_gift_bag {
    static constexpr std::string_view kName = "use_gift_bag";
    static constexpr int kTag = 932;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t itemtype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;
        std::optional<int64_t> diamond;
        std::optional<int64_t> honor;
        std::vector<server_item> items;
        bool operator==(const Answer&) const = default;
    };
};

struct use_gift_bag_for_10 {
    static constexpr std::string_view kName = "use_gift_bag_for_10";
    static constexpr int kTag = 933;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t itemtype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;
        std::optional<int64_t> diamond;
        std::optional<int64_t> honor;
        std::vector<server_item> items;
        int64_t count = 0;  // boxes opened
        bool operator==(const Answer&) const = default;
    };
};

struct use_gold_bag {
    static constexpr std::string_view kName = "use_gold_bag";
    static constexpr int kTag = 934;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t itemtype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t gold = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct use_gold_bag_for_10 {
    static constexpr std::string_view kName = "use_gold_bag_for_10";
    static constexpr int kTag = 935;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t itemtype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t gold = 0;
        int64_t count = 0;  // bags opened
        bool operator==(const Answer&) const = default;
    };
};

struct use_strengthen_stone_bag {
    static constexpr std::string_view kName = "use_strengthen_stone_bag";
    static constexpr int kTag = 936;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t itemtype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> stone;
        bool operator==(const Answer&) const = default;
    };
};

struct use_strengthen_stone_bag_for_10 {
    static constexpr std::string_view kName = "use_strengthen_stone_bag_for_10";
    static constexpr int kTag = 937;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t itemtype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> stone;
        int64_t count = 0;  // bags opened
        bool operator==(const Answer&) const = default;
    };
};

struct lock_item {
    static constexpr std::string_view kName = "lock_item";
    static constexpr int kTag = 938;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t locktype = 0;  // 1 unlock, 2 lock
        int64_t itemid = 0;
        int64_t order = 0;     // 1-based piece of the part
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool lock = false;  // the piece's state now
        bool operator==(const Answer&) const = default;
    };
};

struct get_free_twist_time {
    static constexpr std::string_view kName = "get_free_twist_time";
    static constexpr int kTag = 939;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t freetime = 0;  // free uses spent today
        bool operator==(const Answer&) const = default;
    };
};

struct get_twist_status {
    static constexpr std::string_view kName = "get_twist_status";
    static constexpr int kTag = 940;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<twist_status> twiststatus;  // wind, fire, water, light, dark
        bool operator==(const Answer&) const = default;
    };
};

struct add_twistegg_items {
    static constexpr std::string_view kName = "add_twistegg_items";
    static constexpr int kTag = 941;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t twisttype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<server_item> item;
        std::optional<drop_record> dropitem;  // dropid is the item drawn
        bool operator==(const Answer&) const = default;
    };
};

struct add_twistegg_items_for_ten {
    static constexpr std::string_view kName = "add_twistegg_items_for_ten";
    static constexpr int kTag = 942;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t twisttype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<server_item> items;  // eleven, the k-th awarding the k-th drawn
        std::vector<drop_record> dropitems;
        bool operator==(const Answer&) const = default;
    };
};

struct buy_twist_ticket {
    static constexpr std::string_view kName = "buy_twist_ticket";
    static constexpr int kTag = 943;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t num = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t num = 0;  // tickets bought
        bool operator==(const Answer&) const = default;
    };
};

struct get_shop_data {
    static constexpr std::string_view kName = "get_shop_data";
    static constexpr int kTag = 960;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t shoptype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<shop_good> shoplist;
        bool operator==(const Answer&) const = default;
    };
};

struct shop_buy {
    static constexpr std::string_view kName = "shop_buy";
    static constexpr int kTag = 961;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t shoptype = 0;
        int64_t shopid = 0;
        int64_t buycount = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t currencytype = 0;         // 0 diamonds, else the currency item's id
        int64_t cost = 0;                 // amount spent
        std::optional<server_item> item;  // the good bought, its new total
        bool operator==(const Answer&) const = default;
    };
};

struct get_market_data {
    static constexpr std::string_view kName = "get_market_data";
    static constexpr int kTag = 962;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t markettype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<market_good> marketlist;
        bool operator==(const Answer&) const = default;
    };
};

struct market_buy {
    static constexpr std::string_view kName = "market_buy";
    static constexpr int kTag = 963;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t markettype = 0;
        int64_t pos = 0;
        int64_t buycount = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> diamond;   // diamonds spent
        std::optional<int64_t> gold;      // gold spent
        std::optional<int64_t> honor;     // honour spent
        std::optional<int64_t> smeltnum;  // smelt points spent
        std::optional<server_item> item;  // the good bought, its new total
        bool operator==(const Answer&) const = default;
    };
};

struct get_market_refresh_time {
    static constexpr std::string_view kName = "get_market_refresh_time";
    static constexpr int kTag = 964;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t markettype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t time = 0;  // paid refreshes used today
        bool operator==(const Answer&) const = default;
    };
};

struct refresh_market {
    static constexpr std::string_view kName = "refresh_market";
    static constexpr int kTag = 965;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t markettype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t diamond = 0;  // diamonds spent, 0 for a free refresh
        bool operator==(const Answer&) const = default;
    };
};

struct get_daily_midas_times {
    static constexpr std::string_view kName = "get_daily_midas_times";
    static constexpr int kTag = 966;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;  // gold exchanges made today
        bool operator==(const Answer&) const = default;
    };
};

struct hand_of_midas {
    static constexpr std::string_view kName = "hand_of_midas";
    static constexpr int kTag = 967;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool double_ = false;  // the gold was doubled
        int64_t gold = 0;      // gold paid
        int64_t diamond_consumed = 0;
        int64_t time = 0;      // exchanges made today, this one included
        bool operator==(const Answer&) const = default;
    };
};

struct get_recharge_info {
    static constexpr std::string_view kName = "get_recharge_info";
    static constexpr int kTag = 968;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t client = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<recharge_status> products;
        bool operator==(const Answer&) const = default;
    };
};

struct get_recharge {
    static constexpr std::string_view kName = "get_recharge";
    static constexpr int kTag = 969;
    static constexpr bool kAnswered = true;
    struct Request {
        std::optional<int64_t> id;           // the product (test and plug-in payments)
        std::optional<std::string> orderid;  // the plug-in's order id
        int64_t client = 0;
        std::optional<std::string> formid;   // the store's transaction
        std::optional<std::string> receipt;  // the store receipt the server verifies
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t diamond = 0;
        int64_t extradiamond = 0;
        std::optional<int64_t> remain;   // month-card days left
        std::optional<int64_t> product;  // the product credited
        bool operator==(const Answer&) const = default;
    };
};

struct get_account_info {
    static constexpr std::string_view kName = "get_account_info";
    static constexpr int kTag = 970;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t infotype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct get_lab_info {
    static constexpr std::string_view kName = "get_lab_info";
    static constexpr int kTag = 902;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t status = 0;                  // 0 free, 1 an upgrade counts down, 2 waiting for its end
        std::optional<int64_t> levelup_lab;  // the room type being upgraded; absent when none
        int64_t remain_time = 0;             // whole seconds left of that upgrade
        std::vector<lab_room> rooms;
        bool operator==(const Answer&) const = default;
    };
};

struct start_lab_levelup {
    static constexpr std::string_view kName = "start_lab_levelup";
    static constexpr int kTag = 903;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t labtype = 0;
        int64_t consume_gold = 0;                 // the client's reading of the cost; the server charges its own
        std::vector<lab_material> consume_items;  // the same
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t remain_time = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct check_lab_levelup_complete {
    static constexpr std::string_view kName = "check_lab_levelup_complete";
    static constexpr int kTag = 904;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t labtype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t status = 0;
        std::optional<int64_t> levelup_lab;  // absent when no room is upgraded
        int64_t remain_time = 0;
        std::vector<lab_room> rooms;
        bool operator==(const Answer&) const = default;
    };
};

struct quick_complete_lab_levelup {
    static constexpr std::string_view kName = "quick_complete_lab_levelup";
    static constexpr int kTag = 905;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t labtype = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t status = 0;
        std::optional<int64_t> levelup_lab;  // absent when no room is upgraded
        int64_t remain_time = 0;
        std::vector<lab_room> rooms;
        std::optional<int64_t> diamond;      // diamonds spent
        bool operator==(const Answer&) const = default;
    };
};

struct harvest_gold_lab {
    static constexpr std::string_view kName = "harvest_gold_lab";
    static constexpr int kTag = 906;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;  // gold collected
        bool operator==(const Answer&) const = default;
    };
};

struct get_gold_lab_info {
    static constexpr std::string_view kName = "get_gold_lab_info";
    static constexpr int kTag = 907;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t gold = 0;   // gold stored in the room now
        int64_t level = 0;  // the gold room's level
        bool operator==(const Answer&) const = default;
    };
};

struct get_compound_lab_info {
    static constexpr std::string_view kName = "get_compound_lab_info";
    static constexpr int kTag = 908;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        compound_info info;
        bool operator==(const Answer&) const = default;
    };
};

struct start_crystal_compound {
    static constexpr std::string_view kName = "start_crystal_compound";
    static constexpr int kTag = 909;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t crystal = 0;  // the lab chip
        int64_t scroll = 0;   // its circuit diagram
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> costgold;  // gold spent
        bool operator==(const Answer&) const = default;
    };
};

struct harvest_crystal_compound {
    static constexpr std::string_view kName = "harvest_crystal_compound";
    static constexpr int kTag = 910;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<server_item> crystal;  // the made chip's kind as held now
        int64_t remain_time = 0;             // seconds left while not finished
        bool operator==(const Answer&) const = default;
    };
};

struct quick_harvest_crystal_compound {
    static constexpr std::string_view kName = "quick_harvest_crystal_compound";
    static constexpr int kTag = 911;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> diamond;      // diamonds spent
        std::optional<server_item> crystal;  // the made chip's kind as held now
        bool operator==(const Answer&) const = default;
    };
};

// The stored defence team; its assists are families.
struct get_arena_battle_array {
    static constexpr std::string_view kName = "get_arena_battle_array";
    static constexpr int kTag = 1021;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<formation_entry> battlearray;
        bool operator==(const Answer&) const = default;
    };
};

struct get_player_arena_data {
    static constexpr std::string_view kName = "get_player_arena_data";
    static constexpr int kTag = 1022;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        arena_record arena_data;
        bool operator==(const Answer&) const = default;
    };
};

// Up to three opponents near the player's rank; each call offers the next batch.
struct get_enemy_arena_data {
    static constexpr std::string_view kName = "get_enemy_arena_data";
    static constexpr int kTag = 1023;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        std::vector<arena_record> arena_data;
        bool operator==(const Answer&) const = default;
    };
};

struct get_arena_daily_times {
    static constexpr std::string_view kName = "get_arena_daily_times";
    static constexpr int kTag = 1024;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t single = 0;                                 // fights used today (since the last purchase)
        std::optional<std::string> single_last_fight_time;  // "YYYY-MM-DD hh:mm:ss" of the last fight, server's zone
        std::optional<int64_t> single_times_buy_count;      // purchases today; absent when none is left today
        bool operator==(const Answer&) const = default;
    };
};

struct set_arena_battle_array {
    static constexpr std::string_view kName = "set_arena_battle_array";
    static constexpr int kTag = 1025;
    static constexpr bool kAnswered = true;
    struct Request {
        std::vector<formation_entry> battlearray;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> errpos;  // the slot refused
        std::optional<int64_t> errmsg;  // the reason
        bool operator==(const Answer&) const = default;
    };
};

struct start_fight_with_player {
    static constexpr std::string_view kName = "start_fight_with_player";
    static constexpr int kTag = 1026;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t enemyid = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct fight_with_player_result {
    static constexpr std::string_view kName = "fight_with_player_result";
    static constexpr int kTag = 1027;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t enemyid = 0;
        int64_t result = 0;  // 1 won, 2 lost
        std::string token;   // hit-point factor, damage factor, attack speed, XP cool-down joined by "&"
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> rank;   // the rank after the fight (result 1)
        std::optional<int64_t> honor;  // honour gained
        bool operator==(const Answer&) const = default;
    };
};

struct arena_clear_time {
    static constexpr std::string_view kName = "arena_clear_time";
    static constexpr int kTag = 1028;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct arena_buy_times {
    static constexpr std::string_view kName = "arena_buy_times";
    static constexpr int kTag = 1029;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

struct get_rank_data {
    static constexpr std::string_view kName = "get_rank_data";
    static constexpr int kTag = 1030;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t count = 0;
        int64_t start = 0;  // the first rank, from 1
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        std::vector<rank_row> data;
        bool operator==(const Answer&) const = default;
    };
};

struct get_player_rank {
    static constexpr std::string_view kName = "get_player_rank";
    static constexpr int kTag = 1031;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        std::optional<int64_t> fightpower;
        std::optional<int64_t> rank;  // absent while the player is not on the ladder
        bool operator==(const Answer&) const = default;
    };
};

struct get_notice_info {
    static constexpr std::string_view kName = "get_notice_info";
    static constexpr int kTag = 1201;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t id = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::string info;  // the notice's text
        bool operator==(const Answer&) const = default;
    };
};

struct get_mail_data {
    static constexpr std::string_view kName = "get_mail_data";
    static constexpr int kTag = 1202;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<mail_entry> mails;
        bool operator==(const Answer&) const = default;
    };
};

struct read_mail {
    static constexpr std::string_view kName = "read_mail";
    static constexpr int kTag = 1203;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string mailid;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;     // gold credited
        std::optional<int64_t> diamond;  // diamonds credited
        std::optional<int64_t> honor;    // honour credited
        std::vector<server_item> items;  // the kinds credited, as held now
        std::vector<mail_entry> mails;   // the list after the claim
        bool operator==(const Answer&) const = default;
    };
};

struct get_tasks {
    static constexpr std::string_view kName = "get_tasks";
    static constexpr int kTag = 1204;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t task_type = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<task_entry> tasks;
        std::vector<int64_t> finished;  // achievements already claimed
        bool operator==(const Answer&) const = default;
    };
};

struct get_task_reward {
    static constexpr std::string_view kName = "get_task_reward";
    static constexpr int kTag = 1205;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t taskid = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::optional<int64_t> gold;
        std::optional<int64_t> diamond;
        std::optional<int64_t> honor;
        std::vector<server_item> items;
        bool operator==(const Answer&) const = default;
    };
};

// The daily sign-in: three windows of the server's day (before 12:00, 12:00 to
// 18:00, from 18:00), one sign in each at most.
struct get_sign_time {
    static constexpr std::string_view kName = "get_sign_time";
    static constexpr int kTag = 1206;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        std::string time;                // the server's local time, "YYYY-MM-DD hh:mm:ss"
        int64_t sign_limit = 0;          // signs left today, 3 down to 0
        std::vector<int64_t> sign_time;  // the hours of today's signs
        bool operator==(const Answer&) const = default;
    };
};

struct get_sign_awards {
    static constexpr std::string_view kName = "get_sign_awards";
    static constexpr int kTag = 1207;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t limit = 0;  // what the client last saw; the server keeps its own
        int64_t signday = 0;
        std::vector<int64_t> signtime;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<server_item> items;
        bool operator==(const Answer&) const = default;
    };
};

// The events panel: four one-time rewards (1 first recharge, 2 account
// registration, 3 phone binding, 4 server opening).
struct get_activity_info {
    static constexpr std::string_view kName = "get_activity_info";
    static constexpr int kTag = 1208;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t panel = 0;
        std::string channel;     // the package channel
        std::string playername;  // the registered account's name; empty for a guest
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;  // 1 claimable, 2 not earned, 3 claimed, 4 not registered
        bool operator==(const Answer&) const = default;
    };
};

struct get_activity_drop {
    static constexpr std::string_view kName = "get_activity_drop";
    static constexpr int kTag = 1209;
    static constexpr bool kAnswered = true;
    struct Request {
        int64_t panel = 0;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        std::vector<server_item> items;
        bool operator==(const Answer&) const = default;
    };
};

struct get_gameshare_times {
    static constexpr std::string_view kName = "get_gameshare_times";
    static constexpr int kTag = 1210;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        int64_t time = 0;  // the player's share count
        bool operator==(const Answer&) const = default;
    };
};

struct use_certificate_code {
    static constexpr std::string_view kName = "use_certificate_code";
    static constexpr int kTag = 1211;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string code;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;  // 1 sent by mail, 2 code used, 3 kind received, 0 invalid
        bool operator==(const Answer&) const = default;
    };
};

struct set_nickname {
    static constexpr std::string_view kName = "set_nickname";
    static constexpr int kTag = 1212;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string nickname;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;  // 1 changed, 2 characters refused
        bool operator==(const Answer&) const = default;
    };
};

// The test chat room; every connection gets the line as the push "chatting".
struct chat {
    static constexpr std::string_view kName = "chat";
    static constexpr int kTag = 1213;
    static constexpr bool kAnswered = true;
    struct Request {
        std::string msg;
        std::string name;
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t result = 0;
        bool operator==(const Answer&) const = default;
    };
};

namespace push {

// ---------------------------------------------------------------- s2c messages

struct heartbeat {
    static constexpr std::string_view kName = "heartbeat";
    static constexpr int kTag = 1;
    static constexpr bool kAnswered = true;
    struct Request {
        bool operator==(const Request&) const = default;
    };
    struct Answer {
        int64_t msg = 0;  // the client's Unix time, whole seconds
        std::string power;
        std::string platform;
        bool operator==(const Answer&) const = default;
    };
};

struct chatting {
    static constexpr std::string_view kName = "chatting";
    static constexpr int kTag = 2;
    static constexpr bool kAnswered = false;
    struct Request {
        std::string name;
        std::string msg;
        std::string time;
        bool operator==(const Request&) const = default;
    };
    using Answer = NoAnswer;
};

struct alert_main {
    static constexpr std::string_view kName = "alert_main";
    static constexpr int kTag = 3;
    static constexpr bool kAnswered = false;
    struct Request {
        int64_t system = 0;
        bool operator==(const Request&) const = default;
    };
    using Answer = NoAnswer;
};

struct offline_alert {
    static constexpr std::string_view kName = "offline_alert";
    static constexpr int kTag = 4;
    static constexpr bool kAnswered = false;
    struct Request {
        std::string msg;
        bool operator==(const Request&) const = default;
    };
    using Answer = NoAnswer;
};

struct logout_order {
    static constexpr std::string_view kName = "logout_order";
    static constexpr int kTag = 5;
    static constexpr bool kAnswered = false;
    struct Request {
        int64_t order = 0;
        bool operator==(const Request&) const = default;
    };
    using Answer = NoAnswer;
};

}  // namespace push

// Every message of c2s, and every push of s2c, in schema order.
using Messages = std::tuple<
    quit,
    handshake,
    get_player_basic,
    get_player_core,
    get_player_soul,
    get_favor_gift_limit,
    get_player_items,
    get_player_helpgirl,
    get_player_levelmode,
    get_guide_step,
    get_server_time,
    check_system_alert,
    change_soul_wear,
    change_soul_config,
    set_battlearray,
    set_guide_step,
    pass_level,
    pass_boss_level,
    unlock_next_chapter,
    select_curmode,
    get_quick_pass_used_time,
    quick_pass_level,
    pass_offline,
    player_update_class,
    get_class_info,
    register_zembra_player,
    login_zembra_player,
    verify_smscode,
    create_new_player,
    player_login,
    guest_login,
    check_account_bind,
    check_phone_number,
    get_notice_id,
    unlock_core,
    strengthen_core,
    upgrade_core,
    compound_helpgirl,
    update_helpgirl,
    feed_assist,
    get_assist_adventure_list,
    refresh_assist_adventure_list,
    get_assist_adventure_refresh_time,
    start_assist_adventure,
    get_assist_adventure_awards,
    quick_get_assist_adventure_awards,
    set_sculpture,
    strengthen_component,
    smelt_component,
    set_component,
    detach_component,
    check_uncomplete_form,
    get_adventure_status,
    get_adventure_drop,
    pass_adventure,
    add_train_time,
    add_favor_degree,
    give_favor_gift,
    get_favor_event,
    read_favor_event,
    get_bag_content_status,
    add_bag_content,
    use_gift_bag,
    use_gift_bag_for_10,
    use_gold_bag,
    use_gold_bag_for_10,
    use_strengthen_stone_bag,
    use_strengthen_stone_bag_for_10,
    lock_item,
    get_free_twist_time,
    get_twist_status,
    add_twistegg_items,
    add_twistegg_items_for_ten,
    buy_twist_ticket,
    get_shop_data,
    shop_buy,
    get_market_data,
    market_buy,
    get_market_refresh_time,
    refresh_market,
    get_daily_midas_times,
    hand_of_midas,
    get_recharge_info,
    get_recharge,
    get_account_info,
    get_lab_info,
    start_lab_levelup,
    check_lab_levelup_complete,
    quick_complete_lab_levelup,
    harvest_gold_lab,
    get_gold_lab_info,
    get_compound_lab_info,
    start_crystal_compound,
    harvest_crystal_compound,
    quick_harvest_crystal_compound,
    get_arena_battle_array,
    get_player_arena_data,
    get_enemy_arena_data,
    get_arena_daily_times,
    set_arena_battle_array,
    start_fight_with_player,
    fight_with_player_result,
    arena_clear_time,
    arena_buy_times,
    get_rank_data,
    get_player_rank,
    get_notice_info,
    get_mail_data,
    read_mail,
    get_tasks,
    get_task_reward,
    get_sign_time,
    get_sign_awards,
    get_activity_info,
    get_activity_drop,
    get_gameshare_times,
    use_certificate_code,
    set_nickname,
    chat>;
using Pushes = std::tuple<
    push::heartbeat,
    push::chatting,
    push::alert_main,
    push::offline_alert,
    push::logout_order>;

namespace detail {
// Where the catalogue keeps the binding of each struct.
template <class T>
struct Slot;
template <>
struct Slot<itemids> {
    static constexpr int kIndex = 0;
};
template <>
struct Slot<sub_attrs> {
    static constexpr int kIndex = 1;
};
template <>
struct Slot<component_attr> {
    static constexpr int kIndex = 2;
};
template <>
struct Slot<server_item> {
    static constexpr int kIndex = 3;
};
template <>
struct Slot<formation_entry> {
    static constexpr int kIndex = 4;
};
template <>
struct Slot<levelmode_entry> {
    static constexpr int kIndex = 5;
};
template <>
struct Slot<levelmode> {
    static constexpr int kIndex = 6;
};
template <>
struct Slot<element_values> {
    static constexpr int kIndex = 7;
};
template <>
struct Slot<element_lists> {
    static constexpr int kIndex = 8;
};
template <>
struct Slot<soul_component> {
    static constexpr int kIndex = 9;
};
template <>
struct Slot<soul_info> {
    static constexpr int kIndex = 10;
};
template <>
struct Slot<player_basic> {
    static constexpr int kIndex = 11;
};
template <>
struct Slot<core_entry> {
    static constexpr int kIndex = 12;
};
template <>
struct Slot<gift_limit_entry> {
    static constexpr int kIndex = 13;
};
template <>
struct Slot<helpgirl_info> {
    static constexpr int kIndex = 14;
};
template <>
struct Slot<notice_entry> {
    static constexpr int kIndex = 15;
};
template <>
struct Slot<class_condition> {
    static constexpr int kIndex = 16;
};
template <>
struct Slot<stage_progress> {
    static constexpr int kIndex = 17;
};
template <>
struct Slot<core_slot> {
    static constexpr int kIndex = 18;
};
template <>
struct Slot<core_locked> {
    static constexpr int kIndex = 19;
};
template <>
struct Slot<core_material> {
    static constexpr int kIndex = 20;
};
template <>
struct Slot<assist_growth> {
    static constexpr int kIndex = 21;
};
template <>
struct Slot<drop_item> {
    static constexpr int kIndex = 22;
};
template <>
struct Slot<assist_job> {
    static constexpr int kIndex = 23;
};
template <>
struct Slot<drop_entry> {
    static constexpr int kIndex = 24;
};
template <>
struct Slot<strengthened_component> {
    static constexpr int kIndex = 25;
};
template <>
struct Slot<smelt_entry> {
    static constexpr int kIndex = 26;
};
template <>
struct Slot<smelt_award> {
    static constexpr int kIndex = 27;
};
template <>
struct Slot<adventure_mode> {
    static constexpr int kIndex = 28;
};
template <>
struct Slot<twist_status> {
    static constexpr int kIndex = 29;
};
template <>
struct Slot<drop_record> {
    static constexpr int kIndex = 30;
};
template <>
struct Slot<shop_good> {
    static constexpr int kIndex = 31;
};
template <>
struct Slot<market_good> {
    static constexpr int kIndex = 32;
};
template <>
struct Slot<recharge_status> {
    static constexpr int kIndex = 33;
};
template <>
struct Slot<lab_room> {
    static constexpr int kIndex = 34;
};
template <>
struct Slot<lab_material> {
    static constexpr int kIndex = 35;
};
template <>
struct Slot<compound_info> {
    static constexpr int kIndex = 36;
};
template <>
struct Slot<arena_entry> {
    static constexpr int kIndex = 37;
};
template <>
struct Slot<arena_basic_model> {
    static constexpr int kIndex = 38;
};
template <>
struct Slot<arena_record> {
    static constexpr int kIndex = 39;
};
template <>
struct Slot<rank_row> {
    static constexpr int kIndex = 40;
};
template <>
struct Slot<mail_entry> {
    static constexpr int kIndex = 41;
};
template <>
struct Slot<task_entry> {
    static constexpr int kIndex = 42;
};
template <>
struct Slot<quit::Request> {
    static constexpr int kIndex = 43;
};
template <>
struct Slot<handshake::Request> {
    static constexpr int kIndex = 44;
};
template <>
struct Slot<handshake::Answer> {
    static constexpr int kIndex = 45;
};
template <>
struct Slot<get_player_basic::Request> {
    static constexpr int kIndex = 46;
};
template <>
struct Slot<get_player_basic::Answer> {
    static constexpr int kIndex = 47;
};
template <>
struct Slot<get_player_core::Request> {
    static constexpr int kIndex = 48;
};
template <>
struct Slot<get_player_core::Answer> {
    static constexpr int kIndex = 49;
};
template <>
struct Slot<get_player_soul::Request> {
    static constexpr int kIndex = 50;
};
template <>
struct Slot<get_player_soul::Answer> {
    static constexpr int kIndex = 51;
};
template <>
struct Slot<get_favor_gift_limit::Request> {
    static constexpr int kIndex = 52;
};
template <>
struct Slot<get_favor_gift_limit::Answer> {
    static constexpr int kIndex = 53;
};
template <>
struct Slot<get_player_items::Request> {
    static constexpr int kIndex = 54;
};
template <>
struct Slot<get_player_items::Answer> {
    static constexpr int kIndex = 55;
};
template <>
struct Slot<get_player_helpgirl::Request> {
    static constexpr int kIndex = 56;
};
template <>
struct Slot<get_player_helpgirl::Answer> {
    static constexpr int kIndex = 57;
};
template <>
struct Slot<get_player_levelmode::Request> {
    static constexpr int kIndex = 58;
};
template <>
struct Slot<get_player_levelmode::Answer> {
    static constexpr int kIndex = 59;
};
template <>
struct Slot<get_guide_step::Request> {
    static constexpr int kIndex = 60;
};
template <>
struct Slot<get_guide_step::Answer> {
    static constexpr int kIndex = 61;
};
template <>
struct Slot<get_server_time::Request> {
    static constexpr int kIndex = 62;
};
template <>
struct Slot<get_server_time::Answer> {
    static constexpr int kIndex = 63;
};
template <>
struct Slot<check_system_alert::Request> {
    static constexpr int kIndex = 64;
};
template <>
struct Slot<check_system_alert::Answer> {
    static constexpr int kIndex = 65;
};
template <>
struct Slot<change_soul_wear::Request> {
    static constexpr int kIndex = 66;
};
template <>
struct Slot<change_soul_wear::Answer> {
    static constexpr int kIndex = 67;
};
template <>
struct Slot<change_soul_config::Request> {
    static constexpr int kIndex = 68;
};
template <>
struct Slot<change_soul_config::Answer> {
    static constexpr int kIndex = 69;
};
template <>
struct Slot<set_battlearray::Request> {
    static constexpr int kIndex = 70;
};
template <>
struct Slot<set_battlearray::Answer> {
    static constexpr int kIndex = 71;
};
template <>
struct Slot<set_guide_step::Request> {
    static constexpr int kIndex = 72;
};
template <>
struct Slot<set_guide_step::Answer> {
    static constexpr int kIndex = 73;
};
template <>
struct Slot<pass_level::Request> {
    static constexpr int kIndex = 74;
};
template <>
struct Slot<pass_level::Answer> {
    static constexpr int kIndex = 75;
};
template <>
struct Slot<pass_boss_level::Request> {
    static constexpr int kIndex = 76;
};
template <>
struct Slot<pass_boss_level::Answer> {
    static constexpr int kIndex = 77;
};
template <>
struct Slot<unlock_next_chapter::Request> {
    static constexpr int kIndex = 78;
};
template <>
struct Slot<select_curmode::Request> {
    static constexpr int kIndex = 79;
};
template <>
struct Slot<get_quick_pass_used_time::Request> {
    static constexpr int kIndex = 80;
};
template <>
struct Slot<get_quick_pass_used_time::Answer> {
    static constexpr int kIndex = 81;
};
template <>
struct Slot<quick_pass_level::Request> {
    static constexpr int kIndex = 82;
};
template <>
struct Slot<quick_pass_level::Answer> {
    static constexpr int kIndex = 83;
};
template <>
struct Slot<pass_offline::Request> {
    static constexpr int kIndex = 84;
};
template <>
struct Slot<pass_offline::Answer> {
    static constexpr int kIndex = 85;
};
template <>
struct Slot<player_update_class::Request> {
    static constexpr int kIndex = 86;
};
template <>
struct Slot<player_update_class::Answer> {
    static constexpr int kIndex = 87;
};
template <>
struct Slot<get_class_info::Request> {
    static constexpr int kIndex = 88;
};
template <>
struct Slot<get_class_info::Answer> {
    static constexpr int kIndex = 89;
};
template <>
struct Slot<register_zembra_player::Request> {
    static constexpr int kIndex = 90;
};
template <>
struct Slot<register_zembra_player::Answer> {
    static constexpr int kIndex = 91;
};
template <>
struct Slot<login_zembra_player::Request> {
    static constexpr int kIndex = 92;
};
template <>
struct Slot<login_zembra_player::Answer> {
    static constexpr int kIndex = 93;
};
template <>
struct Slot<verify_smscode::Request> {
    static constexpr int kIndex = 94;
};
template <>
struct Slot<verify_smscode::Answer> {
    static constexpr int kIndex = 95;
};
template <>
struct Slot<create_new_player::Request> {
    static constexpr int kIndex = 96;
};
template <>
struct Slot<create_new_player::Answer> {
    static constexpr int kIndex = 97;
};
template <>
struct Slot<player_login::Request> {
    static constexpr int kIndex = 98;
};
template <>
struct Slot<player_login::Answer> {
    static constexpr int kIndex = 99;
};
template <>
struct Slot<guest_login::Request> {
    static constexpr int kIndex = 100;
};
template <>
struct Slot<guest_login::Answer> {
    static constexpr int kIndex = 101;
};
template <>
struct Slot<check_account_bind::Request> {
    static constexpr int kIndex = 102;
};
template <>
struct Slot<check_account_bind::Answer> {
    static constexpr int kIndex = 103;
};
template <>
struct Slot<check_phone_number::Request> {
    static constexpr int kIndex = 104;
};
template <>
struct Slot<check_phone_number::Answer> {
    static constexpr int kIndex = 105;
};
template <>
struct Slot<get_notice_id::Request> {
    static constexpr int kIndex = 106;
};
template <>
struct Slot<get_notice_id::Answer> {
    static constexpr int kIndex = 107;
};
template <>
struct Slot<unlock_core::Request> {
    static constexpr int kIndex = 108;
};
template <>
struct Slot<unlock_core::Answer> {
    static constexpr int kIndex = 109;
};
template <>
struct Slot<strengthen_core::Request> {
    static constexpr int kIndex = 110;
};
template <>
struct Slot<strengthen_core::Answer> {
    static constexpr int kIndex = 111;
};
template <>
struct Slot<upgrade_core::Request> {
    static constexpr int kIndex = 112;
};
template <>
struct Slot<upgrade_core::Answer> {
    static constexpr int kIndex = 113;
};
template <>
struct Slot<compound_helpgirl::Request> {
    static constexpr int kIndex = 114;
};
template <>
struct Slot<compound_helpgirl::Answer> {
    static constexpr int kIndex = 115;
};
template <>
struct Slot<update_helpgirl::Request> {
    static constexpr int kIndex = 116;
};
template <>
struct Slot<update_helpgirl::Answer> {
    static constexpr int kIndex = 117;
};
template <>
struct Slot<feed_assist::Request> {
    static constexpr int kIndex = 118;
};
template <>
struct Slot<feed_assist::Answer> {
    static constexpr int kIndex = 119;
};
template <>
struct Slot<get_assist_adventure_list::Request> {
    static constexpr int kIndex = 120;
};
template <>
struct Slot<get_assist_adventure_list::Answer> {
    static constexpr int kIndex = 121;
};
template <>
struct Slot<refresh_assist_adventure_list::Request> {
    static constexpr int kIndex = 122;
};
template <>
struct Slot<refresh_assist_adventure_list::Answer> {
    static constexpr int kIndex = 123;
};
template <>
struct Slot<get_assist_adventure_refresh_time::Request> {
    static constexpr int kIndex = 124;
};
template <>
struct Slot<get_assist_adventure_refresh_time::Answer> {
    static constexpr int kIndex = 125;
};
template <>
struct Slot<start_assist_adventure::Request> {
    static constexpr int kIndex = 126;
};
template <>
struct Slot<start_assist_adventure::Answer> {
    static constexpr int kIndex = 127;
};
template <>
struct Slot<get_assist_adventure_awards::Request> {
    static constexpr int kIndex = 128;
};
template <>
struct Slot<get_assist_adventure_awards::Answer> {
    static constexpr int kIndex = 129;
};
template <>
struct Slot<quick_get_assist_adventure_awards::Request> {
    static constexpr int kIndex = 130;
};
template <>
struct Slot<quick_get_assist_adventure_awards::Answer> {
    static constexpr int kIndex = 131;
};
template <>
struct Slot<set_sculpture::Request> {
    static constexpr int kIndex = 132;
};
template <>
struct Slot<set_sculpture::Answer> {
    static constexpr int kIndex = 133;
};
template <>
struct Slot<strengthen_component::Request> {
    static constexpr int kIndex = 134;
};
template <>
struct Slot<strengthen_component::Answer> {
    static constexpr int kIndex = 135;
};
template <>
struct Slot<smelt_component::Request> {
    static constexpr int kIndex = 136;
};
template <>
struct Slot<smelt_component::Answer> {
    static constexpr int kIndex = 137;
};
template <>
struct Slot<set_component::Request> {
    static constexpr int kIndex = 138;
};
template <>
struct Slot<set_component::Answer> {
    static constexpr int kIndex = 139;
};
template <>
struct Slot<detach_component::Request> {
    static constexpr int kIndex = 140;
};
template <>
struct Slot<detach_component::Answer> {
    static constexpr int kIndex = 141;
};
template <>
struct Slot<check_uncomplete_form::Request> {
    static constexpr int kIndex = 142;
};
template <>
struct Slot<check_uncomplete_form::Answer> {
    static constexpr int kIndex = 143;
};
template <>
struct Slot<get_adventure_status::Request> {
    static constexpr int kIndex = 144;
};
template <>
struct Slot<get_adventure_status::Answer> {
    static constexpr int kIndex = 145;
};
template <>
struct Slot<get_adventure_drop::Request> {
    static constexpr int kIndex = 146;
};
template <>
struct Slot<get_adventure_drop::Answer> {
    static constexpr int kIndex = 147;
};
template <>
struct Slot<pass_adventure::Request> {
    static constexpr int kIndex = 148;
};
template <>
struct Slot<pass_adventure::Answer> {
    static constexpr int kIndex = 149;
};
template <>
struct Slot<add_train_time::Request> {
    static constexpr int kIndex = 150;
};
template <>
struct Slot<add_train_time::Answer> {
    static constexpr int kIndex = 151;
};
template <>
struct Slot<add_favor_degree::Request> {
    static constexpr int kIndex = 152;
};
template <>
struct Slot<add_favor_degree::Answer> {
    static constexpr int kIndex = 153;
};
template <>
struct Slot<give_favor_gift::Request> {
    static constexpr int kIndex = 154;
};
template <>
struct Slot<give_favor_gift::Answer> {
    static constexpr int kIndex = 155;
};
template <>
struct Slot<get_favor_event::Request> {
    static constexpr int kIndex = 156;
};
template <>
struct Slot<get_favor_event::Answer> {
    static constexpr int kIndex = 157;
};
template <>
struct Slot<read_favor_event::Request> {
    static constexpr int kIndex = 158;
};
template <>
struct Slot<read_favor_event::Answer> {
    static constexpr int kIndex = 159;
};
template <>
struct Slot<get_bag_content_status::Request> {
    static constexpr int kIndex = 160;
};
template <>
struct Slot<get_bag_content_status::Answer> {
    static constexpr int kIndex = 161;
};
template <>
struct Slot<add_bag_content::Request> {
    static constexpr int kIndex = 162;
};
template <>
struct Slot<add_bag_content::Answer> {
    static constexpr int kIndex = 163;
};
template <>
struct Slot<use_gift_bag::Request> {
    static constexpr int kIndex = 164;
};
template <>
struct Slot<use_gift_bag::Answer> {
    static constexpr int kIndex = 165;
};
template <>
struct Slot<use_gift_bag_for_10::Request> {
    static constexpr int kIndex = 166;
};
template <>
struct Slot<use_gift_bag_for_10::Answer> {
    static constexpr int kIndex = 167;
};
template <>
struct Slot<use_gold_bag::Request> {
    static constexpr int kIndex = 168;
};
template <>
struct Slot<use_gold_bag::Answer> {
    static constexpr int kIndex = 169;
};
template <>
struct Slot<use_gold_bag_for_10::Request> {
    static constexpr int kIndex = 170;
};
template <>
struct Slot<use_gold_bag_for_10::Answer> {
    static constexpr int kIndex = 171;
};
template <>
struct Slot<use_strengthen_stone_bag::Request> {
    static constexpr int kIndex = 172;
};
template <>
struct Slot<use_strengthen_stone_bag::Answer> {
    static constexpr int kIndex = 173;
};
template <>
struct Slot<use_strengthen_stone_bag_for_10::Request> {
    static constexpr int kIndex = 174;
};
template <>
struct Slot<use_strengthen_stone_bag_for_10::Answer> {
    static constexpr int kIndex = 175;
};
template <>
struct Slot<lock_item::Request> {
    static constexpr int kIndex = 176;
};
template <>
struct Slot<lock_item::Answer> {
    static constexpr int kIndex = 177;
};
template <>
struct Slot<get_free_twist_time::Request> {
    static constexpr int kIndex = 178;
};
template <>
struct Slot<get_free_twist_time::Answer> {
    static constexpr int kIndex = 179;
};
template <>
struct Slot<get_twist_status::Request> {
    static constexpr int kIndex = 180;
};
template <>
struct Slot<get_twist_status::Answer> {
    static constexpr int kIndex = 181;
};
template <>
struct Slot<add_twistegg_items::Request> {
    static constexpr int kIndex = 182;
};
template <>
struct Slot<add_twistegg_items::Answer> {
    static constexpr int kIndex = 183;
};
template <>
struct Slot<add_twistegg_items_for_ten::Request> {
    static constexpr int kIndex = 184;
};
template <>
struct Slot<add_twistegg_items_for_ten::Answer> {
    static constexpr int kIndex = 185;
};
template <>
struct Slot<buy_twist_ticket::Request> {
    static constexpr int kIndex = 186;
};
template <>
struct Slot<buy_twist_ticket::Answer> {
    static constexpr int kIndex = 187;
};
template <>
struct Slot<get_shop_data::Request> {
    static constexpr int kIndex = 188;
};
template <>
struct Slot<get_shop_data::Answer> {
    static constexpr int kIndex = 189;
};
template <>
struct Slot<shop_buy::Request> {
    static constexpr int kIndex = 190;
};
template <>
struct Slot<shop_buy::Answer> {
    static constexpr int kIndex = 191;
};
template <>
struct Slot<get_market_data::Request> {
    static constexpr int kIndex = 192;
};
template <>
struct Slot<get_market_data::Answer> {
    static constexpr int kIndex = 193;
};
template <>
struct Slot<market_buy::Request> {
    static constexpr int kIndex = 194;
};
template <>
struct Slot<market_buy::Answer> {
    static constexpr int kIndex = 195;
};
template <>
struct Slot<get_market_refresh_time::Request> {
    static constexpr int kIndex = 196;
};
template <>
struct Slot<get_market_refresh_time::Answer> {
    static constexpr int kIndex = 197;
};
template <>
struct Slot<refresh_market::Request> {
    static constexpr int kIndex = 198;
};
template <>
struct Slot<refresh_market::Answer> {
    static constexpr int kIndex = 199;
};
template <>
struct Slot<get_daily_midas_times::Request> {
    static constexpr int kIndex = 200;
};
template <>
struct Slot<get_daily_midas_times::Answer> {
    static constexpr int kIndex = 201;
};
template <>
struct Slot<hand_of_midas::Request> {
    static constexpr int kIndex = 202;
};
template <>
struct Slot<hand_of_midas::Answer> {
    static constexpr int kIndex = 203;
};
template <>
struct Slot<get_recharge_info::Request> {
    static constexpr int kIndex = 204;
};
template <>
struct Slot<get_recharge_info::Answer> {
    static constexpr int kIndex = 205;
};
template <>
struct Slot<get_recharge::Request> {
    static constexpr int kIndex = 206;
};
template <>
struct Slot<get_recharge::Answer> {
    static constexpr int kIndex = 207;
};
template <>
struct Slot<get_account_info::Request> {
    static constexpr int kIndex = 208;
};
template <>
struct Slot<get_account_info::Answer> {
    static constexpr int kIndex = 209;
};
template <>
struct Slot<get_lab_info::Request> {
    static constexpr int kIndex = 210;
};
template <>
struct Slot<get_lab_info::Answer> {
    static constexpr int kIndex = 211;
};
template <>
struct Slot<start_lab_levelup::Request> {
    static constexpr int kIndex = 212;
};
template <>
struct Slot<start_lab_levelup::Answer> {
    static constexpr int kIndex = 213;
};
template <>
struct Slot<check_lab_levelup_complete::Request> {
    static constexpr int kIndex = 214;
};
template <>
struct Slot<check_lab_levelup_complete::Answer> {
    static constexpr int kIndex = 215;
};
template <>
struct Slot<quick_complete_lab_levelup::Request> {
    static constexpr int kIndex = 216;
};
template <>
struct Slot<quick_complete_lab_levelup::Answer> {
    static constexpr int kIndex = 217;
};
template <>
struct Slot<harvest_gold_lab::Request> {
    static constexpr int kIndex = 218;
};
template <>
struct Slot<harvest_gold_lab::Answer> {
    static constexpr int kIndex = 219;
};
template <>
struct Slot<get_gold_lab_info::Request> {
    static constexpr int kIndex = 220;
};
template <>
struct Slot<get_gold_lab_info::Answer> {
    static constexpr int kIndex = 221;
};
template <>
struct Slot<get_compound_lab_info::Request> {
    static constexpr int kIndex = 222;
};
template <>
struct Slot<get_compound_lab_info::Answer> {
    static constexpr int kIndex = 223;
};
template <>
struct Slot<start_crystal_compound::Request> {
    static constexpr int kIndex = 224;
};
template <>
struct Slot<start_crystal_compound::Answer> {
    static constexpr int kIndex = 225;
};
template <>
struct Slot<harvest_crystal_compound::Request> {
    static constexpr int kIndex = 226;
};
template <>
struct Slot<harvest_crystal_compound::Answer> {
    static constexpr int kIndex = 227;
};
template <>
struct Slot<quick_harvest_crystal_compound::Request> {
    static constexpr int kIndex = 228;
};
template <>
struct Slot<quick_harvest_crystal_compound::Answer> {
    static constexpr int kIndex = 229;
};
template <>
struct Slot<get_arena_battle_array::Request> {
    static constexpr int kIndex = 230;
};
template <>
struct Slot<get_arena_battle_array::Answer> {
    static constexpr int kIndex = 231;
};
template <>
struct Slot<get_player_arena_data::Request> {
    static constexpr int kIndex = 232;
};
template <>
struct Slot<get_player_arena_data::Answer> {
    static constexpr int kIndex = 233;
};
template <>
struct Slot<get_enemy_arena_data::Request> {
    static constexpr int kIndex = 234;
};
template <>
struct Slot<get_enemy_arena_data::Answer> {
    static constexpr int kIndex = 235;
};
template <>
struct Slot<get_arena_daily_times::Request> {
    static constexpr int kIndex = 236;
};
template <>
struct Slot<get_arena_daily_times::Answer> {
    static constexpr int kIndex = 237;
};
template <>
struct Slot<set_arena_battle_array::Request> {
    static constexpr int kIndex = 238;
};
template <>
struct Slot<set_arena_battle_array::Answer> {
    static constexpr int kIndex = 239;
};
template <>
struct Slot<start_fight_with_player::Request> {
    static constexpr int kIndex = 240;
};
template <>
struct Slot<start_fight_with_player::Answer> {
    static constexpr int kIndex = 241;
};
template <>
struct Slot<fight_with_player_result::Request> {
    static constexpr int kIndex = 242;
};
template <>
struct Slot<fight_with_player_result::Answer> {
    static constexpr int kIndex = 243;
};
template <>
struct Slot<arena_clear_time::Request> {
    static constexpr int kIndex = 244;
};
template <>
struct Slot<arena_clear_time::Answer> {
    static constexpr int kIndex = 245;
};
template <>
struct Slot<arena_buy_times::Request> {
    static constexpr int kIndex = 246;
};
template <>
struct Slot<arena_buy_times::Answer> {
    static constexpr int kIndex = 247;
};
template <>
struct Slot<get_rank_data::Request> {
    static constexpr int kIndex = 248;
};
template <>
struct Slot<get_rank_data::Answer> {
    static constexpr int kIndex = 249;
};
template <>
struct Slot<get_player_rank::Request> {
    static constexpr int kIndex = 250;
};
template <>
struct Slot<get_player_rank::Answer> {
    static constexpr int kIndex = 251;
};
template <>
struct Slot<get_notice_info::Request> {
    static constexpr int kIndex = 252;
};
template <>
struct Slot<get_notice_info::Answer> {
    static constexpr int kIndex = 253;
};
template <>
struct Slot<get_mail_data::Request> {
    static constexpr int kIndex = 254;
};
template <>
struct Slot<get_mail_data::Answer> {
    static constexpr int kIndex = 255;
};
template <>
struct Slot<read_mail::Request> {
    static constexpr int kIndex = 256;
};
template <>
struct Slot<read_mail::Answer> {
    static constexpr int kIndex = 257;
};
template <>
struct Slot<get_tasks::Request> {
    static constexpr int kIndex = 258;
};
template <>
struct Slot<get_tasks::Answer> {
    static constexpr int kIndex = 259;
};
template <>
struct Slot<get_task_reward::Request> {
    static constexpr int kIndex = 260;
};
template <>
struct Slot<get_task_reward::Answer> {
    static constexpr int kIndex = 261;
};
template <>
struct Slot<get_sign_time::Request> {
    static constexpr int kIndex = 262;
};
template <>
struct Slot<get_sign_time::Answer> {
    static constexpr int kIndex = 263;
};
template <>
struct Slot<get_sign_awards::Request> {
    static constexpr int kIndex = 264;
};
template <>
struct Slot<get_sign_awards::Answer> {
    static constexpr int kIndex = 265;
};
template <>
struct Slot<get_activity_info::Request> {
    static constexpr int kIndex = 266;
};
template <>
struct Slot<get_activity_info::Answer> {
    static constexpr int kIndex = 267;
};
template <>
struct Slot<get_activity_drop::Request> {
    static constexpr int kIndex = 268;
};
template <>
struct Slot<get_activity_drop::Answer> {
    static constexpr int kIndex = 269;
};
template <>
struct Slot<get_gameshare_times::Request> {
    static constexpr int kIndex = 270;
};
template <>
struct Slot<get_gameshare_times::Answer> {
    static constexpr int kIndex = 271;
};
template <>
struct Slot<use_certificate_code::Request> {
    static constexpr int kIndex = 272;
};
template <>
struct Slot<use_certificate_code::Answer> {
    static constexpr int kIndex = 273;
};
template <>
struct Slot<set_nickname::Request> {
    static constexpr int kIndex = 274;
};
template <>
struct Slot<set_nickname::Answer> {
    static constexpr int kIndex = 275;
};
template <>
struct Slot<chat::Request> {
    static constexpr int kIndex = 276;
};
template <>
struct Slot<chat::Answer> {
    static constexpr int kIndex = 277;
};
template <>
struct Slot<push::heartbeat::Request> {
    static constexpr int kIndex = 278;
};
template <>
struct Slot<push::heartbeat::Answer> {
    static constexpr int kIndex = 279;
};
template <>
struct Slot<push::chatting::Request> {
    static constexpr int kIndex = 280;
};
template <>
struct Slot<push::alert_main::Request> {
    static constexpr int kIndex = 281;
};
template <>
struct Slot<push::offline_alert::Request> {
    static constexpr int kIndex = 282;
};
template <>
struct Slot<push::logout_order::Request> {
    static constexpr int kIndex = 283;
};
inline constexpr int kSlotCount = 284;
}  // namespace detail

}  // namespace proto
