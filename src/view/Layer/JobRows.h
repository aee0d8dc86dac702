#pragma once
// What the two boards of assist jobs share, the assist menu's (JobBoardLayer)
// and the command centre's (CommandLayer): the order of the jobs, one row of
// the board filled from its job, and the reward pop-up of a collected job.

#include <functional>
#include <memory>
#include <vector>

#include "controller/Helpgirl_manager.h"
#include "data/StageTables.h"
#include "engine/ui/Widget.h"
#include "view/Layer/AssistChooseLayer.h"
#include "view/Layer/PopLayer.h"

// Finished jobs (any status but free and working) first, then working, then free; each
// group by task id.
std::vector<job_record> jobBoardOrder(const std::vector<job_record>& list);

// The minutes a free job of the task takes, as its row and set-up panel show them.
int jobMinutes(const data::AdventureTaskRow& task);

// The task's reward as its rows show it: an icon of the first entry of its drop in `holder`
// (centred, or at (48, 48)), whose tap calls `itemPopup` with the item id.
void putJobRewardIcon(engine::Widget* holder, const data::AdventureTaskRow& task, bool centred,
                      const std::function<void(int itemid)>& itemPopup);

// Fills a row cloned from the board's template ("title", "level", "timeleft_bg",
// "button_gainawards") by the job's status: a free job's button sets the job up, a working
// one's counts down once a second on the row's time box and offers the quick finish, a
// finished one's pulses and collects.
struct JobRowActions {
    std::function<void()> setUp, quickFinish, collect;
};
void fillJobRow(engine::Widget* row, const job_record& job, const data::AdventureTaskRow& task,
                const JobRowActions& actions);

// Opens the job-team picker for slot `slot` of `team` on the running scene (z 999) and hides the
// job-team pop-up ("addgirl") until the picker's backdrop or return button closes it again.
AssistChooseLayer* openJobTeamPicker(int slot, std::shared_ptr<JobTeam> team, const job_slot_info& info,
                                     int level);

// The reward pop-up of a collected job: its items, and for each girl "获得经验" and her gain
// at her level before the job, times the task's hours.
std::shared_ptr<PopParams> jobAwardParams(const job_awards& awards, int taskId);
