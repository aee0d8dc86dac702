#pragma once
// The server's state of one player: what the login load answers from and what
// server rules change. Plain data; the store (PlayerStore) owns every Player
// and hands out references that stay valid for the server's life.
//
// Players are read from fixture files (JSON, res/devserver/players/*.json)
// whose keys are the wire names of the fields, so a fixture reads like the
// answers it produces. Every number is a 64-bit integer; gold and exp travel
// as decimal texts but are kept as numbers.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Difficulty.h"
#include "data/Element.h"
#include "devserver/AdventureState.h"
#include "devserver/ArenaState.h"
#include "devserver/LabState.h"
#include "devserver/ServicesState.h"
#include "devserver/TradeState.h"

namespace devserver {

inline constexpr int kSoulCount = 12;  // soul ids 1..12

// Per-element values in element order (data/Element.h), element e at elementSlot(e).
using ElementValues = std::array<int64_t, data::kElements.size()>;
using ElementLists = std::array<std::vector<int64_t>, data::kElements.size()>;
constexpr size_t elementSlot(data::Element e) {
    return static_cast<size_t>(data::elementIndex(e) - 1);
}

struct FormationEntry {
    int64_t pos = 0;
    int64_t fight_girl = 0;
    std::optional<int64_t> first_assist;  // absent: no assist in that place
    std::optional<int64_t> second_assist;

    bool operator==(const FormationEntry&) const = default;
};

// One piece of a part kind: set id, strengthen level, rolled sub attributes.
struct ComponentAttr {
    int64_t effect = 0;
    int64_t extra = 0;
    std::map<std::string, int64_t> sub_attr;  // only rolled attributes, by wire name ("defence", ...)
    bool lock = false;

    bool operator==(const ComponentAttr&) const = default;
};

struct SoulComponent {
    int64_t pos = 0;  // slot 1..4
    int64_t id = 0;   // part item id
    ComponentAttr component_attr;

    bool operator==(const SoulComponent&) const = default;
};

struct Soul {
    int64_t soulid = 0;
    bool contract = false;                                    // owned
    ElementValues soul_clothes{-1, -1, -1, -1, -1};           // -1 look locked, else clothes level 0..20
    ElementLists soul_dress{{{-1}, {-1}, {-1}, {-1}, {-1}}};  // costumes per look; [-1] = none
    ElementValues soul_config{-1, -1, -1, -1, -1};            // costume worn per look, -1 default
    std::string soul_wear = "wind";
    int64_t favorlevel = 0;
    int64_t favordegree = 0;
    std::vector<SoulComponent> component;

    bool operator==(const Soul&) const = default;
};

struct Core {
    int64_t coreorder = 0;
    int64_t coreid = 0;
    bool unlocked = false;
    int64_t extra = 0;  // strengthen level

    bool operator==(const Core&) const = default;
};

struct ItemStack {
    int64_t itemid = 0;
    int64_t itemcount = 0;
    std::vector<ComponentAttr> component_attrs;  // one per piece, parts only

    bool operator==(const ItemStack&) const = default;
};

struct HelpGirl {
    int64_t helpgirltype = 0;
    int64_t id = 0;
    std::string attr;  // element name
    int64_t status = 0;
    int64_t exp = 0;
    int64_t grade = 1;

    bool operator==(const HelpGirl&) const = default;
};

// One slot of the assist-job board.
struct AssistJob {
    int64_t order = 0;
    int64_t id = 0;                  // adventure_task_data
    int64_t status = 0;              // 0 free, 1 working, 2 finished
    int64_t end_time = 0;            // Unix seconds the work ends (working)
    std::vector<int64_t> helpgirls;  // families at work

    bool operator==(const AssistJob&) const = default;
};

struct LevelModeEntry {
    int64_t level = 1;     // the frontier: the first stage whose boss is not beaten
    int64_t curlevel = 1;  // where the squad stays
    int64_t status = 0;    // 0 or below: difficulty closed
    // A closed difficulty opens once the one before it has passed this stage (0: never).
    int64_t opens_after = 0;

    bool operator==(const LevelModeEntry&) const = default;
};

struct Player {
    int64_t playerid = 0;

