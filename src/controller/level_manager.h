#pragma once
// The story's stages as the idle fight sees them: the stage key of a
// difficulty and stage, the chapter labels, the progress tests that the
// battle stage and the home screen both make from the player model, the
// hang-up count of each difficulty, and level_manager, the wave table of the
// stage the squad fights on with its weighted draw.
//
// Chapters hold ten stages: stage L is in chapter ceil(L / 10) at place
// L mod 10 (10 for a multiple of 10), labelled "C-S". Feature gates (opening
// numbers compared with the player's progress `level`) are labelled by the same
// rule, so a gate text names the stage the labels show.

#include <optional>
#include <string>

#include "data/StageTables.h"

namespace engine {
class Random;
}
class playermodel;
struct enemy_counts;

// ============================================================ labels

int stageChapter(int level);  // ceil(level / 10)
int stagePlace(int level);    // 1..10
std::string stageLabel(int level);
// The stage label of feature gate U: the stage the player must have passed.
std::string gateLabel(int gate);

// ============================================================ progress tests

// Waves to win on a story stage before its boss: the row's enemycount, 3 without a row.
int stageEnemyCount(int mode, int level);
// The boss of a chapter's last stage is beaten and the next chapter is not open: the squad
// stays on that stage (the levelmode entry of curMode has level == curlevel + 1, curlevel a
// multiple of 10).
bool isChapterComplete(const playermodel& player);
// The hang-up count of curMode has reached the stage's enemycount.
bool isHangupComplete(const playermodel& player);

// The hang-up count of a difficulty (1 easy, 2 normal, 3 hard); nullptr for another.
int* hangupCount(enemy_counts& counts, int mode);
int hangupCountOf(const enemy_counts& counts, int mode);  // 0 for another difficulty

// ============================================================ the home screen's state button

inline constexpr int FIGHTBUTTON_FIGHTBOSS = 1;
inline constexpr int FIGHTBUTTON_NEXTCHAPTER = 2;
inline constexpr int FIGHTBUTTON_FIGHTING = 3;
inline constexpr int FIGHTBUTTON_HANGUP = 4;
inline constexpr int FIGHTBUTTON_ADVENTURE = 5;
inline constexpr int FIGHTBUTTON_ARENA = 6;
inline constexpr int FIGHTBUTTON_NEXTLEVEL = 7;
inline constexpr int FIGHTBUTTON_NEXTBOSS = 8;

// The button by state: chapter complete, else the count complete, else hanging up.
int fightButtonByState(const playermodel& player);
// The caption of a state; FIGHTBUTTON_HANGUP shows "count/needed 波" of curMode.
std::string fightButtonLabel(int state, const playermodel& player);

// ============================================================ the wave table

class level_manager {
public:
    // `random` decides the waves: the Game's stream of them (waveRandom), apart from the fight's.
    explicit level_manager(engine::Random& random) : random_(random) {}
    static engine::Random& waveRandom();

    // Loads the wave teams and the boss team of stage `key`. A key the stage table lacks
    // logs "there is no data of level <key> in leveldata" and keeps the table loaded before,
    // so the fight goes on with the last stage's waves; false then.
    bool resetCurLevelEnemy(const std::string& key);
    // The wave team of the next wave: a whole number r drawn from 1..totalweight, the first
    // team whose running weight is at least r. 0 when no table holds a team.
    int getMonsterTeam();
    int getBossTeam() const { return boss_; }

    const std::string& curlevel() const { return curlevel_; }  // the key whose teams are loaded
    const data::WaveChoice& enemylist() const { return enemylist_; }
    int totalweight() const { return enemylist_.total(); }

private:
    engine::Random& random_;
    std::string curlevel_;
    int boss_ = 0;
    data::WaveChoice enemylist_;
};
