// Unlock gate sets, tip pictures, pop-up text assembly and the small rules
// that the constant sets carry.
#include <gtest/gtest.h>

#include "data/audio_constants.h"
#include "data/constants.h"
#include "data/language_constants.h"

namespace {

using namespace data;

// UNLOCK_AD_ELE is the one gate that the open set keeps above zero, at 1.
TEST(TableConstants, BothUnlockGateSets) {
    struct Gate {
        const char* name;
        // A pointer to member lets one row read the same gate from both sets.
        int UnlockGates::*gate;
        int limited, open;
    };
    const Gate gates[] = {
        {"UNLOCK_BAG", &UnlockGates::UNLOCK_BAG, 0, 0},
        {"UNLOCK_PHOTO", &UnlockGates::UNLOCK_PHOTO, 0, 0},
        {"UNLOCK_QUICK_FIGHT", &UnlockGates::UNLOCK_QUICK_FIGHT, 16, 0},
        {"UNLOCK_SMELT", &UnlockGates::UNLOCK_SMELT, 15, 0},
        {"UNLOCK_AD", &UnlockGates::UNLOCK_AD, 24, 0},
        {"UNLOCK_AD_ELE", &UnlockGates::UNLOCK_AD_ELE, 94, 1},
        {"UNLOCK_FAVOR", &UnlockGates::UNLOCK_FAVOR, 0, 0},
        {"UNLOCK_HELP", &UnlockGates::UNLOCK_HELP, 0, 0},
        {"UNLOCK_TWIST", &UnlockGates::UNLOCK_TWIST, 0, 0},
        {"UNLOCK_SHOP", &UnlockGates::UNLOCK_SHOP, 0, 0},
        {"UNLOCK_MIDAS", &UnlockGates::UNLOCK_MIDAS, 64, 0},
        {"UNLOCK_ARENA", &UnlockGates::UNLOCK_ARENA, 79, 0},
        {"UNLOCK_RANK", &UnlockGates::UNLOCK_RANK, 79, 0},
        {"UNLOCK_PARTS_COPY", &UnlockGates::UNLOCK_PARTS_COPY, 119, 0},
        {"UNLOCK_LAB", &UnlockGates::UNLOCK_LAB, 149, 0},
        {"UNLOCK_AUTO_FIGHT", &UnlockGates::UNLOCK_AUTO_FIGHT, 29, 0},
        {"UNLOCK_DELAY_TASK", &UnlockGates::UNLOCK_DELAY_TASK, 0, 0},
        {"UNLOCK_INLAY", &UnlockGates::UNLOCK_INLAY, 29, 0},
        {"UNLOCK_SUIT_ATTRIBUTE", &UnlockGates::UNLOCK_SUIT_ATTRIBUTE, 40, 0},
        {"UNLOCK_ARENA_TEAM", &UnlockGates::UNLOCK_ARENA_TEAM, 209, 0},
        {"UNLOCK_RANK_TEAM", &UnlockGates::UNLOCK_RANK_TEAM, 209, 0},
        {"UNLOCK_LAB_ROB", &UnlockGates::UNLOCK_LAB_ROB, 200, 0},
        {"UNLOCK_LAB_HELP", &UnlockGates::UNLOCK_LAB_HELP, 649, 0},
        {"UNLOCK_LAB_INSTRUMENT_2", &UnlockGates::UNLOCK_LAB_INSTRUMENT_2, 249, 0},
        {"UNLOCK_LAB_INSTRUMENT_3", &UnlockGates::UNLOCK_LAB_INSTRUMENT_3, 349, 0},
    };
    const UnlockGates limited = unlockGatesFor(true);
    const UnlockGates open = unlockGatesFor(false);
    for (const auto& g : gates) {
        SCOPED_TRACE(g.name);
        EXPECT_EQ(limited.*g.gate, g.limited);
        EXPECT_EQ(open.*g.gate, g.open);
    }
    // Holds while the struct consists of int gates: adding a 26th without a row here makes the
    // sizes differ and the test fail.
    EXPECT_EQ(sizeof(UnlockGates), std::size(gates) * sizeof(int));  // every gate is in the table above

    // A limited player at stage 15 is refused the quick idle, at 16 allowed; the open set opens everything.
    EXPECT_FALSE(isUnlocked(limited.UNLOCK_QUICK_FIGHT, 15));
    // The gate's own stage is enough: 16 opens at 16, not at 17.
    EXPECT_TRUE(isUnlocked(limited.UNLOCK_QUICK_FIGHT, 16));
    EXPECT_TRUE(isUnlocked(open.UNLOCK_LAB, 0));

    // initConstants changes the set that unlockGates() hands out to the whole process, so the open
    // set stays in force when this test ends.
    initConstants(true);
    EXPECT_EQ(unlockGates().UNLOCK_MIDAS, 64);
    initConstants(false);  // a hot update's new value takes effect in the same run
    EXPECT_EQ(unlockGates().UNLOCK_MIDAS, 0);
}

// After a loss the tip goes by stretches of stages: on difficulty 1, stage 20 still shares the tip
// of stage 1, 21 has another and 41 has none. After a win it hangs on single stages, so 3 has a
// tip and 4 does not.
TEST(TableConstants, StageTipPictures) {
    struct Case {
        bool won;
        int difficulty, stage;
        const char* picture;  // nullptr: no tip
    };
    const Case cases[] = {
        {false, 1, 1, "mainScenebg/zhi_lose.jpg"},
        {false, 1, 20, "mainScenebg/zhi_lose.jpg"},
        {false, 1, 21, "mainScenebg/zhi_change.jpg"},
        {false, 2, 40, "mainScenebg/zhi_lingjian.jpg"},
        {false, 3, 5, "mainScenebg/zhi_component.jpg"},
        {false, 1, 41, nullptr},
        {false, 3, 41, nullptr},
        {true, 1, 3, "mainScenebg/zhi_niudan.jpg"},
        {true, 1, 50, "mainScenebg/zhi_factory.jpg"},
        {true, 2, 25, "mainScenebg/zhi_jieshao.jpg"},
        {true, 1, 4, nullptr},
        {true, 3, 25, nullptr},
        {true, 2, 5, nullptr},
        {false, 4, 10, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.won << " " << c.difficulty << "-" << c.stage);
        auto picture = stageTipPicture(c.won, c.difficulty, c.stage);
        // A null pointer in the table cannot be compared directly, since an empty optional equals
        // no picture at all; it is matched against nullopt instead.
        if (c.picture) {
            EXPECT_EQ(picture, c.picture);
        } else {
            EXPECT_EQ(picture, std::nullopt);
        }
    }
}

TEST(TableConstants, QualitiesElementsAndModes) {
    EXPECT_EQ(itemBoxFrame(6), "public/box/UI_smeltScene_equipBox6.png");
    EXPECT_EQ(EQUIP_COLOR_TBL.at(6), (Rgb{236, 190, 91}));
    EXPECT_EQ(EQUIP_COLOR_TBL.at(1), (Rgb{255, 255, 255}));
    // Quality 6 is the last with a colour.
    EXPECT_EQ(EQUIP_COLOR_TBL.count(7), 0u);
    EXPECT_EQ(ATTR_ID.at(4), "light");
    // Goes through both maps: number 5 gives the element's key, and the key gives the text shown.
    EXPECT_EQ(ATTR_STR.at(ATTR_ID.at(5)), "暗");
    EXPECT_EQ(enemyCountKey(MODE_EASY), "enemycount_easy");
    EXPECT_EQ(enemyCountKey(MODE_NORMAL), "enemycount_normal");
    EXPECT_EQ(enemyCountKey(MODE_HARD), "enemycount_hard");
    // An unknown mode gives an empty key rather than an error, so a caller has to test for it.
    EXPECT_EQ(enemyCountKey(6), "");
    EXPECT_EQ(dungeonTab(MODE_ADVENTURE_3), ADVENTURE_TYPE_NORMAL);
    // A dungeon mode is split into its tab and its place within that tab, here the third of the
    // adventures.
    EXPECT_EQ(dungeonPlace(MODE_ADVENTURE_3), 3);
    EXPECT_EQ(dungeonTab(MODE_TRAIN_5), ADVENTURE_TYPE_TRAINING);
    EXPECT_EQ(dungeonTab(MODE_ACTIVITY_2), ADVENTURE_TYPE_ACTIVITY);
    // The threshold itself counts, 40 for CLASS_PRIMARY and 20 for CLASS_BEGINNER. Class 7 is not
    // due even at 140.
    EXPECT_TRUE(classAdvanceDue(CLASS_PRIMARY, 40));
    EXPECT_FALSE(classAdvanceDue(CLASS_PRIMARY, 39));
    EXPECT_TRUE(classAdvanceDue(CLASS_BEGINNER, 20));
    EXPECT_FALSE(classAdvanceDue(7, 140));
    EXPECT_EQ(SYSTEMID.at(820), "LabLayer");
    EXPECT_EQ(ITEMS_TARGETTYPE.at(kITEM_GIFT_BAG), SHOP_TYPE_SUPPLY);
    // An item kind without a target shop has no entry, so at() would throw for it.
    EXPECT_EQ(ITEMS_TARGETTYPE.count(kITEM_GEM), 0u);
}

// The cost is the seconds divided by 360, rounded up: 360 is one block, 361 starts a second, and
// 3600 makes 10. Nothing left costs nothing.
TEST(TableConstants, LabQuickFinishCostsPerStartedSixMinutes) {
    const std::pair<int, int> secondsAndCost[] = {{0, 0}, {1, 1}, {360, 1}, {361, 2}, {3600, 10}};
    for (const auto& [seconds, cost] : secondsAndCost)
        EXPECT_EQ(labQuickHarvestCost(seconds), cost) << seconds;
}

TEST(TableConstants, PopUpLinesAreAssembledFromTheirRecords) {
    // The bonus is given in seconds and shown in minutes, so 600 becomes (+10); at 0 the bracket
    // is left out.
    EXPECT_EQ(quickFightDescription(0), "立刻进行120min的快速战斗并获得对应奖励~");
    EXPECT_EQ(quickFightDescription(600), "立刻进行120(+10)min的快速战斗并获得对应奖励~");
    EXPECT_EQ(countLine(L_REFRESH_MARKET.at(1), 17, 20), "今日剩余次数：17/20");
    EXPECT_EQ(countLine(L_QUICK_FIGHT, 5, QUICK_FIGHT_TIMES), "今日剩余次数：5/5");
    // Time is cut to whole minutes, not rounded: 59 seconds show as 0 and 3599 as 59.
    EXPECT_EQ(timeLine(L_QUICK_FINISH_GEM, 59), "生产剩余时间：0min");
    EXPECT_EQ(timeLine(L_QUICK_FINISH_COMPOUND, 3599), "合成剩余时间：59min");
    // This record words the line differently and counts the refreshes already made, where record 1
    // counts those left.
    EXPECT_EQ(countLine(L_REFRESH_MARKET.at(2), 7, 10), "今日已經刷新次数：7/10");
    EXPECT_EQ(L_REFRESH_MARKET.at(5).title, "刷新符文打造");
    // Four records with a key 5 among them, so the keys do not run from 1 to 4 and a loop by index
    // would miss one.
    EXPECT_EQ(L_REFRESH_MARKET.size(), 4u);
    EXPECT_FALSE(L_GO_BUY_DIAMOND.more.has_value());  // a variant hides lines its record lacks
    EXPECT_EQ(L_ADD_BAGLIMIT_COMPONENT.more, "最多拥有200格负重");
}

// Android takes .ogg, while both other platforms tested take .wav; the folder and base name stay
// the same.
TEST(TableConstants, EffectFilesTakeThePlatformExtension) {
    EXPECT_EQ(effectFile(GET_GOLD_EFFECT, "android"), "sound/coin.ogg");
    EXPECT_EQ(effectFile(GET_GOLD_EFFECT, "ios"), "sound/coin.wav");
    EXPECT_EQ(effectFile(GET_GOLD_EFFECT, "windows"), "sound/coin.wav");
}

}  // namespace
