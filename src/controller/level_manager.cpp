/*
 * Derives chapter labels, progress tests and the state button from the player model, and draws
 * waves for the loaded stage. The tests build on each other: the button asks for chapter
 * completion first, then compares the hang-up count with the stage's enemy count. The draw is
 * separate from them and depends on a stage having been loaded through resetCurLevelEnemy.
 */
#include "controller/level_manager.h"

#include "data/constants.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"
#include "model/playermodel.h"

// ============================================================ labels

int stageChapter(int level) {
    // Adding 9 makes the integer division round up: 10 gives 19 / 10 = 1 and 11 gives 20 / 10 = 2.
    return (level + 9) / 10;
}

int stagePlace(int level) {
    // A remainder of 0 marks the chapter's tenth stage, so level 20 is labelled "2-10".
    const int place = level % 10;
    return place == 0 ? 10 : place;
}

std::string stageLabel(int level) {
    return std::to_string(stageChapter(level)) + "-" + std::to_string(stagePlace(level));
}

std::string gateLabel(int gate) {
    return stageLabel(gate);
}

// ============================================================ progress tests

int stageEnemyCount(int mode, int level) {
    const data::LevelRow* row = data::level_data().tryFind(data::stageKey(mode, level));
    return row ? row->enemycount : 3;
}

bool isChapterComplete(const playermodel& player) {
    auto key = data::MODE_KEY.find(player.curMode);
    if (key == data::MODE_KEY.end()) return false;
    auto entry = player.levelmode.find(key->second);
    if (entry == player.levelmode.end()) return false;
    const levelmode_entry& e = entry->second;
    // With curlevel 10 and level 11 the chapter is complete; with curlevel 9 and level 10 it is
    // not, as 9 ends no chapter.
    return e.level == e.curlevel + 1 && e.curlevel % 10 == 0;
}

bool isHangupComplete(const playermodel& player) {
    return hangupCountOf(player.curenemyCount, player.curMode) >=
           stageEnemyCount(player.curMode, player.curLevel);
}

// The pointer leads into the caller's counts, so writing through it changes that difficulty's
// count.
int* hangupCount(enemy_counts& counts, int mode) {
    switch (mode) {
        case data::MODE_EASY:
            return &counts.easy;
        case data::MODE_NORMAL:
            return &counts.normal;
        case data::MODE_HARD:
            return &counts.hard;
        default:
            return nullptr;
    }
}

int hangupCountOf(const enemy_counts& counts, int mode) {
    // hangupCount needs a mutable record, so it gets a copy; the value is read before the copy
    // goes away.
    enemy_counts copy = counts;
    const int* count = hangupCount(copy, mode);
    return count ? *count : 0;
}

// ============================================================ the state button

int fightButtonByState(const playermodel& player) {
    // Must come first: a finished chapter's last stage may also have its count full, and would
    // otherwise offer the boss again.
    if (isChapterComplete(player)) return FIGHTBUTTON_NEXTCHAPTER;
    if (isHangupComplete(player)) return FIGHTBUTTON_FIGHTBOSS;
    return FIGHTBUTTON_HANGUP;
}

std::string fightButtonLabel(int state, const playermodel& player) {
    switch (state) {
        case FIGHTBUTTON_FIGHTBOSS:
            return "剿灭强敌";
        case FIGHTBUTTON_NEXTCHAPTER:
            return "下一章";
        case FIGHTBUTTON_FIGHTING:
            return "挑战中...";
        case FIGHTBUTTON_HANGUP:
            return std::to_string(hangupCountOf(player.curenemyCount, player.curMode)) + "/" +
                   std::to_string(stageEnemyCount(player.curMode, player.curLevel)) + " 波";
        case FIGHTBUTTON_ADVENTURE:
            return "冒险战斗";
        case FIGHTBUTTON_ARENA:
            return "竞技战斗";
        case FIGHTBUTTON_NEXTLEVEL:
            return "下一关...";
        case FIGHTBUTTON_NEXTBOSS:
            return "即将挑战";
        default:
            return "";
    }
}

// ============================================================ level_manager

bool level_manager::resetCurLevelEnemy(const std::string& key) {
    // Looked up before any member is written, so a missing key leaves the old key, boss and waves
    // together.
    const data::LevelRow* row = data::level_data().tryFind(key);
    if (!row) {
        engine::logf("%s%s%s", data::kMissingStage.before, key.c_str(), data::kMissingStage.after);
        return false;
    }
    curlevel_ = key;
    boss_ = row->boss_team;
    enemylist_ = row->waveChoice();
    return true;
}

int level_manager::getMonsterTeam() {
    // Keeps the draw from getting an empty range. With weights 30 and 70, a draw of 30 picks the
    // first team and 31 the second.
    if (enemylist_.total() < 1) return 0;
    return enemylist_.pick(static_cast<int>(random_.nextInt(1, enemylist_.total())));
}
