/*
 * Runs the job board: it asks Helpgirl_manager for the job list, draws one row per job and turns
 * taps into pop-ups and requests. Data runs in a loop: load() fetches, showJobList() rebuilds the
 * rows, a row's action sends a request, and afterAnswer() loads again, so the rows follow the
 * manager's list and are not patched in place. The team pop-up and the picker hang on the running
 * scene, not on this layer, and share the chosen members through team_. Answers may come after the
 * layer has gone, so callbacks hold a NodeRef and check it before they touch the board.
 */
#include "view/Layer/JobBoardLayer.h"

#include <algorithm>

#include "controller/global_func.h"
#include "data/HelpGirlTables.h"
#include "data/StageTables.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "model/playermodel.h"
#include "network/network.h"
#include "view/Layer/JobRows.h"
#include "view/Layer/PopLayer.h"
#include "view/Layer/Widgets.h"
#include "view/Sprite/ItemSprite.h"

using widgets::find;
using widgets::setText;
using widgets::show;

namespace {

constexpr data::Rgb kRed{255, 0, 0};
constexpr data::Rgb kGreen{0, 255, 0};

void notice(const std::string& text, data::Rgb color) {
    global_ShowBlockWords(text, BlockWordsOptions().withColor(color).withDuration(3));
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

}  // namespace

std::unique_ptr<JobBoardLayer> JobBoardLayer::create(std::shared_ptr<JobTeam> team) {
    return std::make_unique<JobBoardLayer>(std::move(team));
}

// Takes the row and the team pop-up out of the layout as templates before load() is called,
// because addRow() draws nothing without rowTemplate_. A null team is replaced by an empty one, so
// team_ can be used without a check from here on.
JobBoardLayer::JobBoardLayer(std::shared_ptr<JobTeam> team)
    : Screen("JobBoardLayer", kLayoutFile),
      team_(team ? std::move(team) : std::make_shared<JobTeam>()),
      refreshButton_(require<engine::Button>("button_refresh")) {
    team_->clear();
    show(require<engine::Widget>("button_upgrade"), false);
    show(require<engine::Widget>("title_bg"), false);
    auto* list = require<engine::ScrollView>("scrollview_list");
    // The sample row is cloned and kept outside the list, since showJobList() empties the list's
    // container on each redraw.
    if (engine::Node* row = list->getInnerContainer()->getChildByName("tanxian1")) {
        if (auto* w = dynamic_cast<engine::Widget*>(row)) rowTemplate_ = w->clone();
        row->removeFromParent();
    }
    // The pop-up is taken off this layer because openJobTeam() adds its clones to the running
    // scene instead.
    if (engine::Node* popup = require<engine::Widget>("panel_add_role")) {
        if (auto* w = dynamic_cast<engine::Widget*>(popup)) popupTemplate_ = w->clone();
        popup->removeFromParent();
    }
    // The team pop-up is a child of the scene and would stay behind if only this layer were
    // removed, so it is closed first. Removal waits for the frame's end because this handler runs
    // inside a widget that belongs to the layer.
    auto close = [this](engine::Widget*) {
        closeTeamPopup();
        removeFromParentAtFrameEnd();
    };
    if (engine::Widget* root = layoutRoot()) root->addClickEventListener(close);
    onClick(require<engine::Button>("button_return"), close);
    require<engine::Text>("fresh_time")
        ->setString(freshTimeText(global_local_hour(network::getInstance().unixTime())));
    onClick(refreshButton_, [this](engine::Widget*) { refresh(); });
    load();
}

// A bound belongs to the next span: hour 11 gives the 12 text, hour 12 already the 18 text, and
// hour 18 the 24 text.
std::string JobBoardLayer::freshTimeText(int hour) {
    if (hour < 12) return "12点自动刷新";
    if (hour < 18) return "18点自动刷新";
    return "24点自动刷新";
}

// The answer is dropped if the board has gone by the time it comes.
void JobBoardLayer::load() {
    engine::NodeRef<JobBoardLayer> self(this);
    Helpgirl_manager::getInstance().getAdventureList(
        [self](const Helpgirl_manager::JobList& list, int code, int64_t) {
            if (JobBoardLayer* board = self.get()) board->showJobList(list, code);
        });
}

// Takes the answers of both the plain load and the paid refresh. With a code other than 1 it shows
// a notice and returns before it touches the list, so the rows already drawn stay.
void JobBoardLayer::showJobList(const std::vector<job_record>& list, int code) {
    if (code != 1) {
        if (code == 2)
            notice("钻石不足", kRed);
        else if (code == 3)
            notice("今日刷新次数用完", kRed);
        else
            notice("工作失败", kRed);  // a failure, never in the success colour
        return;
    }
    auto* scroll = require<engine::ScrollView>("scrollview_list");
    // The rows are built anew each time; the old ones take their countdowns with them, since those
    // are bound to the row's own widget.
    scroll->getInnerContainer()->removeAllChildren();
    if (engine::Widget* root = layoutRoot()) root->setVisible(true);
    const std::vector<job_record> jobs = jobBoardOrder(list);
    // Working and finished jobs both count as busy: three free, one working and one finished job
    // show "2/5".
    const int busy = static_cast<int>(
        std::count_if(jobs.begin(), jobs.end(), [](const job_record& j) { return j.status != JOB_FREE; }));
    auto* num = require<engine::Text>("label_num/num");
    auto* label = require<engine::Text>("label_num/label");
    if (jobs.empty()) {
        label->setString("当前工作已全部完成");
        num->setString("");
    } else {
        label->setString("");
        num->setString(engine::formatf("%d/%d", busy, static_cast<int>(jobs.size())));
    }
    const int rows = static_cast<int>(jobs.size());
    const float height = static_cast<float>(kRowHeight * rows);
    scroll->setInnerContainerSize({scroll->getContentSize().width, height});
    // Places the first row; the others follow 160 lower each. Five rows make a height of 800, so y
    // runs from 700 down to 60; six make 960 and run from 860, again to 60. Up to four rows (640)
    // start at the fixed 700, which keeps a short list at the top.
    float y = height > 700 ? height - 100 : 700;
    for (const job_record& job : jobs) {
        addRow(job, y);
        y -= kRowHeight;
    }
}

// A job whose id has no row in the task table is not drawn. The row's actions keep a copy of the
// job, as the list it came from does not outlive showJobList(). They may hold a bare `this`
// because the row sits inside this layer's own list.
void JobBoardLayer::addRow(const job_record& job, float y) {
    const data::AdventureTaskRow* task = data::adventure_task_data().find(job.id);
    if (!rowTemplate_ || !task) return;
    auto row = rowTemplate_->clone();
    row->setName("job_" + std::to_string(job.order));
    row->setPosition(0, y);
    putJobRewardIcon(find<engine::Widget>(row.get(), "button_items"), *task, false, alert_Item_About);
    fillJobRow(row.get(), job, *task,
               {[this, job] { openJobTeam(job); }, [this, job] { quickFinish(job); },
                [this, job] { collect(job); }});
    require<engine::ScrollView>("scrollview_list")->getInnerContainer()->addChild(std::move(row));
}

// Needs no board, only the running scene, which is why it is static and can be handed to
// putJobRewardIcon() as a plain function.
void JobBoardLayer::alert_Item_About(int itemId) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    auto params = std::make_shared<PopParams>();
    params->itemid = itemId;
    scene->addChild(PopLayer::Item(params), 900);
}

