#pragma once
// The server's rules of player state: rolls from the drop tables, crediting
// items with their side effects, experience and grades, the account's power,
// stage progress and the idle rewards. Plain functions on a Player and the
// read-only tables, used by the handlers of PlayerHandlers.cpp and
// ProgressHandlers.cpp.
//
// Rolls are seeded: each call of a handler that rolls draws from a stream
// made of the player's id and its count of draws (Player::draws), so a
// player's rolls are the same on every run and go on where they stopped.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/Difficulty.h"
#include "devserver/Player.h"
#include "engine/platform/Random.h"
#include "proto/Messages.h"

namespace devserver::rules {

inline constexpr int64_t kOfflineCapSeconds = 8 * 3600;  // offline time paid at most
inline constexpr int64_t kOfflineMinSeconds = 60;        // shorter absences pay nothing
inline constexpr int64_t kIdleSecondsPerFight = 30;      // one wave won per this many idle seconds
inline constexpr int kTopClothesLevel = 20;

// A stream of the player's rolls; the player's draw count moves on by one per stream.
engine::Random playerRolls(Player& player);

// What one or more rolls of drop models give.
struct Loot {
    int64_t gold = 0;
    int64_t diamond = 0;
    int64_t exp = 0;
    std::map<int64_t, int64_t> items;  // item id -> count
};
// One roll of a drop model and, one level deep, of its nested models.
Loot rollDrop(int dropId, engine::Random& rng);
// `times` rolls at once: whole expected counts, the rest by chance (nested models likewise).
Loot rollDropTimes(int dropId, int64_t times, engine::Random& rng);
void addLoot(Loot& into, const Loot& more);

// Credits the loot's items with their side effects (parts get one piece record each and
// move component_count; hero cards open or raise the look; clothes join the costume lists;
// a first assist-girl item makes her owned); the records of the kinds changed, in id order.
std::vector<proto::server_item> creditItems(Player& player, const std::map<int64_t, int64_t>& items);
// Whether crediting the items keeps every count within 64 bits (the stacks, and the
// pieces of the part bag); a rule refuses a request whose items do not fit.
bool creditable(const Player& player, const std::map<int64_t, int64_t>& items);
// How many of an item the player holds (0 for none).
int64_t heldItems(const Player& player, int64_t itemid);
// Takes `count` of an item (the caller checked heldItems); the record goes when none is left.
void takeItems(Player& player, int64_t itemid, int64_t count);
// Adds experience and raises the grade while the experience passes the grade's need.
void addExp(Player& player, int64_t exp);

// 100 plus the strengthen values of the unlocked cores.
int64_t sciencePoint(const Player& player);

// --- formations (the story squad and the arena's defence team)
// The first refusal of a formation, slot by slot in ascending order: the girl (not owned,
// chosen twice), then each assist (not owned, not the element the girl wears, chosen twice);
// a slot outside 1..3 or given twice is refused with kOther. `result` and `reason` are the
// codes of proto::result::set_battlearray; `pos` the slot refused.
struct FormationRefusal {
    int64_t result = 0;
    int64_t pos = 0;
    int64_t reason = 0;
};
// Sorts `entries` by slot; nullopt when the player may field them (an empty list is refused).
std::optional<FormationRefusal> checkFormation(const Player& player, std::vector<proto::formation_entry>& entries);

// --- stages
// Every monster of the stage's wave and boss teams; empty for a stage without a row.
std::set<int64_t> stageMonsters(int mode, int level);
// The boss report "sp&hpF&dmgF&aspd&xpcd": five finite numbers, none negative.
std::optional<std::vector<double>> parseBossToken(const std::string& token);
// The boss of the player's current stage is beaten: the stage moves on, except on a
// chapter's last stage, where the squad stays until the next chapter is opened.
void passBoss(Player& player);
// The next chapter opens when the squad stands on a chapter's finished last stage and the
// power reaches that stage's combat_power_limit: a proto::result::unlock_next_chapter code.
int64_t unlockNextChapter(Player& player, int mode, int level);
// Whether the player stands on a chapter's last stage with its boss beaten.
bool chapterComplete(const Player& player);
// The stage progress of an answer (progress fields of the player).
void fillProgress(const Player& player, std::optional<int64_t>& level, std::optional<proto::levelmode>& mode,
                  std::optional<int64_t>& curlevel, std::optional<int64_t>& curmode);

// --- idle rewards
struct IdleReward {
    int64_t fights = 0;
    int64_t deaths = 0;
    Loot loot;
};
// What `seconds` of idle fighting on the player's current stage bring.
IdleReward idleReward(Player& player, int64_t seconds, engine::Random& rng);

// --- class conditions (res/devserver/class_rules.json)
struct ClassRules {
    struct Condition {
        std::string kind;  // grade, quick_pass, stage, smelt, arena, closed
        int64_t target = 0;
        int mode = 0;  // stage: the difficulty
    };
    std::map<int64_t, Condition> conditions;  // by class_update_data id
    std::map<int64_t, int64_t> rewards;       // class -> drop id of its advance reward
};
// The rules file; empty rules (logged) when it cannot be read.
ClassRules loadClassRules(const std::string& path);
// The conditions of the player's class with their progress.
std::vector<proto::class_condition> classConditions(const Player& player, const ClassRules& rules);

}  // namespace devserver::rules
