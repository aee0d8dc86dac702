#pragma once
// The command centre's screen, a child "CenterLab" of the lab hub: the board of
// the server's assist jobs (finished first, then working, then free), each
// staffed through a set-up panel and the assist menu's job-team picker,
// finished at once for diamonds or collected; a paid refresh of the list; and
// the room's upgrade button. The jobs are the assist-job service's
// (Helpgirl_manager), which applies every answer even when the screen has gone.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/Helpgirl_manager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "view/Layer/AssistChooseLayer.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/lab/LabUpgradeFlow.h"

class CommandLayer final : public Screen<CommandLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/Tanxian.UiJson";
    static constexpr const char* kSetUpName = "addgirl";  // the set-up panel on the running scene
    static constexpr float kRowStep = 160;
    static constexpr int kRefreshPriceRow = 8001;
    static constexpr double kNoticeSeconds = 3;

    static std::unique_ptr<CommandLayer> create(bool upgrading);
    explicit CommandLayer(bool upgrading);

    // Builds the board and asks for the job list.
    void update();
    void initLabLevelup(bool upgrading);
    void updateLabLevelup(int64_t status, std::optional<int64_t> lab, int64_t remain) {
        upgrade_.updateLabLevelup(status, lab, remain);
    }

    // The refresh hint by the hour of the server's zone.
    static std::string freshTimeText(int hour);
    // The hour 0..23 of the server's clock in its zone (global_local_hour; tests set it).
    static std::function<int()> localHour;

    // One row per job in board order; the row's job.
    const std::vector<job_record>& rows() const { return shown_; }
    // The job team of the job being set up, emptied each time a set-up panel opens.
    const JobTeam& team() const { return *team_; }

private:
    void onScreenExit() override;
    void handleList(const std::vector<job_record>& list, int code);
    void buildRow(const job_record& job, size_t index, size_t count);
    void quickFinish(const job_record& job);
    void collect(const job_record& job);
    void openSetUp(const job_record& job);
    void openPicker(int slot, const job_slot_info& info, int level);
    void startJob(int order, int taskid);
    void refresh();
    void afterAward(int code, const job_awards& awards, int taskid, bool paid);
    static void notice(const std::string& text);

    engine::Widget* board_ = nullptr;
    engine::ScrollView* list_ = nullptr;
    std::unique_ptr<engine::Widget> rowTemplate_;
    std::unique_ptr<engine::Widget> panelTemplate_;
    engine::Text* count_ = nullptr;
    engine::Text* freshTime_ = nullptr;
    engine::Button* refresh_ = nullptr;
    engine::Text* titleLevel_ = nullptr;
    std::vector<job_record> shown_;
    std::shared_ptr<JobTeam> team_ = std::make_shared<JobTeam>();
    LabUpgradeFlow upgrade_;
};
