#pragma once
// Process-wide game constants, read by name. Everything here is fixed at build
// time except the unlock gates, which the configuration switch
// limit_open_system chooses once the configuration is final (initConstants).
// Keyed tables are const maps: a reader finds or misses, it never reads past.

#include <map>
#include <optional>
#include <string>

#include "data/Difficulty.h"
#include "data/Element.h"

namespace data {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};
struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// ============================================================ screen and resources
inline constexpr int SCREEN_WIDTH = 640;
inline constexpr int SCREEN_HEIGHT = 1136;

inline constexpr const char* MAINBG = "mainScenebg/mainbg.jpg";
inline constexpr const char* UIBG = "mainScenebg/levelBg.jpg";
inline constexpr const char* LOGINBG = "mainScenebg/loginBG.jpg";
inline constexpr const char* FIGHT_BG_PATH = "mainScenebg/";
inline constexpr const char* BUFF_IMAGE_PATH = "skill_new/buff/";
inline constexpr const char* ROLE_SKEL_PATH = "skel/test/";
inline constexpr const char* CLOTHES_SKEL_PATH = "skel/test/";
inline constexpr const char* EFFECT_SKEL_PATH = "skel/test/";
inline constexpr const char* CUTE_ROLE_IMAGE_PATH = "role1/";
inline constexpr const char* HEAD_SCULPTURE_0 = "role/wuji/10000.png";
inline constexpr const char* SYSTEM_FIGURE_BAG = "systemrole/bag.png";
inline constexpr const char* MODEL_PLAYER_MODEL_DIR = "rig2d/model/";
inline constexpr const char* MODEL_PLAYER_MODEL = "Lead_00.model.json";

// Currency icons (sprite frames); a cost record names its currency by one of them.
inline constexpr const char* IMAGE_GOLD = "public/UI_battleEnd_gold.png";
inline constexpr const char* IMAGE_DIAMOND = "public/UI_battleEnd_diamond.png";
inline constexpr const char* IMAGE_HONOR = "public/arenascene_dot.png";
inline constexpr const char* IMAGE_CLOTHESTICKET = "public/6800201.png";

// Item cells: quality frames are ITEM_BOX_UI + "UI_smeltScene_equipBox" + quality + ".png".
inline constexpr const char* ITEM_BOX_UI = "public/box/";
inline constexpr const char* ITEM_BUTTON_DEFAULT_IMAGE = "public/box/UI_smeltScene_equipOn.png";
inline constexpr const char* ITEM_BOX_HIGHLIGHT_IMAGE = "public/box/UI_smeltScene_equipOn.png";
// Sprite frame of the quality frame of an item icon ("public/box/UI_smeltScene_equipBox6.png").
std::string itemBoxFrame(int quality);

// Dungeon pictures by dungeon key (TR_1..TR_5, AD_1..AD_6, AC_1, AC_2).
extern const std::map<std::string, std::string> ADVENTURE_BG_PATH;

// Stage tip pictures, by difficulty then stage (names in "mainScenebg/", ".jpg").
// POP_FIGHT_FALL_IMG is keyed by the stage rounded up to 20 or 40.
extern const std::map<int, std::map<int, std::string>> POP_FIGHT_FALL_IMG;
extern const std::map<int, std::map<int, std::string>> POP_FIGHT_SUCCESS_IMG;
// The tip picture after a story boss fight at `stage` of `difficulty`, as a file path
// ("mainScenebg/zhi_lose.jpg"); nullopt when that fight shows no tip.
std::optional<std::string> stageTipPicture(bool bossBeaten, int difficulty, int stage);

// ============================================================ item categories (bag_item_type)
inline constexpr int kITEM_STRENGTHEN_STONE = 10;
inline constexpr int kITEM_GEM = 11;
inline constexpr int kITEM_GIFT_BAG = 12;
inline constexpr int kITEM_HERO = 13;
inline constexpr int kITEM_LAB = 14;
inline constexpr int kITEM_BOSS_TICKET = 15;
inline constexpr int kITEM_SKILL = 16;
inline constexpr int kITEM_ENCHANT_DUST = 17;
inline constexpr int kITEM_LAB_KEY = 19;
inline constexpr int kITEM_EQUIPMENT = 20;
inline constexpr int kITEM_HELPGIRL = 30;
inline constexpr int kITEM_HELPGIRL_CHIP = 31;
inline constexpr int kITEM_HELPGIRL_EXE = 32;
inline constexpr int kITEM_COMPONENT = 50;
inline constexpr int kITEM_ELEMENTSTONE = 51;
inline constexpr int kITEM_CLOTHES = 66;
inline constexpr int kITEM_GIFT_FOR_FRIEND = 67;
inline constexpr int kITEM_AWARD_TICKET = 68;
inline constexpr int kITEM_BOX_KEY = 77;
inline constexpr int kITEM_BOX = 78;
inline constexpr int kITEM_GOLD_BAG = 79;
inline constexpr int kITEM_STRENGTHEN_STONE_BAG = 80;
inline constexpr int kITEM_GEM_BAG = 81;
inline constexpr int kITEM_HELPGIRL_BAG = 82;
inline constexpr int kITEM_SUPPLY = 87;
inline constexpr int kITEM_GIFT = 88;
inline constexpr int kITEM_COMPONENT_GIFT = 89;
inline constexpr int kITEM_ACTIVITY = 90;

