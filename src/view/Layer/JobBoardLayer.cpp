#include "view/Layer/JobBoardLayer.h"

#include <algorithm>
#include <ctime>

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
#include "view/Layer/Widgets.h"
#include "view/Layer/PopLayer.h"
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

std::string clockText(int seconds) {
    return engine::formatf("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

int minutesOf(const data::AdventureTaskRow& task) {
    return static_cast<int>(3600 * task.time / 60);
}

// The task's shown reward: the first entry of its drop.
std::optional<std::pair<int, int>> rewardOf(const data::AdventureTaskRow& task) {
    const data::DropRow* drop = data::drop_data().find(task.drop);
    if (!drop || drop->rated.empty()) return std::nullopt;
    return std::make_pair(drop->rated.front().id, drop->rated.front().num);
}

void putRewardIcon(engine::Widget* holder, const data::AdventureTaskRow& task, bool centred) {
    auto reward = rewardOf(task);
    if (!holder || !reward) return;
    auto icon = ItemSprite::create(reward->first, reward->second);
    if (!icon) return;
    if (centred)
        icon->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    else
        icon->setPosition(48, 48);
    holder->addChild(std::move(icon));
    const int item = reward->first;
    holder->addClickEventListener([item](engine::Widget*) { JobBoardLayer::alert_Item_About(item); });
}

}  // namespace

std::unique_ptr<JobBoardLayer> JobBoardLayer::create(std::shared_ptr<JobTeam> team) {
    return std::make_unique<JobBoardLayer>(std::move(team));
}

JobBoardLayer::JobBoardLayer(std::shared_ptr<JobTeam> team)
    : Screen("JobBoardLayer", kLayoutFile),
      team_(team ? std::move(team) : std::make_shared<JobTeam>()),
      refreshButton_(require<engine::Button>("button_refresh")) {
    team_->clear();
    show(require<engine::Widget>("button_upgrade"), false);
    show(require<engine::Widget>("title_bg"), false);
    auto* list = require<engine::ScrollView>("scrollview_list");
    if (engine::Node* row = list->getInnerContainer()->getChildByName("tanxian1")) {
        if (auto* w = dynamic_cast<engine::Widget*>(row)) rowTemplate_ = w->clone();
        row->removeFromParent();
    }
    if (engine::Node* popup = require<engine::Widget>("panel_add_role")) {
        if (auto* w = dynamic_cast<engine::Widget*>(popup)) popupTemplate_ = w->clone();
        popup->removeFromParent();
    }
    auto close = [this](engine::Widget*) {
        closeTeamPopup();
        removeFromParentAtFrameEnd();
    };
    if (engine::Widget* root = layoutRoot()) root->addClickEventListener(close);
    onClick(require<engine::Button>("button_return"), close);
    const std::time_t now = static_cast<std::time_t>(network::getInstance().unixTime());
    std::tm local{};
    localtime_r(&now, &local);
    require<engine::Text>("fresh_time")->setString(freshTimeText(local.tm_hour));
    onClick(refreshButton_, [this](engine::Widget*) { refresh(); });
    load();
}

std::string JobBoardLayer::freshTimeText(int hour) {
    if (hour < 12) return "12点自动刷新";
    if (hour < 18) return "18点自动刷新";
    return "24点自动刷新";
}

void JobBoardLayer::load() {
    engine::NodeRef<JobBoardLayer> self(this);
    Helpgirl_manager::getInstance().getAdventureList(
        [self](const Helpgirl_manager::JobList& list, int code, int64_t) {
            if (JobBoardLayer* board = self.get()) board->showJobList(list, code);
        });
}

void JobBoardLayer::showJobList(const std::vector<job_record>& list, int code) {
    if (code != 1) {
        if (code == 2)
            notice("钻石不足", kRed);
        else if (code == 3)
            notice("今日刷新次数用完", kRed);
        else
            notice("工作失败", kGreen);
        return;
    }
    auto* scroll = require<engine::ScrollView>("scrollview_list");
    scroll->getInnerContainer()->removeAllChildren();
    if (engine::Widget* root = layoutRoot()) root->setVisible(true);
    // Finished (any status but free and working) first, then working, then free.
    auto rank = [](int status) { return status == JOB_FREE ? 2 : status == JOB_WORKING ? 1 : 0; };
    std::vector<job_record> jobs = list;
    std::stable_sort(jobs.begin(), jobs.end(), [&](const job_record& a, const job_record& b) {
        if (rank(a.status) != rank(b.status)) return rank(a.status) < rank(b.status);
        return a.id < b.id;
    });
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
    float y = height > 700 ? height - 100 : 700;
    for (const job_record& job : jobs) {
        addRow(job, y);
        y -= kRowHeight;
    }
}

void JobBoardLayer::addRow(const job_record& job, float y) {
    const data::AdventureTaskRow* task = data::adventure_task_data().find(job.id);
    if (!rowTemplate_ || !task) return;
    auto row = rowTemplate_->clone();
    row->setName("job_" + std::to_string(job.order));
    row->setPosition(0, y);
    setText(row.get(), "title/label", task->name);
    setText(row.get(), "level/num", std::to_string(task->level));
    putRewardIcon(find<engine::Widget>(row.get(), "button_items"), *task, false);
    auto* timeBg = find<engine::ImageView>(row.get(), "timeleft_bg");
    auto* timeLabel = find<engine::Text>(row.get(), "timeleft_bg/label");
    auto* button = find<engine::Button>(row.get(), "button_gainawards");
    auto* buttonLabel = find<engine::Text>(row.get(), "button_gainawards/label");
    if (!timeBg || !timeLabel || !button || !buttonLabel) return;
    if (job.status == JOB_FREE) {
        timeLabel->setString(std::to_string(minutesOf(*task)) + " min");
        onClick(button, [this, job](engine::Widget*) { openJobTeam(job); });
    } else if (job.status == JOB_WORKING) {
        timeBg->loadTexture("public/public/mode_fight_on.png", engine::ImageSource::Frame);
        timeLabel->setString(clockText(job.time));
        auto left = std::make_shared<int>(job.time);
        engine::NodeRef<engine::ImageView> bg(timeBg);
        engine::NodeRef<engine::Text> label(timeLabel);
        // Bound to the row's time frame: it ends with the row.
        timeBg->schedule(
            [left, bg, label](double) {
                if (*left <= 0) return;
                *left -= 1;
                if (*left > 0) {
                    if (label) label->setString(clockText(*left));
                    return;
                }
                if (bg) bg->loadTexture("public/public/mode_fight.png", engine::ImageSource::Frame);
                if (label) label->setString("打工归来");
            },
            1.0);
        buttonLabel->setString("加速打工");
        onClick(button, [this, job](engine::Widget*) { quickFinish(job); });
    } else {
        timeBg->loadTexture("public/public/mode_fight.png", engine::ImageSource::Frame);
        timeLabel->setString("任务完成");
        buttonLabel->setString("打工归来");
        button->loadTextureNormal("public/public/UI_public_button_2_on.png", engine::ImageSource::Frame);
        button->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(1.5, 90), engine::FadeTo::create(0.9, 255))));
        onClick(button, [this, job](engine::Widget*) { collect(job); });
    }
    require<engine::ScrollView>("scrollview_list")->getInnerContainer()->addChild(std::move(row));
}