// Common end of the quick finish, the collecting and a successful job start. It runs after refused
// finishes and collections too, so the rows again match the manager's list. It also brings back
// the refresh button that add_girl() may have hidden.
void JobBoardLayer::afterAnswer() {
    refreshButton_->setVisible(true);
    load();
}

void JobBoardLayer::showAwards(const job_awards& awards, int taskId) {
    if (engine::Scene* scene = runningScene())
        scene->addChild(PopLayer::Gain(jobAwardParams(awards, taskId)), 10);
}

// Opens the pop-up with the price for the job's time; the request goes out only from surecallback.
// The job is captured by value, since the row it came from can be rebuilt while the pop-up is
// open.
void JobBoardLayer::quickFinish(const job_record& job) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    auto params = std::make_shared<PopParams>();
    params->costtype = "diamond";
    params->remaintime = job.time;
    params->own = static_cast<double>(playermodel::getInstance().diamond);
    params->cost = static_cast<double>(Helpgirl_manager::quickFinishCost(job.time));
    engine::NodeRef<JobBoardLayer> self(this);
    params->surecallback = [self, job] {
        Helpgirl_manager::getInstance().quick_get_adventure_awards(
            job.order, [self, job](int code, const job_awards& a) {
                JobBoardLayer* board = self.get();
                // With the board gone there is neither an awards pop-up nor a notice.
                if (!board) return;
                if (code == 1)
                    board->showAwards(a, job.id);
                else
                    notice(code == 2 ? "钻石不足" : "工作失败！", kRed);
                board->afterAnswer();
            });
    };
    scene->addChild(PopLayer::Quick_Finish_Help_Adventure(params), 80);
}

