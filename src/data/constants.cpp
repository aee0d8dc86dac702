/*
 * Defines the keyed lookup tables and holds the one setting that can change at run time, the set
 * of unlock gates. The tables are filled during static initialization, so another file's static
 * initializer cannot count on them. The gates live in a function-local static instead: they start
 * as the open set, initConstants overwrites them, and unlockGates hands out a reference to them.
 * The lookup helpers answer an unknown key with an empty result or false.
 */
#include "data/constants.h"

namespace data {

std::string itemBoxFrame(int quality) {
    return std::string(ITEM_BOX_UI) + "UI_smeltScene_equipBox" + std::to_string(quality) + ".png";
}

const std::map<std::string, std::string> ADVENTURE_BG_PATH = {
    {"TR_1", "adventure/baoluan_1.png"},  {"TR_2", "adventure/baoluan_2.png"},
    {"TR_3", "adventure/baoluan_3.png"},  {"TR_4", "adventure/baoluan_4.png"},
    {"TR_5", "adventure/baoluan_5.png"},  {"AD_1", "adventure/adven_1.png"},
    {"AD_2", "adventure/adven_2.png"},    {"AD_3", "adventure/adven_3.png"},
    {"AD_4", "adventure/adven_4.png"},    {"AD_5", "adventure/adven_5.png"},
    {"AD_6", "adventure/adven_6.png"},    {"AC_1", "adventure/activity_1.png"},
    {"AC_2", "adventure/activity_2.png"},
};

// Only the stage keys 20 and 40 can be reached through stageTipPicture, which rounds the stage to
// one of them first.
const std::map<int, std::map<int, std::string>> POP_FIGHT_FALL_IMG = {
    {1, {{20, "zhi_lose"}, {40, "zhi_change"}}},
    {2, {{20, "zhi_component"}, {40, "zhi_lingjian"}}},
    {3, {{20, "zhi_component"}, {40, "zhi_lingjian"}}},
};

const std::map<int, std::map<int, std::string>> POP_FIGHT_SUCCESS_IMG = {
    {1,
     {{3, "zhi_niudan"},
      {5, "zhi_changele"},
      {7, "zhi_prpr"},
      {8, "zhi_favorite"},
      {10, "zhi_nandu"},
      {13, "zhi_fuben"},
      {15, "zhi_change"},
      {17, "zhi_helpgirl"},
      {20, "zhi_restraint"},
      {25, "zhi_jieshao"},
      {30, "zhi_up"},
      {40, "zhi_fuben"},
      {50, "zhi_factory"}}},
    {2,
     {{3, "zhi_niudan"},
      {7, "zhi_prpr"},
      {8, "zhi_favorite"},
      {10, "zhi_nandu"},
      {13, "zhi_fuben"},
      {20, "zhi_restraint"},
      {25, "zhi_jieshao"},
      {40, "zhi_fuben"},
      {50, "zhi_factory"}}},
    {3, {}},
};

std::optional<std::string> stageTipPicture(bool bossBeaten, int difficulty, int stage) {
    const auto& table = bossBeaten ? POP_FIGHT_SUCCESS_IMG : POP_FIGHT_FALL_IMG;
    // A defeat covers a range of stages, a win only the exact stage listed. Losing stage 7 on
    // difficulty 1 looks up 20 and gives "mainScenebg/zhi_lose.jpg"; winning stage 7 there gives
    // zhi_prpr, and winning stage 6 gives no tip.
    if (!bossBeaten) {
        if (stage < 1 || stage > 40) return std::nullopt;
        stage = stage <= 20 ? 20 : 40;
    }
    auto byStage = table.find(difficulty);
    if (byStage == table.end()) return std::nullopt;
    auto name = byStage->second.find(stage);
    if (name == byStage->second.end()) return std::nullopt;
    return std::string("mainScenebg/") + name->second + ".jpg";
}

// Qualities above 6 have no colour here, so a reader needs find; at() would throw.
const std::map<int, Rgb> EQUIP_COLOR_TBL = {
    {1, {255, 255, 255}}, {2, {132, 239, 55}}, {3, {61, 168, 245}},
    {4, {200, 83, 255}},  {5, {243, 177, 62}}, {6, {236, 190, 91}},
};

const std::map<int, std::string> ATTR_ID = [] {
    std::map<int, std::string> byIndex;
    for (Element e : kElements) byIndex.emplace(elementIndex(e), elementName(e));
    return byIndex;
}();

const std::map<std::string, std::string> ATTR_STR = [] {
    std::map<std::string, std::string> byName;
    for (Element e : kElements) byName.emplace(elementName(e), elementLabel(e));
    return byName;
}();

const std::map<int, int> EQUIP_UPDATE_TBL = {{0, 100}, {1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 100},
                                             {6, 100}, {7, 100}, {8, 100}, {9, 100}, {10, 0}};

namespace {

// A gate opens at equality: with UNLOCK_SMELT at 15, level 14 fails isUnlocked and level 15
// passes. A gate left out here would keep its default from the struct, which for most is 0.
UnlockGates limitedGates() {
    UnlockGates g;
    g.UNLOCK_BAG = 0;
    g.UNLOCK_PHOTO = 0;
    g.UNLOCK_QUICK_FIGHT = 16;
    g.UNLOCK_SMELT = 15;
    g.UNLOCK_AD = 24;
    g.UNLOCK_AD_ELE = 94;
    g.UNLOCK_FAVOR = 0;
    g.UNLOCK_HELP = 0;
    g.UNLOCK_TWIST = 0;
    g.UNLOCK_SHOP = 0;
    g.UNLOCK_MIDAS = 64;
    g.UNLOCK_ARENA = 79;
    g.UNLOCK_RANK = 79;
    g.UNLOCK_PARTS_COPY = 119;
    g.UNLOCK_LAB = 149;
    g.UNLOCK_AUTO_FIGHT = 29;
    g.UNLOCK_DELAY_TASK = 0;
    g.UNLOCK_INLAY = 29;
    g.UNLOCK_SUIT_ATTRIBUTE = 40;
    g.UNLOCK_ARENA_TEAM = 209;
    g.UNLOCK_RANK_TEAM = 209;
    g.UNLOCK_LAB_ROB = 200;
    g.UNLOCK_LAB_HELP = 649;
    g.UNLOCK_LAB_INSTRUMENT_2 = 249;
    g.UNLOCK_LAB_INSTRUMENT_3 = 349;
    return g;
}

// Every system open from the first login; the element dungeons show 1.
UnlockGates openGates() {
    UnlockGates g;
    g.UNLOCK_AD_ELE = 1;
    return g;
}

// Built on the first call, so it is ready even during static initialization.
UnlockGates& chosenGates() {
    static UnlockGates gates = openGates();
    return gates;
}

}  // namespace

UnlockGates unlockGatesFor(bool limit_open_system) {
    return limit_open_system ? limitedGates() : openGates();
}

void initConstants(bool limit_open_system) {
    // Assigns into the same object, so references already taken from unlockGates see the new
    // gates, while a gate value copied earlier stays old.
    chosenGates() = unlockGatesFor(limit_open_system);
}

const UnlockGates& unlockGates() {
    return chosenGates();
}

const std::map<int, std::string> MODE_KEY = [] {
    std::map<int, std::string> byNumber;
    for (Difficulty d : kDifficulties) byNumber.emplace(difficultyNumber(d), difficultyKey(d));
    return byNumber;
}();

std::string enemyCountKey(int difficulty) {
    auto it = MODE_KEY.find(difficulty);
    return it == MODE_KEY.end() ? std::string() : "enemycount_" + it->second;
}

const std::map<int, int> CLASS_UPDATE_GRADE = {{1, 20}, {2, 40}, {3, 60}, {4, 80}, {5, 100}, {6, 120}};

// The grade must equal the cap: class 2 is due at grade 40 but not at 39 or 41, and a class
// outside 1..6 is never due.
bool classAdvanceDue(int playerClass, int grade) {
    auto it = CLASS_UPDATE_GRADE.find(playerClass);
    return it != CLASS_UPDATE_GRADE.end() && it->second == grade;
}

// Several codes can name one screen, as 200, 201 and 210 do for FightLayer, so a name does not
// lead back to a single code.
const std::map<int, std::string> SYSTEMID = {
    {100, "MainLayer"},     {111, "HandOfMidasLayer"}, {130, "SignLayer"},  {140, "MailLayer"},
    {150, "ShopLayer"},     {160, "RechargeLayer"},    {170, "PhotoLayer"}, {171, "PhotoLayer"},
    {180, "TwisteggLayer"}, {190, "HelpfigureLayer"},  {200, "FightLayer"}, {201, "FightLayer"},
    {210, "FightLayer"},    {300, "EquipLayer"},       {400, "TaskLayer"},  {500, "BagLayer"},
    {600, "InstanceLayer"}, {700, "GoodwellLayer"},    {810, "LabLayer"},   {820, "LabLayer"},
    {900, "ArenaLayer"},    {910, "RankLayer"},        {1000, "MallLayer"}, {1100, "LabLayer"},
};

const std::map<int, std::string> MARKET_TAG_TYPE = {{1, "推荐"}, {2, "新品"}, {3, "热销"}};

// Both market tables carry the same keys 1..5; a new market type needs a row in each.
const std::map<int, int> MARKET_REFRESH_DIAMOND_ID = {{1, 3000}, {2, 3000}, {3, 3000}, {4, 7000}, {5, 6000}};
const std::map<int, int> MARKET_MAX_REFRESH_TIME = {{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}};

const std::map<int, int> ITEMS_TARGETTYPE = {{kITEM_GIFT_BAG, SHOP_TYPE_SUPPLY}, {kITEM_ACTIVITY, 3}};

}  // namespace data
