#pragma once
// The command centre's screen, a child "CenterLab" of the lab hub: the board of
// assist jobs (finished first, then working, then free), each staffed through
// a set-up panel, finished at once for diamonds or collected; a paid refresh
// of the list; and the room's upgrade button. The jobs are the assist-job
// service's (adventure_jobs).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/lab/adventure_jobs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "view/Layer/ScreenLayer.h"
#include "view/Layer/lab/LabUpgradeFlow.h"

// The job team of the job being set up: {pos = job slot, value = HelpGirl_data row id}.
struct AdTeamMember {
    int pos = 0;
    int value = 0;
};
extern std::vector<AdTeamMember> AdTeam;

class CommandLayer final : public Screen<CommandLayer> {
public:
    static constexpr const char* kLayoutFile = "StageRes/Tanxian_lab.UiJson";
    static constexpr float kRowStep = 160;
    static constexpr int kPaidRefreshes = 10;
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

    // The refresh hint by the device's local hour.
    static std::string freshTimeText(int hour);
    // The device's local hour 0..23 (tests set it).
    static std::function<int()> localHour;

    // One row per job in board order; the row's job.
    const std::vector<adventure_job>& rows() const { return shown_; }

private:
    void onScreenExit() override;
    void handleList(const std::vector<adventure_job>& list, int code);
    void buildRow(const adventure_job& job, size_t index, size_t count);
    void quickFinish(const adventure_job& job);
    void collect(const adventure_job& job);
    void openSetUp(const adventure_job& job);
    void refresh();
    void afterAward(int code, const adventure_award& award, int64_t taskid, bool paid);
    static void notice(const std::string& text);

    engine::Widget* board_ = nullptr;
    engine::ScrollView* list_ = nullptr;
    std::unique_ptr<engine::Widget> rowTemplate_;
    std::unique_ptr<engine::Widget> panelTemplate_;
    engine::Text* count_ = nullptr;
    engine::Text* freshTime_ = nullptr;
    engine::Button* refresh_ = nullptr;
    engine::Text* titleLevel_ = nullptr;
    std::vector<adventure_job> shown_;
    LabUpgradeFlow upgrade_;
};