// ============================================================ qualities, elements, colours
extern const std::map<int, Rgb> EQUIP_COLOR_TBL;           // quality 1..6 -> name colour
extern const std::map<int, std::string> ATTR_ID;           // element index 1..5 -> "wind" .. "dark"
extern const std::map<std::string, std::string> ATTR_STR;  // element name -> one-character label
inline constexpr int TOTAL_QUALITY = 11;

inline constexpr Rgb RISE_WORDS_SUCCESS{255, 240, 112};
inline constexpr Rgb RISE_WORDS_WARNING{255, 188, 79};
inline constexpr Rgb RISE_WORDS_FAIL{255, 85, 85};
inline constexpr Rgba RISE_WORDS_OUTLINE{70, 60, 50, 255};
inline constexpr Rgba ITEM_LIST_NAME_OUTLINE{70, 60, 50, 255};

// ============================================================ counts and caps
inline constexpr int TOTAL_SOUL_COUNT = 12;
inline constexpr int TOTAL_RANK = 11;              // core ranks 0..10
extern const std::map<int, int> EQUIP_UPDATE_TBL;  // core rank -> highest strengthen level
inline constexpr int INIT_SCIENCE_POINT = 100;     // base of the account's science point

// ============================================================ unlock gates
// A gate is a stage count: open when the player model's level is at least the gate.
struct UnlockGates {
    int UNLOCK_BAG = 0;
    int UNLOCK_PHOTO = 0;
    int UNLOCK_QUICK_FIGHT = 0;
    int UNLOCK_SMELT = 0;
    int UNLOCK_AD = 0;
    int UNLOCK_AD_ELE = 1;
    int UNLOCK_FAVOR = 0;
    int UNLOCK_HELP = 0;
    int UNLOCK_TWIST = 0;
    int UNLOCK_SHOP = 0;
    int UNLOCK_MIDAS = 0;
    int UNLOCK_ARENA = 0;
    int UNLOCK_RANK = 0;
    int UNLOCK_PARTS_COPY = 0;
    int UNLOCK_LAB = 0;
    int UNLOCK_AUTO_FIGHT = 0;
    int UNLOCK_DELAY_TASK = 0;
    int UNLOCK_INLAY = 0;
    int UNLOCK_SUIT_ATTRIBUTE = 0;
    int UNLOCK_ARENA_TEAM = 0;
    int UNLOCK_RANK_TEAM = 0;
    int UNLOCK_LAB_ROB = 0;
    int UNLOCK_LAB_HELP = 0;
    int UNLOCK_LAB_INSTRUMENT_2 = 0;
    int UNLOCK_LAB_INSTRUMENT_3 = 0;
};

// The limited set (limit_open_system on) or the open set (off, the shipped configuration).
UnlockGates unlockGatesFor(bool limit_open_system);
// Chooses the gate set; called once the configuration is final (after any hot update).
void initConstants(bool limit_open_system);
// The chosen gates; the open set until initConstants runs.
const UnlockGates& unlockGates();
// The gate test every reader makes.
constexpr bool isUnlocked(int gate, int level) {
    return level >= gate;
}

// ============================================================ battle
inline constexpr int FIGHTTYPE_NORMAL = 0;
inline constexpr int FIGHTTYPE_ADVENTURE = 1;
inline constexpr int FIGHTTYPE_ARENA = 2;
inline constexpr int FIGHTTYPE_LAB = 4;