// Sends the request at once, without a confirming pop-up, as collecting shows no price.
void JobBoardLayer::collect(const job_record& job) {
    engine::NodeRef<JobBoardLayer> self(this);
    Helpgirl_manager::getInstance().getAdventureAwards(job.order, [self, job](int code, const job_awards& a) {
        JobBoardLayer* board = self.get();
        if (!board) return;
        if (code == 1)
            board->showAwards(a, job.id);
        else
            notice("工作失败！", kRed);
        board->afterAnswer();
    });
}

// Works in two steps: it first asks how many refreshes have been used, then offers the next one at
// the price for that count. An empty refreshCost() means that no refresh is left. The renewed list
// goes to showJobList(), which also words the refusals for lack of diamonds (2) and for the day's
// limit (3).
void JobBoardLayer::refresh() {
    engine::NodeRef<JobBoardLayer> self(this);
    Helpgirl_manager::getInstance().getAdventureRefreshTime([self](int code, int used) {
        JobBoardLayer* board = self.get();
        if (!board) return;
        if (code != 1) return notice("网络链接失败", kRed);
        const std::optional<int> cost = Helpgirl_manager::refreshCost(used);
        if (!cost) return notice("刷新次数已用完", kRed);
        engine::Scene* scene = runningScene();
        if (!scene) return;
        auto params = std::make_shared<PopParams>();
        params->costtype = "diamond";
        params->markettype = 2;
        params->totaltimes = ASSIST_MAX_REFRESH_TIME;
        // What is left is the limit less the used count, so it falls by one with each refresh
        // used.
        params->remaintimes = ASSIST_MAX_REFRESH_TIME - used;
        params->own = static_cast<double>(playermodel::getInstance().diamond);
        params->cost = static_cast<double>(*cost);
        params->surecallback = [self] {
            Helpgirl_manager::getInstance().refreshAdventureList(
                [self](const std::optional<Helpgirl_manager::JobList>& list, int c) {
                    // Without a list an empty one is passed on; for a code other than 1
                    // showJobList() does not read it.
                    if (JobBoardLayer* b = self.get())
                        b->showJobList(list.value_or(Helpgirl_manager::JobList{}), c);
                });
        };
        scene->addChild(PopLayer::Refresh_Market(params), 5);
    });
}

// Finds the pop-up by name, so it also works when none is open.
void JobBoardLayer::closeTeamPopup() {
    if (engine::Scene* scene = runningScene())
        if (engine::Node* popup = scene->getChildByName(kTeamPopupName)) popup->removeFromParentAtFrameEnd();
}

