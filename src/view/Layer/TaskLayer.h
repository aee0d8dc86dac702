#pragma once
// The task screen: one tab per kind (common, daily, achievements), each list
// as the server last answered it, sorted with the complete tasks first; a red
// dot on a tab whose first task is complete; rows fed into the list one a
// frame, each fading in; and the claim of a complete task, which credits the
// reward (task_manager) and reloads the tab. While a claim runs the tabs and
// every other claim button do nothing. A percent of 100 or more is complete
// everywhere (rows, sort, dots).
//
// Layout "StageRes/TaskLayer.UiJson": "panel_back", "panel_top_0",
// "frame_back", the tabs "button_common", "button_daily", "button_achieve", the
// list "listview_task" (624 x 889, clipped) with the row template "label_exp":
// "icon_back/task_icon", "name", "des", "complete_percent",
// "button_getAwards", "done" and the strip "listview_rewards" with its cell
// template "award_exp" ("icon", "count").

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/constants.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "proto/Messages.h"
#include "view/Layer/ScreenLayer.h"

class TaskLayer final : public Screen<TaskLayer> {
public:
    static constexpr const char* kLayout = "StageRes/TaskLayer.UiJson";
    static constexpr float kListWidth = 634;
    static constexpr float kListHeight = 889;
    static constexpr float kRowPitch = 140;  // 115 of row, 25 of gap

    static std::unique_ptr<TaskLayer> create(int kind = data::TASK_TYPE_NORMAL);
    explicit TaskLayer(int kind);

    void updateTaskData(std::vector<proto::task_entry> tasks, int kind, std::vector<int64_t> finished);
    void updateListView(int kind);
    void confirmAwards(int64_t taskid, engine::Button* button);

    int curType() const { return curType_; }
    bool hasArrived(int kind) const;
    // Whether a claim runs (program-wide; reset when a task screen opens).
    static bool claimRunning();
    // The red-dot flag of a kind's tab (program-wide; reset when a task screen opens).
    static bool redDot(int kind);

    // 100 or more.
    static bool isComplete(const proto::task_entry& task) { return task.percent >= 100; }

private:
    struct Tab {
        std::vector<proto::task_entry> tasks;  // sorted
        std::vector<int64_t> finished;         // ascending
        bool arrived = false;
    };

    void onScreenExit() override;
    Tab* tab(int kind);
    engine::Button* tabButton(int kind);
    void requestTab(int kind, bool show);
    void feedNextRow();
    void fillTaskRow(engine::Widget* row, const proto::task_entry& task);
    void fillClaimedRow(engine::Widget* row, int64_t taskid);
    void fillCommon(engine::Widget* row, int64_t taskid);
    void fillRewards(engine::Widget* row, int drop);
    void showTabPictures();

    int openingKind_;
    int curType_ = 0;
    std::array<Tab, 3> tabs_;
    engine::ScrollView* list_ = nullptr;
    std::unique_ptr<engine::Widget> rowTemplate_;
    std::unique_ptr<engine::Widget> cellTemplate_;

    // The rows of the build being fed: open tasks, then claimed achievement ids.
    std::vector<proto::task_entry> feedTasks_;
    std::vector<int64_t> feedClaimed_;
    size_t fed_ = 0;
    float feedHeight_ = 0;
    engine::TimerHandle feeding_;
};