inline constexpr int FIGHTSTATUS_SEARCHING = 0;
inline constexpr int FIGHTSTATUS_PREFIGHTING = 1;
inline constexpr int FIGHTSTATUS_FIGHTING = 2;
inline constexpr int FIGHTSTATUS_ENDFIGHT = 3;
inline constexpr int FIGHTSTATUS_FAIL = 4;
inline constexpr int FIGHTSTATUS_SUCCESS = 5;
inline constexpr int FIGHTSTATUS_NEXT = 6;
inline constexpr int FIGHTSTATUS_WAIT = 7;
inline constexpr int FIGHTSTATUS_PASS_LEVEL = 8;
inline constexpr int FIGHTSTATUS_REFRESH = 9;

inline constexpr int STATUS_SEARCHING = 0;
inline constexpr int STATUS_PREFIGHTING = 1;
inline constexpr int STATUS_FIGHTING = 2;
inline constexpr int STATUS_ENDFIGHT = 3;
inline constexpr int STATUS_DIED = 4;
inline constexpr int STATUS_WAITING = 5;
inline constexpr int STATUS_FIGHTWIN = 6;

// Target codes (exe_target, status_target, buff_target).
inline constexpr int OWNERSELF = 1;
inline constexpr int ALLTEAMMATE = 2;
inline constexpr int TEAMMATE_IN_AREA_OF_SELF = 3;
inline constexpr int TEAMMATE_IN_AREA_OF_TARGET = 4;
inline constexpr int TARGET = 5;
inline constexpr int ALLOPONENT = 6;
inline constexpr int OPONENT_IN_AREA_OF_SELF = 7;
inline constexpr int OPONENT_IN_AREA_OF_TARGET = 8;
inline constexpr int TEAMMATE_IN_AREA = 9;
inline constexpr int OPONENT_IN_AREA = 10;

// Status effect types (status_type; the middle digits of a status id). There is no 30.
inline constexpr int VERTIGO = 1;
inline constexpr int EXTRA_ATTACK = 2;
inline constexpr int EXTRA_DEFENCE = 3;
inline constexpr int RECOVERY = 4;
inline constexpr int HEMATOPHAGY = 5;
inline constexpr int ADD_BUFF = 6;
inline constexpr int STONE = 7;
inline constexpr int CONFINE = 8;
inline constexpr int SILENCE = 9;
inline constexpr int ADDICT = 10;
inline constexpr int EXTRA_WEAK = 11;
inline constexpr int EXTRA_HEAL = 12;
inline constexpr int SHIELD = 13;
inline constexpr int IMMORTAL = 14;
inline constexpr int DEBUFF_IMMUNE = 15;
inline constexpr int ADD_STATUS = 16;
inline constexpr int ADD_STATUS_BUFF = 17;
inline constexpr int EXTRA_INJURE = 18;
inline constexpr int DOUBLE_ATTACK = 19;
inline constexpr int HEAL_LIMIT = 20;
inline constexpr int MAKE_ATTACK = 21;
inline constexpr int ATTACK_DEFENCE = 22;
inline constexpr int CRI_PROB_CHANGE = 23;
inline constexpr int DODGE_PROB_CHANGE = 24;
inline constexpr int STRIKE_PROB_CHANGE = 25;
inline constexpr int CRI_DAMAGE_ADD = 26;
inline constexpr int DODGE_DAMAGE_ADD = 27;
inline constexpr int STRIKE_DAMAGE_ADD = 28;
inline constexpr int BLIND_PROB_CHANGE = 29;
inline constexpr int DAMAGE_CHANGE = 31;
inline constexpr int HP_CHANGE = 32;
inline constexpr int DEFENCE_CHANGE = 33;
inline constexpr int CRI_CHANGE = 34;
inline constexpr int DODGE_CHANGE = 35;
inline constexpr int STRIKE_CHANGE = 36;
inline constexpr int XP_CHANGE = 37;
inline constexpr int ATTACKSPEED_CHANGE = 38;
inline constexpr int MOVINGSPEED_CHANGE = 39;
inline constexpr int HEAL_RATE_CHANGE = 40;
inline constexpr int CD_MINUS = 41;
inline constexpr int EXTRA_ATTACK_CONST = 42;
inline constexpr int EXTRA_DEFENCE_CONST = 43;
inline constexpr int CLEAN_BUFF = 44;
inline constexpr int CLEAN_DEBUFF = 45;
inline constexpr int IMMORTAL_LIMIT = 46;

// How far the squad walks before it meets the next wave.
inline constexpr int INIT_SEARCH_DISTANCE = 200;
inline constexpr int NORMAL_SEARCH_DISTANCE = 10;
inline constexpr int BOSS_SEARCH_DISTANCE = 200;
inline constexpr int ADVENTURE_SEARCH_DISTANCE = 10;
inline constexpr int ARENA_SEARCH_DISTANCE = 10;