    // basic
    std::string nickname;
    int64_t gold = 0;
    int64_t diamond = 0;
    int64_t honor = 0;
    int64_t exp = 0;
    int64_t grade = 1;
    int64_t player_class = 1;  // "class" on the wire
    int64_t cur_stayin_level = 1;
    int64_t cur_stayin_mode = 1;
    std::vector<FormationEntry> cursoul;
    int64_t head_sculpture = 1;
    int64_t component_count = 0;
    int64_t component_limit = 200;
    int64_t component_smeltnum = 0;
    int64_t last_login_time = 0;  // Unix seconds
    int64_t create_time = 0;      // Unix seconds

    std::vector<Core> cores;                               // by core order
    std::map<int64_t, Soul> souls;                         // by soul id; every soul 1..12 is present
    std::map<int64_t, int64_t> giftsGiven;                 // soul id -> gifts given on gifts_day
    std::optional<int64_t> gifts_day;                      // the day giftsGiven counts; absent: today
    std::set<int64_t> favor_events_unread;                 // unlocked favour events not read yet
    std::map<int64_t, ItemStack> items;                    // by item id
    std::map<int64_t, HelpGirl> helpgirls;                 // by assist type
    std::map<data::Difficulty, LevelModeEntry> levelmode;  // stage progress by difficulty
    std::string guide_step = "0_0_0";
    std::vector<int64_t> alert_system;   // alert codes waiting for the hub
    int64_t quit_time = 0;               // Unix seconds of the last "quit", the departure; 0: none yet
    bool undelivered_purchases = false;  // "check_uncomplete_form" answers 1 while set, else 2
    LabState lab;                        // the labs (fixture key "lab")
    TradeState trade;                    // shops, markets, the gold exchange, purchases (key "trade")
    AdventureState adventure;  // dungeon frontiers, sweepable bounds, training tries (key "adventure")
    ArenaState arena;          // the ladder, the defence team, the day's fights (key "arena")
    ServicesState services;    // mail, tasks, sign-in, events, share, codes (key "services")

    // --- the assist-job board (fixture key "assist_jobs"); empty until first asked for
    std::vector<AssistJob> assist_jobs;
    int64_t assist_jobs_renewed = 0;  // Unix seconds of the last renewal of the free slots
    int64_t assist_refresh_day = 0;   // the server's local day number assist_refresh_used counts
    int64_t assist_refresh_used = 0;  // paid refreshes that day

    // --- kept by the server rules (fixture keys in "counters")
    int64_t departure_time = 0;    // Unix seconds of the last play request; 0 never played
    int64_t quick_pass_day = 0;    // the server's local day number quick_pass_used counts
    int64_t quick_pass_used = 0;   // quick passes used that day
    int64_t quick_pass_total = 0;  // quick passes ever (class conditions)
    int64_t parts_smelted = 0;     // (class conditions)
    int64_t arena_fights = 0;      // (class conditions)
    uint64_t draws = 0;            // random draws used: the player's rolls continue where they stopped
    int64_t stone = 0;             // strengthen stones from stone bags
    int64_t bag_content = 0;       // part-bag expansions bought
    int64_t twist_free_day = 0;    // the server's local day number twist_free_used counts
    int64_t twist_free_used = 0;   // free draws of the normal machine used that day

    // Field by field: the store writes a player only when it changed.
    bool operator==(const Player&) const = default;
};

// A player with every soul present and locked, nothing held, grade 1.
Player blankPlayer();

// The highest stage of a difficulty open to play (its answer's unlock_level): the frontier,
// or the chapter's last stage while the chapter after it is not opened; 0 while closed.
int64_t openStage(const LevelModeEntry& entry);
// The story stages passed (the answers' level): the largest frontier - 1 of the difficulties.
int64_t stagesPassed(const Player& player);

// Reads a fixture over a blank player. Throws nlohmann::json::exception (or
// std::invalid_argument with the key's path) on a value of the wrong kind;
// unknown keys are ignored.
Player playerFromJson(const nlohmann::json& fixture);
// The player as a fixture reads (playerid included), for the server's file.
nlohmann::json playerToJson(const Player& player);
// playerToJson(player).dump(), written straight to text: the player file's row.
std::string playerText(const Player& player);

}  // namespace devserver
