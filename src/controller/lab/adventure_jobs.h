#pragma once
// Stand-in for the assist-job operations of Helpgirl_manager that the command
// centre and the lab hub use: the assist-girl work replaces it with the job
// messages and their records. Each hook has a harmless default (an empty job
// list, refusals of code 0) until then; tests set them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

// A job on the board.
struct adventure_job {
    int64_t order = 0;             // job slot
    int64_t id = 0;                // adventure_task_data row
    int64_t status = 0;            // 0 free, 1 working, 2 finished
    int64_t time = 0;              // seconds left while working
    std::vector<int64_t> worktbl;  // families on the job
};

// One girl slot of a job: who may fill it.
struct adventure_slot {
    std::string intro;
    std::vector<std::string> attrtbl;  // elements allowed
    std::vector<int64_t> classtbl;     // classes allowed
};

// A job's reward as handed back: the drops and each girl's level before the gain.
struct adventure_award {
    struct Drop {
        int dropid = 0;
        int64_t dropNum = 0;
    };
    std::vector<Drop> items;
    std::vector<int64_t> levels;
};

struct adventure_jobs {
    using ListCallback = std::function<void(const std::vector<adventure_job>& list, int code)>;
    using AwardCallback = std::function<void(int code, const adventure_award& award)>;

    static std::function<void(ListCallback)> getAdventureList;
    static std::function<std::vector<adventure_slot>(int64_t taskid)> getAdventureInfo;
    static std::function<void(int64_t order, int64_t id, std::vector<int64_t> families,
                              std::function<void(int)>)>
        startAdventure;
    static std::function<void(int64_t order, AwardCallback)> quick_get_adventure_awards;
    static std::function<void(int64_t order, AwardCallback)> getAdventureAwards;
    // cb(code, paid refreshes used today).
    static std::function<void(std::function<void(int code, int used)>)> getAdventureRefreshTime;
    static std::function<void(ListCallback)> refreshAdventureList;

    // The girl picker for one job slot (the assist menu's "addgirl" list): slot number, task
    // level; none by default (nothing opens).
    static std::function<std::unique_ptr<engine::Node>(int slot, int64_t level)> createGirlPicker;

    static void reset();  // back to the defaults
};

// The chosen job slot's allowed elements, classes and slot number, set right before the
// girl picker opens, which reads them.
extern std::vector<std::string> FilterAttr;
extern std::vector<int64_t> FilterClass;
extern int Adclick;