inline constexpr int ELEMENT_ADD_NUM = 40;  // base of the element bonus

// ============================================================ difficulties and dungeon modes
inline constexpr int MODE_EASY = difficultyNumber(Difficulty::Easy);
inline constexpr int MODE_NORMAL = difficultyNumber(Difficulty::Normal);
inline constexpr int MODE_HARD = difficultyNumber(Difficulty::Hard);
inline constexpr int MODE_NIGHTMARE = difficultyNumber(Difficulty::Nightmare);  // never offered
inline constexpr int MODE_HELL = difficultyNumber(Difficulty::Hell);            // never offered
extern const std::map<int, std::string> MODE_KEY;                               // difficulty -> levelmode key
// Storage key of a difficulty's kill counter ("enemycount_easy"); empty for an unknown difficulty.
std::string enemyCountKey(int difficulty);

inline constexpr int MODE_TRAIN_1 = 11;
inline constexpr int MODE_TRAIN_2 = 12;
inline constexpr int MODE_TRAIN_3 = 13;
inline constexpr int MODE_TRAIN_4 = 14;
inline constexpr int MODE_TRAIN_5 = 15;
inline constexpr int MODE_ADVENTURE_1 = 21;
inline constexpr int MODE_ADVENTURE_2 = 22;
inline constexpr int MODE_ADVENTURE_3 = 23;
inline constexpr int MODE_ADVENTURE_4 = 24;
inline constexpr int MODE_ADVENTURE_5 = 25;
inline constexpr int MODE_ADVENTURE_6 = 26;
inline constexpr int MODE_ACTIVITY_1 = 31;
inline constexpr int MODE_ACTIVITY_2 = 32;
inline constexpr int MODE_ADVENTURE_JIN = 24;

inline constexpr int ADVENTURE_TYPE_TRAINING = 1;
inline constexpr int ADVENTURE_TYPE_NORMAL = 2;
inline constexpr int ADVENTURE_TYPE_ACTIVITY = 3;
// A dungeon mode's tab is its tens digit, its place in the tab the units digit.
constexpr int dungeonTab(int mode) {
    return mode / 10;
}
constexpr int dungeonPlace(int mode) {
    return mode % 10;
}
// The number of dungeons of a family (1 training, 2 adventure, 3 event); 0 for another number.
constexpr int dungeonCount(int family) {
    return family == ADVENTURE_TYPE_TRAINING ? 5
           : family == ADVENTURE_TYPE_NORMAL ? 6
           : family == ADVENTURE_TYPE_ACTIVITY ? 2
                                               : 0;
}
// The mode of the k-th dungeon of a family (k from 1).
constexpr int dungeonMode(int family, int k) {
    return family * 10 + k;
}
// Whether `mode` is one of the thirteen dungeons.
constexpr bool isDungeonMode(int mode) {
    const int k = dungeonPlace(mode);
    return mode >= 10 && k >= 1 && k <= dungeonCount(dungeonTab(mode));
}

// ============================================================ classes
inline constexpr int CLASS_BEGINNER = 1;
inline constexpr int CLASS_PRIMARY = 2;
inline constexpr int CLASS_MIDDLE = 3;
inline constexpr int CLASS_ADVANCED = 4;
inline constexpr int CLASS_SUPER = 5;
inline constexpr int CLASS_EXPERT = 6;
extern const std::map<int, int> CLASS_UPDATE_GRADE;  // class 1..6 -> grade at which it advances
// The class-advance marker shows when the grade equals the current class's cap.
bool classAdvanceDue(int playerClass, int grade);

// ============================================================ red dots and screen codes
inline constexpr int ALERT_LAB = 1;
inline constexpr int ALERT_ADVENTURE = 2;
inline constexpr int ALERT_ARENA = 3;
inline constexpr int ALERT_MARKET = 4;
inline constexpr int ALERT_FAVOR = 5;
inline constexpr int ALERT_HELP = 6;
inline constexpr int ALERT_SIGN = 7;
inline constexpr int ALERT_MAIL = 8;
inline constexpr int ALERT_PHOTO = 9;
inline constexpr int ALERT_BAG = 10;
inline constexpr int ALERT_TASK = 11;
inline constexpr int ALERT_TWIST = 12;
inline constexpr int ALERT_ASSIST_ADVENTURE = 13;

extern const std::map<int, std::string> SYSTEMID;  // screen code -> screen name