void JobBoardLayer::alert_Item_About(int itemId) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    auto params = std::make_shared<PopParams>();
    params->itemid = itemId;
    scene->addChild(PopLayer::Item(params), 900);
}

void JobBoardLayer::afterAnswer() {
    refreshButton_->setVisible(true);
    load();
}

void JobBoardLayer::showAwards(const job_awards& awards, int taskId) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    const data::AdventureTaskRow* task = data::adventure_task_data().find(taskId);
    std::vector<int> gains;
    for (int level : awards.helpgirls) {
        const data::HelpGirlLevelRow* row = data::HelpGirl_level_data().find(level);
        gains.push_back(row ? row->gainexp : 0);
    }
    auto params = std::make_shared<PopParams>();
    for (const assist_drop& d : awards.items)
        params->items.push_back(PopDrop{d.dropid, d.dropNum, std::nullopt});
    params->description = data::jobFinishedNotice(gains, task ? task->time : 0);
    scene->addChild(PopLayer::Gain(params), 10);
}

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
        params->remaintimes = ASSIST_MAX_REFRESH_TIME - used;
        params->own = static_cast<double>(playermodel::getInstance().diamond);
        params->cost = static_cast<double>(*cost);
        params->surecallback = [self] {
            Helpgirl_manager::getInstance().refreshAdventureList(
                [self](const std::optional<Helpgirl_manager::JobList>& list, int c) {
                    if (JobBoardLayer* b = self.get())
                        b->showJobList(list.value_or(Helpgirl_manager::JobList{}), c);
                });
        };
        scene->addChild(PopLayer::Refresh_Market(params), 5);
    });
}

