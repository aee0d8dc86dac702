#pragma once
// The job board over the assist menu (layout StageRes/Tanxian.UiJson): one row
// per job slot, finished first, then working, then free, each by task id. A
// free job opens the job-team pop-up ("addgirl" on the running scene), whose
// three slots are filled through the job-team picker; a working job offers the
// quick finish for diamonds, a finished one collects. The paid refresh renews
// the board. Refusals are boxed notices for 3 s.

#include <memory>
#include <string>
#include <vector>

#include "controller/Helpgirl_manager.h"
#include "engine/ui/Button.h"
#include "view/Layer/AssistChooseLayer.h"
#include "view/Layer/ScreenLayer.h"

class JobBoardLayer final : public Screen<JobBoardLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/Tanxian.UiJson";
    static constexpr const char* kTeamPopupName = "addgirl";
    static constexpr int kRowHeight = 160;

    // `team` is the menu's job team (AdTeam), emptied here and whenever a team pop-up opens.
    static std::unique_ptr<JobBoardLayer> create(std::shared_ptr<JobTeam> team);
    explicit JobBoardLayer(std::shared_ptr<JobTeam> team);

    void showJobList(const std::vector<job_record>& list, int code);
    void openJobTeam(const job_record& job);
    // Opens the picker for the slot of an add button.
    void add_girl(engine::Button* button, int slot, const job_slot_info& info, int level);
    static void alert_Item_About(int itemId);

    // The text of the next timed renewal by the hour of the server's zone: 12, 18 or 24.
    static std::string freshTimeText(int hour);

private:
    void load();
    void refresh();
    void addRow(const job_record& job, float y);
    void quickFinish(const job_record& job);
    void collect(const job_record& job);
    void showAwards(const job_awards& awards, int taskId);
    void afterAnswer();
    void closeTeamPopup();

    std::shared_ptr<JobTeam> team_;
    std::unique_ptr<engine::Widget> rowTemplate_;
    std::unique_ptr<engine::Widget> popupTemplate_;
    engine::Button* refreshButton_;
};