// Starts from an empty team and closes an earlier pop-up, so members picked for one job cannot
// carry over to another. It does nothing without a running scene, a template or a task row.
void JobBoardLayer::openJobTeam(const job_record& job) {
    engine::Scene* scene = runningScene();
    const data::AdventureTaskRow* task = data::adventure_task_data().find(job.id);
    if (!scene || !popupTemplate_ || !task) return;
    team_->clear();
    closeTeamPopup();
    auto cloned = popupTemplate_->clone();
    cloned->setVisible(true);
    cloned->setName(kTeamPopupName);
    engine::Widget* popup = scene->addChild(std::move(cloned));
    setText(popup, "title", task->name);
    putJobRewardIcon(find<engine::Widget>(popup, "rate/button_items"), *task, true, alert_Item_About);
    setText(popup, "rate/dropoff_probability/num", "0%");
    setText(popup, "time_need/label", std::to_string(jobMinutes(*task)) + " min");
    const auto [count, slots] = Helpgirl_manager::getInstance().getAdventureInfo(job.id);
    // Fills three panels at most. Panels and slot numbers count from 1: the entry at k = 0 goes to
    // panel_add1 and opens the picker for slot 1.
    for (size_t k = 0; k < slots.size() && k < 3; ++k) {
        const std::string panel = "panel_add/panel_add" + std::to_string(k + 1);
        setText(popup, panel + "/title", slots[k].intro);
        if (auto* add = find<engine::Button>(popup, panel + "/button_add")) {
            const job_slot_info info = slots[k];
            const int level = task->level;
            const int slot = static_cast<int>(k + 1);
            onClick(add,
                    [this, add, slot, info, level](engine::Widget*) { add_girl(add, slot, info, level); });
        }
    }
    engine::NodeRef<JobBoardLayer> self(this);
    // A tap on the pop-up itself closes it and shows the refresh button again, which add_girl()
    // hides once a picker opens.
    popup->addClickEventListener([self](engine::Widget* sender) {
        if (sender) sender->removeFromParentAtFrameEnd();
        if (JobBoardLayer* board = self.get()) board->refreshButton_->setVisible(true);
    });
    auto* go = find<engine::Button>(popup, "button_go");
    if (!go) return;
    go->setBright(false);
    // The handler shares the team object instead of copying it, so a tap sees the members picked
    // after the pop-up was opened.
    std::shared_ptr<JobTeam> team = team_;
    const int order = job.order, taskId = job.id;
    // Dimmed while nobody is chosen; a dimmed button ignores touches.
    go->addClickEventListener([self, team, order, taskId](engine::Widget* sender) {
        // The request carries each member's type from the HelpGirl table, not the member's own
        // value; a member without a table row is skipped.
        std::vector<int> families;
        for (const job_team_member& m : *team)
            if (const data::HelpGirlRow* row = data::HelpGirl_data().find(m.value))
                families.push_back(row->type);
        // Captures the handler's locals by reference, so it may run only before the handler
        // returns.
        auto send = [&] {
            Helpgirl_manager::getInstance().startAdventure(order, taskId, families, [self](int code, int) {
                JobBoardLayer* board = self.get();
                // The success notice needs no board and appears even when it has closed; closing
                // the pop-up and reloading need one.
                if (code == 1) {
                    notice("正在进行打工任务中！", kGreen);
                    if (board) {
                        board->closeTeamPopup();
                        board->afterAnswer();
                    }
                } else if (code == 0) {
                    notice("任务！", kRed);
                }
            });
        };
        if (JobBoardLayer* board = self.get()) {
            board->sendFrom(sender, send);
        } else {
            send();
        }
    });
}

// The refresh button is hidden only if a picker did open; openJobTeamPicker() gives null when no
// scene is running.
void JobBoardLayer::add_girl(engine::Button*, int slot, const job_slot_info& info, int level) {
    if (openJobTeamPicker(slot, team_, info, level)) refreshButton_->setVisible(false);
}