void JobBoardLayer::closeTeamPopup() {
    if (engine::Scene* scene = runningScene())
        if (engine::Node* popup = scene->getChildByName(kTeamPopupName)) popup->removeFromParentAtFrameEnd();
}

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
    putRewardIcon(find<engine::Widget>(popup, "rate/button_items"), *task, true);
    setText(popup, "rate/dropoff_probability/num", "0%");
    setText(popup, "time_need/label", std::to_string(minutesOf(*task)) + " min");
    const auto [count, slots] = Helpgirl_manager::getInstance().getAdventureInfo(job.id);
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
    popup->addClickEventListener([self](engine::Widget* sender) {
        if (sender) sender->removeFromParentAtFrameEnd();
        if (JobBoardLayer* board = self.get()) board->refreshButton_->setVisible(true);
    });
    auto* go = find<engine::Button>(popup, "button_go");
    if (!go) return;
    go->setBright(false);
    std::shared_ptr<JobTeam> team = team_;
    const int order = job.order, taskId = job.id;
    // Dimmed while nobody is chosen; a dimmed button ignores touches.
    go->addClickEventListener([self, team, order, taskId](engine::Widget*) {
        std::vector<int> families;
        for (const job_team_member& m : *team)
            if (const data::HelpGirlRow* row = data::HelpGirl_data().find(m.value))
                families.push_back(row->type);
        Helpgirl_manager::getInstance().startAdventure(order, taskId, families, [self](int code, int) {
            JobBoardLayer* board = self.get();
            if (code == 1) {
                notice("正在进行打工任务中！", kGreen);
                if (board) {
                    board->closeTeamPopup();
                    board->afterAnswer();
                }
            } else if (code == 0) {
                notice("任务！", kGreen);
            }
        });
    });
}

void JobBoardLayer::add_girl(engine::Button* button, int slot, const job_slot_info& info, int level) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    auto picker = UpdateList("addgirl", slot, team_, level, info.attrtbl, info.classtbl);
    AssistChooseLayer* raw = picker.get();
    engine::NodeRef<AssistChooseLayer> ref(raw);
    auto close = [ref](engine::Widget*) {
        if (engine::Scene* s = runningScene())
            if (engine::Node* popup = s->getChildByName(kTeamPopupName)) popup->setVisible(true);
        if (AssistChooseLayer* p = ref.get()) {
            p->grid().clearHighlight();
            p->removeFromParentAtFrameEnd();
        }
    };
    if (engine::Widget* root = raw->root()) root->addClickEventListener(close);
    raw->returnButton()->addClickEventListener(close);
    scene->addChild(std::move(picker), 999);
    refreshButton_->setVisible(false);
    if (engine::Node* popup = scene->getChildByName(kTeamPopupName)) popup->setVisible(false);
}