// Red-dot positions inside their button or panel.
inline constexpr Point LISTBUTTON{20, 60};
inline constexpr Point LISTBUTTON1{135, 60};
inline constexpr Point LISTBUTTON_THIRD{11, 76};
inline constexpr Point MAINBUTTON{20, 90};
inline constexpr Point FAVOR_HOUSE{560, 185};
inline constexpr Point FAVOR_BUTTON{12, 45};
inline constexpr Point FAVOR_EVENT{350, 70};
inline constexpr Point FAVOR_FLAT{65, 60};
inline constexpr Point TASKBUTTON{130, 55};
inline constexpr Point ACTIVITYPANEL{20, 40};

// ============================================================ shops, markets, mall, labs
inline constexpr int SHOP_TYPE_TOOL = 1;
inline constexpr int SHOP_TYPE_SUPPLY = 2;
inline constexpr int SHOP_TYPE_DRESS = 3;
inline constexpr int MARKET_TYPE_MIAOJIANG = 1;
inline constexpr int MARKET_TYPE_JINGJI = 2;
inline constexpr int MARKET_TYPE_GONGHUI = 3;
inline constexpr int MARKET_TYPE_COMPONENT = 4;
extern const std::map<int, std::string> MARKET_TAG_TYPE;  // goods tag -> label
inline constexpr int MALL_TYPE_SHOP = 1;
inline constexpr int MALL_TYPE_MARKET = 2;
inline constexpr int MALL_TYPE_RECHARGE = 3;
inline constexpr int LAB_TYPE_CENTER = 1;
inline constexpr int LAB_TYPE_GOLD = 2;
inline constexpr int LAB_TYPE_SMELT = 3;
inline constexpr int LAB_TYPE_COMPOUND = 4;

// ============================================================ economy
inline constexpr int LAB_QUICK_HARVEST_COST_PER_SIXMIN = 1;
// Diamonds to finish a lab at once: LAB_QUICK_HARVEST_COST_PER_SIXMIN per started 360 s.
constexpr int labQuickHarvestCost(int remainingSeconds) {
    return remainingSeconds <= 0 ? 0 : (remainingSeconds + 359) / 360 * LAB_QUICK_HARVEST_COST_PER_SIXMIN;
}
inline constexpr int QUICK_FIGHT_TIME = 7200;  // seconds of battle one quick idle grants
inline constexpr int QUICK_FIGHT_TIMES = 5;    // quick idles a day
inline constexpr int ARENA_CLEAR_TIME_COST = 2;  // diamonds to clear the cool-down after a fight
inline constexpr int ARENA_BUY_TIMES_COST = 20;  // diamonds for ARENA_DAILY_FIGHTS more fights
inline constexpr int ARENA_DAILY_FIGHTS = 5;     // arena fights a day, and what a purchase gives
inline constexpr int ARENA_COOLDOWN_SECONDS = 1;  // after an arena fight
inline constexpr int GIFT_LIMIT = 10;
inline constexpr int TWIST_TICKET_ID = 6800101;
inline constexpr int CLOTHES_TICKET = 6800201;
inline constexpr int TICKET_COST_FOR_ONCE = 1;
inline constexpr int TICKET_COST_FOR_TEN = 10;
inline constexpr int DIAMOND_COST_FOR_ONCE = 60;
inline constexpr int COMPONENT_ADD_CONTENT = 8;
inline constexpr int COMPONENT_MAX_ADD_TIME = 20;
extern const std::map<int, int> MARKET_REFRESH_DIAMOND_ID;  // market type 1..5 -> price base
extern const std::map<int, int> MARKET_MAX_REFRESH_TIME;    // market type 1..5 -> paid refreshes a day
inline constexpr double ITEM_SCALE = 0.671875;
inline constexpr const char* OPEN_DATE = "2017-08-21 00:00:00";
inline constexpr int STORY_NUMBER = 50;
inline constexpr int FILESNUMBER = 112;

inline constexpr int TASK_TYPE_NORMAL = 1;
inline constexpr int TASK_TYPE_DAILY = 2;
inline constexpr int TASK_TYPE_ACHIEVE = 3;

inline constexpr int ITEMPANEL_TYPE_NORMAL = 1;
inline constexpr int ITEMPANEL_TYPE_ROLE_COMPONENT = 2;
inline constexpr int ITEMPANEL_TYPE_SMELT_COMPONENT = 3;
inline constexpr int ITEMPANEL_TYPE_COMPOUND = 4;
inline constexpr int ITEMPANEL_TYPE_DRESS = 5;

extern const std::map<int, int> ITEMS_TARGETTYPE;  // item category -> how-to-get tab

}  // namespace data
